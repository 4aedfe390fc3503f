#!/bin/sh
# Runs a command as on a system where no locale is installed beyond the C
# library's built-in "C" (no C.UTF-8 either):
#     without_locales.sh COMMAND [ARGUMENT...]
# An empty folder of its own takes the place of the compiled locales, in a
# mount namespace that lives as long as the command, so the machine's own
# locales stay as they are. Exits with the command's code, or with 77 where
# no mount namespace can be made (a skip, or a failure where every test
# must run: tests/CMakeLists.txt, zerulkan_may_not_run).
set -u
empty=$(mktemp -d "${TMPDIR:-/tmp}/no-locales-XXXXXX") || exit 1
if [ "$(id -u)" -eq 0 ]; then namespace="unshare -m"; else namespace="unshare -r -m"; fi
if ! $namespace sh -c 'mount --bind "$0" /usr/lib/locale' "$empty" 2>/dev/null; then
    rmdir "$empty"
    echo "without_locales.sh: no mount namespace can be made here (unshare)" >&2
    exit 77
fi
LC_ALL=C $namespace sh -c 'mount --bind "$0" /usr/lib/locale && shift && exec "$@"' "$empty" -- "$@"
code=$?
rmdir "$empty"
exit $code
