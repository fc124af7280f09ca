#!/usr/bin/env bash
# Whole-process throughput of skyglean-batch on the real-world corpus, written to
# /dev/null: reports per second in print-out, JSON and JSON with --source mode on one
# thread, and with -j N the speed-up over one thread.
#
#   bench/batch_throughput.sh [--exe PATH] [--copies N] [--runs N] [--jobs "1 2 4 ..."]
#                             [--check] [--quick]
#
# The input is the corpus repeated --copies times (default 200, about 3,000,000
# reports); each figure is the best of --runs runs (default 3). --check exits with 1
# when a target is missed: 1,000,000 reports/s for print-outs, 700,000 for JSON and
# 560,000 for JSON with --source on one thread, at least 0.7 x N times the one-thread
# rate with -j N, and --source costing at most 25 % of the time of plain JSON on each -j.
# --quick (for CI) takes 2 copies, one run, -j 1 and 2, and checks only that every
# report came out.
#
# Beside each -j N figure stands what the machine itself gives: N independent
# one-thread runs at once, one per core, against one run alone. On a machine whose
# cores share hardware underneath (a virtual machine's cores often do), that is the
# ceiling of any speed-up, threads or processes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

exe=""
copies=200
runs=3
jobs=""
check=0
while [ $# -gt 0 ]; do
  case "$1" in
    --exe) exe="$2"; shift 2 ;;
    --copies) copies="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --check) check=1; shift ;;
    --quick) copies=2; runs=1; jobs="1 2"; shift ;;
    *) echo "usage: $0 [--exe PATH] [--copies N] [--runs N] [--jobs LIST] [--check] [--quick]" >&2
       exit 2 ;;
  esac
done
[ -n "$exe" ] || exe="$root/build/release/batch/skyglean-batch"
[ -x "$exe" ] || { echo "batch_throughput: no skyglean-batch (build it, or pass --exe)" >&2; exit 2; }
corpus="$root/../shared/corpus/real-world.txt"
[ -f "$corpus" ] || { echo "batch_throughput: no corpus at $corpus" >&2; exit 2; }

cores=$(nproc)
if [ -z "$jobs" ]; then
  jobs="1"
  n=2
  while [ "$n" -lt "$cores" ]; do jobs="$jobs $n"; n=$((n * 2)); done
  jobs="$jobs $cores"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
input="$work/reports.txt"
for _ in $(seq "$copies"); do cat "$corpus"; done >"$input"
reports=$(wc -l <"$input")

# Every input line gives one JSON line, on one thread and on several.
for j in 1 2; do
  for source in "" --source; do
    out=$("$exe" --json $source -j "$j" "$input" | wc -l)
    [ "$out" -eq "$reports" ] || { echo "batch_throughput: FAILED: $out JSON lines for $reports reports (-j $j $source)"; exit 1; }
  done
done

# Best wall-clock time of the whole process, in nanoseconds.
best_ns() {
  local best=0 start end t
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$exe" "$@" "$input" >/dev/null
    end=$(date +%s%N)
    t=$((end - start))
    if [ "$best" -eq 0 ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
rate() { echo $((reports * 1000000000 / $1)); }

# Best wall-clock time of N one-thread runs started together, each on its own core.
best_parallel_ns() {
  local n=$1 best=0 start end t i
  shift
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    for i in $(seq "$n"); do
      taskset -c $(((i - 1) % cores)) "$exe" "$@" -j 1 "$input" >/dev/null &
    done
    wait
    end=$(date +%s%N)
    t=$((end - start))
    if [ "$best" -eq 0 ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
have_taskset=0
command -v taskset >/dev/null && have_taskset=1

echo "batch_throughput: $reports reports ($copies x corpus), $cores cores, best of $runs runs, output to /dev/null"
missed=0
declare -A json_ns
for mode in print json source; do
  flag=()
  target=1000000
  if [ "$mode" = json ]; then flag=(--json); target=700000; fi
  if [ "$mode" = source ]; then flag=(--json --source); target=560000; fi
  one=0
  one_ns=0
  for j in $jobs; do
    ns=$(best_ns "${flag[@]}" -j "$j")
    r=$(rate "$ns")
    [ "$mode" = json ] && json_ns[$j]=$ns
    [ "$j" -eq 1 ] && { one=$r; one_ns=$ns; }
    line=$(printf "%-6s -j %-3s %10d reports/s" "$mode" "$j" "$r")
    if [ "$j" -eq 1 ]; then
      line="$line  (target $target)"
      [ "$r" -ge "$target" ] || missed=1
    elif [ "$one" -gt 0 ]; then
      # speed-up in hundredths, against 0.7 x N
      speedup=$((r * 100 / one))
      need=$((70 * j))
      line="$line  speed-up $((speedup / 100)).$(printf %02d $((speedup % 100))) (target $((need / 100)).$(printf %02d $((need % 100))))"
      [ "$speedup" -ge "$need" ] || missed=1
      if [ "$have_taskset" -eq 1 ] && [ "$one_ns" -gt 0 ]; then
        # j runs of the whole input in the time measured: j x one run's time / that time
        par=$(best_parallel_ns "$j" "${flag[@]}")
        ceiling=$((j * one_ns * 100 / par))
        line="$line  machine $((ceiling / 100)).$(printf %02d $((ceiling % 100)))"
      fi
    fi
    if [ "$mode" = source ] && [ -n "${json_ns[$j]:-}" ]; then
      # the time --source adds to plain JSON, in per cent of it
      extra=$(((ns - json_ns[$j]) * 100 / json_ns[$j]))
      line="$line  --source costs ${extra} % over --json (limit 25 %)"
      [ "$extra" -le 25 ] || missed=1
    fi
    echo "batch_throughput: $line"
  done
done

if [ "$check" -eq 1 ] && [ "$missed" -eq 1 ]; then
  echo "batch_throughput: FAILED: a target was missed"
  exit 1
fi
echo "batch_throughput: done"
