#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/FieldValue.h"

namespace engine {

class Component;
class ComponentType;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vector2,
  Vector3,
  Color,
  Rotation,   // Euler angles in degrees
  Enum,       // one of `enumerators`, by name in content
  LayerMask,  // bit n for layer n
  Object,     // a scene object or a template
  Component,  // a component of `componentType` (or derived) on some object
  Call,       // an operation called by name on an object
  Asset,
  List,    // of `element`
  Record,  // of `members`
};

enum class AssetKind { Mesh, Material, Picture, SoundClip, AnimatorController };

struct Enumerator {
  const char* name;
  int value;
};

struct FieldSchema;

// What a field holds, deep enough for a loader to read any value of it and
// to tell what is wrong with one.
struct FieldType {
  FieldKind kind = FieldKind::Bool;
  std::span<const Enumerator> enumerators;  // Enum
  // Component: the declared type (looked up late, so a type may refer to
  // itself), and whether a component (a prototype's, say) fits the field.
  const ComponentType& (*componentType)() = nullptr;
  std::function<bool(const Component&)> accepts;
  AssetKind asset = AssetKind::Mesh;         // Asset
  std::shared_ptr<const FieldType> element;  // List
  std::vector<FieldSchema> members;          // Record, in declaration order
};

// A field of a component or a member of a record: its name, what it holds,
// its default and what content must respect.
struct FieldSchema {
  std::string name;
  FieldType type;
  // References and assets must be set, lists must have an entry.
  bool required = false;
  // For numbers, or each number of a list of them.
  std::optional<double> minimum;
  std::optional<double> maximum;
  // A list of records whose entries must differ in this member (pool tags).
  std::string uniqueMember;
  // False for runtime state: readable (the trace), never written by content.
  bool authored = true;
  // Non-empty: the trace reports each change of the field under this name.
  std::string traceEvent;
  // The value a default-made component or record has.
  FieldValue defaultValue;
};

std::string_view FieldKindName(FieldKind kind);
std::string_view AssetKindName(AssetKind kind);
// "int", "list of text labels", "TextLabel", ... for error messages and docs.
std::string DescribeFieldType(const FieldType& type);

}  // namespace engine
