#!/usr/bin/env bash
# The Python module: its packages are installed when missing, `pip install .` builds
# it from the checkout without network into a temporary folder (nothing is installed
# into the system's Python), and pytest runs every Python test against it, the Dask
# one included (a scheduler and two worker processes on 127.0.0.1), then again under
# the sanitizers; last, the benchmark runs briefly (its figures are printed, not
# judged: CI machines are shared; `bench/python_bench.py --check` judges them).
# Debian's interpreter is used throughout: the packages are installed for it,
# whatever python3 comes first on PATH.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "python: FAILED: $1"; exit 1; }
py=/usr/bin/python3

. .ci/packages.sh
install_missing python3-dev pybind11-dev python3-pybind11 python3-setuptools python3-pip \
  python3-pytest python3-numpy python3-pandas python3-dask python3-distributed libcli11-dev rapidjson-dev

# skyglean-batch, the reference of the tests, from the release build of .ci/run (the
# same flags: nothing is built again).
build=build/release
cmake --preset release -DSKYGLEAN_WERROR=ON >/dev/null || fail configure
cmake --build "$build" --target skyglean skyglean-batch >/dev/null || fail "build skyglean-batch"

# The module under AddressSanitizer and UndefinedBehaviorSanitizer (run below) is built
# beside pip's build of it: each build waits on its few largest files most of its time,
# so the two take hardly longer than one. Each gets half the cores.
asan=build/ci-python-asan
jobs=$(( ($(nproc) + 1) / 2 ))
cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYGLEAN_TESTS=OFF -DSKYGLEAN_WERROR=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  "-DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null || fail "sanitizers: configure"
cmake --build "$asan" --target skyglean_python --parallel "$jobs" >"$asan/ci-build.log" 2>&1 &
asan_build=$!

work="$(mktemp -d)"
trap 'kill "$asan_build" 2>/dev/null || true; rm -rf "$work"' EXIT
# --target keeps the install out of the system's site-packages (which Debian marks as
# managed by its package manager).
SKYGLEAN_BUILD_JOBS="$jobs" "$py" -m pip install --no-build-isolation --no-cache-dir --quiet --root-user-action=ignore --target "$work/site" . \
  || fail "pip install"

export PYTHONPATH="$work/site"
export SKYGLEAN_BATCH="$PWD/$build/batch/skyglean-batch"
# Run from elsewhere, so that the module is the installed one, not a folder of the checkout.
(cd "$work" && "$py" -c "import skyglean; print(skyglean.decode('METAR KXYZ 121756Z 27015KT 10SM CLR 18/12 A2992'))") \
  || fail "import skyglean"
"$py" -m pytest -q -p no:cacheprovider tests/python || fail pytest

# The module again under AddressSanitizer and UndefinedBehaviorSanitizer, their
# runtimes loaded ahead of the interpreter (Python's own allocations at exit are not
# leaks to report); every test but the Dask one.
wait "$asan_build" || { tail -n 50 "$asan/ci-build.log"; fail "sanitizers: build"; }
LD_PRELOAD="$(g++ -print-file-name=libasan.so) $(g++ -print-file-name=libubsan.so)" \
  ASAN_OPTIONS=detect_leaks=0 PYTHONPATH="$PWD/$asan/python" \
  "$py" -m pytest -q -p no:cacheprovider -m "not dask" tests/python || fail "pytest under sanitizers"

"$py" bench/python_bench.py --copies 1 --runs 1 || fail benchmark
echo "python: OK"
