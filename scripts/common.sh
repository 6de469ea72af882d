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

# Starts an X server of our own on a display it picks itself and exports DISPLAY.
start_xvfb() {
    local numberfile
    numberfile="$(mktemp)"
    Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
    LUMERAL_XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$numberfile" ] && break
        sleep 0.1
    done
    [ -s "$numberfile" ] || { echo "lumeral: Xvfb did not start" >&2; return 1; }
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
    [ -n "${LUMERAL_XVFB_PID:-}" ] && kill "$LUMERAL_XVFB_PID" 2>/dev/null || true
}
