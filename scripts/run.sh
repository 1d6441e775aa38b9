#!/usr/bin/env bash
# The one run command: installs what is missing, builds, starts the local gateway on a free
# port and runs the example against it (log in, send one SMS, read its state, log out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
# The configure step reports its errors on standard error; the build's own output stays visible,
# since Ninja prints the compiler's errors on standard output.
cmake --preset default >/dev/null
cmake --build --preset default

sim=build/default/tools/gateway-sim/gateway-sim
example=build/default/examples/send_sms

ready=$(mktemp)
log=build/default/gateway-sim.log
"$sim" --tcp-port 0 >"$ready" 2>"$log" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; rm -f "$ready"' EXIT

# The gateway prints "tcp <port>" once it listens.
port=""
for _ in $(seq 100); do
    port=$(awk '$1 == "tcp" {print $2; exit}' "$ready")
    [ -n "$port" ] && break
    sleep 0.05
done
[ -n "$port" ] || { echo "run: the local gateway did not start" >&2; exit 1; }

"$example" 127.0.0.1 "$port" "$@"
echo "(the local gateway's log: $log)"
