#!/usr/bin/env bash
# Runs a command in a network namespace of its own whose only interface is the loopback, so
# nothing it does reaches another machine, not even a name look-up: the tests' servers on
# 127.0.0.1 answer, any other address fails at once. Fails loudly when no such namespace can be
# made, rather than run the command with the network.
#
#   scripts/offline.sh COMMAND [ARG...]
set -euo pipefail
if [ $# -eq 0 ]; then
    echo "usage: scripts/offline.sh COMMAND [ARG...]" >&2
    exit 2
fi
for tool in unshare ip; do
    if ! command -v "$tool" >/dev/null; then
        echo "offline: $tool is missing (scripts/setup.sh installs it)" >&2
        exit 1
    fi
done
# Root makes the namespace directly; anyone else inside a user namespace of their own.
namespace=(--net)
if [ "$(id -u)" -ne 0 ]; then
    namespace=(--user --map-root-user --net)
fi
inside='
    ip link set lo up || { echo "offline: the loopback interface does not come up" >&2; exit 1; }
    if [ "$(ip -o link show | wc -l)" != 1 ]; then
        echo "offline: the namespace has interfaces besides the loopback" >&2
        exit 1
    fi
    exec "$@"'
if ! unshare "${namespace[@]}" true 2>/dev/null; then
    echo "offline: no network namespace can be made here (unshare ${namespace[*]} is refused);" \
        "the tests will not run with the network" >&2
    exit 1
fi
exec unshare "${namespace[@]}" sh -c "$inside" offline "$@"
