#!/usr/bin/env bash
# Runs a command on a desktop and a sound server of its own: an Xvfb that picks its own display
# (window-manager atoms interned, -noreset) and a JACK server with the dummy backend under a name
# no other run shares. Both are stopped afterwards, whatever the command did.
#
#   with-audio-desktop.sh [--no-jack] [--channels N] -- command [args...]
#
# --no-jack   no server at all: JACK_DEFAULT_SERVER names one that does not exist.
# --channels  capture and playback ports of the dummy backend (default 2).
#
# The command sees DISPLAY and JACK_DEFAULT_SERVER; its exit code is this script's. Two JACK
# servers of one user starting side by side get in each other's way: CTest runs the tests that
# need one under a shared resource lock (see lumeral_e2e_test).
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

source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/common.sh"
set +e

jack_pid=""
cleanup() {
    if [ -n "$jack_pid" ]; then
        kill "$jack_pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$jack_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$jack_pid" 2>/dev/null
    fi
    stop_xvfb
}
trap cleanup EXIT

start_xvfb || exit 1

export JACK_DEFAULT_SERVER="lumeral-e2e-$$-$RANDOM"
# No device reservation through D-Bus: the dummy backend owns no hardware.
export JACK_NO_AUDIO_RESERVATION=1
if [ "$with_jack" -eq 1 ]; then
    jackd --no-realtime -t 5000 -d dummy -r 48000 -p 256 -C "$channels" -P "$channels" \
        >"${TMPDIR:-/tmp}/$JACK_DEFAULT_SERVER.log" 2>&1 &
    jack_pid=$!
    # A client that asks too early can fail at once instead of waiting: ask again until it runs.
    running=0
    for _ in $(seq 100); do
        kill -0 "$jack_pid" 2>/dev/null || break
        if [ "$(jack_wait -s "$JACK_DEFAULT_SERVER" -c 2>/dev/null)" = "running" ]; then running=1; break; fi
        sleep 0.1
    done
    if [ "$running" -ne 1 ]; then
        echo "with-audio-desktop: the JACK server did not start:" >&2
        cat "${TMPDIR:-/tmp}/$JACK_DEFAULT_SERVER.log" >&2
        exit 1
    fi
fi

"$@"
