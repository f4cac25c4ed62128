/*
 * Turns field kinds, asset kinds and whole field types into short readable text. DescribeFieldType
 * picks the wording by kind, calls itself for the entries of a list and falls back on
 * FieldKindName where the kind alone says enough.
 */
#include "engine/scene/FieldType.h"

#include "engine/scene/ComponentType.h"

namespace engine {

// The switch has no default, so compilers can warn when a new kind lacks a name; "?" is left for
// numbers outside the enumeration.
std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Vector2: return "vector2";
    case FieldKind::Vector3: return "vector3";
    case FieldKind::Color: return "color";
    case FieldKind::Rotation: return "rotation";
    case FieldKind::Enum: return "enum";
    case FieldKind::LayerMask: return "layer mask";
    case FieldKind::Object: return "object";
    case FieldKind::Component: return "component";
    case FieldKind::Call: return "call";
    case FieldKind::Asset: return "asset";
    case FieldKind::List: return "list";
    case FieldKind::Record: return "record";
  }
  return "?";
}

std::string_view AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Mesh: return "mesh";
    case AssetKind::Material: return "material";
    case AssetKind::Picture: return "picture";
    case AssetKind::SoundClip: return "sound";
    case AssetKind::AnimatorController: return "controller";
  }
  return "?";
}

std::string DescribeFieldType(const FieldType& type) {
  switch (type.kind) {
    case FieldKind::Component: {
      const std::string& name = type.componentType != nullptr ? type.componentType().Name() : std::string();
      // Covers both a missing type function and a component type that was never given a name.
      return name.empty() ? "component" : name;
    }
    case FieldKind::Asset: return std::string(AssetKindName(type.asset));
    // A list of lists of ints reads "list of list of int"; a list with no element type reads "list
    // of ?".
    case FieldKind::List: return "list of " + (type.element ? DescribeFieldType(*type.element) : std::string("?"));
    case FieldKind::Enum: {
      std::string names;
      for (const Enumerator& enumerator : type.enumerators) {
        // The separator is added only once a name is present, so Low and High give "one of Low,
        // High".
        names += names.empty() ? "" : ", ";
        names += enumerator.name;
      }
      return "one of " + names;
    }
    default: return std::string(FieldKindName(type.kind));
  }
}

}  // namespace engine
