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
}

stop_xvfb() {
    [ -n "${LUMERAL_XVFB_PID:-}" ] && kill "$LUMERAL_XVFB_PID" 2>/dev/null || true
}
