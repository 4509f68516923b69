#!/usr/bin/env bash
# Installs, once, the Debian packages that building, running, testing, fuzzing and baking the game need.
# Safe to run again: it only calls apt-get when a package is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libgles2
  libpugixml-dev nlohmann-json3-dev zlib1g-dev libcurl4-openssl-dev ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev openssl
  librsvg2-bin librsvg2-dev libfreetype-dev libstb-dev libmp3lame-dev
  fonts-comfortaa fonts-dejavu-core
  python3
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
