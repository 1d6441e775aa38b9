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

work=$(mktemp -d "${TMPDIR:-/tmp}/ondapost-smoke-XXXXXX")
gateway_pid=""
cleanup() {
    [ -n "$gateway_pid" ] && kill "$gateway_pid" 2>/dev/null && wait "$gateway_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export ORVEL_REGISTRY_ROOT=$work/registry
export ORVEL_PROGRAM_ROOT=$work/program
export ORVEL_TIME_SCALE=0.01
mkdir -p "$work/documents" "$work/program/RuntimeRes"

set_registry_value() {
    local folder="$ORVEL_REGISTRY_ROOT/$1/${2//\\//}"
    mkdir -p "$folder"
    printf '%s' "$4" >"$folder/$3"
}

"$sim" --tcp-port 0 --http-port 0 >"$work/ready" 2>"$work/gateway.log" &
gateway_pid=$!
for _ in $(seq 200); do
    [ "$(wc -l <"$work/ready")" -ge 2 ] && break
    sleep 0.05
done
tcp=$(awk '$1 == "tcp" {print $2}' "$work/ready")
http=$(awk '$1 == "http" {print $2}' "$work/ready")
[ -n "$tcp" ] && [ -n "$http" ] || { echo "smoke: the local gateway did not start" >&2; exit 1; }

sed -e "s#<IPADDRESS>.*</IPADDRESS>#<IPADDRESS>127.0.0.1</IPADDRESS>#" \
    -e "s#<IPPORT>.*</IPPORT>#<IPPORT>$tcp</IPPORT>#" \
    "$source_dir/resources/RuntimeRes/Network.sms" >"$work/program/RuntimeRes/Network.sms"
set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' Language 12
set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' WebSiteFR "http://127.0.0.1:$http"
set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' WebSiteINT "http://127.0.0.1:$http"
set_registry_value HKEY_CURRENT_USER \
    'Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Personal "$work/documents"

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
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/session.sh" "$program" "$work/program.log" ||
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
