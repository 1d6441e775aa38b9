#!/usr/bin/env bash
# Installs the four packages on this machine with dpkg, checks that their files are where a
# Debian user expects them, that the development files build the C example, that the installed
# local gateway serves its own runtime files, and that the program started from its launcher's
# command line (under Xvfb, with a throw-away HOME) shows its window and fills the user's program
# folder from /usr/share/ondapost; then purges the packages and checks that nothing is left.
#   install_test.sh <packages folder> <source folder>
set -euo pipefail
# A command that fails under `set -e` says where, rather than ending the test without a word.
trap 'echo "install test: line $LINENO failed: $BASH_COMMAND" >&2' ERR
packages=$1
source_dir=$2
names=(ondapost libvostel1 libvostel-dev ondapost-gateway-sim)

skip() {
    echo "package install test skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "it installs the packages on this machine with dpkg and needs root"
command -v dpkg >/dev/null || skip "dpkg is missing (not a Debian system)"
for name in "${names[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
    if [ -n "$status" ] && [ "$status" != not-installed ]; then
        skip "$name is already on this machine ($status); the test leaves it alone"
    fi
done

fail() {
    echo "install test: $*" >&2
    exit 1
}

. "$source_dir/scripts/program_profile.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/ondapost-package-XXXXXX")
at_exit "rm -rf '$work'"

# dpkg waits for no one: another apt-get or dpkg run on the machine holds its lock for a while.
run_dpkg() {
    local output
    for _ in $(seq 240); do
        if output=$(dpkg "$@" 2>&1); then
            return 0
        fi
        grep -q "lock" <<<"$output" || break
        sleep 0.5
    done
    echo "$output" >&2
    return 1
}
installed=0
purge_packages() {
    [ "$installed" -eq 1 ] || return 0
    run_dpkg --purge "${names[@]}"
    installed=0
}
at_exit purge_packages

# What exists outside the throw-away HOME before the run, to compare afterwards.
outside=(/etc/ORVEL "$HOME/.local/share/ORVEL" "$HOME/.config/ORVEL" "$HOME/Documents/ORVEL")
exists_before=()
for path in "${outside[@]}"; do
    [ -e "$path" ] && exists_before+=(1) || exists_before+=(0)
done

installed=1
run_dpkg -i "$packages"/*.deb || fail "dpkg -i failed"

# Where a Debian user looks for each file.
expected=(
    /usr/bin/ondapost /usr/bin/ondapost-gateway-sim /usr/include/vostel.h /usr/bin/ondapost-cli
    /usr/share/man/man1/ondapost-cli.1.gz /usr/share/bash-completion/completions/ondapost-cli
    /usr/share/applications/fr.orvel.ondapost.desktop
    /usr/share/metainfo/fr.orvel.ondapost.metainfo.xml
    /usr/share/icons/hicolor/scalable/apps/ondapost.svg
    /usr/share/man/man1/ondapost.1.gz /usr/share/man/man1/ondapost-gateway-sim.1.gz
    /usr/share/ondapost/RuntimeRes/Network.sms /usr/share/ondapost/RuntimeImg
    /usr/share/ondapost/Help_FR /usr/share/ondapost/Help_EN
    /usr/share/ondapost/Language_FR.qm /usr/share/ondapost/Language_EN.qm
    /usr/share/ondapost-gateway-sim/RuntimeRes/Network.sms
    /usr/share/doc/libvostel-dev/examples/send_sms.c)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/ondapost.png")
done
for name in "${names[@]}"; do
    expected+=("/usr/share/doc/$name/copyright" "/usr/share/doc/$name/changelog.Debian.gz")
done
for path in "${expected[@]}"; do
    [ -e "$path" ] || fail "$path is missing after dpkg -i"
done
library=$(dpkg -L libvostel1 | grep -E '^/usr/lib/([^/]+/)?libvostel\.so\.1$' || true)
[ -n "$library" ] || fail "libvostel1 holds no /usr/lib/.../libvostel.so.1"
# The same file, whichever name (/lib or /usr/lib) the loader knows it by.
same_file() {
    [ -n "$1" ] && [ "$(readlink -f "$1")" = "$(readlink -f "$2")" ]
}
# awk reads the whole list: leaving early would end ldconfig on a broken pipe, which pipefail reports.
known=$(ldconfig -p | awk '$1 == "libvostel.so.1" && !found {print $NF; found = 1}')
same_file "$known" "$library" || fail "ldconfig does not know $library (it knows \"$known\")"
dpkg -L libvostel-dev | grep -E '^/usr/lib/([^/]+/)?libvostel\.so$' >/dev/null ||
    fail "libvostel-dev holds no link libvostel.so"
for page in ondapost ondapost-gateway-sim; do
    warnings=$(man --warnings -E UTF-8 -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about $page.1: $warnings"
done

# The development package builds the example against the installed library.
version=$(pkg-config --modversion vostel) || fail "pkg-config does not know vostel"
header_version=$(grep -E '^#define VOSTEL_VERSION_(MAJOR|MINOR|PATCH|BUILD) ' /usr/include/vostel.h |
    awk '{printf "%s%s", (NR > 1 ? "." : ""), $3}')
[ "$version" = "$header_version" ] || fail "vostel.pc says $version, vostel.h $header_version"
# shellcheck disable=SC2046
cc -o "$work/send_sms" /usr/share/doc/libvostel-dev/examples/send_sms.c \
    $(pkg-config --cflags --libs vostel) || fail "the C example does not build"
used=$(ldd "$work/send_sms" | awk '$1 == "libvostel.so.1" {print $3}')
same_file "$used" "$library" || fail "the C example uses \"$used\", not $library"

# The installed local gateway serves its own copy of the shipped runtime files.
gateway_sim=/usr/bin/ondapost-gateway-sim
start_local_gateway "$work/gateway.log" --tcp-port 0 --http-port 0
if command -v curl >/dev/null; then
    curl -sf "http://127.0.0.1:$gateway_http/download/Network.sms" >"$work/Network.sms" ||
        fail "the installed gateway serves no Network.sms"
    cmp -s "$work/Network.sms" /usr/share/ondapost-gateway-sim/RuntimeRes/Network.sms ||
        fail "the installed gateway serves another Network.sms than its own"
fi

# The program, started as the launcher starts it: the Exec line without its field codes, in a
# throw-away HOME and a bare environment.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/fr.orvel.ondapost.desktop | head -n 1 |
    sed -E 's/ ?%[a-zA-Z]//g')
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
cat >"$work/session.sh" <<'SESSION'
set -u
home=$1
exec_line=$2
log=$3
env -i HOME="$home" USER=tester PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$home/runtime" sh -c "exec $exec_line" >"$log" 2>&1 &
pid=$!
found=0
for _ in $(seq 200); do
    if xwininfo -root -tree | grep '"Ondapost-PC": ("ondapost"' >/dev/null; then
        found=1
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ "$found" -eq 1 ] || { echo "no window titled Ondapost-PC appeared" >&2; exit 1; }
SESSION
run_in_x_server bash "$work/session.sh" "$home" "$exec_line" "$work/program.log" || {
    cat "$work/program.log" >&2
    fail "the installed program did not show its window"
}
folder=$home/.local/share/ORVEL/Ondapost-PC
cmp -s "$folder/RuntimeRes/Network.sms" /usr/share/ondapost/RuntimeRes/Network.sms ||
    fail "the program folder $folder holds no copy of the shipped Network file"
for module in Language_FR.qm Language_EN.qm; do
    [ -f "$folder/$module" ] || fail "the program folder $folder holds no $module"
done
! grep -q "installed program files" "$work/program.log" ||
    fail "the program did not find its files: $(cat "$work/program.log")"

# Removed, nothing is left: no file of the packages' lists, no folder of their own.
listed=$(dpkg -L "${names[@]}" | sort -u)
purge_packages || fail "dpkg --purge failed"
left=$(while read -r path; do
    if [ -e "$path" ] && [ ! -d "$path" ]; then echo "$path"; fi
done <<<"$listed")
[ -z "$left" ] || fail "left behind after dpkg --purge: $left"
own_folders=(/usr/share/ondapost /usr/share/ondapost-gateway-sim)
for name in "${names[@]}"; do
    own_folders+=("/usr/share/doc/$name")
done
for folder in "${own_folders[@]}"; do
    [ ! -e "$folder" ] || fail "left behind after dpkg --purge: $folder"
done
! ldconfig -p | grep libvostel.so.1 >/dev/null || fail "ldconfig still lists libvostel.so.1"
for i in "${!outside[@]}"; do
    now=0
    [ -e "${outside[$i]}" ] && now=1
    [ "$now" -eq "${exists_before[$i]}" ] || fail "${outside[$i]} was made outside the throw-away HOME"
done
echo "install test: installed, started from the launcher's command, purged without a trace"
