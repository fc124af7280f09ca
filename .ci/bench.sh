#!/usr/bin/env bash
# The benchmark builds and runs briefly; a decode of a report of at most 255
# characters allocates nothing on the heap, and a longer one at most once.
# The times are printed, not judged: CI machines are shared.
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/packages.sh
install_missing libbenchmark-dev jq

# The release build of .ci/run with the benchmarks added: the bench preset's flags are
# the same (optimised, warnings as errors), so only the benchmark's own sources are
# compiled, not the library once more.
build=build/release
cmake --preset release -DSKYGLEAN_WERROR=ON -DSKYGLEAN_BENCH=ON >/dev/null
cmake --build "$build" --target skyglean skyglean_bench skyglean_hello >/dev/null

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$build/bench/skyglean_bench" --benchmark_min_time=0.01 \
  --benchmark_out="$out" --benchmark_out_format=json

runs=$(jq '[.benchmarks[] | select(.error_occurred | not)] | length' "$out")
skipped=$(jq -r '[.benchmarks[] | select(.error_occurred) | .name] | join(", ")' "$out")
if [ -n "$skipped" ]; then
  # Only the corpus cases may go without input, and only when there is no corpus.
  if [ -f ../shared/corpus/real-world.txt ] || [ -n "$(echo "$skipped" | tr ',' '\n' | grep -v BM_Corpus)" ]; then
    echo "bench: FAILED: cases without input: $skipped"
    exit 1
  fi
  echo "bench: no ../shared/corpus/real-world.txt beside the checkout: corpus cases skipped"
fi

# Short reports: the corpus and the 255-character case.
short=$(jq -r '.benchmarks[] | select(.name | test("^BM_(Corpus|Tail255)"))
  | select(.["allocs/report"] != 0) | "\(.name) \(.["allocs/report"])"' "$out")
# Long reports: one allocation for the group table beyond its inline part.
long=$(jq -r '.benchmarks[] | select(.["allocs/report"] > 1) | "\(.name) \(.["allocs/report"])"' "$out")
if [ -n "$short" ] || [ -n "$long" ]; then
  echo "bench: FAILED: heap allocations per report:"
  echo "$short$long"
  exit 1
fi

jq -r '.benchmarks[] | select(.name == "BM_CorpusDecode" or .name == "BM_CorpusDecodePrint")
  | "bench: \(.name): \(.["reports/s"] | floor) reports/s, \(.["ns/report"] | floor) ns/report"' "$out"
jq -r '(.benchmarks[] | select(.name == "BM_CorpusDecode") | .["ns/char"]) as $base
  | .benchmarks[] | select(.name | test("100k|10000"))
  | "bench: \(.name): \(.["ns/char"] * 100 | floor / 100) ns/char, \(.["ns/char"] / $base * 100 | floor / 100) x a corpus report"' "$out"
RUNS=200 ROUNDS=3 bash bench/startup.sh "$build"
echo "bench: $runs cases ran, 0 allocations per short report"
