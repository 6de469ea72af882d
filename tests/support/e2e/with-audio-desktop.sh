#!/usr/bin/env bash
# Runs a command on a desktop and a sound server of its own: the desktop of with-desktop.sh (an
# Xvfb and a temporary folder as TMPDIR) and a JACK server with the dummy backend under a name no
# other run shares. Everything is stopped and removed afterwards, whatever the command did.
#
#   with-audio-desktop.sh [--no-jack] [--channels N] -- command [args...]
#
# --no-jack   no server at all: JACK_DEFAULT_SERVER names one that does not exist.
# --channels  capture and playback ports of the dummy backend (default 2).
#
# The command sees DISPLAY, TMPDIR and JACK_DEFAULT_SERVER; its exit code is this script's. Two
# JACK servers of one user starting side by side get in each other's way: CTest runs the tests
# that start one under a shared resource lock (see lumeral_e2e_test).
set -uo pipefail

with_jack=1
channels=2
while [ $# -gt 0 ]; do
    case "$1" in
        --no-jack) with_jack=0; shift ;;
        --channels) channels="$2"; shift 2 ;;
        --) shift; break ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--no-jack] [--channels N] -- command..." >&2; exit 2; }

here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/../../../scripts/common.sh"
set +e

export JACK_DEFAULT_SERVER="lumeral-e2e-$$-$RANDOM"

# JACK keeps one registry of shared memory for all its servers (/dev/shm/jack-shm-registry) and
# leaves it behind. It is removed when it came with this run (from our server or one the command
# started) and no JACK server is left at all.
registry=/dev/shm/jack-shm-registry
registry_was_there=0
[ -e "$registry" ] && registry_was_there=1

scratch="$(mktemp -d "${TMPDIR:-/tmp}/lumeral-audio.XXXXXX")" || exit 1
cleanup() {
    stop_dummy_jack "$JACK_DEFAULT_SERVER"
    if [ "$registry_was_there" -eq 0 ] && [ -z "$(find /dev/shm -maxdepth 1 -name 'jack*' ! -name jack-shm-registry -print -quit)" ]; then
        rm -f "$registry"
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export TMPDIR="$scratch"

if [ "$with_jack" -eq 1 ]; then
    start_dummy_jack "$JACK_DEFAULT_SERVER" "$channels" "$scratch/jackd.log" || exit 1
fi

"$here/../with-desktop.sh" -- "$@"
