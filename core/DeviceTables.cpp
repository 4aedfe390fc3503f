/*
 * Builds the built-in table script as text lines and passes each to the script interpreter, with
 * kBuiltInScriptName and its one-based position, then calls the grid-refresh hook when one is set.
 * The lines come in a fixed order: the die sizes, then the 150 die's rows chosen by FamilyInteger,
 * then the URAM and LSRAM rows built from kDieRam, then the later rows, and last the tail whose
 * type matches.
 */
#include "core/DeviceTables.h"

#include "core/Script.h"
#include "framework/base/CommandLine.h"

#include <iterator>
#include <string>
#include <vector>

const char kBuiltInScriptName[] = "built-in table script";

namespace {

// Die sizes, character for character: some lines carry extra blanks, and
// TKR050 is set twice; the interpreter's trim and the store's replacement
// make both harmless.
const char* const kDieSizes[] = {
    "DIE_SIZE VHEL2000 = 0",
    "DIE_SIZE VHEL250S = 0",
    "DIE_SIZE VHEL4000 = 1",
    "DIE_SIZE DWQ5M = 5",
    "DIE_SIZE DWQ05M = 5",
    "DIE_SIZE DWQ005M = 5",
    "DIE_SIZE TKR005 = 5",
    "DIE_SIZE PZKW005 = 5",
    "DIE_SIZE DWQ10M = 10",
    "DIE_SIZE DWQ010M = 10",
    "DIE_SIZE TKR010 = 10  ",
    "DIE_SIZE PZKW010 = 10",
    "DIE_SIZE PZKW025 = 15",
    "DIE_SIZE DWQ25M = 15",
    "DIE_SIZE DWQ025M = 15",
    "DIE_SIZE TKR025 = 15",
    "DIE_SIZE DWQ50M = 20",
    "DIE_SIZE DWQ050M = 20",
    "DIE_SIZE TKR050 = 20",
    "DIE_SIZE TKR080 = 25",
    "DIE_SIZE TKR050  = 20",
    "DIE_SIZE PZKW050 = 20",
    "DIE_SIZE HX7R075 = 25",
    "DIE_SIZE HX7R200 = 30",
    "DIE_SIZE TKR090 = 25",
    "DIE_SIZE PZKW090 = 25",
    "DIE_SIZE TKR100 = 28  ",
    "DIE_SIZE PZKW100 = 28",
    "DIE_SIZE TKR120 = 30",
};

// The 150 die is a different device in family 25.
const char* const kDie150Family25[] = {
    "DIE_SIZE HX7R150 = 28",
};
const char* const kDie150OtherFamilies[] = {
    "DIE_SIZE TKR150  =30",
    "DIE_SIZE PZKW150 = 30",
};

// Micro and large SRAM of each die key, in Kbit.
struct DieRam {
    const char* dieKey;
    int uramKbit;
    int lsramKbit;
};

// Each entry yields two rows; for example {"X050", 72, 1242} gives "URAM_SIZE X050 = 72" and
// "LSRAM_SIZE X050 = 1242".
const DieRam kDieRam[] = {
    {"X005", 11, 180},
    {"X010", 22, 378},
    {"X025", 34, 558},
    {"X050", 72, 1242},
    {"X090", 112, 1962},
    {"X100", 240, 4248},
    {"X150", 240, 4248},
    {"X300", 240, 4248},
};

// The 60 die came later; its rows serve device names with 060 and with 60.
const char* const kLaterRows[] = {
    "DIE_SIZE DWQ60M = 20",
    "DIE_SIZE DWQ060M = 20",
    "DIE_SIZE TKR060 = 20",
    "DIE_SIZE PZKW060 = 20",
    "URAM_SIZE X060 = 72",
    "LSRAM_SIZE X060 = 1242",
    "URAM_SIZE X60 = 72",
    "LSRAM_SIZE X60 = 1242",
    "DIE_SIZE DWQ060 = 21",
};

const char* const kTailType1[] = {
    "SET LANG = vhdl", "TO_GUI",
    "TO_GUI", "VHDL", "VERILOG",
    "TO_GUI", "VHDL", "VERILOG",
};
const char* const kTailType3[] = {
    "SET LANG = verilog",
    "TO_GUI",
};

// Keeps the table's length beside its pointer, because the pointer no longer carries the array
// size.
struct ScriptTail {
    int type;
    const char* const* lines;
    std::size_t count;
};

const ScriptTail kTails[] = {
    {1, kTailType1, std::size(kTailType1)},
    {3, kTailType3, std::size(kTailType3)},
};

// N is deduced from the array reference, so the whole table is always appended; a plain pointer
// would not compile here.
template <std::size_t N>
void Append(std::vector<std::string>& lines, const char* const (&table)[N])
{
    lines.insert(lines.end(), table, table + N);
}

std::vector<std::string> BuiltInScriptLines(int type)
{
    std::vector<std::string> lines;
    Append(lines, kDieSizes);
    // This is a plain text compare, so "025", " 25" or an empty option all take the other
    // families' rows.
    if (CommandLine::Param("FamilyInteger") == "25")
        Append(lines, kDie150Family25);
    else
        Append(lines, kDie150OtherFamilies);
    // Two separate passes, so every URAM row comes before every LSRAM row.
    for (const DieRam& die : kDieRam)
        lines.push_back("URAM_SIZE " + std::string(die.dieKey) + " = " + std::to_string(die.uramKbit));
    for (const DieRam& die : kDieRam)
        lines.push_back("LSRAM_SIZE " + std::string(die.dieKey) + " = " + std::to_string(die.lsramKbit));
    Append(lines, kLaterRows);
    // No tail has type 2, so that type adds nothing, and neither does any other unlisted type.
    for (const ScriptTail& tail : kTails)
        if (tail.type == type)
            lines.insert(lines.end(), tail.lines, tail.lines + tail.count);
    return lines;
}

}  // namespace

void RunBuiltInScript(int type)
{
    // Set on the global store before the first line runs, and left that way afterwards.
    gScriptStore.mbToVariable = false;
    const std::vector<std::string> lines = BuiltInScriptLines(type);
    for (std::size_t i = 0; i < lines.size(); ++i)
        RunScriptLine(lines[i], kBuiltInScriptName, i + 1);
    // The hook may be unset; in that case no refresh happens.
    if (gScriptHooks.RefreshGrid)
        gScriptHooks.RefreshGrid();
}
