#pragma once

#include <string>
#include <variant>

namespace engine {

// What an operation called by name (a clip event, a bound button) is given.
using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

enum class OperationParameter { None, Bool, Int, Float, String };

}  // namespace engine
