#!/usr/bin/env bash
# Whole-process wall time of `skyglean <one report>` against a C program that prints
# one line, both started by the same shell loop, so fork, exec, the dynamic loader
# and static initialisation are all counted. Uses hyperfine when it is installed,
# else N runs of each in turn, repeated ROUNDS times, keeping each side's best round.
#
#   bench/startup.sh [BUILD_DIR]        (default build/bench)
#   RUNS=1000 ROUNDS=5 bench/startup.sh
#   bench/startup.sh --check [BUILD_DIR] exits 1 when the ratio is above LIMIT (1.5)
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build="${1:-build/bench}"
runs="${RUNS:-1000}"
rounds="${ROUNDS:-5}"
limit="${LIMIT:-1.5}"
skyglean="$build/skyglean"
hello="$build/bench/skyglean_hello"
report="METAR KXYZ 121756Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992 RMK AO2 SLP132 T01830122"

for exe in "$skyglean" "$hello"; do
  [ -x "$exe" ] || { echo "startup: $exe not built (cmake --preset bench && cmake --build --preset bench)"; exit 1; }
done

if command -v hyperfine >/dev/null && [ "${NO_HYPERFINE:-0}" = 0 ]; then
  json="$(mktemp)"
  trap 'rm -f "$json"' EXIT
  hyperfine -N --style none --warmup 50 --runs "$runs" --export-json "$json" \
    "$hello" "$skyglean $report" >/dev/null 2>&1
  read -r c s < <(jq -r '[.results[].mean] | map(. * 1e6) | "\(.[0]) \(.[1])"' "$json")
else
  # Microseconds for $runs runs of the command, each with its output thrown away.
  loop() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; ++i)); do "$@" >/dev/null; done
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
  }
  c="" s=""
  for ((r = 0; r < rounds; ++r)); do
    tc=$(loop "$hello")
    ts=$(loop "$skyglean" $report)
    if [ -z "$c" ] || [ "$tc" -lt "$c" ]; then c=$tc; fi
    if [ -z "$s" ] || [ "$ts" -lt "$s" ]; then s=$ts; fi
  done
  c=$(awk -v t="$c" -v n="$runs" 'BEGIN { print t / n }')
  s=$(awk -v t="$s" -v n="$runs" 'BEGIN { print t / n }')
fi

ratio=$(awk -v s="$s" -v c="$c" 'BEGIN { printf "%.2f", s / c }')
printf 'startup: C one-line program %.0f us, skyglean on one report %.0f us, ratio %s (limit %s)\n' \
  "$c" "$s" "$ratio" "$limit"
if [ "$check" = 1 ] && awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r > l) }'; then
  echo "startup: FAILED: skyglean starts more than $limit times slower than a C program"
  exit 1
fi
