#include "ecc_hdl/WideXorText.h"

const char* const kVhdlLibraryLines[4] = {
    "LIBRARY ieee; \n",
    "  USE ieee.std_logic_1164.all; \n",
    "  USE ieee.numeric_std.all; \n",
    "USE work.edac_rtl_pack.all; \n\n",
};

VhdlComponentLines MakeVhdlComponentLines(const char* pipe1Line, const char* pipe2Line)
{
    return {{
        "  COMPONENT wide_xor IS  \n",
        "    GENERIC ( WIDTH   : positive := 2;   \n",
        "              MICRO_W : natural  := 2;   \n",
        "              -- identifies layer number where a pipe to be inserted\n",
        pipe1Line,
        pipe2Line,
        "    PORT (  \n",
        "      nGrst :  IN STD_LOGIC; \n",
        "      rst   :  IN STD_LOGIC; \n",
        "      clk   :  IN STD_LOGIC; \n",
        "      clkEn :  IN STD_LOGIC; \n",
        "      inp   :  IN std_logic_vector(WIDTH-1 downto 0); \n",
        "      outp  : OUT std_logic    ); \n",
        "  END COMPONENT; \n\n",
    }};
}

void PrintXorInputs(OutFileHandle h, const XorPlan& plan, const SlotText& text)
{
    for (int i = 0; i < plan.size.r; ++i) {
        OutFilePrintf(h, text.heading, i);
        const std::vector<int>& row = plan.slots[i];
        const int ordinary = static_cast<int>(row.size()) - (text.parity ? 1 : 0);
        for (int s = 0; s < ordinary; ++s) {
            if (row[s] == kZeroSlot)
                OutFilePrintf(h, text.zero, i, s);
            else
                OutFilePrintf(h, text.data, i, s, row[s]);
        }
        if (text.parity && !row.empty())
            OutFilePrintf(h, text.parity, i, ordinary, row.back());
    }
}

void PrintXorInstances(OutFileHandle h, const XorPlan& plan, const InstanceLine* lines, std::size_t count)
{
    for (int i = 0; i < plan.size.r; ++i) {
        for (std::size_t l = 0; l < count; ++l) {
            switch (lines[l].fill) {
            case kFixedLine: OutFilePrintf(h, "%s", lines[l].format); break;
            case kXorIndex: OutFilePrintf(h, lines[l].format, i); break;
            case kXorWidth: OutFilePrintf(h, lines[l].format, plan.xorWidth); break;
            case kMicroWidth: OutFilePrintf(h, lines[l].format, plan.microWidth); break;
            }
        }
    }
}

VhdlInstanceLines MakeVhdlInstanceLines(const char* pipe1Line, const char* outputFormat)
{
    return {{
        {"  wide_xor_%d : wide_xor \n", kXorIndex},
        {"      GENERIC MAP ( \n", kFixedLine},
        {"        WIDTH   => %d, \n", kXorWidth},
        {"        MICRO_W => %d, \n", kMicroWidth},
        {pipe1Line, kFixedLine},
        {"        PIPE2   => PIPE2  )  \n", kFixedLine},
        {"      PORT MAP (       \n", kFixedLine},
        {"        nGrst => nGrst, \n", kFixedLine},
        {"        rst   => rst, \n", kFixedLine},
        {"        clk   => clk, \n", kFixedLine},
        {"        clkEn => clkEn, \n", kFixedLine},
        {"        inp   => wideXorInp(%d), \n", kXorIndex},
        {outputFormat, kXorIndex},
    }};
}
