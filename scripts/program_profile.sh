# A throw-away profile for the desktop program, sourced by the run command, the screenshots
# script and the program's Xvfb tests: the settings store, the documents (data) folder and the
# program folder in a folder of the caller's, the local gateway on free ports, the Network file
# and the web sites pointing at it, and an X server of its own. Never the person's own profile.
#
#   make_program_profile <folder>      the store in <folder>/registry, the program folder in
#                                      <folder>/program, the documents in <folder>/documents,
#                                      the desktop address book in <folder>/contacts
#   make_temporary_profile <name>      the same in a new temporary folder ($work), removed at the
#                                      end, with the local gateway (TCP, HTTP) and the Network
#                                      file and web sites pointing at it ($tcp, $http, $web)
#   start_local_gateway <log> <gateway-sim arguments...>
#                                      sets $gateway_tcp, $gateway_http, $gateway_smpp,
#                                      $gateway_modem
#   write_network_file <file> <TCP port>
#   point_profile_at_web <address>     the French and international web sites
#   set_profile_language <id>          12 French, 9 English
#   set_registry_value <root> <key> <name> <value>
#   stage_gateway_files <folder>       the shipped runtime files and the gateway's newer ones
#   run_in_x_server <command...>       in an Xvfb of its own (1024x768, or $x_server_screen),
#                                      stopped afterwards
#   at_exit <command>                  runs when the sourcing script ends (last added, first run)
#
# $gateway_sim names the local gateway (default: the one of build/default).

program_profile_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
gateway_sim=${gateway_sim:-$program_profile_source/build/default/tools/gateway-sim/gateway-sim}

program_profile_exit_commands=()
at_exit() {
    program_profile_exit_commands=("$1" "${program_profile_exit_commands[@]}")
}
program_profile_on_exit() {
    local command
    for command in "${program_profile_exit_commands[@]}"; do
        eval "$command" || true
    done
}
trap program_profile_on_exit EXIT

# A string value of the settings store: one file per value, one folder per key part.
set_registry_value() {
    local folder="$ORVEL_REGISTRY_ROOT/$1/${2//\\//}"
    mkdir -p "$folder"
    printf '%s' "$4" >"$folder/$3"
}

make_program_profile() {
    local folder=$1
    export ORVEL_REGISTRY_ROOT=$folder/registry
    # The program folder (RuntimeRes/, help pages, language modules), filled at the program's
    # start from the installed files; a file already there with the same version stays.
    export ORVEL_PROGRAM_ROOT=$folder/program
    mkdir -p "$folder/registry" "$folder/documents" "$folder/program/RuntimeRes"
    set_registry_value HKEY_CURRENT_USER \
        'Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Personal \
        "$folder/documents"
    # The desktop address book the profile shows: a folder of its own, never the person's.
    mkdir -p "$folder/contacts"
    set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' AddressBookFolder \
        "$folder/contacts"
}

set_profile_language() {
    set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' Language "$1"
}

point_profile_at_web() {
    set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' WebSiteFR "$1"
    set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' WebSiteINT "$1"
}

# The shipped Network file, naming the local gateway's TCP port on this machine. Its
# FILEVERSION stays the shipped one, so the program keeps this copy when it fills its folder.
write_network_file() {
    sed -e "s#<IPADDRESS>.*</IPADDRESS>#<IPADDRESS>127.0.0.1</IPADDRESS>#" \
        -e "s#<IPPORT>.*</IPPORT>#<IPPORT>$2</IPPORT>#" \
        "$program_profile_source/resources/RuntimeRes/Network.sms" >"$1"
}

# The files the local gateway offers for download: the shipped ones, replaced by its newer
# ones (a newer advert banner), so that a login over HTTP or Télétel hears of an update (50).
stage_gateway_files() {
    mkdir -p "$1"
    cp "$program_profile_source"/resources/RuntimeRes/*.sms "$1/"
    cp "$program_profile_source"/tools/gateway-sim/runtime-update/*.sms "$1/"
}

# Starts the local gateway in the background and reads the lines it prints once it listens:
# "tcp <port>", then "http <port>", "smpp <port>" and "modem <path>" when asked for each. Stops it at the end.
start_local_gateway() {
    local log=$1
    shift
    local ready
    ready=$(mktemp)
    "$gateway_sim" "$@" >"$ready" 2>"$log" &
    local pid=$!
    at_exit "kill $pid 2>/dev/null; wait $pid 2>/dev/null"

    local wanted=1
    case " $* " in *" --http-port "*) wanted=$((wanted + 1)) ;; esac
    case " $* " in *" --smpp-port "*) wanted=$((wanted + 1)) ;; esac
    case " $* " in *" --modem "*) wanted=$((wanted + 1)) ;; esac
    for _ in $(seq 200); do
        [ "$(wc -l <"$ready")" -ge "$wanted" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    gateway_tcp=$(awk '$1 == "tcp" {print $2; exit}' "$ready")
    gateway_http=$(awk '$1 == "http" {print $2; exit}' "$ready")
    gateway_smpp=$(awk '$1 == "smpp" {print $2; exit}' "$ready")
    gateway_modem=$(awk '$1 == "modem" {print $2; exit}' "$ready")
    rm -f "$ready"
    if [ "$(printf '%s\n' "$gateway_tcp" "$gateway_http" "$gateway_smpp" "$gateway_modem" |
        grep -c .)" -lt "$wanted" ]; then
        echo "the local gateway did not start; its log ($log) says:" >&2
        cat "$log" >&2
        exit 1
    fi
}

# A profile of its own in a temporary folder for one of the program's tests, against a local
# gateway of its own.
make_temporary_profile() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/ondapost-$1-XXXXXX")
    at_exit "rm -rf '$work'"
    make_program_profile "$work"
    start_local_gateway "$work/gateway.log" --tcp-port 0 --http-port 0
    tcp=$gateway_tcp
    http=$gateway_http
    web=http://127.0.0.1:$http
    write_network_file "$work/program/RuntimeRes/Network.sms" "$tcp"
    point_profile_at_web "$web"
}

# An X server of its own on a display no other run takes: a number drawn at random, which the
# server locks before it listens (xvfb-run -a may hand two runs the same display, and a server
# left to choose its own, -displayfd alone, may take over another's socket). The server says on
# -displayfd when it accepts connections.
run_in_x_server() {
    local display="" server="" ready log
    ready=$(mktemp)
    log=$(mktemp)
    for _ in $(seq 20); do
        local number=$((RANDOM % 9000 + 1000))
        [ -e "/tmp/.X$number-lock" ] && continue
        : >"$ready"
        Xvfb ":$number" -displayfd 3 -screen 0 "${x_server_screen:-1024x768x24}" -nolisten tcp \
            3>"$ready" 2>"$log" &
        server=$!
        for _ in $(seq 200); do
            [ -s "$ready" ] && break
            kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
        if [ -s "$ready" ]; then
            display=$number
            break
        fi
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    done
    rm -f "$ready"
    if [ -z "$display" ]; then
        echo "the X server (Xvfb) did not start; it said:" >&2
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    local status=0
    DISPLAY=:$display "$@" || status=$?
    if ! kill "$server" 2>/dev/null; then
        echo "the X server (Xvfb) of :$display ended before the run; it said:" >&2
        cat "$log" >&2
    fi
    wait "$server" 2>/dev/null || true
    rm -f "$log"
    return "$status"
}
