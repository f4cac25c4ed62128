/*
 * Copies a glTF accessor's data out of a loaded tinygltf model as plain floats or indices. Locate
 * does the bounds work for both readers: it follows accessor, buffer view and buffer, and gives a
 * pointer, stride and count once its checks pass. The readers then check that the storage type is
 * one they can convert, and walk the elements by stride. The conversion helpers check nothing
 * themselves, so they may run only after both steps.
 */
#include "content/assets/GltfAccessors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace content {

namespace {

// Where an accessor's elements lie, once checked to lie inside its data.
struct ElementBytes {
  // Points into the model's own buffer, so it is good only while the model lives unchanged.
  const std::uint8_t* first = nullptr;
  std::size_t stride = 0;
  std::size_t count = 0;
  int componentType = 0;
  int components = 0;
  // Empty means the other fields are set; callers must look here before using the pointer.
  std::string problem;
};

ElementBytes Refuse(std::string problem) {
  ElementBytes refused;
  refused.problem = std::move(problem);
  return refused;
}

std::string Name(int accessor) { return "accessor " + std::to_string(accessor); }

ElementBytes Locate(const tinygltf::Model& model, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
    return Refuse("it names " + Name(index) + ", which the file lacks");
  }
  const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
  // A sparse accessor keeps replacement values apart from its buffer view, which one pointer and
  // stride cannot describe.
  if (accessor.sparse.isSparse) return Refuse(Name(index) + " is sparse, which is not supported");
  if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
    return Refuse(Name(index) + " has no buffer view of the file's");
  }
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
    return Refuse(Name(index) + "'s buffer view names a buffer the file lacks");
  }
  const std::size_t bufferSize = model.buffers[static_cast<std::size_t>(view.buffer)].data.size();
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
  if (componentSize <= 0 || components <= 0) return Refuse(Name(index) + " has an unknown type");
  // The cap also bounds the memory the readers reserve.
  if (accessor.count > kMostAccessorElements) {
    return Refuse(Name(index) + " holds " + std::to_string(accessor.count) + " elements, more than the " +
                  std::to_string(kMostAccessorElements) + " a mesh may have");
  }
  const std::size_t elementSize = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
  // A byteStride of 0 means tightly packed: a VEC3 of floats then steps by 3 * 4 = 12 bytes.
  const std::size_t stride = view.byteStride == 0 ? elementSize : view.byteStride;
  if (stride < elementSize) return Refuse(Name(index) + "'s elements overlap: its stride is below their size");
  // The offset is compared first so that the subtraction cannot wrap below zero: in a buffer of
  // 100 bytes a view at 40 may hold up to 60.
  if (view.byteOffset > bufferSize || view.byteLength > bufferSize - view.byteOffset) {
    return Refuse(Name(index) + "'s buffer view reaches past the end of its buffer");
  }
  // Both below the view's length, and the count is capped, so none of this overflows.
  const std::size_t span = accessor.count == 0 ? 0 : stride * (accessor.count - 1) + elementSize;
  // The last element needs its own size and not a full stride: three float VEC3s at a stride of 16
  // span 16 * 2 + 12 = 44 bytes, so a view of 44 is enough at offset 0 and too short at offset 4.
  if (accessor.byteOffset > view.byteLength || span > view.byteLength - accessor.byteOffset) {
    return Refuse(Name(index) + " reaches past the end of its buffer view");
  }
  const std::uint8_t* first =
      model.buffers[static_cast<std::size_t>(view.buffer)].data.data() + view.byteOffset + accessor.byteOffset;
  return {first, stride, accessor.count, accessor.componentType, components, ""};
}

template <class Value>
Value Load(const std::uint8_t* at) {
  Value value;
  // Copied, not read through a cast pointer, as offset and stride may leave the value unaligned.
  std::memcpy(&value, at, sizeof(Value));
  return value;
}

// Maps the integer types onto 0 to 1, so a byte of 51 becomes 0.2 and 255 becomes 1. The default
// case takes the bytes as a float, so ReadFloats must have refused other types first.
float Component(const std::uint8_t* at, int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(*at) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return static_cast<float>(Load<std::uint16_t>(at)) / 65535.0f;
    default: return Load<float>(at);
  }
}

// Widens each index type to 32 bits. The default case reads four bytes, which fits because
// ReadIndices lets only the three unsigned types through.
std::uint32_t Index(const std::uint8_t* at, int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *at;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<std::uint16_t>(at);
    default: return Load<std::uint32_t>(at);
  }
}

bool IsNormalizedInteger(const tinygltf::Accessor& accessor) {
  return accessor.normalized && (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                 accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
}

}  // namespace

AccessorFloats ReadFloats(const tinygltf::Model& model, int index, const AccessorRule& rule) {
  const ElementBytes elements = Locate(model, index);
  if (!elements.problem.empty()) return {{}, 0, std::string(rule.what) + ": " + elements.problem};
  const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
  // Integers not marked normalized are refused even where the rule allows integers, since
  // Component always divides them.
  const bool stored = accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                      (rule.normalizedIntegers && IsNormalizedInteger(accessor));
  // The type test keeps matrices out: a MAT2 also has 4 components and could pass the size test
  // alone. tinygltf numbers the scalar type above VEC4, so it needs its own comparison.
  const bool sized = std::find(rule.sizes.begin(), rule.sizes.end(), elements.components) != rule.sizes.end() &&
                     (accessor.type == TINYGLTF_TYPE_SCALAR || accessor.type <= TINYGLTF_TYPE_VEC4);
  if (!stored || !sized) {
    return {{}, 0, std::string(rule.what) + ": " + Name(index) + " is stored in a way it may not be"};
  }
  const std::size_t componentSize =
      static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)));
  AccessorFloats read{{}, elements.components, ""};
  read.values.reserve(elements.count * static_cast<std::size_t>(elements.components));
  for (std::size_t element = 0; element < elements.count; ++element) {
    const std::uint8_t* at = elements.first + element * elements.stride;
    for (int component = 0; component < elements.components; ++component) {
      const float value = Component(at + static_cast<std::size_t>(component) * componentSize, elements.componentType);
      // One NaN or infinity refuses the whole accessor, and the values read so far are dropped.
      if (!std::isfinite(value)) return {{}, 0, std::string(rule.what) + ": " + Name(index) + " holds a non-number"};
      read.values.push_back(value);
    }
  }
  return read;
}

AccessorIndices ReadIndices(const tinygltf::Model& model, int index) {
  const ElementBytes elements = Locate(model, index);
  if (!elements.problem.empty()) return {{}, "indices: " + elements.problem};
  const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
  const bool unsignedType = accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                            accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                            accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
  if (!unsignedType || accessor.type != TINYGLTF_TYPE_SCALAR) {
    return {{}, "indices: " + Name(index) + " must hold unsigned whole numbers"};
  }
  AccessorIndices read;
  read.values.reserve(elements.count);
  for (std::size_t element = 0; element < elements.count; ++element) {
    read.values.push_back(Index(elements.first + element * elements.stride, elements.componentType));
  }
  return read;
}

}  // namespace content
