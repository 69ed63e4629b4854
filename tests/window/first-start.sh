#!/usr/bin/env bash
# Starts the release game once in a real window against a throw-away backend: it must open its window, reach the
# consent screen with no error in its log, go on to the login scene and read the tables once consent is given, and end cleanly when asked.
# Needs an X display (CI runs it under xvfb-run).
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/setup.sh"

install_dependencies --all
say "Building the release game"
build release mirthvane

work=$(mktemp -d)
log=$work/game.log
game=
finish() {
    [[ -n $game ]] && kill "$game" 2>/dev/null || true
    stop_backend
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "first start: $*" >&2
    echo "--- the game's log ---" >&2
    cat "$log" >&2 || true
    exit 1
}

# Waits up to SECONDS for a line of the log that matches PATTERN.
wait_for_log() {
    local pattern=$1 seconds=$2
    for ((tick = 0; tick < seconds * 10; ++tick)); do
        grep -q -- "$pattern" "$log" && return 0
        kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for \"$pattern\""
        sleep 0.1
    done
    fail "no \"$pattern\" within $seconds s"
}

say "Starting a throw-away backend"
start_backend "$work/backend" --throw-away

say "Opening the game in a window"
MIRTHVANE_HOME=$work/home SPDLOG_LEVEL=info "$ROOT/build/release/mirthvane" --settings "$work/backend/settings.json" \
    >"$log" 2>&1 &
game=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Mirthvane$' | head -n 1) || fail "no window within 60 s"
wait_for_log 'Loading game' 60
sleep 2  # the consent dialog follows half a second later

# The consent dialog's agree button stands 120 units right of the middle and 112 below it; the screen is 640 units wide.
eval "$(xdotool getwindowgeometry --shell "$window")"
agree_x=$((WIDTH / 2 + 120 * WIDTH / 640))
agree_y=$((HEIGHT / 2 + 112 * WIDTH / 640))
for ((try = 0; try < 30; ++try)); do
    grep -q 'GameData successfully downloaded' "$log" && break
    xdotool mousemove --window "$window" "$agree_x" "$agree_y" click 1
    sleep 1
done
wait_for_log 'GameData successfully downloaded' 30

say "Closing the game"
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=
((status == 0)) || fail "the game ended with status $status"
if grep -E '\[(error|critical)\]' "$log"; then fail "errors in the log"; fi
say "The game opened, took consent, reached the login and closed cleanly"
