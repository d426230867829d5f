#!/usr/bin/env bash
# Installs what Vexmoor needs on Debian 12 (packages via apt-get, fonts via npm) and configures a build.
#   setup.sh play      what the game needs to build and run (./scripts/play.sh)
#   setup.sh ci|debug  that and the test toolchain (./scripts/test.sh)
#   setup.sh fuzz      that and clang's libFuzzer
# Safe to run again: it installs only what is missing and says what it installs.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-play}"

# The game, its baked data and the build-time tools.
PACKAGES=(
  build-essential cmake ninja-build pkg-config python3 python3-fonttools
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpugixml-dev libcurl4-openssl-dev
  nlohmann-json3-dev libcli11-dev librsvg2-dev libcairo2-dev libstb-dev libx11-dev libxtst-dev libvorbis-dev
  libogg-dev zlib1g-dev libpng-dev fonts-dejavu-core
)
# The tests, the format check, the benchmarks, the fuzz targets and the checks of the installed files.
TEST_PACKAGES=(
  git clang clang-format libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth appstream desktop-file-utils
)
[ "$PRESET" != "play" ] && PACKAGES+=("${TEST_PACKAGES[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from elsewhere than Debian (its npm then conflicts with Debian's): only a machine
# without npm gets Debian's.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing Debian packages: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: Debian packages already installed"
fi

if [ -f assets/fonts/package.json ]; then
  if [ ! -d assets/fonts/node_modules/@expo-google-fonts ]; then
    echo "setup: installing fonts from npm: $(cd assets/fonts && node -e 'console.log(Object.keys(require("./package.json").dependencies).join(" "))')"
    npm install --prefix assets/fonts --no-audit --no-fund --loglevel=error
  else
    echo "setup: fonts already installed"
  fi
fi

cmake --preset "$PRESET" >/dev/null
echo "setup: configured build preset '$PRESET'"
