#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build's needs this machine lacks.
# When everything is present it only asks dpkg, so every script can call it.
set -euo pipefail

# One package a line; add a need here and nowhere else.
packages=(
  cmake
  ninja-build
  g++
  clang-14            # the sanitizer build, which also links the fuzz targets
  libclang-rt-14-dev  # its sanitizer and fuzzer runtimes
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libbullet-dev  # only the physics benchmark's comparison links it
  pkg-config     # finds it
  nlohmann-json3-dev
  libcli11-dev  # the gleaner command line
  libtinygltf-dev  # model files
  libstb-dev       # pictures in PNG and JPEG, and writing PNG frames
  fonts-dejavu-core  # the interface's font
  emscripten
  nodejs
  node-acorn  # em++ -O2 runs its JavaScript optimizer, which requires acorn
  libegl-dev       # drawing offscreen: the EGL and GL ES headers the render layer builds with
  libgles-dev
  libegl1          # loaded at run time by gleaner shot and the render tests
  libgles2
  libegl-mesa0     # Mesa's EGL, with the surfaceless platform for a machine without a display
  libgl1-mesa-dri  # Mesa's llvmpipe software rasteriser, for a machine without a GPU
)

is_installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" == ii* ]]
}

missing=()
for package in "${packages[@]}"; do
  is_installed "$package" || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
