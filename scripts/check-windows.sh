#!/usr/bin/env bash
# Cross-builds the Windows plug-in file (OrvaneMoleculesWin.aex) and its check program
# with MinGW-w64, checks the file's exports, imports and registry resource and, when Wine
# is present, renders every example scene under Wine and compares it with the Linux build.
#   LINUX_BUILD_DIR: a configured Linux build to take orvane-render, orvane-rawdiff and the
#                    plug-in file from (default build/release, built here when missing).
#   ORVANE_UNITY_BUILD=ON: a new Windows build compiles its sources in batches.
set -euo pipefail
cd "$(dirname "$0")/.."
linux=${LINUX_BUILD_DIR:-build/release}
win=${WINDOWS_BUILD_DIR:-build/windows}
prefix=x86_64-w64-mingw32

[ -f "$win/CMakeCache.txt" ] ||
  cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DORVANE_UNITY_BUILD="${ORVANE_UNITY_BUILD:-OFF}"
# Only what is checked below: the plug-in file and the render command.
cmake --build "$win" --target OrvaneMolecules orvane-render
dll="$win/Molecules/OrvaneMoleculesWin.aex"

# Exactly the entry points of the effect list are exported.
effects=$(grep -v '^ *//' Molecules/EffectList.h)
expected=$(sed -n 's/.*ORVANE_EFFECT(\([A-Za-z0-9_]*\),.*/EntryPointFunc\1/p' <<< "$effects" | sort)
exported=$("$prefix-objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk 'NR > 1 && NF {print $NF}' | sort)
if [ "$expected" != "$exported" ]; then
  echo "exports differ from Molecules/EffectList.h:"; diff <(echo "$expected") <(echo "$exported") || true; exit 1
fi
# Only system DLLs are imported: the compiler's runtime is linked in.
imports=$("$prefix-objdump" -p "$dll" | sed -n 's/^\tDLL Name: //p')
for name in $imports; do
  case "${name,,}" in kernel32.dll|msvcrt.dll|user32.dll|advapi32.dll|ws2_32.dll|ucrtbase.dll|api-ms-win-*.dll) ;;
    *) echo "$dll imports $name, which is not a system DLL"; exit 1 ;;
  esac
done
# The registry resource names every effect.
out="$win/check"
mkdir -p "$out"
"$prefix-objcopy" -O binary -j .rsrc "$dll" "$out/registry.rsrc"
for match in $(sed -n 's/.*ORVANE_EFFECT([A-Za-z0-9_]*, *"[^"]*", *"\([^"]*\)".*/\1/p' <<< "$effects"); do
  grep -aq "$match" "$out/registry.rsrc" || { echo "no registry record for $match"; exit 1; }
done
echo "$dll: $(echo "$exported" | wc -l) entry points exported, imports: $(echo $imports)"

if ! command -v wine >/dev/null; then
  echo "Wine is not installed: the renders under Wine are not compared"
  exit 0
fi
if [ ! -x "$linux/host/orvane-rawdiff" ]; then
  cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF
fi
cmake --build "$linux" --target orvane-render orvane-rawdiff OrvaneMolecules
export WINEPREFIX="$PWD/$win/wine" WINEDEBUG=-all
# One wine server for the whole check: a render started while the last one's server
# is shutting down must not race it. The prefix is the check's own, so a server left
# running in it is stopped first.
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p || { echo "the wine server does not start in $WINEPREFIX"; exit 1; }
trap 'wineserver -k 2>/dev/null || true' EXIT
wine "$win/host/orvane-render.exe" --plugin "$dll" --list | tr -d '\r' > "$out/list-windows.txt"
"$linux/host/orvane-render" --plugin "$linux/Molecules/OrvaneMolecules.so" --list > "$out/list-linux.txt"
diff "$out/list-linux.txt" "$out/list-windows.txt" || { echo "the registries differ"; exit 1; }

# Runs one render; a failure names the render, its exit code, its messages and the free disk space.
# orvane-render gives a reason with every failure, so a run under Wine that ends without one failed
# before or around it (Wine's loader or server): that run is tried once more, and said so.
render() {
  local what=$1 log="$out/render.log"
  shift
  "$@" > "$log" 2>&1 && return 0
  local code=$?
  if [ "$1" = wine ] && ! grep -q "orvane-render" "$log"; then
    echo "$what: ended with exit code $code and no message from orvane-render; run again"
    "$@" > "$log" 2>&1 && return 0
    code=$?
  fi
  echo "$what: failed with exit code $code:"; tail -20 "$log"
  df -h "$out" | tail -1 | awk '{print "free space where the renders are written: " $4}'
  return 1
}
status=0
for scene in examples/*.json; do
  name=$(basename "$scene" .json)
  for bpc in 8 16 32; do
    base="$out/$name-$bpc"
    render "$name at $bpc bits, the Windows render" \
      wine "$win/host/orvane-render.exe" --plugin "$dll" --bpc $bpc "$scene" -o "$base-windows.raw" || { status=1; continue; }
    render "$name at $bpc bits, the Linux render" \
      "$linux/host/orvane-render" --plugin "$linux/Molecules/OrvaneMolecules.so" --bpc $bpc "$scene" -o "$base-linux.raw" || { status=1; continue; }
    if "$linux/host/orvane-rawdiff" "$base-linux.raw" "$base-windows.raw" > "$base.diff"; then
      echo "$name at $bpc bits: $( [ -s "$base.diff" ] && echo "$(wc -l < "$base.diff") channels apart within the tolerance (listed in $base.diff)" || echo identical)"
      rm -f "$base-linux.raw" "$base-windows.raw"  # only the renders that differ are kept for a look
    else
      echo "$name at $bpc bits: differs beyond the tolerance (one step, four ulps in float):"; head -20 "$base.diff"; status=1
    fi
  done
done
exit $status
