#!/usr/bin/env bash
# Starts the release game once in a real window against a throw-away backend, as a new player would: it must open its
# window, reach the consent screen with all its pictures and no error in its log, go on to the login scene and read the
# tables once consent is given, take a guest's name typed on the keyboard with a single click on the button, and end
# cleanly when asked.
# Nothing but the game's own log may reach the terminal: no sound device is no reason for the sound library to speak.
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
wait_for_log 'The consent dialog is on the screen' 60
# Every picture of the screen came before it, and none went missing since.
pictures=$(sed -n '1,/The consent dialog is on the screen/p' "$log" | grep -E 'Pictures are missing|Every picture is' | tail -n 1)
[[ $pictures == *'Every picture is on the screen'* ]] || fail "the consent dialog came on a screen with pictures missing"

# Clicks the point X units right of the middle and Y above it; the screen is 640 units wide.
click_at() {
    xdotool mousemove --window "$window" $((WIDTH / 2 + $1 * WIDTH / 640)) $((HEIGHT / 2 - $2 * WIDTH / 640)) click 1
}

# Clicks there once a second until the log has a line that matches PATTERN.
click_until_log() {
    local x=$1 y=$2 pattern=$3
    for ((try = 0; try < 30; ++try)); do
        grep -q -- "$pattern" "$log" && return 0
        click_at "$x" "$y"
        sleep 1
    done
    wait_for_log "$pattern" 1
}

eval "$(xdotool getwindowgeometry --shell "$window")"
click_until_log 120 -112 'GameData successfully downloaded'  # the consent dialog's agree button

say "Signing up as a guest"
sleep 2
click_at 0 200  # anywhere, to leave the title
sleep 1
click_at 0 -82  # the guest login
sleep 1
click_until_log 122 -130 'Anonymous successfully logged in'  # yes, in the question that follows
sleep 2

say "Typing a name, and going on with one click"
click_at 0 -236  # the name field; with no keyboard on the screen, nothing moves when it takes the focus
sleep 1
xdotool type --delay 100 Nova
sleep 1
click_at 0 -326  # the button, where the player saw it before typing
wait_for_log 'Successfully created profile' 10

say "Closing the game"
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=
((status == 0)) || fail "the game ended with status $status"
if grep -E '\[(error|critical)\]' "$log"; then fail "errors in the log"; fi
if grep -v '^\[' "$log"; then fail "lines that are not the game's in its output"; fi
(($(grep -c 'playing on silently' "$log") <= 1)) || fail "playing without sound is told more than once"
say "The game opened, took consent and a typed name, and closed cleanly"
