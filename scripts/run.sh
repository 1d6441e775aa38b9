#!/usr/bin/env bash
# The one run command: installs what is missing, builds what it runs (the program, the local
# gateway, the C example and the files they read; not the tests and the benchmarks), starts the
# local gateway (TCP, HTTP and a Hayes modem on a pseudo-terminal) and opens the desktop program
# against it, in a demo profile of its own under build/default/demo: settings store, documents
# (data) folder and program folder, never the person's own. Each run starts from a fresh profile
# and a fresh gateway; "scripts/run.sh --keep" starts again from the last run's profile and the
# gateway's accounts, messages and phones (kept in the profile's gateway-state). Without a
# display it runs the C example instead (scripts/run-example.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
keep=0
if [ "${1:-}" = "--keep" ]; then
    keep=1
    shift
fi
scripts/bootstrap.sh
# The configure step reports its errors on standard error; the build's own output stays visible,
# since Ninja prints the compiler's errors on standard output.
cmake --preset default >/dev/null
cmake --build --preset default --target ondapost_run

build=build/default
program=$build/src/ui/ondapost
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the desktop program"
    echo "run: cannot open its window. Running the C example against the local gateway instead"
    echo "run: (scripts/run-example.sh)."
    exec scripts/run-example.sh "$@"
fi

demo=$PWD/$build/demo
# The profile is wiped at each start: a second run would pull it from under the first one.
exec 9>"$build/demo.lock"
if ! flock -n 9; then
    echo "run: the demo is already running (another scripts/run.sh); close it first." >&2
    exit 1
fi
if [ "$keep" = 1 ] && [ -d "$demo" ]; then
    echo "run: starting again from the last run's demo profile ($demo)."
else
    rm -rf "$demo"
fi

source scripts/program_profile.sh
# Read by the program and by the gateway's modem, which lists itself among the modems there.
make_program_profile "$demo"
# The gateway's newer runtime files (a newer advert banner): a login over HTTP ("Mode compatible
# proxy") or over Télétel hears of them (50) and brings them over; the account's creation
# does not, and the TCP login, which carries no master file version, never does.
stage_gateway_files "$demo/gateway-files"
log=$build/gateway-sim.log
start_local_gateway "$log" --tcp-port 0 --http-port 0 --smpp-port 0 --modem \
    --runtime-dir "$demo/gateway-files" --files-update --state "$demo/gateway-state"
web=http://127.0.0.1:$gateway_http

# Network.sms names the local gateway's TCP port, in the program folder and among the gateway's
# own downloads (so a runtime file update keeps it).
write_network_file "$demo/gateway-files/Network.sms" "$gateway_tcp"
cp "$demo/gateway-files/Network.sms" "$demo/program/RuntimeRes/Network.sms"
point_profile_at_web "$web"

cat <<INFO
The local gateway: TCP 127.0.0.1:$gateway_tcp, web site $web, modem $gateway_modem
Phone inbox (a new account's password arrives here): $web/phones
SMPP provider: 127.0.0.1:$gateway_smpp, system_id "demo", password "demo"
An existing account: "demo", password "demo".
Demo profile: $demo (the gateway's log: $log)
To start again later with this profile and the gateway's accounts: scripts/run.sh --keep
INFO

status=0
"$program" "$@" || status=$?
exit "$status"
