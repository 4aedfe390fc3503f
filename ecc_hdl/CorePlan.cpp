/*
 * Works out a CorePlan from the record's data width and a check matrix. It computes the code sizes
 * and copies the matrix into the plan. It plans the encoder and decoder XORs, each with its own
 * pipeline, and keeps the single-error syndromes, the golden model's masks and both file names.
 * The decoder's XORs are one input wider than the encoder's, and its pipeline is computed for that
 * width. The one-argument MakeCorePlan first fills a matrix and takes the XOR width from
 * GetHsiaoMatrix, then calls the full form.
 */
#include "ecc_hdl/CorePlan.h"

#include "ecc_hdl/EmitText.h"
#include "ecc_hdl/Pipeline.h"

#include <cstring>
#include <utility>

namespace {

typedef int (*PipelineCalculator)(EdacConfig, int, int, int&);

PipelinePlan PlanPipeline(PipelineCalculator calculator, const EdacConfig& config, int n)
{
    PipelinePlan plan;
    // Stages 1, 2 and 3 are asked in turn, and all three calls are handed the same plan.delay, so
    // it holds whatever the calls leave there.
    plan.pipe1 = calculator(config, n, 1, plan.delay);
    plan.pipe2 = calculator(config, n, 2, plan.delay);
    // The encoder has no syndrome stage; its calculator answers -1.
    const int synd = calculator(config, n, 3, plan.delay);
    // A negative answer, such as the encoder's -1, becomes 0, so syndPipe is never negative.
    plan.syndPipe = synd > 0 ? synd : 0;
    return plan;
}

XorPlan PlanXors(const EdacConfig& config, const CodeSize& size, int xorWidth, const PipelinePlan& pipeline,
                 const char* nameSuffix, XorSlots slots)
{
    XorPlan plan;
    plan.size = size;
    plan.xorWidth = xorWidth;
    plan.microWidth = MicroWidth(config.FAMILY);
    plan.pipeline = pipeline;
    plan.name = std::string(config.uniqueName) + nameSuffix;
    plan.slots = std::move(slots);
    return plan;
}

GoldenPlan PlanGolden(const CodeSize& size, int rows, const HsiaoMatrixBuffer matrix)
{
    GoldenPlan plan{};
    plan.size = size;
    plan.rows = rows > 0 ? rows : 0;
    // A width without a check matrix encodes every message as zeros.
    const int columns = HasHsiaoMatrix(size.k) ? size.k : 0;
    // Widths of 64 or more take all bits, since shifting 1ULL by 64 is undefined; k 16 gives
    // 0xFFFF.
    plan.dataMask = columns >= 64 ? ~0ULL : (1ULL << columns) - 1;
    // Bit j of parityMask[i] is set where row i has a one in column j. Rows stop at
    // kMaxParityBits, and the rest stay zero from the value-initialisation above.
    for (int i = 0; i < size.r && i < kMaxParityBits; ++i)
        for (int j = 0; j < columns; ++j)
            if (matrix[i][j])
                plan.parityMask[i] |= 1ULL << j;
    return plan;
}

}  // namespace

CorePlan MakeCorePlan(const EdacConfig& config, const HsiaoMatrixBuffer matrix, int xorWidth)
{
    CorePlan plan;
    const int k = config.DAT_WIDTH;
    plan.size = CodeSizeOf(k);
    plan.vhdl = IsVhdlLanguage(config.LANG);
    plan.vhdlComments = UsesVhdlComments(config.LANG);
    // The whole buffer is copied, so the plan does not depend on the caller's matrix afterwards.
    std::memcpy(plan.matrix, matrix, sizeof(HsiaoMatrixBuffer));
    plan.xorWidth = xorWidth;

    plan.encoder = PlanXors(config, plan.size, xorWidth, PlanPipeline(EncoderPipeline, config, xorWidth),
                            plan.vhdl ? "ham_enc" : "ham_enc_vlog", ParityInputSlots(matrix, k, xorWidth));
    // Each syndrome XOR also takes the stored parity bit.
    const int decoderWidth = xorWidth + 1;
    plan.decoder = PlanXors(config, plan.size, decoderWidth, PlanPipeline(DecoderPipeline, config, decoderWidth),
                            plan.vhdl ? "ham_dec" : "ham_dec_vlog", SyndromeInputSlots(matrix, k, decoderWidth));
    // Indexed by codeword position, which WriteSyndromeDecodeHdl relies on to place the one-hot
    // bit.
    plan.errorSyndromes = ErrorPositionSyndromes(matrix, k);

    plan.golden = PlanGolden(plan.size, config.RAM_DEPTH, matrix);

    // Stem 0 names the encoder and decoder file and stem 1 the golden model; a unique name "u1_"
    // in VHDL gives "u1_edac_auto.vhd".
    plan.codecFileName = CoreFileName(config.uniqueName, kCoreFileStems[0], plan.vhdl);
    plan.goldenFileName = CoreFileName(config.uniqueName, kCoreFileStems[1], plan.vhdl);
    return plan;
}

const char* const kCoreFileStems[2] = {"edac_auto", "edac_bhv_auto"};  // encoder and decoder, golden model

std::string CoreFileName(const std::string& uniqueName, const char* stem, bool vhdl)
{
    return uniqueName + stem + (vhdl ? ".vhd" : ".v");
}

CorePlan MakeCorePlan(const EdacConfig& config)
{
    HsiaoMatrixBuffer matrix;
    // The return value is used as the encoder's XOR width.
    const int xorWidth = GetHsiaoMatrix(matrix, config.DAT_WIDTH, 0);
    return MakeCorePlan(config, matrix, xorWidth);
}
