#pragma once

// The glTF reader, set up the same way wherever it is included: no file
// system of its own (every file it reads goes through the stage's asset
// folder), no image decoding or writing (pictures are decoded on their own,
// and only those a mesh uses), nlohmann's JSON.
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
