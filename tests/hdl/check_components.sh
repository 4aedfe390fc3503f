#!/bin/bash
# Checks the test-only wide_xor and edac_kitDelay_reg of one language against
# the ideal queue of tb_components, for every row of the table below, and
# lints the Verilog ones at the table's corners.
#
#   check_components.sh LANG
#
# The environment names HDL_SRC, HDL_WORK and the tools, as for
# check_codec.sh. Exits 1 when any row failed.
set -u

lang=$1
src=$HDL_SRC
work=$HDL_WORK/components_$lang
comp=$src/components
failures=0

# WIDTH MICRO_W PIPE1 PIPE2 LATENCY DELAY: LATENCY is the wide XOR's clock
# latency the row must show, DELAY the stage count given to the delay
# register (0 to 3, the range the generated decoder uses).
cases=(
    "1  2 -1 -1 0 0"   # one input: no gates at all
    "1  3  0 -1 1 1"   # ... but still a stage on the inputs
    "2  2 -1 -1 0 2"
    "3  3  0 -1 1 3"   # one three-input gate, inputs registered
    "4  2  1 -1 1 1"   # stage between the two levels
    "4  2  2 -1 1 0"   # stage on the output
    "5  2  1  2 2 2"   # padded tree of three levels
    "9  3  2 -1 1 1"
    "10 3  1  2 2 3"   # padded three-input tree
    "26 2  1  3 2 2"   # widest encoder XOR with two-input gates, two stages
    "27 2  2  4 2 3"   # widest decoder XOR with two-input gates, deepest request
    "27 3  1 -1 1 2"   # full three-input tree
    "28 3  2  4 2 1"   # position 4 is the output of a four-level tree
    "6  2  2  2 2 0"   # equal positions stack two stages
    "9  2  5  5 2 1"   # positions past the tree register the output
    "8  0  1 -1 1 2"   # a fan-in below two builds a two-input tree
)

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

if [ "$lang" = vhdl ]; then
    for f in "$comp/edac_rtl_pack.vhd" "$comp/edac_kitDelay_reg.vhd" "$comp/wide_xor.vhd" \
             "$src/bench/tb_components.vhd"; do
        if ! "$GHDL" -a --workdir=. "$f" > analyse.log 2>&1 || [ -s analyse.log ]; then
            echo "FAIL vhdl: ghdl -a $(basename "$f")"
            sed 's/^/    /' analyse.log
            exit 1
        fi
    done
fi

for row in "${cases[@]}"; do
    read -r width micro pipe1 pipe2 latency delay _ <<< "$row"
    what="WIDTH=$width MICRO_W=$micro PIPE1=$pipe1 PIPE2=$pipe2 DELAY=$delay"
    if [ "$lang" = verilog ]; then
        p=tb_components
        if ! "$IVERILOG" -g2005 -o sim.vvp -P$p.WIDTH=$width -P$p.MICRO_W=$micro -P$p.PIPE1=$pipe1 \
                -P$p.PIPE2=$pipe2 -P$p.LATENCY=$latency -P$p.DELAY=$delay \
                "$src/bench/tb_components.v" "$comp/wide_xor.v" "$comp/edac_kitDelay_reg.v" > sim.log 2>&1 ||
           ! "$VVP" -n sim.vvp >> sim.log 2>&1; then
            echo "FAIL verilog $what: simulator error"
            failures=$((failures + 1))
        fi
        for top in "wide_xor -GWIDTH=$width -GMICRO_W=$micro -GPIPE1=$pipe1 -GPIPE2=$pipe2" \
                   "edac_kitDelay_reg -GBITWIDTH=$width -GDELAY=$delay"; do
            # shellcheck disable=SC2086
            if ! "$VERILATOR" --lint-only --top-module $top "$comp/wide_xor.v" "$comp/edac_kitDelay_reg.v" \
                    > lint.log 2>&1; then
                echo "FAIL verilog $what: verilator lint of ${top%% *}"
                sed 's/^/    /' lint.log | head -20
                failures=$((failures + 1))
            fi
        done
    else
        if ! "$GHDL" --elab-run --workdir=. tb_components -gWIDTH=$width -gMICRO_W=$micro -gPIPE1=$pipe1 \
                -gPIPE2=$pipe2 -gLATENCY=$latency -gDELAY=$delay > sim.log 2>&1; then
            echo "FAIL vhdl $what: simulator error"
            failures=$((failures + 1))
        fi
    fi
    if ! grep -q "RESULT PASS" sim.log; then
        echo "FAIL $lang $what:"
        grep -E "MISMATCH|RESULT|rror" sim.log | head -12 | sed 's/^/    /'
        failures=$((failures + 1))
    fi
done

if [ $failures -ne 0 ]; then
    echo "$lang components: $failures failure(s)"
    exit 1
fi
echo "$lang components: all ${#cases[@]} cases passed"
