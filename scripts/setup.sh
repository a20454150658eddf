#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
set -euo pipefail
packages=(g++ cmake ninja-build ccache pkg-config libboost-dev libeigen3-dev libgtest-dev libgmock-dev
          libbenchmark-dev nlohmann-json3-dev libpng-dev libcairo2-dev
          g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libstb-dev wine wine64 python3 lld
          btrfs-progs strace)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
