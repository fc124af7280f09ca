#!/usr/bin/env bash
# The installed package: `cmake --install` into a fresh prefix, then the example
# consumers are configured and built against it with find_package(skyglean) (the JSON
# one must write the line skyglean-batch --json writes), the same programs are compiled
# with nothing but `pkg-config --cflags --libs skyglean` and `skyglean-json` (from a copy
# of the prefix moved elsewhere, so the package must be relocatable), and the
# executables and man pages are checked in place.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "install: FAILED: $1"; exit 1; }

# The batch decoder is part of the install when its build dependencies are there.
. .ci/packages.sh
install_missing libcli11-dev rapidjson-dev zlib1g-dev nlohmann-json3-dev pkg-config groff-base

# The release build of .ci/run, with the same flags: what it built is not built again.
build=build/release
cmake --preset release -DSKYGLEAN_WERROR=ON >/dev/null || fail configure
cmake --build "$build" --target skyglean skyglean-batch >/dev/null || fail build

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

for f in bin/skyglean bin/skyglean-batch lib/libskyglean.a include/skyglean/skyglean.h \
         lib/libskyglean_json.a include/skyglean/json.h \
         lib/cmake/skyglean/skygleanConfig.cmake lib/cmake/skyglean/skygleanConfigVersion.cmake \
         lib/pkgconfig/skyglean.pc lib/pkgconfig/skyglean-json.pc \
         share/man/man1/skyglean.1 share/man/man1/skyglean-batch.1; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done

report="METAR KXYZ 121756Z 27015G25KT 10SM -RA BKN040 OVC100 18/12 A2992 RMK AO2 SLP132 T01830122"
expected="$("$prefix/bin/skyglean" $report)"
expected_json="$(printf '%s\n' "$report" | "$prefix/bin/skyglean-batch" --json)"

# The example consumer, built by CMake from the installed package.
cmake -S examples/consumer -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror" >/dev/null \
  || fail "example consumer: configure"
cmake --build "$work/consumer" >/dev/null || fail "example consumer: build"
got="$("$work/consumer/consumer" $report)" || fail "example consumer: run"
[ "$(sed -n 1p <<<"$got")" = "station KXYZ, wind 15, altimeter 29.92" ] || fail "example consumer: fields"
[ "$(tail -n +3 <<<"$got")" = "$expected" ] || fail "example consumer: print-out differs from skyglean"
[ -x "$work/consumer/consumer_json" ] || fail "example consumer: the JSON one was not built"
[ "$(printf '%s\n' "$report" | "$work/consumer/consumer_json")" = "$expected_json" ] \
  || fail "example consumer: JSON differs from skyglean-batch --json"

# pkg-config alone, from the prefix moved to another place: only <prefix>/include is
# on the include path, so the public header must find everything it includes there.
mv "$prefix" "$work/moved"
export PKG_CONFIG_PATH="$work/moved/lib/pkgconfig"
c++ -std=c++20 -Wall -Wextra -Werror examples/consumer/main.cpp \
  $(pkg-config --cflags --libs skyglean) -o "$work/pc-consumer" || fail "pkg-config build"
[ "$("$work/pc-consumer" $report | tail -n +3)" = "$expected" ] || fail "pkg-config consumer output"
c++ -std=c++20 -Wall -Wextra -Werror examples/consumer/json_main.cpp \
  $(pkg-config --cflags --libs skyglean-json) -o "$work/pc-consumer-json" || fail "pkg-config JSON build"
[ "$(printf '%s\n' "$report" | "$work/pc-consumer-json")" = "$expected_json" ] \
  || fail "pkg-config JSON consumer output"

# The man pages render without warnings; the batch decoder runs from the prefix.
for page in skyglean skyglean-batch; do
  warnings="$(groff -man -ww -z "$work/moved/share/man/man1/$page.1" 2>&1)"
  [ -z "$warnings" ] || fail "man page $page.1: $warnings"
done
"$work/moved/bin/skyglean-batch" --version >/dev/null || fail "installed skyglean-batch"

echo "install: OK: libraries, headers, CMake package, pkg-config, executables and man pages; example consumers built from the installed package"
