#!/usr/bin/env bash
# The README's pictures, taken again into docs/ in French and English, under an X server of its
# own (Xvfb), each part in a fresh profile (scripts/program_profile.sh):
#   first-start   the real program against the local gateway: the account dialog of a first
#                 start, filled in from the keyboard (xdotool), then the main window
#                 (account-dialog-fr.png, main-window-fr.png...)
#   send-journal  the send pages, the send options, the journal page and a group send's detail,
#                 over a sample journal (send-single, send-group, send-options, journal,
#                 batch-detail)
#   recipients    the directory and groups pages, the recipient dialog, the recipient selection,
#                 the group editor and the "Groupes..." menu, over sample recipients and an
#                 MS Outlook held in memory
#   settings      the real program: the identification dialog and the settings page after a
#                 runtime update from the local gateway (identification, settings-page)
# The real program's windows are saved by the screenshot program (tools/screenshots), which
# draws the other parts itself with the program's widgets. Each picture is taken at the
# normal scale and again with QT_SCALE_FACTOR=2, as on a HiDPI screen ("journal-fr@2x.png").
#
#   scripts/screenshots.sh [--language fr|en] [--scale 1|2] [PART...]
#                          every part, both languages and both scales by default
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/screenshots.sh [--language fr|en] [--scale 1|2] [first-start|send-journal|recipients|settings...]" >&2
    exit 2
}
inside=0
languages=(fr en)
scales=(1 2)
parts=()
while [ $# -gt 0 ]; do
    case "$1" in
        --in-x-server) inside=1 ;;
        --language)
            [ $# -ge 2 ] || usage
            case "$2" in fr | en) languages=("$2") ;; *) usage ;; esac
            shift
            ;;
        --scale)
            [ $# -ge 2 ] || usage
            case "$2" in 1 | 2) scales=("$2") ;; *) usage ;; esac
            shift
            ;;
        first-start | send-journal | recipients | settings) parts+=("$1") ;;
        *) usage ;;
    esac
    shift
done
[ ${#parts[@]} -gt 0 ] || parts=(first-start send-journal recipients settings)

build=build/default
source scripts/program_profile.sh

if [ "$inside" = 0 ]; then
    scripts/bootstrap.sh
    cmake --preset default >/dev/null
    cmake --build --preset default --target ondapost_run screenshots
    # Everything below runs again inside one X server, twice as large for the double scale.
    for scale in "${scales[@]}"; do
        for language in "${languages[@]}"; do
            x_server_screen=$((1024 * scale))x$((768 * scale))x24 \
                run_in_x_server "$0" --in-x-server --language "$language" --scale "$scale" \
                "${parts[@]}"
        done
    done
    exit 0
fi

scale=${scales[0]}
suffix=""
if [ "$scale" = 2 ]; then
    export QT_SCALE_FACTOR=2
    suffix="@2x"
fi

program=$PWD/$build/src/ui/ondapost
shots=$PWD/$build/src/ui/screenshots
docs=$PWD/docs
code=${languages[0]}
work=$PWD/$build/screenshots/$code$suffix
rm -rf "$work"
mkdir -p "$work" "$docs"
case "$code" in
    fr) language=12 account_title="Compte client" quit_keys=(alt+c q) ;;
    en) language=9 account_title="Customer account" quit_keys=(alt+a x) ;;
esac

# The program's windows on screen titled $1, one id a line (message boxes carry the main
# window's title; a closed dialog may stay listed, unmapped, for a while).
windows() {
    local id
    xwininfo -root -tree | awk -v t="\"$1\": (\"ondapost\"" 'index($0, t) {print $1}' |
        while read -r id; do
            xwininfo -id "$id" 2>/dev/null | grep IsViewable >/dev/null && echo "$id"
        done
}
count_of() { windows "$1" | grep -c . || true; }
# Waits until at most (or at least) $2 windows are titled $1.
await_count() {
    local title=$1 comparison=$2 count=$3
    for _ in $(seq 200); do
        [ "$(count_of "$title")" "$comparison" "$count" ] && return 0
        sleep 0.1
    done
    echo "screenshots: no $comparison $count windows titled \"$title\"" >&2
    xwininfo -root -tree | grep "(\"ondapost\"" >&2
    return 1
}
# Not xdotool search: it fails on a window that closes while it reads the list.
await_title() { await_count "$1" -ge 1; }
grab() { "$shots" grab "$1" "$docs/$2-$code$suffix.png"; }
# The main window of the program just started: made before its first notice, so listed under it.
main_window() {
    xwininfo -root -tree | awk '/"Ondapost-PC": \("ondapost"/ {print $1}' | tail -n 1
}
# Presses a key in the message box over the main window ($main) once the box is on screen; a
# key pressed earlier would reach no one, as no window manager hands the focus over.
answer_box() {
    local box=""
    for _ in $(seq 200); do
        box=$(windows Ondapost-PC | grep -v -x "$main" | head -n 1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    if [ -z "$box" ]; then
        echo "screenshots: no message box over the main window" >&2
        return 1
    fi
    xdotool windowfocus --sync "$box"
    xdotool key "$1"
}

start_program() {
    "$program" >"$work/$1.log" 2>&1 &
    program_pid=$!
}
# "&Compte" > "&Quitter" in the main window, then the program's end.
quit_program() {
    xdotool windowfocus --sync "$1"
    xdotool key "${quit_keys[0]}"
    sleep 0.3
    xdotool key "${quit_keys[1]}"
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$program_pid" 2>/dev/null; then
        echo "screenshots: the program did not end" >&2
        kill "$program_pid"
    fi
    wait "$program_pid" || true
}

# The local gateway of the real program's parts. It holds newer runtime files
# (tools/gateway-sim/runtime-update) and answers a login over HTTP with 50. Its modem lists
# itself in a settings store of its own; the settings part's profile lists it too.
start_gateway() {
    stage_gateway_files "$work/gateway-files"
    export ORVEL_REGISTRY_ROOT=$work/gateway-registry
    start_local_gateway "$work/gateway.log" --tcp-port 0 --http-port 0 --modem \
        --runtime-dir "$work/gateway-files" --files-update
}

# The first start: the notice, the account dialog filled in and taken, cancelled, the notice
# that an account is needed, the main window taken, then "&Quitter".
first_start() {
    make_program_profile "$work/first-start"
    set_profile_language "$language"
    write_network_file "$ORVEL_PROGRAM_ROOT/RuntimeRes/Network.sms" "$gateway_tcp"
    start_program first-start
    await_title Ondapost-PC
    main=$(main_window)
    answer_box Return                            # the first start's notice
    await_title "$account_title"
    sleep 0.5
    local dialog
    dialog=$(windows "$account_title" | head -n 1)
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 'jdupont'
    xdotool key Tab; xdotool type --delay 20 'Dupont'
    xdotool key Tab; xdotool type --delay 20 'Jean'
    xdotool key Tab; xdotool type --delay 20 'jean.dupont@example.fr'
    xdotool key Tab; xdotool type --delay 20 '0612345678'
    sleep 0.5
    grab "$dialog" account-dialog
    xdotool windowfocus --sync "$dialog"
    xdotool key Escape
    answer_box Return                            # "a customer account is needed"
    await_count "$account_title" -eq 0
    await_count Ondapost-PC -eq 1
    sleep 0.5
    grab "$main" main-window
    quit_program "$main"
}

# The settings page: the account set-up declined at the first start, "Paramètres" opened, the
# account "demo" chosen through the identification dialog. The profile's Network file names a
# TCP port where nothing listens, so the login goes over HTTP, meets the update (the newer
# banner) and goes on; the local gateway's modem is in the modem list.
settings() {
    make_program_profile "$work/settings"
    set_profile_language "$language"
    point_profile_at_web "http://127.0.0.1:$gateway_http"
    write_network_file "$ORVEL_PROGRAM_ROOT/RuntimeRes/Network.sms" 1
    set_registry_value HKEY_LOCAL_MACHINE 'Software\ORVEL\Modems' "ORVEL Gateway Modem" \
        "$gateway_modem"
    start_program settings
    await_title Ondapost-PC
    main=$(main_window)
    answer_box Return                            # the first start's notice
    await_title "$account_title"
    sleep 0.5
    xdotool windowfocus --sync "$(windows "$account_title" | head -n 1)"
    xdotool key Escape                           # no account set-up now
    answer_box Return                            # "a customer account is needed"
    await_count "$account_title" -eq 0
    await_count Ondapost-PC -eq 1
    sleep 0.5
    local dialog
    # A click on the tree's last item, "Paramètres", opens the page; Tab reaches its first
    # control, the "Modifier" button beside the user id.
    xdotool windowfocus --sync "$main"
    xdotool mousemove --window "$main" $((60 * scale)) $((106 * scale)) click 1
    sleep 0.5
    xdotool key Tab
    xdotool key space
    await_title Identification
    sleep 0.3
    dialog=$(windows Identification | head -n 1)
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 'demo'
    xdotool key Tab
    xdotool type --delay 20 'demo'
    sleep 0.3
    grab "$dialog" identification
    xdotool windowfocus --sync "$dialog"
    xdotool key Return
    sleep 4                                      # TCP refused, then HTTP: the update, the login
    if [ "$(count_of Ondapost-PC)" -ge 2 ]; then
        echo "screenshots: unexpected box after the identification" >&2
        xdotool key Return
    fi
    grab "$main" settings-page
    quit_program "$main"
}

# The parts the screenshot program draws alone, in a profile of their own.
drawn_part() {
    make_program_profile "$work/$1"
    set_profile_language "$language"
    local drawn=$work/$1-pictures picture
    mkdir -p "$drawn"
    "$shots" "$1" "$drawn" "$code"
    for picture in "$drawn"/*.png; do
        mv "$picture" "$docs/$(basename "$picture" .png)$suffix.png"
    done
}

for part in "${parts[@]}"; do
    case "$part" in
        first-start | settings)
            [ -n "${gateway_tcp:-}" ] || start_gateway
            "${part//-/_}"
            ;;
        send-journal | recipients) drawn_part "$part" ;;
    esac
done
