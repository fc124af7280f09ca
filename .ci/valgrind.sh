#!/usr/bin/env bash
# Memory checking: runs the release executable under valgrind's memcheck on a few
# reports (every end-to-end case, a long tail, the usage and the error case). Any
# memory error or leak (definite, indirect or possible) fails the check, as does an
# exit status other than the program's own. Memory still reachable at exit is only
# reported: the statically linked C++ runtime keeps its exception-handling pool for
# the whole run and never frees it. SKYGLEAN_EXE names another executable to check.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v valgrind >/dev/null 2>&1; then
  apt-get update -qq && apt-get install -y --no-install-recommends valgrind >/dev/null
fi
exe="${SKYGLEAN_EXE:-build/release/skyglean}"
if [ ! -x "$exe" ] && [ -z "${SKYGLEAN_EXE:-}" ]; then
  cmake --preset release -DSKYGLEAN_WERROR=ON >/dev/null && cmake --build --preset release --target skyglean ||
    { echo "valgrind: build failed"; exit 1; }
fi

logs=build/valgrind
rm -rf "$logs" && mkdir -p "$logs"
runs=0
failed=0

# check NAME EXPECTED_STATUS ARG...
check() {
  local name="$1" expected="$2"
  shift 2
  local rc=0
  valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
    --log-file="$logs/$name.log" "$exe" "$@" >"$logs/$name.out" </dev/null || rc=$?
  runs=$((runs + 1))
  if [ "$rc" -ne "$expected" ] || ! grep -q 'ERROR SUMMARY: 0 errors' "$logs/$name.log"; then
    failed=1
    echo "== valgrind: $name: exit $rc (expected $expected)"
    cat "$logs/$name.log"
  fi
}

for args_file in tests/e2e/cases/*.args; do
  name=$(basename "$args_file" .args)
  status_file="tests/e2e/cases/$name.status"
  expected=0
  [ -f "$status_file" ] && expected=$(tr -d '[:space:]' <"$status_file")
  mapfile -t args <"$args_file"
  check "$name" "$expected" "${args[@]}"
done

long="METAR KXYZ 121756Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992 RMK AO2"
while [ "${#long}" -lt 4096 ]; do long+=" PK WND 28045/15 RAB05E30 TSB1635 QQQ"; done
check long_tail 0 "$long SLP132"
check long_tail_as_arguments 0 $long SLP132
check usage 1
check blanks_only 1 "  " "	"
check no_station 1 METAR 121756Z

reachable=$(sed -n 's/.*still reachable: \(.*\)$/\1/p' "$logs"/*.log | sort -u | paste -sd ',' -)
echo "valgrind: $runs runs of $exe under memcheck, $([ "$failed" -eq 0 ] && echo "0 errors, 0 leaks" || echo "FAILED"); still reachable at exit: ${reachable:-none}"
exit "$failed"
