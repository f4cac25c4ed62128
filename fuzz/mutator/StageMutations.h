#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace mutator {

using Json = nlohmann::json;

// A stage document changed as a careless or hostile author might: objects,
// components and fields deleted, numbers pushed to their extremes. The same
// seed gives the same mutant.
struct Mutant {
  Json document;
  std::string changes;  // "/objects/3/components/1/size = 2147483647; deleted /objects/5"
};

Mutant Mutate(const Json& stage, std::uint64_t seed, int changeCount);

}  // namespace mutator
