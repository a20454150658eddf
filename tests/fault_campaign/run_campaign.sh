#!/usr/bin/env bash
# The long fault campaign: every scene of examples/ rendered with orvane-render
# --inject-faults for each rate and seed, with 1 and 8 threads. A run passes when
# it exits 0 with no sanitizer report and no leak, the two thread counts print the
# same failures and write the same image, and an image written despite the faults
# equals the render without faults. Prints one line per failing run, then a summary.
#
#   tests/fault_campaign/run_campaign.sh BUILD_DIR [SEEDS] [RATES] [JOBS]
# e.g. run_campaign.sh build 200 "0.001 0.02 0.2" 4
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:?build folder}
seeds=${2:-200}
rates=${3:-0.001 0.02 0.2}
jobs=${4:-4}
render="$build/host/orvane-render"
plugin="$build/Molecules/OrvaneMolecules.so"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for scene in examples/*.json; do
  name=$(basename "$scene" .json)
  "$render" --plugin "$plugin" "$scene" -o "$work/$name.clean.png" 2>"$work/$name.clean.err" ||
    { echo "FAIL $name: no render without faults: $(cat "$work/$name.clean.err")"; exit 1; }
done

one_run() {  # scene rate seed
  local scene=$1 rate=$2 seed=$3 name out problems=""
  name=$(basename "$scene" .json)
  out="$work/$name-$rate-$seed"
  for threads in 1 8; do
    "$render" --plugin "$plugin" --threads "$threads" --inject-faults "$rate,$seed" "$scene" -o "$out.t$threads.png" \
      2>"$out.t$threads.err" >/dev/null
    local code=$?
    [ "$code" -eq 0 ] || problems+=" exit $code with $threads threads;"
    grep -qE "Sanitizer|runtime error" "$out.t$threads.err" && problems+=" sanitizer report with $threads threads;"
    [ -f "$out.t$threads.png" ] && ! cmp -s "$out.t$threads.png" "$work/$name.clean.png" &&
      problems+=" image differs from the render without faults with $threads threads;"
  done
  cmp -s "$out.t1.err" "$out.t8.err" || problems+=" 1 and 8 threads print different failures;"
  if [ -f "$out.t1.png" ] || [ -f "$out.t8.png" ]; then
    cmp -s "$out.t1.png" "$out.t8.png" || problems+=" 1 and 8 threads write different images;"
  fi
  if [ -n "$problems" ]; then
    echo "FAIL $name rate $rate seed $seed:$problems"
    sed 's/^/    /' "$out.t1.err" "$out.t8.err" | head -40
  else
    grep -c "failed in" "$out.t1.err" | sed "s/^/PASS $name $rate $seed failed-frames=/"
    rm -f "$out".*
  fi
}
export -f one_run
export render plugin work

for scene in examples/*.json; do
  for rate in $rates; do
    for seed in $(seq 1 "$seeds"); do echo "$scene $rate $seed"; done
  done
done | xargs -P "$jobs" -n 3 bash -c 'one_run "$@"' _ >"$work/results"

grep -v '^PASS' "$work/results"
echo "runs: $(grep -c '^PASS\|^FAIL' "$work/results"), failing: $(grep -c '^FAIL' "$work/results")," \
  "renders that failed a frame: $(grep '^PASS' "$work/results" | grep -vc 'failed-frames=0$')"
! grep -q '^FAIL' "$work/results"
