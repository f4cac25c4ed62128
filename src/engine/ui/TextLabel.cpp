/*
 * Pairs each of the nine text alignments with the name it goes by and hands the table out through
 * EnumeratorsOf, which is picked by the enum's type; the argument's value is not used.
 */
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// A new alignment needs a row here as well; nothing ties the table's length to the enum.
constexpr Enumerator kAlignments[] = {
    {"UpperLeft", static_cast<int>(TextAlignment::UpperLeft)},
    {"UpperCenter", static_cast<int>(TextAlignment::UpperCenter)},
    {"UpperRight", static_cast<int>(TextAlignment::UpperRight)},
    {"MiddleLeft", static_cast<int>(TextAlignment::MiddleLeft)},
    {"MiddleCenter", static_cast<int>(TextAlignment::MiddleCenter)},
    {"MiddleRight", static_cast<int>(TextAlignment::MiddleRight)},
    {"LowerLeft", static_cast<int>(TextAlignment::LowerLeft)},
    {"LowerCenter", static_cast<int>(TextAlignment::LowerCenter)},
    {"LowerRight", static_cast<int>(TextAlignment::LowerRight)},
};

}  // namespace

std::span<const Enumerator> EnumeratorsOf(TextAlignment) { return kAlignments; }

}  // namespace engine
