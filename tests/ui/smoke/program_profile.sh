# Sourced by the program's Xvfb tests: a profile of the test's own in a temporary folder
# (settings store, documents folder, program folder), the local gateway started on free ports,
# the Network file and the web sites pointing at it, French as the language. Cleans up on exit.
# Expects: $profile_name, $sim, $source_dir. Sets: $work, $gateway_pid, $tcp, $http, $web.

work=$(mktemp -d "${TMPDIR:-/tmp}/ondapost-$profile_name-XXXXXX")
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
[ -n "$tcp" ] && [ -n "$http" ] ||
    { echo "$profile_name: the local gateway did not start" >&2; exit 1; }
web=http://127.0.0.1:$http

sed -e "s#<IPADDRESS>.*</IPADDRESS>#<IPADDRESS>127.0.0.1</IPADDRESS>#" \
    -e "s#<IPPORT>.*</IPPORT>#<IPPORT>$tcp</IPPORT>#" \
    "$source_dir/resources/RuntimeRes/Network.sms" >"$work/program/RuntimeRes/Network.sms"
set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' Language 12
set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' WebSiteFR "$web"
set_registry_value HKEY_CURRENT_USER 'Software\ORVEL\Ondapost-PC' WebSiteINT "$web"
set_registry_value HKEY_CURRENT_USER \
    'Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Personal "$work/documents"
