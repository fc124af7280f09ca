#!/usr/bin/env bash
# The Dask example against skyglean-batch on the same input: the corpus repeated
# --copies times (default 20), one file per copy, decoded to JSON Lines by
# examples/dask/decode_archive.py on a local cluster of --workers processes (default 4,
# one thread each) and by skyglean-batch --json -j <workers>. Each figure is the best
# of --runs runs (default 3); the example's own figure leaves out the cluster's start,
# which the whole command's wall time includes.
#
#   PYTHONPATH=<where skyglean is> bench/dask_throughput.sh [--exe PATH] [--copies N] [--workers N] [--runs N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

exe="$root/build/release/batch/skyglean-batch"
copies=20
workers=4
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --exe) exe="$2"; shift 2 ;;
    --copies) copies="$2"; shift 2 ;;
    --workers) workers="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    *) echo "usage: $0 [--exe PATH] [--copies N] [--workers N] [--runs N]" >&2; exit 2 ;;
  esac
done
corpus="${SKYGLEAN_CORPUS:-$root/../shared/corpus/real-world.txt}"
[ -f "$corpus" ] || { echo "no corpus at $corpus (set SKYGLEAN_CORPUS)" >&2; exit 2; }
[ -x "$exe" ] || { echo "no skyglean-batch at $exe (--exe PATH)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
for i in $(seq 1 "$copies"); do cp "$corpus" "$work/in/corpus-$i.txt"; done
reports=$(cat "$work"/in/*.txt | wc -l)

best() { grep -v '^$' | sort -n | head -n 1; }
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }

dask_compute=""
dask_wall=""
for _ in $(seq 1 "$runs"); do
  rm -rf "$work/out"
  start=$(now)
  line=$(/usr/bin/python3 "$root/examples/dask/decode_archive.py" --local "$workers" \
         --out "$work/out" "$work"/in/*.txt 2>&1 | grep " written to ")
  dask_wall+="$(elapsed "$start")"$'\n'
  dask_compute+="$(sed 's/.* in \([0-9.]*\) s$/\1/' <<<"$line")"$'\n'
done
[ "$(cat "$work"/out/*.jsonl | wc -l)" -eq "$reports" ] || { echo "the example lost lines" >&2; exit 1; }

batch=""
for _ in $(seq 1 "$runs"); do
  start=$(now)
  "$exe" --json -j "$workers" "$work"/in/*.txt > "$work/batch.jsonl"
  batch+="$(elapsed "$start")"$'\n'
done

dc=$(best <<<"$dask_compute"); dw=$(best <<<"$dask_wall"); b=$(best <<<"$batch")
rate() { awk -v n="$reports" -v s="$1" 'BEGIN { printf "%.0f", n / s }'; }
echo "$reports reports ($copies x the corpus, $copies files), $workers workers, best of $runs"
printf 'Dask example, decoding and writing  %6.2f s  %10s reports/s\n' "$dc" "$(rate "$dc")"
printf 'Dask example, whole command         %6.2f s  %10s reports/s (with starting the cluster)\n' "$dw" "$(rate "$dw")"
printf 'skyglean-batch --json -j %-2s         %6.2f s  %10s reports/s\n' "$workers" "$b" "$(rate "$b")"
