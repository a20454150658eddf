#!/usr/bin/env bash
# The long fault campaign: every scene of examples/ and of tests/fault_campaign/scenes
# at rates 0.001, 0.02 and 0.2, seeds 1 to 200, with 1 and 8 threads, in the
# sanitizer build. One process per scene and rate, JOBS at a time, at low priority.
#
#   tests/fault_campaign/run_campaign.sh BUILD_DIR [JOBS] [LOG_DIR]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:?build folder}
jobs=${2:-4}
logs=${3:-$(mktemp -d)}
binary="$build/tests/test_fault_campaign"
mkdir -p "$logs"

"$binary" --gtest_also_run_disabled_tests --gtest_list_tests --gtest_filter='*LongCampaign*' |
  sed -n 's/^  [^/]*\/\([^ ]*\).*/\1/p' |
  xargs -P "$jobs" -I{} sh -c "nice -n 10 '$binary' --gtest_also_run_disabled_tests \
    --gtest_filter='*LongCampaign.*/{}' >'$logs/{}.log' 2>&1; echo \"{} exit \$?\""

grep -h "failed frames over" "$logs"/*.log
grep -l "FAILED\|Sanitizer\|runtime error" "$logs"/*.log && exit 1
echo "campaign clean; logs in $logs"
