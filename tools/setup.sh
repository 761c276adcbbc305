#!/usr/bin/env bash
# Installs the Debian packages the build needs, then configures and builds one preset.
# Idempotent: apt-get runs only when a package is missing.
#   tools/setup.sh [preset [target...]]   (default preset: debug; every target by default)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-debug}"
targets=("${@:2}")

packages=(
  cmake ninja-build g++ clang-16 pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  # The level reader's benchmark reads the level with simdjson too, side by side.
  libsimdjson-dev
  nlohmann-json3-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev
  libcpp-httplib-dev libpng-dev libturbojpeg0-dev libpugixml-dev locales
  python3
  # The fuzz preset: clang's libFuzzer and sanitizer runtimes.
  libfuzzer-16-dev libclang-rt-16-dev
  # The desktop window: SDL2, the system's OpenGL, stb_truetype and a font; its tests
  # draw under Xvfb with Mesa's software GL.
  libsdl2-dev libgl-dev libstb-dev fonts-dejavu-core xvfb libgl1-mesa-dri
  # The level editor's GUI in that window: Dear ImGui with its SDL2 and OpenGL3 back ends.
  libimgui-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A comma-decimal locale lets the number-text tests prove that nothing follows the
# process locale (they skip that part when it is missing).
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "setup: could not generate de_DE.UTF-8"
fi

cd "$here"
cmake --preset "$preset" >/dev/null
if ((${#targets[@]})); then
  cmake --build --preset "$preset" -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build --preset "$preset" -j "$(nproc)"
fi
