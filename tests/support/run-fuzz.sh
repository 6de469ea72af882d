#!/usr/bin/env bash
# Runs a fuzz target for a bounded time. New inputs go to a working corpus in the build tree; the
# seed folders are only read. A crash, a hang or a broken property fails.
#
#   run-fuzz.sh <fuzzer> <seconds> <work folder> <dictionary> <largest input in bytes> <seed folder>...
#
# The target's temporary files (TMPDIR) go into the work folder too.
set -euo pipefail
fuzzer="$1" seconds="$2" work="$3" dict="$4" max_len="$5"
shift 5

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
export TMPDIR="$work/tmp"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -dict="$dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
    "$work/corpus" "$@"
