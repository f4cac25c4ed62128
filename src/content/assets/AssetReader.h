#pragma once

#include "content/JsonNode.h"
#include "content/assets/AssetFolder.h"
#include "content/assets/AssetLibrary.h"

namespace content {

// Reads the "assets" object; every problem goes to the node's error list and
// the faulty asset is left out.
AssetLibrary ReadAssets(const JsonNode& assets, const AssetFolder& folder);

}  // namespace content
