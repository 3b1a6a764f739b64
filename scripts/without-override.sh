#!/bin/sh
# Runs a test binary without root's power to write through a folder's mode, so tests of read-only
# folders can run as root. Not root, or unable to give the power up: exit 77, the test is skipped
# (the plain run already runs it).
if [ "$(id -u)" != 0 ] || ! setpriv --bounding-set -dac_override,-dac_read_search true 2>/dev/null; then
    echo "not root or cannot drop the override: skipped"
    exit 77
fi
exec setpriv --bounding-set -dac_override,-dac_read_search "$@"
