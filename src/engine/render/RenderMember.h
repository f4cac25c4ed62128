#pragma once

#include <cstdint>

#include "engine/Engine.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace engine {

// The base of a component a renderer draws or asks for: it takes a creation
// rank when made and is on its list in RenderSettings while it is active.
// Derived hooks that override these call them.
template <class T, RenderList<T>& (RenderSettings::*ListOf)()>
class RenderMember : public Component {
 public:
  std::uint64_t CreationRank() const { return creationRank_; }

 protected:
  void OnCreate() override { creationRank_ = Settings().NextCreationRank(); }
  void OnActivate() override { (Settings().*ListOf)().Add(static_cast<T&>(*this)); }
  void OnDeactivate() override { (Settings().*ListOf)().Remove(static_cast<T&>(*this)); }

 private:
  RenderSettings& Settings() const { return GetEngine().GetRenderSettings(); }

  std::uint64_t creationRank_ = 0;
};

}  // namespace engine
