# What ./play, ./check and the tools share: installing what is missing, and building.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The oldest Node that the server runs on, as its package says.
NODE_VERSION=$(sed -n 's/^ *"node": ">=\([0-9.]*\)".*/\1/p' "$ROOT/server/package.json")

say() { printf '\033[1m%s\033[0m\n' "$*"; }

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Whether this user may install packages: as root, or through sudo (which may ask for a password).
may_install() {
    ((EUID == 0)) || { command -v sudo >/dev/null && sudo -v 2>/dev/null; }
}

install_debian() {
    local package missing=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${Status}' "$package" 2>/dev/null) == *' installed' ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    local command="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
    if ! may_install; then
        echo "Mirthvane needs these Debian packages, and this user cannot install them (there is no sudo, or it is not allowed):" >&2
        echo "    ${missing[*]}" >&2
        echo "Ask someone who can to run, as root:" >&2
        echo "    $command" >&2
        echo "and then start this again." >&2
        exit 1
    fi
    say "Installing ${missing[*]}"
    if ! as_root apt-get update -qq ||
        ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        echo "The packages could not be installed. Mend what apt-get says above, or run as root:" >&2
        echo "    $command" >&2
        exit 1
    fi
}

node_is_recent() {
    command -v node >/dev/null && printf '%s\n' "v$NODE_VERSION" "$(node --version)" | sort -V -C
}

# Debian's Node is too old for the backend, so a newer one comes from npm, for this checkout only.
install_node() {
    PATH=$ROOT/build/node/node_modules/.bin:$PATH
    node_is_recent && command -v npm >/dev/null && return
    command -v npm >/dev/null || install_debian nodejs npm
    node_is_recent && return
    say "Installing Node 20"
    npm install --silent --no-audit --no-fund --prefix "$ROOT/build/node" node@20
    hash -r
}

install_npm_packages() {
    local stamp=$1/node_modules/.installed-from-lock
    cmp -s "$1/package-lock.json" "$stamp" && return
    say "Installing the npm packages of $1"
    (cd "$1" && npm ci --no-audit --no-fund --no-update-notifier --loglevel=error)
    cp "$1/package-lock.json" "$stamp"
}

# The sections of packages.txt that a use needs: the game's alone, with "--bench" also the benches', and with "--all"
# also what only the checks need.
install_dependencies() {
    local sections=1
    [[ ${1:-} == --bench ]] && sections=2
    [[ ${1:-} == --all ]] && sections=3
    # shellcheck disable=SC2046
    install_debian $(awk -v sections="$sections" '/^$/ { ++blank; next } blank < sections && !/^#/' "$ROOT/tools/lib/packages.txt")
    install_node
    install_npm_packages "$ROOT"
    install_npm_packages "$ROOT/server"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    mkdir -p "$ROOT/build"
    # Ninja must not run twice at once in one folder, as a second ./play or ./check started beside the first would.
    (
        flock -n 9 || { say "Waiting for the other build in this checkout to finish"; flock 9; }
        [[ -f $ROOT/build/$preset/build.ninja ]] || cmake -S "$ROOT" --preset "$preset" --log-level=WARNING >/dev/null
        ninja -C "$ROOT/build/$preset" -j "${MIRTHVANE_JOBS:-$(nproc)}" "$@"
    ) 9>"$ROOT/build/$preset.lock"
}

# Starts a private backend in that folder. It ends with `stop_backend`, or with this shell. Ctrl-C in the terminal
# does not reach it, so that a game stopped that way still gets its last save through.
start_backend() {
    coproc BACKEND { exec setsid node "$ROOT/server/cli.mjs" private --home "$@"; }
    backend_process=$BACKEND_PID
    local line
    exec {backend_output}<&"${BACKEND[0]}"
    while IFS= read -r -u "$backend_output" line; do
        if [[ $line == ready ]]; then
            report_backend_end "$1" &
            backend_reporter=$!
            return
        fi
        echo "$line"
    done
    # The backend ends with 1 once it has said why; any other end has not been explained.
    local status=0
    wait "$backend_process" || status=$?
    ((status == 1)) || echo "The backend did not start." >&2
    return 1
}

# Passes on what the backend says, and tells what to do should it end before it is asked to.
report_backend_end() {
    cat <&"$backend_output"
    echo "The backend in $1 has stopped; $1/backend.log may say why. Close the game and start again: progress saved so far is kept." >&2
}

stop_backend() {
    [[ -n ${backend_process:-} ]] || return 0
    # A backend that never became ready has no reporter.
    [[ -z ${backend_reporter:-} ]] || kill "$backend_reporter" 2>/dev/null || true
    kill "$backend_process" 2>/dev/null || true
    wait "$backend_process" 2>/dev/null || true
}
