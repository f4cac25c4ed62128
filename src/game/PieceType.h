#pragma once

#include <span>

#include "engine/scene/FieldType.h"

namespace game {

// What a collectable piece is. Blocks (shown as leaves) and wood fill the
// bag; ore is counted apart and only ever donated.
enum class PieceType { Block = 0, Wood = 1, Ore = 2 };

std::span<const engine::Enumerator> EnumeratorsOf(PieceType);

// Content may hand over any number; only the three kinds mean a piece.
constexpr bool IsPieceType(PieceType type) {
  return type == PieceType::Block || type == PieceType::Wood || type == PieceType::Ore;
}

}  // namespace game
