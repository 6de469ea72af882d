#!/usr/bin/env bash
# Runs a command on a desktop of its own: an Xvfb in a session of its own that picks its own
# display (1920x1080, 24 bits, window-manager atoms interned, -noreset), and a temporary folder of
# its own as TMPDIR, so whatever the command leaves there goes when it ends. Both are removed
# afterwards, whatever the command did; the command's exit code is this script's.
#
#   with-desktop.sh -- command [args...]
set -uo pipefail

[ "${1:-}" = "--" ] && shift
[ $# -gt 0 ] || { echo "usage: $0 -- command..." >&2; exit 2; }

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
set +e

scratch="$(mktemp -d "${TMPDIR:-/tmp}/lumeral-desktop.XXXXXX")" || exit 1
cleanup() {
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export TMPDIR="$scratch"

start_xvfb 1920x1080x24 || exit 1

"$@"
