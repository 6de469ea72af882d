# Shared by the run scripts: package installation and the build.
set -euo pipefail

LUMERAL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUMERAL_BUILD="${LUMERAL_BUILD:-$LUMERAL_ROOT/build}"
LUMERAL_JOBS="${LUMERAL_JOBS:-$(nproc)}"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whatever of scripts/packages.txt is missing.
install_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$LUMERAL_ROOT/scripts/packages.txt")
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "lumeral: installing ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# Configures and builds everything (application, tests, benchmarks) in one tree.
build_all() {
    cmake -S "$LUMERAL_ROOT" -B "$LUMERAL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$LUMERAL_BUILD" -j "$LUMERAL_JOBS"
}

LUMERAL_APP_RELATIVE="Lumeral_artefacts/Release/Standalone/Lumeral"

# Servers the scripts start run in process sessions of their own (setsid): a Ctrl-C in the
# terminal then reaches only the application, which quits the normal way while its display and
# sound server stay up. (A background job of a script is never a process-group leader, so setsid
# runs the server in place and $! is the server's own pid.)

# Stops a process this shell started: sends it `signal` (SIGTERM by default), gives it `seconds`
# to end, then SIGKILL; reaps it either way and leaves its exit status in LUMERAL_STOPPED_STATUS
# (128 + the signal's number when a signal ended it). Says so when it had to kill.
#   stop_process pid name [seconds] [signal]
stop_process() {
    local pid="$1" name="$2" seconds="${3:-5}" signal="${4:-TERM}" tries
    LUMERAL_STOPPED_STATUS=0
    [ -n "$pid" ] || return 0
    if kill -"$signal" "$pid" 2>/dev/null; then
        for ((tries = 0; tries < seconds * 10; tries++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            echo "lumeral: $name (pid $pid) did not stop within $seconds s: killed" >&2
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    wait "$pid" 2>/dev/null && LUMERAL_STOPPED_STATUS=0 || LUMERAL_STOPPED_STATUS=$?
}

# Starts an X server of our own in a session of its own, on a display it picks itself, and exports
# DISPLAY; LUMERAL_XVFB_PID is its pid.
#   start_xvfb [WIDTHxHEIGHTxDEPTH]
start_xvfb() {
    local geometry="${1:-1920x1080x24}" numberfile
    numberfile="$(mktemp "${TMPDIR:-/tmp}/lumeral-display.XXXXXX")"
    setsid Xvfb -displayfd 3 -noreset -screen 0 "$geometry" -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
    LUMERAL_XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$numberfile" ] && break
        kill -0 "$LUMERAL_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$numberfile" ]; then
        rm -f "$numberfile"
        echo "lumeral: Xvfb did not start" >&2
        stop_xvfb
        return 1
    fi
    export DISPLAY=":$(tr -d '[:space:]' < "$numberfile")"
    rm -f "$numberfile"
    intern_wm_atoms
}

# With no window manager running, nobody has created the window-manager atoms, and JUCE asks only
# for existing ones: it then sets window properties named by atom 0, which the X server refuses
# fatally, and a close request (WM_DELETE_WINDOW) is never understood. Storing each name as an
# atom value in a root-window property creates it; Xvfb runs with -noreset, so they stay.
LUMERAL_WM_ATOMS=(WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE
    _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_WINDOW_TYPE_COMBO _NET_WM_STATE
    _NET_WM_STATE_HIDDEN _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_ABOVE _NET_FRAME_EXTENTS
    _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_CLOSE)
intern_wm_atoms() {
    local atom
    for atom in "${LUMERAL_WM_ATOMS[@]}"; do
        xprop -root -f LUMERAL_WM_ATOM 32a -set LUMERAL_WM_ATOM "$atom"
    done
    xprop -root -remove LUMERAL_WM_ATOM
}

stop_xvfb() {
    stop_process "${LUMERAL_XVFB_PID:-}" Xvfb 5
    LUMERAL_XVFB_PID=""
}

# Starts a JACK server with the dummy backend (real-time pacing, no hardware, no sound) in a
# session of its own and waits until clients can reach it; LUMERAL_JACK_PID is its pid.
#   start_dummy_jack name channels logfile
start_dummy_jack() {
    local name="$1" channels="$2" log="$3"
    # No device reservation through D-Bus: the dummy backend owns no hardware.
    JACK_NO_AUDIO_RESERVATION=1 setsid jackd --no-realtime -n "$name" -t 5000 \
        -d dummy -r 48000 -p 256 -C "$channels" -P "$channels" >"$log" 2>&1 &
    LUMERAL_JACK_PID=$!
    # A client that asks too early can fail at once instead of waiting: ask again until it runs.
    for _ in $(seq 100); do
        kill -0 "$LUMERAL_JACK_PID" 2>/dev/null || break
        [ "$(jack_wait -s "$name" -c 2>/dev/null)" = "running" ] && return 0
        sleep 0.1
    done
    echo "lumeral: the JACK server \"$name\" did not start:" >&2
    cat "$log" >&2
    stop_dummy_jack "$name"
    return 1
}

# Stops the server start_dummy_jack started. A server that had to be killed leaves its socket and
# semaphores in /dev/shm; they carry its name, so they are removed here.
#   stop_dummy_jack name
stop_dummy_jack() {
    stop_process "${LUMERAL_JACK_PID:-}" "the JACK server" 5
    LUMERAL_JACK_PID=""
    rm -f "/dev/shm/jack_$1_"* "/dev/shm/jack_sem."*"_$1_"*
}
