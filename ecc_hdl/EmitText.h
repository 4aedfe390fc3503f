// Text helpers shared by the emitters: the language tests, the comment
// header of the HDL files and a printer of fixed lines.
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

// True when the file headers take VHDL comments: every language but the
// exact text "verilog". Differs from IsVhdlLanguage for any third spelling.
bool UsesVhdlComments(const char* lang);

// The comment header of the encoder/decoder and golden-model files; a nonzero
// flag gives VHDL comments, 0 Verilog comments and the timescale directive.
void WriteHdlHeader(OutFileHandle handle, int vhdl);
