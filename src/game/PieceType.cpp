/*
 * Pairs each piece kind's name with its number, in one static table handed out as a view.
 */
#include "game/PieceType.h"

namespace game {

namespace {

constexpr engine::Enumerator kPieceTypes[] = {{"Block", 0}, {"Wood", 1}, {"Ore", 2}};

}  // namespace

std::span<const engine::Enumerator> EnumeratorsOf(PieceType) { return kPieceTypes; }

}  // namespace game
