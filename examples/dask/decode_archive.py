#!/usr/bin/python3
"""Decodes an archive of report files on a Dask cluster into JSON Lines.

Each input file is one partition of a dask.bag: a worker reads its lines, decodes them
with skyglean.decode_many and the partition is written as one JSON Lines file,
part-NNNNN.jsonl for the NNNNN-th input file (from 0, in the order given, a glob's
files in sorted order). Every line gives one object: the decoded report, as
skyglean-batch --json gives it, or for a line that does not decode
{"error": 12, "file": ..., "line": N}, N counting from 1 within its file.

    # a cluster of 4 worker processes on this machine, started and stopped here
    /usr/bin/python3 decode_archive.py --local 4 --out decoded/ archive/*.txt
    # a running cluster: its scheduler's address, or the file it wrote
    /usr/bin/python3 decode_archive.py --scheduler tcp://10.0.0.5:8786 --out s3://bucket/decoded s3://bucket/metar/*.txt
    /usr/bin/python3 decode_archive.py --scheduler-file scheduler.json --out decoded/ archive/*.txt

Inputs and the output folder are anything fsspec opens (local paths, s3://, hdfs://,
given the matching fsspec back end on every worker). The workers need the skyglean
module: `pip install --no-build-isolation .` from the checkout on each of them.
"""

import argparse
import json
import sys
import time

import dask.bag as db
from dask.distributed import Client, LocalCluster


def decode_partition(lines):
    """The JSON Lines of one partition: (line, path) pairs of one file, in order."""
    import skyglean  # on the worker

    lines = list(lines)
    # Lines are read as UTF-8 with surrogateescape, so encoding them back gives the
    # file's bytes exactly, whatever they are; the decoder takes the line end off.
    reports = [line.encode("utf-8", "surrogateescape") for line, _ in lines]
    out = []
    for number, ((_, path), decoded) in enumerate(zip(lines, skyglean.decode_many(reports)), 1):
        if "error" in decoded:
            decoded = {"error": decoded["error"], "file": path, "line": number}
        out.append(json.dumps(decoded, ensure_ascii=False, separators=(",", ":")))
    return out


def decode_archive(files, out):
    """Decodes `files` on the current Dask client into `out`; returns the paths written."""
    # One partition per file, so that a line's number within its file is known; a
    # delimiter of "\n" splits where skyglean-batch does and leaves "\r" in place.
    bag = db.read_text(
        files,
        linedelimiter="\n",
        encoding="utf-8",
        errors="surrogateescape",
        include_path=True,
    )
    decoded = bag.map_partitions(decode_partition)
    return decoded.to_textfiles(
        out.rstrip("/") + "/*.jsonl",
        name_function=lambda i: f"part-{i:05d}",
        encoding="utf-8",
        last_endline=True,
    )


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--scheduler", help="address of a running scheduler (tcp://host:port)")
    where.add_argument("--scheduler-file", help="the file a running scheduler wrote")
    where.add_argument("--local", type=int, metavar="N", help="start N worker processes here")
    parser.add_argument("--out", required=True, help="folder for the part-NNNNN.jsonl files")
    parser.add_argument("files", nargs="+", help="report files, one report a line")
    args = parser.parse_args(argv)

    cluster = None
    if args.local:
        cluster = LocalCluster(
            n_workers=args.local, threads_per_worker=1, host="127.0.0.1", dashboard_address=None
        )
        client = Client(cluster)
    elif args.scheduler_file:
        client = Client(scheduler_file=args.scheduler_file)
    else:
        client = Client(args.scheduler)
    try:
        start = time.perf_counter()
        written = decode_archive(args.files, args.out)
        seconds = time.perf_counter() - start
        print(f"{len(written)} partitions written to {args.out} in {seconds:.2f} s", file=sys.stderr)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
