#!/bin/bash
# Generates the core's HDL for one language and one data width under every
# pipeline variant below, simulates the encoder, decoder and golden model
# against software-computed vectors, and lints or analyses every generated
# file, stand-alone files included.
#
#   check_codec.sh LANG WIDTH
#
# LANG is verilog or vhdl. The environment names the tools and folders:
#   EMIT_CORE, HDL_VECTORS  the two drivers built with the project
#   HDL_SRC                 this folder (benches, components, lint files)
#   HDL_WORK                where the per-variant folders go
#   IVERILOG, VVP, VERILATOR, GHDL  the simulators and the linter
#   HDL_SEED                seed of the sampled vectors and of the clock-enable
#                           stalls (default 1)
# Every failure is reported with language, width and variant; the script
# goes on with the next variant and exits 1 when anything failed.
set -u

lang=$1
k=$2
seed=${HDL_SEED:-1}
src=$HDL_SRC
top_work=$HDL_WORK/${lang}_$k
comp=$src/components
failures=0

# One row per variant: name, FAMILY, USER_ENC_PIPE, USER_DEC_PIPE, further
# keys. Families 12 and 19 give two- and three-input XOR trees; together the
# rows ask for every encoder request (0..2) and every decoder request (0..3)
# in both. The first row of each family also writes the stand-alone files,
# once with a single clock and once with two clocks and triple inputs.
variants=(
    "f19_e0_d0 19 0 0 STAND_ALONE=1 SINGLECLK=1 TMR=0"
    "f19_e1_d1 19 1 1"
    "f19_e2_d2 19 2 2"
    "f19_e2_d3 19 2 3"
    "f12_e0_d0 12 0 0 STAND_ALONE=1 SINGLECLK=0 TMR=1"
    "f12_e1_d1 12 1 1"
    "f12_e2_d2 12 2 2"
    "f12_e2_d3 12 2 3"
)

# Golden-model rows: every message up to 1024 rows. The first variant also
# asks for rows past 2^k, which must repeat the codewords of m mod 2^k.
words=$(( k >= 10 ? 1024 : 1 << k ))

ext=v
[ "$lang" = vhdl ] && ext=vhd

# The benches hold each stream's clock enable low in about one cycle of
# $stall, so that a register left off its clock enable is caught.
stall=4

fail() {
    echo "FAIL $lang k=$k variant=$variant: $*"
    failures=$((failures + 1))
}

# Shows the lines of a log that explain a failure.
show() {
    grep -E "MISMATCH|RESULT|further|rror|arning|cannot|bad " "$1" | head -25 | sed 's/^/    /'
}

# The bench's result line must be a pass that covered every row of the
# vector files, so a bench that stopped early cannot pass.
check_result() {
    local log=$1 gold_rows=$2
    local want="RESULT PASS gold=$gold_rows enc=$(wc -l < enc.vec) dec=$(wc -l < dec.vec)"
    if ! grep -q "$want\$" "$log"; then
        fail "simulation: wanted '$want'"
        show "$log"
    fi
}

# Verilator's default warnings, with one exception each for two
# constructs that the emitted text is required to contain:
#  - the decoder's "if(SYND_PIPE)" tests a 32-bit parameter in a generate if;
#  - a golden model asked for more rows than 2^k has case items wider than its
#    k-bit message port (rows that the port cannot reach).
# Both are matched by file and message, so any other width problem still fails.
lint_verilog() {
    local what=$1 log=$2
    shift 2
    if ! "$VERILATOR" --lint-only "$src/lint/emitted.vlt" "$@" > "$log" 2>&1; then
        fail "verilator lint of $what"
        sed 's/^/    /' "$log" | head -25
    fi
}

run_verilog() {
    local gold_rows=$(( depth < (1 << k) || k >= 31 ? depth : (1 << k) ))
    local params=(-Ptb_codec.DAT_WIDTH=$k -Ptb_codec.PAR_WIDTH=$PAR_WIDTH
                  -Ptb_codec.ENC_PIPE1=$ENC_PIPE1 -Ptb_codec.ENC_PIPE2=$ENC_PIPE2 -Ptb_codec.ENC_DLY=$ENC_DLY
                  -Ptb_codec.DEC_PIPE1=$DEC_PIPE1 -Ptb_codec.DEC_PIPE2=$DEC_PIPE2 -Ptb_codec.DEC_SYND=$DEC_SYND
                  -Ptb_codec.DEC_DLY=$DEC_DLY -Ptb_codec.ENC_STALL=$stall -Ptb_codec.DEC_STALL=$stall
                  -Ptb_codec.SEED=$seed)
    # Any message of the compiler, warnings included, counts as a failure.
    if ! "$IVERILOG" -g2005 -o sim.vvp "${params[@]}" "$src/bench/tb_codec.v" zk_edac_auto.v zk_edac_bhv_auto.v \
            "$comp/wide_xor.v" "$comp/edac_kitDelay_reg.v" > compile.log 2>&1 || [ -s compile.log ]; then
        fail "iverilog compile"
        show compile.log
    elif ! "$VVP" -n sim.vvp > sim.log 2>&1; then
        fail "vvp run"
        show sim.log
    else
        check_result sim.log "$gold_rows"
    fi

    lint_verilog "encoder" lint_enc.log --top-module zk_ham_enc_vlog \
        -GDAT_WIDTH=$k -GPAR_WIDTH=$PAR_WIDTH -GPIPE1=$ENC_PIPE1 -GPIPE2=$ENC_PIPE2 \
        zk_edac_auto.v "$comp/wide_xor.v" "$comp/edac_kitDelay_reg.v"
    lint_verilog "decoder" lint_dec.log --top-module zk_ham_dec_vlog \
        -GDAT_WIDTH=$k -GPAR_WIDTH=$PAR_WIDTH -GPIPE1=$DEC_PIPE1 -GPIPE2=$DEC_PIPE2 \
        -GSYND_PIPE=$DEC_SYND -GDEC_DLY=$DEC_DLY \
        zk_edac_auto.v "$comp/wide_xor.v" "$comp/edac_kitDelay_reg.v"
    lint_verilog "golden model" lint_gold.log --top-module bhv_enc_vlog zk_edac_bhv_auto.v
    if [ $standalone = 1 ]; then
        lint_verilog "coreparameters.v" lint_param.log -I. "$src/lint/coreparameters_wrap.v"
        lint_verilog "synth_top.v" lint_top.log --top-module synth_top +define+CORE_TOP=zk_ZERULKAN -I. \
            synth_top.v "$src/lint/synth_top_stubs.v"
    fi
}

# Analyses one VHDL file into this variant's library; any message at all
# (error or warning) counts as a failure.
analyse() {
    local log=analyse_$(basename "$1").log
    if ! "$GHDL" -a --workdir=. "$1" > "$log" 2>&1 || [ -s "$log" ]; then
        fail "ghdl -a $(basename "$1")"
        sed 's/^/    /' "$log" | head -25
        return 1
    fi
}

run_vhdl() {
    local ok=1 f
    for f in "$comp/edac_rtl_pack.vhd" "$comp/edac_kitDelay_reg.vhd" "$comp/wide_xor.vhd" \
             zk_edac_auto.vhd zk_edac_bhv_auto.vhd "$src/bench/tb_codec.vhd"; do
        analyse "$f" || ok=0
    done
    if [ $ok = 1 ]; then
        if ! "$GHDL" --elab-run --workdir=. tb_codec -gDAT_WIDTH=$k -gPAR_WIDTH=$PAR_WIDTH \
                -gENC_PIPE1=$ENC_PIPE1 -gENC_PIPE2=$ENC_PIPE2 -gENC_PIPE=$ENC_DLY \
                -gDEC_PIPE1=$DEC_PIPE1 -gDEC_PIPE2=$DEC_PIPE2 -gSYND_PIPE=$DEC_SYND -gDEC_PIPE=$DEC_DLY \
                -gENC_STALL=$stall -gDEC_STALL=$stall -gSEED=$seed > sim.log 2>&1; then
            fail "ghdl run"
            show sim.log
        else
            check_result sim.log "$depth"
        fi
    fi
    if [ $standalone = 1 ]; then
        analyse coreparameters.vhd
        analyse synth_top.vhd
    fi
}

for row in "${variants[@]}"; do
    read -r variant family enc_req dec_req extra <<< "$row"
    dir=$top_work/$variant
    rm -rf "$dir"
    mkdir -p "$dir"
    cd "$dir" || exit 1

    depth=$words
    if [ "$variant" = f19_e0_d0 ] && [ $words -lt 1024 ]; then
        depth=$((words + 16))
    fi

    # shellcheck disable=SC2086
    if ! "$EMIT_CORE" --unique zk_ --out . DAT_WIDTH=$k LANG=$lang FAMILY=$family \
            USER_ENC_PIPE=$enc_req USER_DEC_PIPE=$dec_req RAM_DEPTH=$depth $extra > emit.log 2>&1; then
        fail "emit_core"
        sed 's/^/    /' emit.log
        continue
    fi
    if ! "$HDL_VECTORS" $k $family $enc_req $dec_req $depth "$seed" . > vectors.log 2>&1; then
        fail "hdl_vectors"
        sed 's/^/    /' vectors.log
        continue
    fi
    . ./params.sh
    standalone=0
    expected_files="zk_edac_auto.$ext zk_edac_bhv_auto.$ext"
    if [[ " $extra " == *" STAND_ALONE=1 "* ]]; then
        standalone=1
        expected_files="$expected_files coreparameters.$ext synth_top.$ext"
    fi
    for f in $expected_files; do
        [ -s "$f" ] || fail "emit_core wrote no $f"
    done

    if [ "$lang" = verilog ]; then
        run_verilog
    else
        run_vhdl
    fi
done

if [ $failures -ne 0 ]; then
    echo "$lang k=$k: $failures failure(s)"
    exit 1
fi
echo "$lang k=$k: all ${#variants[@]} variants passed"
