# Starts the local gateway in the background and reads the lines it prints once it listens.
# Sourced by the run commands:
#   start_local_gateway <log file> <gateway-sim arguments...>
# sets gateway_pid, gateway_tcp, gateway_http and gateway_modem (empty when not asked for), and
# stops the gateway when the calling script ends.

start_local_gateway() {
    local log=$1
    shift
    local sim=build/default/tools/gateway-sim/gateway-sim
    local ready
    ready=$(mktemp)
    "$sim" "$@" >"$ready" 2>"$log" &
    gateway_pid=$!
    trap 'kill "$gateway_pid" 2>/dev/null || true; wait "$gateway_pid" 2>/dev/null || true' EXIT

    # It prints "tcp <port>", then "http <port>" and "modem <path>" when asked for each.
    local wanted=1
    case " $* " in *" --http-port "*) wanted=$((wanted + 1)) ;; esac
    case " $* " in *" --modem "*) wanted=$((wanted + 1)) ;; esac
    for _ in $(seq 200); do
        [ "$(wc -l <"$ready")" -ge "$wanted" ] && break
        kill -0 "$gateway_pid" 2>/dev/null || break
        sleep 0.05
    done
    gateway_tcp=$(awk '$1 == "tcp" {print $2; exit}' "$ready")
    gateway_http=$(awk '$1 == "http" {print $2; exit}' "$ready")
    gateway_modem=$(awk '$1 == "modem" {print $2; exit}' "$ready")
    rm -f "$ready"
    if [ "$(printf '%s\n' "$gateway_tcp" "$gateway_http" "$gateway_modem" | grep -c .)" -lt "$wanted" ]; then
        echo "run: the local gateway did not start; its log ($log) says:" >&2
        cat "$log" >&2
        exit 1
    fi
}
