#!/usr/bin/env bash
# The batch decoder: its build dependencies are installed when missing, its tests run
# (print-outs against the single-report program, JSON parsed back for the whole
# corpus, -j 1 against -j 8, hostile bytes and archive line ends, archive dates and
# layouts, gzip input whole and damaged, --source, threads
# that cannot start, caps on memory, signals mid-run, long lines, non-blocking inputs
# and outputs, full outputs, the command line's mistakes), the
# binary is checked to carry its C++ runtime, and the throughput script runs briefly. Throughput is printed, not judged: CI machines are
# shared; `bench/batch_throughput.sh --check` judges it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "batch: FAILED: $1"; exit 1; }

. .ci/packages.sh
# python3-jsonschema validates the JSON of the corpus against the schema.
install_missing libcli11-dev rapidjson-dev zlib1g-dev nlohmann-json3-dev python3-jsonschema

# The release build of .ci/run, with the same flags (what it built is not built again);
# only the targets needed here are built.
build=build/release
cmake --preset release -DSKYGLEAN_WERROR=ON >/dev/null || fail configure
cmake --build "$build" --target skyglean skyglean-batch skyglean_batch_tests \
  skyglean_corpus_digest_tests skyglean_json_tests >/dev/null || fail build

"$build/tests/batch/skyglean_batch_tests" --gtest_brief=1 || fail tests
# Users copy the binary to cluster nodes: no shared libstdc++ or libgcc to look for.
if ldd "$build/batch/skyglean-batch" | grep -E 'libstdc\+\+|libgcc_s'; then
  fail "skyglean-batch links the C++ runtime dynamically"
fi
# The corpus digest needs the JSON writer too: where the release run of .ci/run was
# configured before these packages were installed, this is where it is built and runs.
"$build/tests/corpus/skyglean_corpus_digest_tests" --gtest_brief=1 || fail "corpus digest"
# The schema and docs/json.md against the field table, the corpus validated.
"$build/tests/json/skyglean_json_tests" --gtest_brief=1 --gtest_filter='JsonSchema.*' || fail "JSON schema"

# A machine without the batch packages: the test run names them in a skipped test.
nodeps=build/ci-batch-nodeps
cmake -S . -B "$nodeps" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYGLEAN_WERROR=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_CLI11=ON -DCMAKE_DISABLE_FIND_PACKAGE_RapidJSON=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON \
  >/dev/null || fail "configure without the packages"
cmake --build "$nodeps" --target skyglean_batch_missing >/dev/null || fail "build without the packages"
skipped=$(cd "$nodeps" && ctest -R '^BatchDecoder[.]NotBuilt')
grep -q 'NotBuilt[.]install_libcli11-dev_zlib1g-dev_rapidjson-dev_nlohmann-json3-dev .*Skipped' <<<"$skipped" ||
  fail "no skipped test names the missing packages"

bash bench/batch_throughput.sh --exe "$build/batch/skyglean-batch" --quick || fail throughput
echo "batch: OK"
