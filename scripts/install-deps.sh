#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it only
# calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build ccache g++ pkg-config git python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  zlib1g-dev libzstd-dev libbz2-dev libminizip-dev liburiparser-dev
  libpugixml-dev libtinyxml-dev libjsoncpp-dev libasio-dev
  libprotobuf-dev protobuf-compiler
  libfreetype-dev libharfbuzz-dev libicu-dev libfontconfig-dev
  libwebp-dev libjpeg-dev libpng-dev libbox2d-dev libglm-dev
  libsdl2-dev libx11-dev libgles-dev libegl-dev libgl1-mesa-dri
  libopenal-dev libcurl4-openssl-dev libssl-dev ca-certificates
  fonts-dejavu-core fonts-droid-fallback
  clang libclang-rt-14-dev coreutils
  libraqm-dev
  libdbus-1-dev dbus-daemon
  libgsl-dev
  nginx-light
  sox
  xvfb xdotool openbox x11-utils
  valgrind
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
