#!/usr/bin/env bash
# Screenshots of the settings page and the advert banner: the program under Xvfb against the
# local gateway, which holds newer runtime files (tools/gateway-sim/runtime-update) and answers
# the program's first login over HTTP with 50. The profile's Network file names a TCP port
# where nothing listens, so the program reaches the gateway over HTTP. In a fresh profile for
# each language the session declines the account set-up, opens "Paramètres", switches to the
# account "demo" through the identification dialog (its login meets the update, which brings
# the newer banner, and goes on), with the local gateway's modem in the modem list, and saves
# into docs/:
#   docs/identification-fr.png, docs/settings-page-fr.png, and the same with -en.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset default >/dev/null
cmake --build --preset default
cmake --build --preset default --target grab-window

build=build/default
program=$PWD/$build/src/ui/ondapost
grab=$PWD/$build/tools/grab-window/grab-window
work=$PWD/$build/screenshots-settings
rm -rf "$work"
mkdir -p "$work/gateway-files" docs
# The gateway's newer files replace the shipped ones of the same name.
cp resources/RuntimeRes/*.sms "$work/gateway-files/"
cp tools/gateway-sim/runtime-update/*.sms "$work/gateway-files/"

source scripts/local-gateway.sh
# The gateway's modem lists itself in a settings store of its own; each profile lists it too,
# so that the page shows a modem in its list.
export ORVEL_REGISTRY_ROOT=$work/gateway-registry
start_local_gateway "$work/gateway.log" --tcp-port 0 --http-port 0 --modem \
    --runtime-dir "$work/gateway-files" --files-update
web=http://127.0.0.1:$gateway_http

set_registry_value() {
    local folder="$ORVEL_REGISTRY_ROOT/$1/${2//\\//}"
    mkdir -p "$folder"
    printf '%s' "$4" >"$folder/$3"
}

cat >"$work/session.sh" <<'SESSION'
set -eu
work_dir=${work_dir:?}
program=$1 grab=$2 code=$3 dialog_title=$4 quit_keys=$5
"$program" >"$work_dir/program-$code.log" 2>&1 &
pid=$!
window_of() { xwininfo -root -tree | awk -v t="\"$1\": (\"ondapost\"" 'index($0, t) {print $1; exit}'; }
count_of() { xwininfo -root -tree | grep -c "\"$1\": (\"ondapost\"" || true; }
boxes_open() { [ "$(count_of Ondapost-PC)" -ge 2 ]; }
wait_box() { for _ in $(seq 100); do boxes_open && return 0; sleep 0.1; done; return 1; }
wait_no_box() { for _ in $(seq 100); do boxes_open || return 0; sleep 0.1; done; return 1; }
identify() {
    # The settings page's first control is the "Modifier" button next to the user id.
    xdotool key space
    timeout 20 xdotool search --sync --name '^Identification$' >/dev/null
    sleep 0.3
    local dialog
    dialog=$(window_of Identification)
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 'demo'
    xdotool key Tab
    xdotool type --delay 20 'demo'
    sleep 0.3
    [ -n "${1:-}" ] && "$grab" "$dialog" "$1"
    xdotool key Return
}
timeout 20 xdotool search --sync --name '^Ondapost-PC$' >/dev/null
wait_box
xdotool key Return                           # the first start's notice
timeout 20 xdotool search --sync --name "^$dialog_title\$" >/dev/null
sleep 0.5
xdotool windowfocus --sync "$(window_of "$dialog_title")"
xdotool key Escape                           # no account set-up now
wait_box
xdotool key Return                           # "a customer account is needed"
wait_no_box
sleep 0.5
main=$(window_of Ondapost-PC)
xdotool windowfocus --sync "$main"
# A click on the tree's last item, "Paramètres", opens the page; Tab reaches its first control.
focus_settings() {
    xdotool windowfocus --sync "$main"
    xdotool mousemove --window "$main" 60 106 click 1
    sleep 0.5
    xdotool key Tab
}
focus_settings
identify "docs/identification-$code.png"
sleep 4                                      # TCP refused, then HTTP: the update, the login
if boxes_open; then
    echo "screenshots: unexpected box after the identification" >&2
    xdotool key Return
fi
"$grab" "$main" "docs/settings-page-$code.png"
xdotool windowfocus --sync "$main"
xdotool key "${quit_keys% *}"; sleep 0.3; xdotool key "${quit_keys#* }"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "screenshots: the program did not end" >&2
    kill "$pid"
fi
wait "$pid" || true
SESSION

for language in "fr|12|Compte client|alt+c q" "en|9|Customer account|alt+a x"; do
    IFS='|' read -r code id title quit_keys <<<"$language"
    profile=$work/profile-$code
    mkdir -p "$profile/documents" "$profile/program/RuntimeRes"
    export ORVEL_REGISTRY_ROOT=$profile/registry ORVEL_PROGRAM_ROOT=$profile/program
    sed -e "s#<IPADDRESS>.*</IPADDRESS>#<IPADDRESS>127.0.0.1</IPADDRESS>#" \
        -e "s#<IPPORT>.*</IPPORT>#<IPPORT>1</IPPORT>#" \
        resources/RuntimeRes/Network.sms >"$profile/program/RuntimeRes/Network.sms"
    set_registry_value HKEY_LOCAL_MACHINE 'Software\ORVEL\Modems' "ORVEL Gateway Modem" \
        "$gateway_modem"
    set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' Language "$id"
    set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' WebSiteFR "$web"
    set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' WebSiteINT "$web"
    set_registry_value HKEY_CURRENT_USER \
        'Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Personal \
        "$profile/documents"
    work_dir=$work xvfb-run -a -s "-screen 0 1024x768x24" \
        bash "$work/session.sh" "$program" "$grab" "$code" "$title" "$quit_keys"
done
ls -l docs/identification-*.png docs/settings-page-*.png
