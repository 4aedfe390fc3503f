/*
 * Prints the wide-XOR parts of the generated HDL and lists the formats those printers use.
 * PrintXorInputs and PrintXorInstances walk each XOR of a plan, rows 0 to plan.size.r - 1, and
 * pass each format to OutFilePrintf. ListXorText runs the same two helpers with a lambda that
 * records each format with ValueKinds of its values, so the listed kinds follow any change in what
 * the printers pass.
 */
#include "ecc_hdl/WideXorText.h"

// Printed in this order; the last line also leaves a blank line before whatever follows.
const char* const kVhdlLibraryLines[4] = {
    "LIBRARY ieee; \n",
    "  USE ieee.std_logic_1164.all; \n",
    "  USE ieee.numeric_std.all; \n",
    "USE work.edac_rtl_pack.all; \n\n",
};

// The two pipe lines land fifth and sixth of the fourteen; the array is exactly
// kVhdlComponentLineCount long, so an added line fails to compile until that constant grows.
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

namespace {

// Hands `print` each line of one XOR's inputs with the values it takes.
template <class Print>
void WithSlotLines(const SlotText& text, int xorIndex, const std::vector<int>& row, Print&& print)
{
    print(text.heading, xorIndex);
    // With a parity text the last slot is printed apart: row {kZeroSlot, 7, 3} gives ordinary = 2,
    // slot 0 through the zero format, slot 1 with bit 7, then slot 2 with bit 3 through the parity
    // format; an empty row prints only the heading.
    const int ordinary = static_cast<int>(row.size()) - (text.parity ? 1 : 0);
    for (int s = 0; s < ordinary; ++s) {
        if (row[s] == kZeroSlot)
            print(text.zero, xorIndex, s);
        else
            print(text.data, xorIndex, s, row[s]);
    }
    if (text.parity && !row.empty())
        print(text.parity, xorIndex, ordinary, row.back());
}

// Hands `print` the number an instance line's conversion takes; a fixed
// line is printed as it is, so it never gets here.
template <class Print>
void WithInstanceValue(InstanceFill fill, int xorIndex, const XorPlan& plan, Print&& print)
{
    switch (fill) {
    case kFixedLine: break;
    case kXorIndex: print(xorIndex); break;
    case kXorWidth: print(plan.xorWidth); break;
    case kMicroWidth: print(plan.microWidth); break;
    }
}

}  // namespace

void PrintXorInputs(OutFileHandle h, const XorPlan& plan, const SlotText& text)
{
    for (int i = 0; i < plan.size.r; ++i)
        WithSlotLines(text, i, plan.slots[i],
                      [&](const char* format, auto... values) { OutFilePrintf(h, format, values...); });
}

void PrintXorInstances(OutFileHandle h, const XorPlan& plan, const InstanceLine* lines, std::size_t count)
{
    for (int i = 0; i < plan.size.r; ++i) {
        for (std::size_t l = 0; l < count; ++l) {
            const InstanceLine& line = lines[l];
            // Fixed lines go through "%s" so any percent sign in them is printed as it stands
            // rather than read as a conversion.
            if (line.fill == kFixedLine)
                OutFilePrintf(h, "%s", line.format);
            else
                WithInstanceValue(line.fill, i, plan, [&](auto value) { OutFilePrintf(h, line.format, value); });
        }
    }
}

void ListXorText(std::vector<TableFormat>& rows, const std::string& table, const SlotText& text,
                 const InstanceLine* lines, std::size_t count)
{
    // A row with a zero slot, a source bit and a last slot reaches every line.
    WithSlotLines(text, 0, {kZeroSlot, 0, 0}, [&](const char* format, auto... values) {
        rows.push_back({table + " inputs", format, ValueKinds(values...)});
    });
    // ValueKinds records types, not values, so a default plan yields the same kinds as any real
    // one.
    const XorPlan plan{};
    for (std::size_t l = 0; l < count; ++l) {
        const InstanceLine& line = lines[l];
        if (line.fill == kFixedLine)
            rows.push_back({table + " instance", line.format, "", true});
        else
            WithInstanceValue(line.fill, 0, plan, [&](auto value) {
                rows.push_back({table + " instance", line.format, ValueKinds(value)});
            });
    }
}

VhdlInstanceLines MakeVhdlInstanceLines(const char* pipe1Line, const char* outputFormat)
{
    // The order here is the printed order of each instance; outputFormat is filled with the XOR's
    // number, so it must hold exactly one int conversion.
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
