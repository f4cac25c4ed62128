// The glTF reader's one definition. Its writer uses file streams even with
// no file system of its own.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "content/assets/TinyGltf.h"
