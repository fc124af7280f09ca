#!/usr/bin/python3
"""Decodes an archive of report files on a Dask cluster into a dask.dataframe and writes it.

Every input file is read in blocks of whole lines (--block-size, 8 MiB by default), so
what a worker holds at once is bounded whatever the size of a file; a compressed file
(.gz, .bz2, .xz), which cannot be read from its middle, is one block, decompressed
whole on one worker. The blocks are the
partitions of a dask.dataframe, each made by skyglean.decode_frame (decoded_frame gives
it, for a program of its own), with the columns "file" and "line" (from 1 within its
file) in front. The command writes each partition as one file,
part-FFFFF-BBBBB.EXT for block BBBBB of the FFFFF-th input file (both from 0; the files
in the order given, a glob's files in sorted order), so the parts in the order of their
names hold the lines in input order:
- --format jsonl (the default): JSON Lines written by the decoder, the objects
  skyglean-batch --json writes for the same lines: the decoded report, or for a line
  that does not decode {"error": 12, "file": ..., "line": N}; an archive's date lines
  (`2022/10/01 01:55` before a report) and date prefixes (`202210010155 KXYZ ...`)
  give the report its time, and a date line has no object;
- --format csv: the partition's DataFrame as CSV with a header line (pandas' to_csv),
  a row a line but for the date lines, the dates read as for JSON Lines.
--year and --month put every report in that month, as decode_frame's keywords do.

A part is whole or absent. Each is written under a temporary name (.part-...tmp) and
the parts take their names only once every block is written. A run that fails or is
interrupted removes its temporary files, names the inputs that failed, exits with 1
(130 for Ctrl-C) and leaves no part of its own. An output folder that is not empty is
refused unless --replace is given; the old parts are then removed once the new ones
are complete, so the folder holds one whole run or the other. A run killed outright
leaves only hidden temporary files, which --replace removes too. A missing input and
a folder refused are one line on standard error and status 1, before any cluster
starts.

    # a cluster of 4 worker processes on this machine, started and stopped here
    /usr/bin/python3 decode_archive.py --local 4 --out decoded/ archive/*.txt
    # a running cluster: its scheduler's address, or the file it wrote
    /usr/bin/python3 decode_archive.py --scheduler tcp://10.0.0.5:8786 --out s3://bucket/decoded s3://bucket/metar/*.txt
    /usr/bin/python3 decode_archive.py --scheduler-file scheduler.json --out decoded/ archive/*.txt

The local cluster listens on 127.0.0.1 only (its scheduler, workers, nannies and their
HTTP servers), or on the address --host names, and has no dashboard unless --dashboard
names its address. Inputs and the output folder are anything fsspec opens (local
paths, s3://, hdfs://, given the matching fsspec back end on every worker). The workers
need the skyglean module: `pip install --no-build-isolation .` from the checkout on
each of them.
"""

import argparse
import multiprocessing
import os
import signal
import sys
import threading
import time
import uuid

import fsspec
from dask.utils import parse_bytes
from fsspec.utils import infer_compression, read_block

# After Ctrl-C, the longest the cluster and client are given to stop.
STOP_SECONDS = 5


def read_lines(url, offset, length):
    """The block of whole lines of the file at `url` that starts in its bytes
    [offset, offset + length) (read_block). A compressed file (.gz, .bz2, .xz: the
    compressions fsspec names by a file's extension) cannot be read from its middle:
    it is one block, decompressed whole. The text starts as skyglean-batch takes it: a
    UTF-8 byte-order mark goes, and UTF-16 text is refused (ValueError)."""
    from skyglean import _skyglean  # on the worker

    compression = infer_compression(url)
    with fsspec.open(url, "rb", compression=compression) as f:
        data = f.read() if compression else read_block(f, offset, length, b"\n")
    return data[_skyglean._text_start(data[:3]):] if offset == 0 else data


def count_lines(url, offset, length):
    """What the blocks after a block need of it: the number of its line ends, to number
    their lines, and the date a date line at its end leaves for the next report (None,
    or False when the block has only empty lines, so that the date before it holds)."""
    from skyglean import _skyglean  # on the worker

    data = read_lines(url, offset, length)
    return data.count(b"\n"), _skyglean._date_after(data, False)


def block_frame(url, path, offset, length, first_line, year=None, month=None, head=None):
    """The partition of a block of the file at `url` whose first line is line
    `first_line` of the file: decode_frame's DataFrame of its lines, read as
    skyglean-batch reads them (a row a line but for the date lines; `head` is the date
    a date line before the block left), led by "file" (`path`) and "line"."""
    import pandas as pd
    from skyglean.frame import _archive_frame  # on the worker

    frame, lines = _archive_frame(read_lines(url, offset, length), year, month, head)
    # Put in front by one concatenation: inserting into a frame of some 600 columns
    # copies its column index each time and leaves pandas warning of fragmentation.
    lead = pd.DataFrame({
        "file": pd.array([path] * len(lines), dtype="string"),
        "line": pd.array([first_line + i for i in lines], dtype="Int64"),
    })
    return pd.concat([lead, frame], axis=1, copy=False)


def decode_block(url, path, offset, length, first_line, temporary, form="jsonl", year=None,
                 month=None, head=None):
    """Writes the partition of a block (block_frame) into the file `temporary` (a URL
    too) in `form`; returns the number of lines. JSON Lines are written by the decoder
    as skyglean-batch --json writes the block's lines, a piece at a time: they name
    `path` in the objects of the lines that do not decode, and read the archive's date
    lines and date prefixes, `head` being the date a date line before the block left
    (blocks_of)."""
    from skyglean import _skyglean  # on the worker

    fs, temporary_path = fsspec.core.url_to_fs(temporary)
    try:
        if form == "csv":
            frame = block_frame(url, path, offset, length, first_line, year, month, head)
            with fs.open(temporary_path, "w", encoding="utf-8", newline="") as out:
                frame.to_csv(out, index=False)
            return len(frame)
        block = read_lines(url, offset, length)
        with fs.open(temporary_path, "wb") as out:
            return _skyglean._json_lines(block, out.write, path, first_line, year, month, head)
    except BaseException:
        # Reading the block may fail before the part is opened: that error is the one
        # to tell, not the missing part's.
        if fs.exists(temporary_path):
            fs.rm(temporary_path)
        raise


class Failed(Exception):
    """A run that wrote nothing: its message says why."""


def inputs_of(arguments):
    """(path, URL, size) of every input file, in order, the URL with its protocol
    (file://, s3://, ...) for the workers; Failed naming the arguments that name no
    file."""
    found, missing = [], []
    for argument in arguments:
        fs, _, paths = fsspec.core.get_fs_token_paths(argument)
        paths = [p for p in paths if fs.isfile(p)]
        if not paths:
            missing.append(argument)
        found += [(p, fs.unstrip_protocol(p), fs.size(p)) for p in paths]
    if missing:
        raise Failed("no input file at " + ", ".join(missing))
    return found


class Output:
    """The output folder: the parts of earlier runs, this run's temporary names. A
    folder that holds anything is refused unless `replace`; it is made only when the
    run starts (make())."""

    def __init__(self, url, replace, form="jsonl"):
        self.url = url
        self.fs, self.folder = fsspec.core.url_to_fs(url)
        self.token = uuid.uuid4().hex
        self.extension = form
        held = self.fs.ls(self.folder, detail=False) if self.fs.isdir(self.folder) else []
        if self.fs.exists(self.folder) and not self.fs.isdir(self.folder):
            raise Failed(f"{url} is a file, not a folder")
        self.old = sorted(p for p in held if os.path.basename(p).startswith("part-"))
        if held and not replace:
            named = os.path.basename(sorted(held)[0])
            raise Failed(f"{url} is not empty ({named}, ...); give --replace to replace its parts")
        self.leftovers = self.fs.glob(f"{self.folder}/.part-*.tmp") if replace else []

    def make(self):
        self.fs.makedirs(self.folder, exist_ok=True)

    def name(self, file, block):
        return f"part-{file:05d}-{block:05d}.{self.extension}"

    def temporary(self, name):
        """The temporary name of a part, as a URL for the workers."""
        return self.fs.unstrip_protocol(f"{self.folder}/.{name}.{self.token}.tmp")

    def commit(self, names):
        """Gives the parts their names, then removes the parts of earlier runs. A Ctrl-C
        meanwhile waits for the end, so that the folder never holds some parts named and
        others not: every block is written by now, and the run is done when it ends."""
        main = threading.current_thread() is threading.main_thread()
        previous = signal.signal(signal.SIGINT, lambda *_: None) if main else None
        # A file system's move of one file where it has one: for local files a rename,
        # so a part is never seen half written under its name. fsspec's general mv
        # copies and then removes, which here cost more than decoding the parts.
        move = getattr(self.fs, "mv_file", self.fs.mv)
        try:
            for name in names:
                move(f"{self.folder}/.{name}.{self.token}.tmp", f"{self.folder}/{name}")
            stale = [p for p in self.old if os.path.basename(p) not in set(names)] + self.leftovers
            if stale:
                self.fs.rm(stale)
        finally:
            if main:
                signal.signal(signal.SIGINT, previous)

    def discard(self):
        """Removes this run's temporary files."""
        mine = self.fs.glob(f"{self.folder}/.part-*.{self.token}.tmp")
        if mine:
            self.fs.rm(mine)


def failures(futures, what):
    """Failed naming the input of every future in `futures` (future: path) that failed."""
    failed = {}
    for future, path in futures.items():
        if future.status == "error":
            e = future.exception()
            failed.setdefault(path, f"{type(e).__name__}: {e}")
    if failed:
        raise Failed("".join(f"\ncannot {what} {path}: {why}" for path, why in failed.items()))


def blocks_of(client, inputs, block_size):
    """(file index, block index, path, URL, offset, length, first line, head) of every
    block of `inputs` (inputs_of), the first lines counted on `client`; head is the date
    a date line before the block leaves for its first report, or None."""
    from dask.distributed import wait

    def offsets(url, size):  # a compressed file is one block (read_lines)
        return [0] if infer_compression(url) else range(0, max(size, 1), block_size)

    blocks = [(i, b, path, url, offset, block_size, b == len(starts) - 1)
              for i, (path, url, size) in enumerate(inputs)
              for starts in [offsets(url, size)]
              for b, offset in enumerate(starts)]
    # The last block of a file is not counted: no block of the file comes after it.
    counts = {n: client.submit(count_lines, url, offset, length, pure=False)
              for n, (_, _, path, url, offset, length, last) in enumerate(blocks) if not last}
    try:
        if counts:
            wait(list(counts.values()))
            failures({future: blocks[n][2] for n, future in counts.items()}, "read")
    except BaseException:
        client.cancel(list(counts.values()))
        raise
    first, heads = [], []
    for n, (i, b, *_) in enumerate(blocks):
        if b == 0:
            first.append(1)
            heads.append(None)
        else:
            lines, date = counts[n - 1].result()
            first.append(first[-1] + lines)
            heads.append(heads[-1] if date is False else date)
    return [(*block[:6], line, head) for block, line, head in zip(blocks, first, heads)]


def decoded_frame(client, files, block_size=8 << 20, year=None, month=None):
    """The dask.dataframe of `files`: one partition a block (block_frame), in order."""
    import dask.dataframe as dd

    blocks = blocks_of(client, inputs_of(files), block_size)
    def partition(block):
        _, _, path, url, offset, length, line, head = block
        return block_frame(url, path, offset, length, line, year, month, head)

    return dd.from_map(partition, blocks, enforce_metadata=False)


def decode_archive(client, files, out, block_size=8 << 20, replace=False, form="jsonl",
                   year=None, month=None, inputs=None, output=None):
    """Decodes `files` on `client` into the folder `out`, each partition of the frame
    written by a task of its own in `form`; returns the names of the parts."""
    from dask.distributed import wait

    inputs = inputs if inputs is not None else inputs_of(files)
    output = output if output is not None else Output(out, replace, form)
    output.make()
    decodes = {}
    try:
        blocks = blocks_of(client, inputs, block_size)
        names = [output.name(i, b) for i, b, *_ in blocks]
        decodes = {client.submit(decode_block, url, path, offset, length, line,
                                 output.temporary(name), form, year, month, head, pure=False): path
                   for (_, _, path, url, offset, length, line, head), name in zip(blocks, names)}
        wait(list(decodes))
        failures(decodes, "decode")
        output.commit(names)
        return names
    except BaseException:
        client.cancel(list(decodes))
        output.discard()
        raise


def local_cluster(workers, host="127.0.0.1", dashboard=None, **options):
    """A cluster of `workers` processes here, each with one thread. Everything it opens
    listens on `host`: the scheduler, the workers and their nannies, and the HTTP
    servers of the scheduler and the workers (their health and metrics pages, which
    Dask would otherwise open on every interface). The scheduler's dashboard is at
    `dashboard` (PORT or HOST:PORT, a bare port on `host`), or there is none. Further
    `options` go to LocalCluster."""
    from dask.distributed import LocalCluster

    if dashboard is not None and ":" not in dashboard.strip(":"):
        dashboard = f"{host}:{dashboard.strip(':')}"
    http = f"{host}:0"
    return LocalCluster(n_workers=workers, threads_per_worker=1, host=host,
                        dashboard_address=dashboard or http,
                        scheduler_kwargs={"dashboard": dashboard is not None},
                        worker_dashboard_address=http, **options)


def end_soon_after_ctrl_c():
    """Ctrl-C raises KeyboardInterrupt as usual, and from then on the process ends within
    STOP_SECONDS whatever the cluster does while it stops, at once on a second Ctrl-C;
    a local cluster's processes end with it. A thread watches for the signal, so this
    holds wherever the main thread waits when it comes."""
    readable, writable = os.pipe()
    os.set_blocking(writable, False)
    signal.set_wakeup_fd(writable)

    def end(*_):
        for child in multiprocessing.active_children():
            child.kill()
        os._exit(130)

    def watch():
        interrupts = 0
        while True:
            interrupts += os.read(readable, 64).count(signal.SIGINT)
            if interrupts == 1:
                timer = threading.Timer(STOP_SECONDS, end)
                timer.daemon = True
                timer.start()
            elif interrupts > 1:
                end()

    threading.Thread(target=watch, daemon=True).start()


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--scheduler", help="address of a running scheduler (tcp://host:port)")
    where.add_argument("--scheduler-file", help="the file a running scheduler wrote")
    where.add_argument("--local", type=int, metavar="N", help="start N worker processes here")
    parser.add_argument("--host", default="127.0.0.1",
                        help="the address the local cluster listens on (default 127.0.0.1)")
    parser.add_argument("--dashboard", metavar="[HOST:]PORT",
                        help="the local cluster's dashboard (default none; a bare port is on --host)")
    parser.add_argument("--out", required=True, help="folder for the part-FFFFF-BBBBB.EXT files")
    parser.add_argument("--format", choices=("jsonl", "csv"), default="jsonl",
                        help="JSON Lines from the decoder's JSON writer (default) or CSV")
    parser.add_argument("--year", type=int, help="put every report in this year (with --month)")
    parser.add_argument("--month", type=int, help="put every report in this month, 1 to 12 (with --year)")
    parser.add_argument("--replace", action="store_true",
                        help="replace the parts an earlier run left in --out")
    parser.add_argument("--block-size", default="8MiB",
                        help="bytes of input a worker decodes at once (default 8MiB)")
    parser.add_argument("files", nargs="+", help="report files, one report a line")
    args = parser.parse_args(argv)
    try:
        block_size = parse_bytes(args.block_size)
    except ValueError:
        block_size = 0
    if block_size < 1:
        parser.error(f"--block-size takes a size of at least one byte (8MiB, 100kB, 65536), not {args.block_size!r}")

    if (args.year is None) != (args.month is None):
        parser.error("--year and --month are given together")
    if args.month is not None and not 1 <= args.month <= 12:
        parser.error(f"--month takes 1 to 12, not {args.month}")
    # What can be told before any cluster starts is one line and status 1.
    try:
        inputs = inputs_of(args.files)
        output = Output(args.out, args.replace, args.format)
    except Failed as e:
        print(f"decode_archive: {e}", file=sys.stderr)
        return 1

    end_soon_after_ctrl_c()
    written = []
    try:
        run(args, block_size, written, inputs, output)
        return 0
    except Failed as e:
        print(f"decode_archive: {str(e).lstrip()}", file=sys.stderr)
        status = 1
    except KeyboardInterrupt:
        print("decode_archive: interrupted", file=sys.stderr)
        # A local cluster interrupted while it started may not know all its workers.
        for child in multiprocessing.active_children():
            child.kill()
        status = 130
    if not written:
        print("decode_archive: no part written", file=sys.stderr)
    return status


def import_skyglean():
    import skyglean  # noqa: F401


def run(args, block_size, written, inputs=None, output=None):
    """Decodes on the cluster that `args` name, the names of the parts it wrote into
    `written`; a local cluster is started and stopped here."""
    from dask.distributed import Client

    cluster = client = None
    try:
        if args.local:
            cluster = local_cluster(args.local, args.host, args.dashboard)
            client = Client(cluster)
        elif args.scheduler_file:
            client = Client(scheduler_file=args.scheduler_file)
        else:
            client = Client(args.scheduler)
        # Each worker loads the module now rather than in its first block.
        client.run(import_skyglean)
        start = time.perf_counter()
        written += decode_archive(client, args.files, args.out, block_size, args.replace,
                                  args.format, args.year, args.month, inputs, output)
        seconds = time.perf_counter() - start
        parts = f"{len(written)} part" + ("s" if len(written) != 1 else "")
        print(f"{parts} written to {args.out} in {seconds:.2f} s", file=sys.stderr)
    finally:
        if client is not None:
            client.close(timeout=STOP_SECONDS)
        if cluster is not None:
            cluster.close(timeout=STOP_SECONDS)


if __name__ == "__main__":
    status = main()
    # A Ctrl-C from here on, while the interpreter shuts down, changes nothing: the
    # parts are written or not, and the cluster is closed. Ignored rather than handled:
    # the interpreter puts back the default action of a signal it handles as it shuts
    # down, and a Ctrl-C then would end the process by the signal, not with its status.
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    sys.exit(status)
