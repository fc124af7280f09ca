"""Shared fixtures of the Python tests: the module, the corpus, skyglean-batch.

The module is imported from PYTHONPATH (.ci/python.sh installs it into a temporary
folder; a CMake build has it in <build>/python). The corpus is found through
SKYGLEAN_CORPUS_DIR, else ../shared/corpus beside the checkout; skyglean-batch through
SKYGLEAN_BATCH, else build/release/batch/skyglean-batch. A test that needs one of them
is skipped, saying which, where it is absent.
"""

import json
import math
import os
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]


def pytest_configure(config):
    config.addinivalue_line("markers", "dask: starts a Dask cluster of local processes")


@pytest.fixture(scope="session")
def corpus_file():
    folder = Path(os.environ.get("SKYGLEAN_CORPUS_DIR", ROOT.parent / "shared" / "corpus"))
    path = folder / "real-world.txt"
    if not path.is_file():
        pytest.skip(f"corpus absent: no {path} (set SKYGLEAN_CORPUS_DIR)")
    return path


@pytest.fixture(scope="session")
def corpus_lines(corpus_file):
    """The corpus as skyglean-batch reads it: bytes split at "\\n"."""
    data = corpus_file.read_bytes()
    lines = data.split(b"\n")
    if data.endswith(b"\n"):
        lines.pop()
    return lines


@pytest.fixture(scope="session")
def batch_exe():
    path = Path(os.environ.get("SKYGLEAN_BATCH", ROOT / "build" / "release" / "batch" / "skyglean-batch"))
    if not os.access(path, os.X_OK):
        pytest.skip(f"skyglean-batch absent: no {path} (set SKYGLEAN_BATCH)")
    return path


def batch_json(exe, *files):
    """The objects skyglean-batch --json writes for `files`, one per input line."""
    out = subprocess.run([str(exe), "--json", "-j", "4", *map(str, files)], check=True,
                         stdout=subprocess.PIPE).stdout
    return [json.loads(line) for line in out.decode("utf-8").splitlines()]


def same(a, b):
    """Equal, and of the same types throughout (10 == 10.0 is not enough, nor 0.0 ==
    -0.0), with the keys of each dict in the same order."""
    if type(a) is not type(b):
        return False
    if isinstance(a, float):
        return a == b and math.copysign(1, a) == math.copysign(1, b)
    if isinstance(a, dict):
        return list(a) == list(b) and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b


def assert_same_object(got, expected, where):
    """A decoded object equals skyglean-batch's, types and key order too; an error
    object by its "error" (the batch decoder adds where the line stands)."""
    if "error" in expected:
        assert "error" in got, where
        assert got["error"] == expected["error"], where
        return
    assert got == expected, where
    assert same(got, expected), where
