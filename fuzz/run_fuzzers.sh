#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a bounded time, starting from the seed corpora in
# fuzz/corpus. Any finding (a crash, a failed property, a leak, a timeout) fails the run and leaves
# the input in the artifacts folder.
#   fuzz/run_fuzzers.sh [SECONDS_EACH] [FUZZER...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
fuzzers=("$@")
[ ${#fuzzers[@]} -gt 0 ] || fuzzers=(level_parser dialogue condition roll)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=$(mktemp -d)
artifacts=${FUZZ_ARTIFACTS:-build-fuzz/artifacts}
mkdir -p "$artifacts"
declare -A corpus=([level_parser]=level [dialogue]=dialogue [condition]=condition [roll]=roll)
# Runs one fuzzer; its report goes to its own log, shown when it is done.
run_one() {
  local fuzzer=$1
  # New inputs go to a scratch folder; the seeds in the repository stay as they are.
  mkdir -p "$work/$fuzzer"
  if ! "build-fuzz/fuzz/${fuzzer}_fuzzer" "$work/$fuzzer" "fuzz/corpus/${corpus[$fuzzer]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -artifact_prefix="$artifacts/${fuzzer}-" -print_final_stats=1 2>"$work/$fuzzer.log"; then
    echo "== $fuzzer: ${seconds}s"
    tail -n 40 "$work/$fuzzer.log"
    echo "== $fuzzer: FOUND A PROBLEM (input saved under $artifacts)"
    return 1
  fi
  echo "== $fuzzer: ${seconds}s"
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+.*DONE)' "$work/$fuzzer.log" || true
  echo "== $fuzzer: no finding"
}

# As many fuzzers at a time as there are cores, each on one.
at_once=$(nproc)
status=0
pids=()
for fuzzer in "${fuzzers[@]}"; do
  run_one "$fuzzer" > "$work/$fuzzer.report" &
  pids+=("$!:$fuzzer")
  if [ ${#pids[@]} -ge "$at_once" ]; then
    entry=${pids[0]}
    pids=("${pids[@]:1}")
    wait "${entry%%:*}" || status=1
    cat "$work/${entry#*:}.report"
  fi
done
for entry in "${pids[@]}"; do
  wait "${entry%%:*}" || status=1
  cat "$work/${entry#*:}.report"
done
rm -rf "$work"
exit $status
