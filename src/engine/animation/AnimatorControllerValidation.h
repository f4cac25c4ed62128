#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerDefinition.h"

namespace engine {

// Every reason the definition cannot run, one readable line each; empty when
// it can.
std::vector<std::string> ValidateDefinition(const AnimatorControllerDefinition& definition);

// A float as content authors wrote it ("0.4", not "0.400000").
std::string FormatNumber(float value);

// Index of the first entry called `name` in a list of named things, or -1.
template <class Named>
int IndexByName(const std::vector<Named>& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
