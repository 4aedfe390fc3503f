// Small printing helpers shared by the emitters.
#pragma once

#include "ecc_hdl/OutFile.h"

#include <cstddef>

// Prints fixed lines, each exactly as written.
template <std::size_t N>
void PrintLines(OutFileHandle handle, const char* const (&lines)[N])
{
    for (const char* line : lines)
        OutFilePrintf(handle, "%s", line);
}

// True when the record's language selects VHDL (only the exact text "vhdl").
bool IsVhdlLanguage(const char* lang);
