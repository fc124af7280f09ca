#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets (preset fuzz: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), seeds them from the report corpus and the end-to-end
# cases, and runs each for a bounded time. Any crash, sanitizer report, leak, hang
# (an input running longer than 10 s) or wrong result (an ill-formed print-out, a
# line lost) fails the check; the
# input that caused it is left in build/fuzz/artifacts and printed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
targets=(decode command_tail archive_line json_source batch_reader)

. .ci/packages.sh
# The batch reader's target inflates gzip input with zlib.
install_missing python3 zlib1g-dev

cmake --preset fuzz >/dev/null || { echo "fuzz: configure failed"; exit 1; }
# The fuzz targets alone: the programs of this instrumented tree are never run.
cmake --build --preset fuzz --target "${targets[@]/#/skyglean_fuzz_}" || { echo "fuzz: build failed"; exit 1; }
python3 fuzz/make_seeds.py build/fuzz/seeds

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
rm -rf build/fuzz/artifacts build/fuzz/ci-corpus
mkdir -p build/fuzz/artifacts
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/ci-corpus/$t"
  "build/fuzz/fuzz/skyglean_fuzz_$t" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -dict=fuzz/metar.dict -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$t-" \
    "build/fuzz/ci-corpus/$t" "build/fuzz/seeds/$t" >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
summary="fuzz:"
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  rc=0
  wait "${pids[$i]}" || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$t.log" | tail -n 1)
  if [ "$rc" -ne 0 ] || grep -qE '^(==[0-9]+==ERROR|SUMMARY: )' "build/fuzz/$t.log"; then
    failed=1
    echo "== fuzz target $t: FINDING (exit $rc)"
    grep -E 'finding:|ERROR|SUMMARY|runtime error' "build/fuzz/$t.log" | head -n 20
    for a in build/fuzz/artifacts/"$t"-*; do
      [ -f "$a" ] || continue
      echo "-- input $a (base64):"
      base64 -w0 "$a"
      echo
    done
  fi
  summary+=" $t ${runs:-0} executions in ${seconds} s;"
done
echo "$summary"
if [ "$failed" -ne 0 ]; then
  echo "fuzz: FAILED"
  exit 1
fi
echo "fuzz: no finding"
