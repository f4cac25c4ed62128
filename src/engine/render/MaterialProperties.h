#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Picture.h"

namespace engine {

// A texture property: the picture and where on the surface it lands.
struct TextureSlot {
  std::shared_ptr<const Picture> picture;
  Vector2 offset = Vector2::Zero();
  Vector2 scale = Vector2::One();
  bool operator==(const TextureSlot&) const = default;
};

using MaterialValue = std::variant<Color, float, Vector4, TextureSlot>;

// Named shader inputs. A name holds one kind of value at a time: setting
// another kind replaces it. A missing property (or one of another kind) reads
// as a neutral value: white, 0, the zero vector, no picture at scale 1.
class MaterialProperties {
 public:
  bool HasProperty(std::string_view name) const { return values_.find(name) != values_.end(); }
  bool IsEmpty() const { return values_.empty(); }
  void Clear() { values_.clear(); }
  // By name, so a renderer and a file writer see them in a fixed order.
  const std::map<std::string, MaterialValue, std::less<>>& Values() const { return values_; }

  void SetColor(std::string_view name, const Color& color) { Set(name, color); }
  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
  // Keeps the slot's offset and scale.
  void SetTexture(std::string_view name, std::shared_ptr<const Picture> picture);
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  void SetTextureScale(std::string_view name, const Vector2& scale);

  // Null when missing or of another kind.
  template <class T>
  const T* Find(std::string_view name) const {
    const auto found = values_.find(name);
    return found != values_.end() ? std::get_if<T>(&found->second) : nullptr;
  }
  template <class T>
  static T Neutral() {
    if constexpr (std::is_same_v<T, Color>) {
      return Color::White();
    } else {
      return T{};
    }
  }
  template <class T>
  T Get(std::string_view name) const {
    const T* value = Find<T>(name);
    return value != nullptr ? *value : Neutral<T>();
  }

  Color GetColor(std::string_view name) const { return Get<Color>(name); }
  float GetFloat(std::string_view name) const { return Get<float>(name); }
  Vector4 GetVector(std::string_view name) const { return Get<Vector4>(name); }
  TextureSlot GetTexture(std::string_view name) const { return Get<TextureSlot>(name); }

  bool operator==(const MaterialProperties&) const = default;

 private:
  template <class T>
  void Set(std::string_view name, T value) {
    values_.insert_or_assign(std::string(name), MaterialValue(std::move(value)));
  }
  TextureSlot& SlotFor(std::string_view name);

  std::map<std::string, MaterialValue, std::less<>> values_;
};

// Per-renderer overrides of a material's properties: a renderer draws with
// the block's value where it has one and the material's elsewhere.
class MaterialPropertyBlock : public MaterialProperties {};

}  // namespace engine
