#!/bin/sh
# The library's dynamic symbol table holds the seven SMS_ functions and the blocking and report
# hooks, and nothing else of ours.
set -eu
library=$1
actual=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort)
expected=$(printf '%s\n' SMS_ConnectGateway SMS_DisconnectGateway SMS_GetProcessedMessage \
    SMS_LoginGateway SMS_LogoutGateway SMS_ReadStatus SMS_Send vostel_SetBlockingHook \
    vostel_SetReportHook | sort)
if [ "$actual" != "$expected" ]; then
    echo "unexpected exports of $library:"
    printf '%s\n' "$actual"
    exit 1
fi
soname=$(readelf -d "$library" | sed -n 's/.*Library soname: \[\(.*\)\].*/\1/p')
if [ "$soname" != "libvostel.so.1" ]; then
    echo "unexpected SONAME: $soname"
    exit 1
fi
