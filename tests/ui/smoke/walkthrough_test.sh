#!/usr/bin/env bash
# A person's first session with the real program, under Xvfb against the local gateway, driven
# from the keyboard: first start, account created over the Internet, password read in the phone
# inbox page, account activated, an SMS to a number typed with blanks, help key, a second start
# refused, English and back to French, the account's web page, and "&Quitter". At the next
# start: a message typed in French and sent after a switch to English; then, against a gateway
# that never answers, a language switch tried while the settings are being saved, the exchange
# cancelled with nothing more asked, the program still there with the edit kept. Pages the
# program opens go to a stand-in xdg-open that writes them down.
#   walkthrough_test.sh <ondapost> <gateway-sim> <source folder>
set -euo pipefail
program=$1
sim=$2
source_dir=$3

export ORVEL_TIME_SCALE=0.01
gateway_sim=$sim
. "$source_dir/scripts/program_profile.sh"
make_temporary_profile walkthrough
set_profile_language 12  # French
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<OPEN
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
OPEN
chmod +x "$work/bin/xdg-open"
touch "$work/opened"
export PATH=$work/bin:$PATH

# A gateway that accepts connections and never answers: a listening socket that reads nothing.
perl -MIO::Socket::INET -e '
    my $server = IO::Socket::INET->new(Listen => 5, LocalAddr => "127.0.0.1", LocalPort => 0,
                                       ReuseAddr => 1) or die "listen: $!";
    $| = 1;
    print $server->sockport, "\n";
    my @held;
    while (my $client = $server->accept) { push @held, $client }' >"$work/silent" &
silent_pid=$!
at_exit "kill $silent_pid 2>/dev/null"
for _ in $(seq 50); do [ -s "$work/silent" ] && break; sleep 0.1; done
silent_port=$(cat "$work/silent")
[ -n "$silent_port" ] || { echo "walkthrough: the silent gateway did not start" >&2; exit 1; }

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
program=$1 work=$2 web=$3 silent_port=$4
language_value=$ORVEL_REGISTRY_ROOT/HKEY_CURRENT_USER/Software/ORVEL/Ondapost-PC/Language
fail() {
    echo "walkthrough: $*" >&2
    xwininfo -root -tree | grep '("ondapost"' >&2 || true
    kill "$pid" 2>/dev/null || true
    exit 1
}
# The program's windows titled $1, one id a line (message boxes carry the main window's title).
windows() { xwininfo -root -tree | awk -v t="\"$1\": (\"ondapost\"" 'index($0, t) {print $1}'; }
# Gives a window the keyboard once it is on screen (a window listed may not be mapped yet).
focus() {
    for _ in $(seq 100); do
        xwininfo -id "$1" 2>/dev/null | grep -q IsViewable && break
        sleep 0.1
    done
    xdotool windowfocus --sync "$1"
}
await_window() {
    for _ in $(seq 200); do [ -n "$(windows "$1")" ] && return 0; sleep 0.1; done
    fail "no window titled \"$1\""
}
# Waits for a message box over the main window, presses `key` in it, waits until it is gone.
answer_box() {
    local box=""
    for _ in $(seq 200); do
        box=$(windows Ondapost-PC | grep -v -x "$main" | head -n 1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no message box to answer ($1)"
    focus "$box"
    xdotool key "$1"
    for _ in $(seq 100); do windows Ondapost-PC | grep -q -x "$box" || return 0; sleep 0.1; done
    fail "the message box stayed open after $1"
}
# Keys for the main window (no window manager gives it the focus back by itself).
keys_to_main() {
    focus "$main"
    for k in "$@"; do xdotool key "$k"; sleep 0.3; done
}
# The language the program stored: the switch runs once the menu's keys have been read, which
# on a busy machine is later than the keys' pauses.
await_language() {
    for _ in $(seq 100); do
        [ "$(cat "$language_value" 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2 (the stored language is $(cat "$language_value" 2>/dev/null))"
}
await_opened() {
    for _ in $(seq 50); do grep -q -- "$1" "$work/opened" && return 0; sleep 0.1; done
    fail "the program did not open $1 (it opened: $(tr '\n' ' ' <"$work/opened"))"
}

"$program" >"$work/program.log" 2>&1 &
pid=$!
await_window Ondapost-PC
main=$(windows Ondapost-PC | tail -n 1)  # the main window is made before the first notice
answer_box Return                         # "Pour terminer la configuration..."

# The account dialog in creation mode: identity, then "Créer mon compte".
await_window "Compte client"
dialog=$(windows "Compte client")
focus "$dialog"
for text in jdupont Dupont Jean jean.dupont@example.fr 0698765432; do
    xdotool type --delay 10 "$text"
    xdotool key Tab
done
xdotool key Tab Tab Tab space
# Without a modem the creation mode dialog is preceded by the "no modem" notice.
for _ in $(seq 100); do
    [ -n "$(windows "Mode de création")" ] && break
    windows Ondapost-PC | grep -v -q -x "$main" && { answer_box Return; continue; }
    sleep 0.1
done
await_window "Mode de création"
focus "$(windows "Mode de création")"
xdotool key Return  # Internet
answer_box Return  # the mobile warning: OK creates the account
answer_box Return  # "Félicitations !"

# The password arrives on the simulated phone; the dialog is now in activation mode.
password=""
for _ in $(seq 50); do
    password=$(curl -s "$web/phones" | grep -o 'votre mot de passe est [A-Za-z0-9]*' |
        awk '{print $NF; exit}')
    [ -n "$password" ] && break
    sleep 0.1
done
[ -n "$password" ] || fail "no password in the phone inbox page"
focus "$dialog"
xdotool type --delay 10 "$password"
xdotool key Tab space  # "Activer"
answer_box Return      # "Votre compte a bien été activé !"
for _ in $(seq 100); do [ -z "$(windows "Compte client")" ] && break; sleep 0.1; done
[ -z "$(windows "Compte client")" ] || fail "the account dialog stayed open after the activation"
await_opened "Help_FR/AccountCreated.html"

# A number typed as people write it, with blanks: none of its 17 characters is dropped, and the
# SMS goes to its international form. The send page is shown; its number field, message field
# and "Envoyer" are clicked where the page lays them out.
focus "$main"
xdotool mousemove --window "$main" 500 71 click 1
xdotool type --delay 30 '+33 6 12 34 56 78'
xdotool mousemove --window "$main" 500 240 click 1
xdotool type --delay 10 'Rendez-vous a 14 h'
xdotool mousemove --window "$main" 782 410 click 1
answer_box Return  # "Message envoyé avec succés à la passerelle SMS !"
delivered=""
for _ in $(seq 50); do
    delivered=$(curl -s "$web/phones?format=text" | grep -F 'Rendez-vous a 14 h' || true)
    [ -n "$delivered" ] && break
    sleep 0.1
done
[ "$(printf '%s' "$delivered" | cut -f 1)" = "+33612345678" ] ||
    fail "the SMS did not reach +33612345678 (the phones have: $delivered)"
grep -a -q -F '+33612345678' "$work/documents/ORVEL/Ondapost-PC/_SendReport.sms" ||
    fail "the send journal does not hold +33612345678"

keys_to_main F1
await_opened "Help_FR/Index.html"

# A second start while the program runs says so and ends.
second_status=0
"$program" >"$work/second.log" 2>&1 &
second=$!
answer_box Return
wait "$second" || second_status=$?
[ "$second_status" -eq 1 ] || fail "the second start ended with $second_status, not 1"
kill -0 "$pid" 2>/dev/null || fail "the first program ended with the second start"

# English, then French again: the choice is remembered.
keys_to_main alt+l Return  # "English"
await_language 9 "English was not remembered"
keys_to_main F1
await_opened "Help_EN/Index.html"
keys_to_main alt+l Down Return  # "Français"
await_language 12 "French was not remembered"

# The account is active: "Recharger mon compte sur Internet..." is the first item enabled.
keys_to_main alt+c Return
await_opened "/cgi-bin/smsAccount.cgi?jdupont&SMS"
page=$(grep -- "/cgi-bin/smsAccount.cgi" "$work/opened" | head -n 1)
curl -s "$page" | grep -a -q 'id="user">jdupont<' ||
    fail "the account page does not show the account ($page)"

keys_to_main alt+c q  # "&Quitter"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Quitter"
wait "$pid"

# The next start finds the active account saved: no notice, no account dialog.
"$program" >>"$work/program.log" 2>&1 &
pid=$!
await_window Ondapost-PC
main=$(windows Ondapost-PC | tail -n 1)
sleep 1
[ "$(windows Ondapost-PC | wc -l)" -eq 1 ] && [ -z "$(windows "Compte client")" ] ||
    fail "the saved account was not found at the next start"

# A language switch keeps what was typed: a number and a message typed on "Envoi groupé" in
# French go out from the same tab after the switch to English.
keys_to_main Tab Right Tab  # the tabs, "Envoi groupé", its recipient field
xdotool type --delay 10 0611223344
xdotool key Tab Tab  # "Groupes...", the message field
xdotool type --delay 10 "Rendez-vous demain a 10 h"
keys_to_main alt+l Return  # "English"
await_language 9 "English was not chosen"
# Through the recipient field, "Groups...", the message, "Clear all" and "Options..." to "Send".
keys_to_main Tab Tab Tab Tab Tab Tab Tab space
answer_box Return  # "1/1 message(s) sent"
delivered=""
for _ in $(seq 100); do
    delivered=$(curl -s "$web/phones?format=text" | grep -F "Rendez-vous demain a 10 h" || true)
    [ -n "$delivered" ] && break
    sleep 0.1
done
case "$delivered" in
    +33611223344*) ;;
    *) fail "the message typed before the switch did not reach +33611223344 ($delivered)" ;;
esac
keys_to_main alt+a x  # "Account" > "Exit"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Exit"
wait "$pid"

# While an exchange runs, the language cannot change under it. The gateway never answers (its
# waits last their real length here); saving a changed name waits on the login, "Français" is
# tried meanwhile, then "Cancel" in the status bar and Yes, after which nothing more is asked.
network=$ORVEL_PROGRAM_ROOT/RuntimeRes/Network.sms
sed -i "s#<IPPORT>.*</IPPORT>#<IPPORT>$silent_port</IPPORT>#" "$network"
ORVEL_TIME_SCALE=1 "$program" >>"$work/program.log" 2>&1 &
pid=$!
await_window Ondapost-PC
main=$(windows Ondapost-PC | tail -n 1)
sleep 1
keys_to_main shift+Tab End  # the tree, "Settings"
keys_to_main Tab Tab Tab End  # through "Change" and "Top up..." to the end of "Last name"
xdotool type --delay 10 -- -Martin
keys_to_main alt+s  # "Save"
sleep 1
keys_to_main alt+l Down Return Escape  # "Français", unavailable while the save runs
[ "$(cat "$language_value")" = 9 ] || fail "the language changed during an exchange"
read -r width height < <(xdotool getwindowgeometry "$main" |
    awk '/Geometry/ {split($2, size, "x"); print size[1], size[2]}')
xdotool mousemove --window "$main" $((width - 51)) $((height - 14)) click 1  # "Cancel"
answer_box Return  # Yes: the connection is cut
sleep 1
[ "$(windows Ondapost-PC | wc -l)" -eq 1 ] ||
    fail "a message box followed the person's own cancel"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the cancelled exchange"
keys_to_main alt+l Down Return  # "Français", available again
await_language 12 "French was not chosen after the exchange"
keys_to_main alt+c q
# The name typed before the switch is still an edit of the settings page: "Non", not saved.
answer_box alt+n
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Quitter"
wait "$pid"
SESSION

status=0
run_in_x_server bash "$work/session.sh" "$program" "$work" "$web" \
    "$silent_port" || status=$?
if [ "$status" -ne 0 ]; then
    echo "walkthrough: failed with status $status; the program said:" >&2
    cat "$work/program.log" >&2
    exit 1
fi
echo "walkthrough: created, activated, switched to English and back, quit, found it again," \
    "kept a typed message through a switch, no switch during an exchange"
