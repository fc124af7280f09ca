"""The Dask example, run on a real cluster of local processes against skyglean-batch.

A scheduler and two worker processes (each with a nanny) are started on 127.0.0.1
from the command-line programs of Dask's distributed scheduler, as on a real cluster,
and stopped at the end; the example runs as its own process, pointed at the
scheduler's file. Its output, JSON Lines files of blocks of lines of each input file,
must hold for every line the object skyglean-batch --json gives for the same file: a
decoded report exactly, an error by its code (and the example's own file and line).
Every socket the cluster and the example's own local cluster listen on is on the
loopback interface; output appears whole or not at all; Ctrl-C ends a run in seconds.
"""

import gzip
import importlib.util
import ipaddress
import json
import os
import signal
import subprocess
import sys
import time
import warnings
from contextlib import contextmanager
from pathlib import Path

import pytest
from conftest import ROOT

# Tornado, under the scheduler, warns of its own event-loop calls.
pytestmark = [pytest.mark.dask, pytest.mark.filterwarnings("ignore::DeprecationWarning")]
distributed = pytest.importorskip("distributed", reason="Dask's distributed scheduler absent (python3-distributed)")
import skyglean  # noqa: E402

EXAMPLE = ROOT / "examples" / "dask" / "decode_archive.py"
WORKERS = 2


def environment():
    # The workers import skyglean from where this test does.
    env = dict(os.environ)
    here = str(Path(skyglean.__file__).resolve().parent.parent)
    env["PYTHONPATH"] = os.pathsep.join(p for p in (here, env.get("PYTHONPATH")) if p)
    return env


def example_module():
    spec = importlib.util.spec_from_file_location("decode_archive", EXAMPLE)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


# ---------------------------------------------------------------------------
# Listening sockets, from /proc: the TCP sockets in the LISTEN state that a process
# tree holds open.

def process_tree(pid):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                stat = Path(f"/proc/{entry}/stat").read_text()
            except OSError:
                continue
            parents[int(entry)] = int(stat.rsplit(")", 1)[1].split()[1])
    tree, grown = {pid}, True
    while grown:
        more = {child for child, parent in parents.items() if parent in tree} - tree
        tree |= more
        grown = bool(more)
    return tree


def socket_inodes(pids):
    inodes = set()
    for pid in pids:
        try:
            fds = os.listdir(f"/proc/{pid}/fd")
        except OSError:
            continue
        for fd in fds:
            try:
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
            except OSError:
                continue
            if target.startswith("socket:["):
                inodes.add(target[len("socket:["):-1])
    return inodes


def address(hex_address):
    raw = bytes.fromhex(hex_address)
    # Each 32-bit word is in the machine's order (little-endian here).
    raw = b"".join(raw[i:i + 4][::-1] for i in range(0, len(raw), 4))
    ip = ipaddress.ip_address(raw)
    return ip.ipv4_mapped or ip if ip.version == 6 else ip


def listening(pid):
    """(address, port) of every TCP socket that process `pid` and its descendants listen on."""
    inodes = socket_inodes(process_tree(pid))
    found = []
    for table in ("tcp", "tcp6"):
        for line in Path(f"/proc/{pid}/net/{table}").read_text().splitlines()[1:]:
            fields = line.split()
            if fields[3] == "0A" and fields[9] in inodes:  # 0A: LISTEN
                host, port = fields[1].split(":")
                found.append((address(host), int(port, 16)))
    return found


def assert_loopback_only(pid, at_least):
    sockets = listening(pid)
    assert len(sockets) >= at_least, sockets
    assert all(ip.is_loopback for ip, _ in sockets), sockets


# ---------------------------------------------------------------------------

def stop(process):
    process.terminate()
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


@contextmanager
def local_cluster(folder):
    scheduler_file = folder / "scheduler.json"
    cli = [sys.executable, "-m"]
    # Without --dashboard-address each process opens an HTTP server (health and metrics
    # pages) on every interface, --no-dashboard notwithstanding.
    common = ["--no-dashboard", "--host", "127.0.0.1", "--dashboard-address", "127.0.0.1:0"]
    log = open(folder / "cluster.log", "wb")
    scheduler = subprocess.Popen(
        [*cli, "distributed.cli.dask_scheduler", *common, "--port", "0",
         "--scheduler-file", str(scheduler_file)],
        env=environment(), stdout=log, stderr=subprocess.STDOUT)
    workers = None
    try:
        deadline = time.monotonic() + 60
        while not scheduler_file.exists():
            assert scheduler.poll() is None, "the scheduler stopped: see cluster.log"
            assert time.monotonic() < deadline, "no scheduler file after 60 s"
            time.sleep(0.1)
        workers = subprocess.Popen(
            [*cli, "distributed.cli.dask_worker", *common, "--nworkers", str(WORKERS),
             "--nthreads", "1", "--local-directory", str(folder / "workers"),
             "--scheduler-file", str(scheduler_file)],
            env=environment(), stdout=log, stderr=subprocess.STDOUT)
        with distributed.Client(scheduler_file=str(scheduler_file), timeout=60) as client:
            client.wait_for_workers(WORKERS, timeout=120)
            assert all(w.startswith("tcp://127.0.0.1:") for w in client.scheduler_info()["workers"])
        # The scheduler, the workers' process with its two nannies, and each worker:
        # their servers, their HTTP servers.
        assert_loopback_only(scheduler.pid, 2)
        assert_loopback_only(workers.pid, 3 * WORKERS)
        yield scheduler_file
    finally:
        if workers is not None:
            stop(workers)
        stop(scheduler)
        log.close()


def run_example(*args, timeout=600):
    return subprocess.run([sys.executable, str(EXAMPLE), *map(str, args)], env=environment(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)


def parts_of(out):
    return sorted(p.name for p in out.glob("part-*.jsonl"))


BLOCK = 64 << 10


def test_dask_example_equals_batch_json(tmp_path, corpus_lines, batch_exe):
    # The corpus in files of unequal size, read in blocks of 64 KiB, so that the larger
    # files span many blocks with lines across their edges; and a file of lines that do
    # not decode or carry bytes that are no UTF-8, a CR and a NUL, and one empty file.
    inputs = tmp_path / "in"
    inputs.mkdir()
    cuts = [0, 1, 1000, 4000, 4100, 9000, len(corpus_lines)]
    files = []
    for i, (a, b) in enumerate(zip(cuts, cuts[1:])):
        files.append(inputs / f"reports-{i}.txt")
        files[-1].write_bytes(b"".join(line + b"\n" for line in corpus_lines[a:b]))
    files.append(inputs / "odd.txt")
    files[-1].write_bytes(b"12\n\nMETAR KXYZ 121756Z RMK CIG 002 RY\xff\xe2\x82\r\n\xff\xfe\n"
                          b"METAR KXYZ 121756Z\x00 27015KT\r\nMETAR KABC 010000Z")
    files.append(inputs / "empty.txt")
    files[-1].write_bytes(b"")
    # Lines that do not decode all through a file of many blocks: their numbers count
    # the lines of the blocks before theirs.
    files.append(inputs / "errors.txt")
    files[-1].write_bytes(b"".join((b"12 no report\n" if i % 7 == 3 else corpus_lines[i] + b"\n")
                                   for i in range(6000)))
    # The archive layouts: a date line before each report (now and then with an empty
    # line between), so that block edges fall between a date line and its report, and
    # once a block of empty lines only between them; and a date before each report.
    files.append(inputs / "cycle.txt")
    files[-1].write_bytes(
        b"".join(b"2026/12/%02d %02d:55\n%s%s\n" % (1 + i % 28, i % 24, b"\n" * (i % 5 == 0), line)
                 for i, line in enumerate(corpus_lines[:3000]))
        + b"2026/12/31 23:55\n" + b"\n" * (3 * BLOCK) + corpus_lines[0] + b"\n")
    files.append(inputs / "prefix.txt")
    files[-1].write_bytes(b"".join(b"20261201%02d55 %s\n" % (i % 24, line)
                                   for i, line in enumerate(corpus_lines[:3000])))
    # A UTF-8 byte-order mark goes, as skyglean-batch drops it.
    files.append(inputs / "bom.txt")
    files[-1].write_bytes(b"\xef\xbb\xbf" + b"".join(line + b"\n" for line in corpus_lines[:50]))
    # A compressed file is one block, decompressed whole, as skyglean-batch reads it.
    files.append(inputs / "cycle.txt.gz")
    files[-1].write_bytes(gzip.compress((inputs / "cycle.txt").read_bytes()))

    out = tmp_path / "out"
    with local_cluster(tmp_path) as scheduler_file:
        run = run_example("--scheduler-file", scheduler_file, "--block-size", BLOCK, "--out", out, *files)
        assert run.returncode == 0, run.stderr.decode()

    names = parts_of(out)
    assert not [p for p in out.iterdir() if p.name not in names]
    for i, path in enumerate(files):
        # One part per block, each whole: no more lines than a block's bytes hold.
        blocks = 1 if path.suffix == ".gz" else max(1, -(-path.stat().st_size // BLOCK))
        mine = [n for n in names if n.startswith(f"part-{i:05d}-")]
        assert mine == [f"part-{i:05d}-{b:05d}.jsonl" for b in range(blocks)], path.name
        # The very bytes skyglean-batch writes, the errors' file and line included.
        text = b"".join((out / n).read_bytes() for n in mine)
        expected = subprocess.run([str(batch_exe), "--json", str(path)], check=True,
                                  stdout=subprocess.PIPE).stdout
        assert text == expected, path.name
        if path.name.startswith("cycle.txt"):
            # An empty line is an empty object; every report with a day has its time.
            reports = [g for g in map(json.loads, text.splitlines()) if g]
            assert len(reports) == 3001 and all("time" in g for g in reports if "obDay" in g)
    assert len(names) > 2 * len(files)
    assert sum(1 for path in files[:-4] for _ in path.open("rb")) == len(corpus_lines) + 6 + 6000


def test_local_cluster_listens_on_loopback_only(tmp_path):
    example = example_module()
    for dashboard in (None, "0"):
        with example.local_cluster(WORKERS, dashboard=dashboard) as cluster:
            with distributed.Client(cluster) as client:
                client.wait_for_workers(WORKERS, timeout=120)
                # The scheduler with its HTTP server, two workers with theirs, two nannies.
                assert_loopback_only(os.getpid(), 2 + 3 * WORKERS)
                if dashboard:
                    assert cluster.dashboard_link.startswith("http://127.0.0.1:")


def write_inputs(folder, corpus_lines, copies):
    folder.mkdir()
    data = b"".join(line + b"\n" for line in corpus_lines)
    files = [folder / f"reports-{i}.txt" for i in range(copies)]
    for path in files:
        path.write_bytes(data)
    return files


def test_output_is_whole_or_absent(tmp_path, corpus_lines):
    files = write_inputs(tmp_path / "in", corpus_lines, 3)
    out = tmp_path / "out"
    with local_cluster(tmp_path) as scheduler_file:
        example = ["--scheduler-file", scheduler_file, "--block-size", BLOCK, "--out", out]
        blocks = -(-files[0].stat().st_size // BLOCK)
        assert blocks > 2

        # A missing input: nothing is written, and one line names it.
        run = run_example(*example, files[0], tmp_path / "absent.txt", files[1])
        assert run.returncode == 1
        assert run.stderr.decode() == f"decode_archive: no input file at {tmp_path / 'absent.txt'}\n"
        assert not out.exists() or not any(out.iterdir())
        # UTF-16 text is refused, as skyglean-batch refuses it, and nothing is written.
        utf16 = tmp_path / "utf16.txt"
        utf16.write_bytes(b"\xff\xfe" + "METAR KXYZ 010155Z\n".encode("utf-16-le"))
        run = run_example(*example, files[0], utf16)
        assert run.returncode == 1
        assert f"{utf16}: ValueError: UTF-16 text, not report text" in run.stderr.decode()
        assert not out.exists() or not any(out.iterdir())
        # A folder that holds anything is refused in one line, and left as it is.
        other = tmp_path / "other"
        other.mkdir()
        (other / "notes.txt").write_text("mine")
        run = run_example("--scheduler-file", scheduler_file, "--out", other, files[0])
        assert run.returncode == 1
        assert run.stderr.decode().count("\n") == 1 and "not empty" in run.stderr.decode()
        assert [p.name for p in other.iterdir()] == ["notes.txt"]

        run = run_example(*example, *files)
        assert run.returncode == 0, run.stderr.decode()
        first = {n: (out / n).read_bytes() for n in parts_of(out)}
        assert len(first) == 3 * blocks

        # A folder with parts is refused, and left as it is.
        run = run_example(*example, files[0])
        assert run.returncode == 1
        assert "give --replace" in run.stderr.decode()
        assert {n: (out / n).read_bytes() for n in parts_of(out)} == first

        # --replace: the old parts give way to the new ones, those of no block now too.
        run = run_example(*example, "--replace", files[0])
        assert run.returncode == 0, run.stderr.decode()
        assert parts_of(out) == [f"part-00000-{b:05d}.jsonl" for b in range(blocks)]
        assert sorted(p.name for p in out.iterdir()) == parts_of(out)

        # A block that fails once others are written: no part of the run, and the input
        # named. (The cluster's workers are processes of their own, so the failure is
        # brought on where this process decides: in a cluster of threads here.)
        example_run_with_a_failing_block(tmp_path, files)


def example_run_with_a_failing_block(tmp_path, files):
    example = example_module()
    decode_block = example.decode_block

    def failing(url, path, offset, length, first_line, temporary, *options):
        if path.endswith("reports-1.txt") and offset > 0:
            time.sleep(0.5)  # the blocks of the other files are written by now
            with open(temporary.replace("file://", ""), "w") as f:
                f.write('{"stationId":"KXYZ"}\n')  # half a part
            raise OSError(5, "Input/output error")
        return decode_block(url, path, offset, length, first_line, temporary, *options)

    example.decode_block = failing
    out = tmp_path / "failing"
    with example.local_cluster(2, processes=False, protocol="tcp://") as cluster, \
            distributed.Client(cluster) as client:
        assert_loopback_only(os.getpid(), 6)
        with pytest.raises(example.Failed, match=r"cannot decode \S*reports-1.txt: OSError"):
            example.decode_archive(client, [str(p) for p in files], str(out), BLOCK)
    assert list(out.iterdir()) == []


@pytest.mark.parametrize("how, to_all", [(signal.SIGINT, True), (signal.SIGINT, False),
                                         (signal.SIGKILL, True)],
                         ids=["ctrl-c", "sigint-to-the-example", "kill-9"])
def test_interrupted_run_ends_in_seconds_and_leaves_no_part(tmp_path, corpus_lines, how, to_all):
    # Ctrl-C as a terminal gives it, to the example and the processes of its local
    # cluster at once, and SIGINT to the example alone, at several moments of a run;
    # and kill -9, after which no part may look finished.
    files = write_inputs(tmp_path / "in", corpus_lines, 40)
    lines = len(corpus_lines) * len(files)
    for attempt, delay in enumerate([0.5, 1.5, 2.5, 4.0]):
        out = tmp_path / f"out-{attempt}"
        process = subprocess.Popen(
            [sys.executable, str(EXAMPLE), "--local", "2", "--block-size", "1MiB", "--out", str(out),
             *map(str, files)],
            env=environment(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
        time.sleep(delay)
        (os.killpg if to_all else os.kill)(process.pid, how)
        start = time.monotonic()
        try:
            _, err = process.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
            pytest.fail(f"still running 20 s after the signal (attempt {attempt})")
        assert time.monotonic() - start < 15
        if how == signal.SIGINT:
            assert process.returncode in (130, 0), err.decode()
            # Nothing of the run goes on: its local cluster's processes ended with it.
            deadline = time.monotonic() + 10
            while True:
                try:
                    os.killpg(process.pid, 0)
                except ProcessLookupError:
                    break
                assert time.monotonic() < deadline, "processes of the run left behind"
                time.sleep(0.1)
        names = parts_of(out) if out.exists() else []
        if process.returncode == 0 or names:
            assert sum(len((out / n).read_bytes().splitlines()) for n in names) == lines


def test_parts_take_their_names_by_a_rename(tmp_path):
    # Not by a copy and a removal: a part is never half written under its name.
    output = example_module().Output(str(tmp_path / "out"), False)
    output.make()
    name = output.name(0, 0)
    temporary = tmp_path / "out" / f".{name}.{output.token}.tmp"
    temporary.write_bytes(b"{}\n")
    inode = temporary.stat().st_ino
    output.commit([name])
    assert (tmp_path / "out" / name).stat().st_ino == inode
    assert sorted(p.name for p in (tmp_path / "out").iterdir()) == [name]


def test_dataframe_and_csv_parts(tmp_path, corpus_lines):
    # The example's dask.dataframe is decode_frame's frame of each block, led by the
    # file and line; --format csv writes those partitions.
    pd = pytest.importorskip("pandas")
    lines = corpus_lines[:3000]
    files = write_inputs(tmp_path / "in", lines, 2)
    expected = skyglean.decode_frame(lines)
    # A cycle file: a date line before each report, blocks cut between the two.
    cycle = tmp_path / "in" / "cycle.txt"
    cycle.write_bytes(b"".join(b"2026/12/01 %02d:55\n%s\n" % (i % 24, line) for i, line in enumerate(lines)))
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # pandas warns of a frame put together column by column
        block = example_module().block_frame(str(files[0]), str(files[0]), 0, 1 << 30, 1)
    assert list(block.columns) == ["file", "line", *expected.columns]
    with local_cluster(tmp_path) as scheduler_file:
        with distributed.Client(scheduler_file=str(scheduler_file)) as client:
            frame = example_module().decoded_frame(client, [str(p) for p in files + [cycle]],
                                                   BLOCK).compute()
        frame = frame.reset_index(drop=True)
        dated = frame.iloc[2 * len(lines):].reset_index(drop=True)
        frame = frame.iloc[:2 * len(lines)]
        assert dated.line.tolist() == list(range(2, 2 * len(lines) + 1, 2))
        whole, _ = skyglean.frame._archive_frame(cycle.read_bytes())
        assert dated.drop(columns=["file", "line"]).equals(whole)
        assert dated.time.notna().sum() == dated.obDay.notna().sum() > 0.9 * len(lines)
        assert frame.line.tolist() == list(range(1, len(lines) + 1)) * 2
        assert frame.file.tolist() == [str(files[0])] * len(lines) + [str(files[1])] * len(lines)
        assert frame.drop(columns=["file", "line"]).iloc[:len(lines)].equals(expected)

        out = tmp_path / "csv"
        run = run_example("--scheduler-file", scheduler_file, "--block-size", BLOCK,
                          "--format", "csv", "--out", out, *files)
        assert run.returncode == 0, run.stderr.decode()
    parts = sorted(out.glob("part-*.csv"))
    assert len(parts) > 2 and sorted(p.name for p in out.iterdir()) == [p.name for p in parts]
    read = pd.concat([pd.read_csv(p, dtype=str, keep_default_na=False) for p in parts])
    assert list(read.columns) == ["file", "line", *expected.columns]
    assert read.stationId.tolist() == expected.stationId.fillna("").tolist() * 2
    assert read.line.tolist() == [str(n) for n in range(1, len(lines) + 1)] * 2
