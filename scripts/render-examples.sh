#!/usr/bin/env bash
# Sets up, builds the plug-in and renders every scene of examples/ to out/<scene>.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF
cmake --build "$build" --target orvane-render OrvaneMolecules
mkdir -p out
for scene in examples/*.json; do
  name=$(basename "$scene" .json)
  "$build/host/orvane-render" --plugin "$build/Molecules/OrvaneMolecules.so" "$scene" -o "out/$name.png"
done
echo "rendered into out/"
