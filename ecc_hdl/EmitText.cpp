/*
 * Tells the two languages apart by exact, case-sensitive text comparison. Also prints the fixed
 * comment header of the generated HDL files, with the comment prefix chosen by the flag.
 */
#include "ecc_hdl/EmitText.h"

#include <cstring>

bool IsVhdlLanguage(const char* lang) { return std::strcmp(lang, "vhdl") == 0; }

bool UsesVhdlComments(const char* lang) { return std::strcmp(lang, "verilog") != 0; }

void WriteHdlHeader(OutFileHandle handle, int vhdl)
{
    const char* m = vhdl ? "--" : "//";
    OutFilePrintf(handle, "%s Copyright (c) 2008 the Zerulkan developers. All rights reserved.\n", m);
    OutFilePrintf(handle, "%s\n", m);
    OutFilePrintf(handle, "%s Generated for use with the Zerulkan EDAC core. You may use, copy and\n", m);
    OutFilePrintf(handle, "%s modify this file as part of designs that contain that core; it comes\n", m);
    OutFilePrintf(handle, "%s without warranty of any kind.\n", m);
    OutFilePrintf(handle, "%s \n", m);
    OutFilePrintf(handle, "%s Revision: %s\n\n", m, "0.2 April 30, 2008");
    OutFilePrintf(handle, "%s This is an automatically generated file\n\n", m);
    // Only Verilog output gets the timescale directive, after the header comment.
    if (!vhdl)
        OutFilePrintf(handle, " `timescale 1 ns/100 ps\n\n");
}
