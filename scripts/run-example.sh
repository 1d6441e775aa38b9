#!/usr/bin/env bash
# The C example: installs what is missing, builds it and the local gateway, starts the gateway on
# a free port and runs examples/send_sms.c against it (log in, send one SMS, read its state, log
# out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
# The configure step reports its errors on standard error; the build's own output stays visible,
# since Ninja prints the compiler's errors on standard output.
cmake --preset default >/dev/null
cmake --build --preset default --target send_sms gateway-sim

source scripts/program_profile.sh
log=build/default/gateway-sim.log
start_local_gateway "$log" --tcp-port 0

build/default/examples/send_sms 127.0.0.1 "$gateway_tcp" "$@"
echo "(the local gateway's log: $log)"
