#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time. New inputs go to a working corpus in the
# build tree; the seeds in the repository are only read. A crash or a broken property fails.
set -euo pipefail
fuzzer="$1" seeds="$2" dict="$3" seconds="$4" work="$5"

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -dict="$dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
    "$work/corpus" "$seeds"
