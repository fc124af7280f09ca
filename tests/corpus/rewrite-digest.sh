#!/usr/bin/env bash
# Rewrites tests/corpus/real-world.digest from the code as it is now: one line per
# report of ../shared/corpus/real-world.txt, the hashes of its print-out (or error
# line) and of its JSON object (format in tests/corpus/digest.h), and says how many
# print-outs and JSON objects changed.
#
# Run it only when a change is meant to alter the output of real reports (or when
# the corpus itself changed), and commit the digest in the same commit as the change,
# saying in the message why the output changed. A digest rewritten to make the guard
# pass hides exactly the faults it is there to catch.
#
# Usage: tests/corpus/rewrite-digest.sh [BUILD_DIR]
# BUILD_DIR defaults to build/release, configured with the release preset when it is
# not there yet; only the digest tool is built.
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${1:-build/release}"
corpus=../shared/corpus/real-world.txt
digest=tests/corpus/real-world.digest
fail() { echo "rewrite-digest: $1" >&2; exit 1; }

[ -f "$corpus" ] || fail "no $corpus beside the checkout; the digest is left as it is"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset release >/dev/null || fail "configure failed"
fi
cmake --build "$build" --target skyglean_corpus_digest >/dev/null ||
  fail "cannot build skyglean_corpus_digest in $build (it needs rapidjson-dev)"

new="$(mktemp)"
trap 'rm -f "$new"' EXIT
"$build/tests/corpus/skyglean_corpus_digest" "$corpus" >"$new" || fail "the digest tool failed"

if [ -f "$digest" ]; then
  awk 'NR == FNR { p[FNR] = $1; j[FNR] = $2; before = FNR; next }
       { if (p[FNR] != $1) dp++; if (j[FNR] != $2) dj++ }
       END { printf "rewrite-digest: %d reports (%d before): %d print-outs and %d JSON objects changed\n",
                    FNR, before, dp, dj }' "$digest" "$new"
fi
cat "$new" >"$digest"
echo "rewrite-digest: wrote $digest; commit it with the change that moved the output, saying why"
