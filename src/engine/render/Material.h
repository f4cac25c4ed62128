#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/render/MaterialProperties.h"

namespace engine {

// How a surface looks: a shader, by name, and the values it is given.
// Shared by every renderer that uses it; copy it to change one alone.
class Material : public MaterialProperties {
 public:
  explicit Material(std::string shaderName = "Standard", std::string name = "")
      : shaderName_(std::move(shaderName)), name_(std::move(name)) {}

  const std::string& ShaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The main colour lives in "_BaseColor" when the material has that
  // property, else in "_Color".
  std::string_view MainColorProperty() const { return HasProperty(kBaseColor) ? kBaseColor : kColor; }
  Color MainColor() const { return GetColor(MainColorProperty()); }
  void SetMainColor(const Color& color) { SetColor(MainColorProperty(), color); }

  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kBaseColor = "_BaseColor";

 private:
  std::string shaderName_;
  std::string name_;
};

}  // namespace engine
