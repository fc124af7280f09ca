#!/usr/bin/python3
"""Throughput of the Python module on the real-world corpus.

    PYTHONPATH=<where skyglean is> /usr/bin/python3 bench/python_bench.py [--copies N] [--runs N] [--check]

Four figures, each the best of --runs runs over the corpus repeated --copies times
(default 10, about 150,000 reports), the reports given as str as a file read in text
mode gives them, the runs of the four taken in turn so that they meet the same load:
- decode_frame: one call on the whole list, the DataFrame included;
- decode_many: one call on the whole list, dicts included;
- decode one by one: a list comprehension over the reports (DecodeError caught);
- decode_many without the dicts (skyglean._skyglean._decode_only): the same reading of
  the input and the same decoding with nothing built, so that decode_many minus it is
  the time that goes to building the Python objects.
--check exits with 1 below 300,000 reports/s for decode_many or 200,000 for decode, or
when decode_frame is below 2,000,000 reports/s or below 5 times decode_many.
The corpus is SKYGLEAN_CORPUS, else ../shared/corpus/real-world.txt beside the checkout.
"""

import argparse
import os
import sys
import time
from pathlib import Path

import skyglean
from skyglean import _skyglean

ROOT = Path(__file__).resolve().parents[1]


def timed(fn):
    start = time.perf_counter()
    result = fn()
    seconds = time.perf_counter() - start
    del result  # freed outside the time, as each call's result is
    return seconds


def best_of_each(runs, functions):
    """The best time of each function, the functions run in turn `runs` times."""
    times = [[] for _ in functions]
    for _ in range(runs):
        for i, fn in enumerate(functions):
            times[i].append(timed(fn))
    return [min(t) for t in times]


def one_by_one(reports):
    out = []
    for report in reports:
        try:
            out.append(skyglean.decode(report))
        except skyglean.DecodeError as e:
            out.append({"error": e.code})
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--copies", type=int, default=10)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    corpus = Path(os.environ.get("SKYGLEAN_CORPUS", ROOT.parent / "shared" / "corpus" / "real-world.txt"))
    if not corpus.is_file():
        print(f"no corpus at {corpus} (set SKYGLEAN_CORPUS)", file=sys.stderr)
        return 2
    reports = corpus.read_text(encoding="utf-8", errors="surrogateescape").splitlines() * args.copies
    n = len(reports)

    frame, many, single, bare = best_of_each(args.runs, [
        lambda: skyglean.decode_frame(reports),
        lambda: skyglean.decode_many(reports),
        lambda: one_by_one(reports),
        lambda: _skyglean._decode_only(reports),
    ])
    rate = lambda seconds: n / seconds

    print(f"skyglean {skyglean.__version__}, {n} reports ({args.copies} x the corpus), best of {args.runs}")
    print(f"decode_frame       {rate(frame):>11,.0f} reports/s  {frame / n * 1e9:6.0f} ns/report"
          f"  {many / frame:.1f} x decode_many")
    print(f"decode_many        {rate(many):>11,.0f} reports/s  {many / n * 1e9:6.0f} ns/report")
    print(f"decode one by one  {rate(single):>11,.0f} reports/s  {single / n * 1e9:6.0f} ns/report")
    print(f"decoding only      {rate(bare):>11,.0f} reports/s  {bare / n * 1e9:6.0f} ns/report")
    print(f"building the dicts: {(many - bare) / n * 1e9:.0f} ns/report, "
          f"{(many - bare) / many:.0%} of decode_many")
    if args.check and (rate(many) < 300_000 or rate(single) < 200_000 or rate(frame) < 2_000_000
                       or many / frame < 5):
        print("below target: decode_many 300,000/s, decode 200,000/s, "
              "decode_frame 2,000,000/s and 5 x decode_many", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
