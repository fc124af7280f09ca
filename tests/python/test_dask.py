"""The Dask example, run on a real cluster of local processes against skyglean-batch.

A scheduler and two worker processes (each with a nanny) are started on 127.0.0.1
from the command-line programs of Dask's distributed scheduler, as on a real cluster,
and stopped at the end; the example runs as its own process, pointed at the
scheduler's file. Its output, one JSON Lines file per input file, must hold for every
line the object skyglean-batch --json gives for the same file: a decoded report
exactly, an error by its code (and the example's own file and line).
"""

import json
import os
import subprocess
import sys
import time
from contextlib import contextmanager
from pathlib import Path

import pytest
from conftest import ROOT, assert_same_object, batch_json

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
    common = ["--no-dashboard", "--host", "127.0.0.1"]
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
        yield scheduler_file
    finally:
        if workers is not None:
            stop(workers)
        stop(scheduler)
        log.close()


def test_dask_example_equals_batch_json(tmp_path, corpus_lines, batch_exe):
    # The corpus in partitions of unequal size, and one of lines that do not decode or
    # carry bytes that are no UTF-8, a CR and a NUL.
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

    out = tmp_path / "out"
    with local_cluster(tmp_path) as scheduler_file:
        subprocess.run([sys.executable, str(EXAMPLE), "--scheduler-file", str(scheduler_file),
                        "--out", str(out), *map(str, files)], env=environment(), check=True,
                       timeout=600)

    for i, path in enumerate(files):
        expected = batch_json(batch_exe, path)
        text = (out / f"part-{i:05d}.jsonl").read_text(encoding="utf-8")
        assert text.endswith("\n") or not expected
        got = [json.loads(line) for line in text.splitlines()]
        assert len(got) == len(expected), path.name
        for number, (g, e) in enumerate(zip(got, expected), 1):
            assert_same_object(g, e, f"{path.name} line {number}")
            if "error" in g:
                assert (g["file"], g["line"]) == (str(path), number)
    assert sum(1 for path in files for _ in path.open("rb")) == len(corpus_lines) + 6
