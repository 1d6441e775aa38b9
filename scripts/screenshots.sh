#!/usr/bin/env bash
# Screenshots for the README: starts the program under Xvfb against the local gateway, in a
# fresh profile of its own for each language, and saves into docs/ the account dialog as a
# first start shows it (filled in by the keyboard) and the main window:
#   docs/account-dialog-fr.png, docs/main-window-fr.png, and the same with -en;
# then the send and journal pages, the recipient pages and the settings page (the scripts and
# tools it calls say how each is taken).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset default >/dev/null
cmake --build --preset default
cmake --build --preset default --target grab-window page-shots

build=build/default
program=$PWD/$build/src/ui/ondapost
grab=$PWD/$build/tools/grab-window/grab-window
work=$PWD/$build/screenshots
rm -rf "$work"
mkdir -p "$work" docs

source scripts/local-gateway.sh
start_local_gateway "$work/gateway.log" --tcp-port 0 --http-port 0

set_registry_value() {
    local folder="$ORVEL_REGISTRY_ROOT/$1/${2//\\//}"
    mkdir -p "$folder"
    printf '%s' "$4" >"$folder/$3"
}

# Inside the X server: first start, account dialog filled in and taken, cancelled, main window
# taken, then "&Compte" > "&Quitter".
cat >"$work/session.sh" <<'SESSION'
set -eu
work_dir=${work_dir:?}
program=$1 grab=$2 code=$3 dialog_title=$4 quit_keys=$5
"$program" >"$work_dir/program-$code.log" 2>&1 &
pid=$!
window_of() { xwininfo -root -tree | awk -v t="\"$1\": (\"ondapost\"" 'index($0, t) {print $1; exit}'; }
count_of() { xwininfo -root -tree | grep -c "\"$1\": (\"ondapost\"" || true; }
timeout 20 xdotool search --sync --name '^Ondapost-PC$' >/dev/null
for _ in $(seq 100); do [ "$(count_of Ondapost-PC)" -ge 2 ] && break; sleep 0.1; done
xdotool key Return
timeout 20 xdotool search --sync --name "^$dialog_title\$" >/dev/null
sleep 0.5
dialog=$(window_of "$dialog_title")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 'jdupont'
xdotool key Tab; xdotool type --delay 20 'Dupont'
xdotool key Tab; xdotool type --delay 20 'Jean'
xdotool key Tab; xdotool type --delay 20 'jean.dupont@example.fr'
xdotool key Tab; xdotool type --delay 20 '0612345678'
sleep 0.5
"$grab" "$dialog" "docs/account-dialog-$code.png"
xdotool key Escape
for _ in $(seq 100); do [ "$(count_of "$dialog_title")" -eq 0 ] && break; sleep 0.1; done
sleep 0.3
xdotool key Return
for _ in $(seq 100); do [ "$(count_of Ondapost-PC)" -eq 1 ] && break; sleep 0.1; done
sleep 0.5
main=$(window_of Ondapost-PC)
"$grab" "$main" "docs/main-window-$code.png"
xdotool windowfocus --sync "$main"
xdotool key "${quit_keys% *}"; sleep 0.3; xdotool key "${quit_keys#* }"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "screenshots: the program did not end" >&2
    kill "$pid"
fi
wait "$pid" || true
SESSION

# Code, language id, the account dialog's title, the keys of "&Compte" > "&Quitter".
for language in "fr|12|Compte client|alt+c q" "en|9|Customer account|alt+a x"; do
    IFS='|' read -r code id title quit_keys <<<"$language"
    profile=$work/profile-$code
    mkdir -p "$profile/documents" "$profile/program/RuntimeRes"
    export ORVEL_REGISTRY_ROOT=$profile/registry ORVEL_PROGRAM_ROOT=$profile/program
    sed -e "s#<IPADDRESS>.*</IPADDRESS>#<IPADDRESS>127.0.0.1</IPADDRESS>#" \
        -e "s#<IPPORT>.*</IPPORT>#<IPPORT>$gateway_tcp</IPPORT>#" \
        resources/RuntimeRes/Network.sms >"$profile/program/RuntimeRes/Network.sms"
    set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' Language "$id"
    set_registry_value HKEY_CURRENT_USER \
        'Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Personal \
        "$profile/documents"
    work_dir=$work xvfb-run -a -s "-screen 0 1024x768x24" \
        bash "$work/session.sh" "$program" "$grab" "$code" "$title" "$quit_keys"
done
# The send and journal pages and their dialogs, in a profile with an account and a journal:
#   docs/send-single-fr.png, send-group, send-options, journal, batch-detail, and -en.
for language in "fr|12" "en|9"; do
    IFS='|' read -r code id <<<"$language"
    profile=$work/pages-$code
    mkdir -p "$profile/documents" "$profile/program"
    export ORVEL_REGISTRY_ROOT=$profile/registry ORVEL_PROGRAM_ROOT=$profile/program
    set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' Language "$id"
    set_registry_value HKEY_CURRENT_USER \
        'Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Personal \
        "$profile/documents"
    xvfb-run -a -s "-screen 0 1024x768x24" "$PWD/$build/src/ui/page-shots" docs "$code"
done
# The recipient pages and dialogs, then the settings page after a runtime update.
scripts/recipient-screenshots.sh
scripts/screenshots-settings.sh
ls -l docs/*.png
