#!/bin/bash
# The emitter driver's answers to its user: a refused argument is one line
# on stderr and exit 2, a failed run prints what the run reported and exits
# 1, a good run is silent and exits 0.
#
#   check_emit_core.sh EMIT_CORE
set -u
emit=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
: > blocker
failures=0

# Each row: expected exit code, text stderr must hold ("-" for an empty
# stderr), then the arguments.
cases=(
    "2|unknown key: FOO|FOO=1"
    "2|not KEY=VALUE: DAT_WIDTH|DAT_WIDTH"
    "2|not KEY=VALUE: --out|--out"
    "2|DAT_WIDTH takes a whole number|DAT_WIDTH=8x"
    "2|DAT_WIDTH takes a whole number|DAT_WIDTH="
    "2|RAM_DEPTH takes a whole number|RAM_DEPTH=4294967296"
    "2|TMR takes 0 or 1: 2|TMR=2"
    "2|LANG takes at most 7 characters: verilog2|LANG=verilog2"
    "1|User data width 3 is not supported|DAT_WIDTH=3"
    "1|RAM depth 2437121 is above 2437120|--out deep DAT_WIDTH=64 RAM_DEPTH=2437121"
    "1|...writing blocker/hamming.mon failed|--out blocker DAT_WIDTH=8"
    "1|Cannot open file HVK_UNIQUE_edac_auto.v|--unique a/b_ --out ok DAT_WIDTH=8"
    "0|-|--unique c_ --out ok DAT_WIDTH=8 LANG=vhdl TMR=1 RAM_DEPTH=-1"
)

for row in "${cases[@]}"; do
    IFS='|' read -r want_rc want_text args <<< "$row"
    # shellcheck disable=SC2086
    "$emit" $args > out.txt 2> err.txt
    rc=$?
    problem=
    if [ "$rc" != "$want_rc" ]; then
        problem="exit $rc, wanted $want_rc"
    elif [ "$want_text" = "-" ]; then
        [ -s err.txt ] && problem="stderr not empty"
    elif ! grep -qF -- "$want_text" err.txt; then
        problem="stderr lacks '$want_text'"
    elif [ "$want_rc" = 2 ] && [ "$(wc -l < err.txt)" != 1 ]; then
        problem="usage error not on one line"
    fi
    [ -s out.txt ] && problem="${problem:+$problem; }stdout not empty"
    if [ -n "$problem" ]; then
        echo "FAIL emit_core $args: $problem"
        sed 's/^/    /' err.txt
        failures=$((failures + 1))
    fi
done

[ -s ok/c_edac_auto.vhd ] || { echo "FAIL the good run wrote no c_edac_auto.vhd"; failures=$((failures + 1)); }
[ -e deep ] && { echo "FAIL the refused depth wrote into deep/"; failures=$((failures + 1)); }
[ "$failures" = 0 ] && echo "all emit_core driver cases passed"
[ "$failures" = 0 ]
