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
# Waits until a window of that exact title exists (at most 20 s).
await() {
    timeout 20 xdotool search --sync --name "^$1\$" >/dev/null ||
        { echo "smoke: no window titled \"$1\"" >&2; kill "$pid"; exit 1; }
}
windows() { xwininfo -root -tree | grep -c "\"$1\": (\"ondapost\"" || true; }
await "Ondapost-PC"
# The main window and, over it, the first start's notice (both captioned with the title).
for _ in $(seq 100); do [ "$(windows Ondapost-PC)" -ge 2 ] && break; sleep 0.1; done
xdotool key Return
await "Compte client"
xdotool key Escape  # "Annuler": no account yet, the notice says an account is needed
for _ in $(seq 100); do [ "$(windows 'Compte client')" -eq 0 ] && break; sleep 0.1; done
sleep 0.3
xdotool key Return
for _ in $(seq 100); do [ "$(windows Ondapost-PC)" -eq 1 ] && break; sleep 0.1; done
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
