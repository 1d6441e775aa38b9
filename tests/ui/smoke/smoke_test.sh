#!/usr/bin/env bash
# Smoke test of the real program: it starts under Xvfb against the local gateway, in a profile
# of its own (settings store, documents folder and program folder in a temporary folder),
# shows its window titled "Ondapost-PC", walks through the first start (notice, account dialog
# cancelled, notice) with the keyboard, and ends cleanly through "&Compte" > "&Quitter".
#   smoke_test.sh <ondapost> <gateway-sim> <source folder>
set -euo pipefail
program=$1
sim=$2
source_dir=$3

export ORVEL_TIME_SCALE=0.01
gateway_sim=$sim
. "$source_dir/scripts/program_profile.sh"
make_temporary_profile smoke
set_profile_language 12  # French

# Inside the X server: the program, the keys, and its exit status.
cat >"$work/session.sh" <<'SESSION'
set -u
program=$1
log=$2
"$program" >"$log" 2>&1 &
pid=$!
# The program's windows on screen titled $1, one id a line: a window is listed before it is
# mapped, and a closed dialog may stay listed for a while.
shown() {
    xwininfo -root -tree | awk -v t="\"$1\": (\"ondapost\"" 'index($0, t) {print $1}' |
        while read -r id; do xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && echo "$id"; done
}
windows() { shown "$1" | grep -c . || true; }
# Waits until a window of that exact title is on screen (at most 20 s). Not xdotool search: it
# fails on a window that closes while it reads the list.
await() {
    for _ in $(seq 200); do [ "$(windows "$1")" -ge 1 ] && return 0; sleep 0.1; done
    echo "smoke: no window titled \"$1\"" >&2
    kill "$pid"
    exit 1
}
# Presses a key in the first window on screen titled $1 other than the main window, once it is
# there (at most 20 s): a key pressed earlier would reach no one.
press_in() {
    local window=""
    for _ in $(seq 200); do
        window=$(shown "$1" | grep -v -x "$main" | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "smoke: no window titled \"$1\" for $2" >&2; kill "$pid"; exit 1; }
    xdotool windowfocus --sync "$window"
    xdotool key "$2"
}
await "Ondapost-PC"
# The main window is made before the first start's notice, which bears its title too.
main=$(xwininfo -root -tree | awk '/"Ondapost-PC": \("ondapost"/ {print $1}' | tail -n 1)
press_in Ondapost-PC Return
await "Compte client"
press_in "Compte client" Escape  # "Annuler": no account yet, the notice says an account is needed
press_in Ondapost-PC Return
for _ in $(seq 200); do
    [ "$(windows 'Compte client')" -eq 0 ] && [ "$(windows Ondapost-PC)" -eq 1 ] && break
    sleep 0.1
done
[ "$(windows Ondapost-PC)" -eq 1 ] || { echo "smoke: a box stayed open" >&2; kill "$pid"; exit 1; }
# No window manager gives the main window the focus back: the keys go to it by name.
main=$(xwininfo -root -tree | awk '/"Ondapost-PC": \("ondapost"/ {print $1; exit}')
xdotool windowfocus --sync "$main"
xdotool key alt+c
sleep 0.3
xdotool key q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "smoke: the program did not end after Quitter" >&2
    kill "$pid"
    exit 1
fi
wait "$pid"
SESSION

status=0
run_in_x_server bash "$work/session.sh" "$program" "$work/program.log" ||
    status=$?
if [ "$status" -ne 0 ]; then
    echo "smoke: failed with status $status; the program said:" >&2
    cat "$work/program.log" >&2
    exit 1
fi
# The first start made the data folder; cancelling the account left no account in it.
[ -f "$work/documents/ORVEL/Ondapost-PC/Ondapost.lock" ] || {
    echo "smoke: the program kept no lock file in its data folder" >&2
    exit 1
}
echo "smoke: the program started, showed \"Ondapost-PC\" and ended cleanly"
