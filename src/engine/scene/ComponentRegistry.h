#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// One registered component type: its declaration, a way to make one, and a
// default-made prototype that validation asks what it is (and what it
// declares) before any object exists.
struct RegisteredComponent {
  const ComponentType* type = nullptr;
  std::function<std::unique_ptr<Component>()> make;
  std::shared_ptr<const Component> prototype;
};

// The component types content may name, in the order they were added.
class ComponentRegistry {
 public:
  // A type needs a name and a default constructor; a name taken twice is a
  // programming error.
  template <class T>
  void Add() {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    const ComponentType& type = ComponentTypeOf<T>();
    Add(RegisteredComponent{&type, [] { return std::make_unique<T>(); }, std::make_shared<const T>()});
  }
  void Add(RegisteredComponent registered);

  const RegisteredComponent* Find(std::string_view name) const;
  const std::vector<RegisteredComponent>& All() const { return types_; }

 private:
  std::vector<RegisteredComponent> types_;
  std::map<std::string, std::size_t, std::less<>> byName_;
};

}  // namespace engine
