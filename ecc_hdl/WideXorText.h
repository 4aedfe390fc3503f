// What the encoder and decoder texts share: printers that walk a side's XOR
// plan with the line texts of one language and one side.
#pragma once

#include "ecc_hdl/CorePlan.h"
#include "ecc_hdl/OutFile.h"
#include "ecc_hdl/TableFormats.h"

#include <cstddef>
#include <string>
#include <vector>

// The library lines both VHDL entities start with.
extern const char* const kVhdlLibraryLines[4];

// The VHDL component declaration of the wide XOR; the encoder's and the
// decoder's differ in the spacing of the two pipe lines.
constexpr std::size_t kVhdlComponentLineCount = 14;
struct VhdlComponentLines {
    const char* lines[kVhdlComponentLineCount];
};
VhdlComponentLines MakeVhdlComponentLines(const char* pipe1Line, const char* pipe2Line);

// Lines of one XOR's inputs; each format takes the XOR's number first.
struct SlotText {
    const char* heading;  // the XOR's number
    const char* data;     // slot and source bit
    const char* zero;     // slot
    const char* parity;   // slot and source bit of the last slot; null when it is an ordinary one
};
void PrintXorInputs(OutFileHandle handle, const XorPlan& plan, const SlotText& text);

// Which number a line of an instance takes.
enum InstanceFill { kFixedLine, kXorIndex, kXorWidth, kMicroWidth };

struct InstanceLine {
    const char* format;
    InstanceFill fill;
};

// The VHDL instance of one wide XOR; the encoder and the decoder differ in
// the PIPE1 line and in the signal the output drives.
constexpr std::size_t kVhdlInstanceLineCount = 13;
struct VhdlInstanceLines {
    InstanceLine lines[kVhdlInstanceLineCount];
};
VhdlInstanceLines MakeVhdlInstanceLines(const char* pipe1Line, const char* outputFormat);

// One instance per XOR, each printed from the same lines.
void PrintXorInstances(OutFileHandle handle, const XorPlan& plan, const InstanceLine* lines, std::size_t count);

template <std::size_t N>
void PrintXorInstances(OutFileHandle handle, const XorPlan& plan, const InstanceLine (&lines)[N])
{
    PrintXorInstances(handle, plan, lines, N);
}

// The formats of one language's input and instance lines, for TableFormats.
void ListXorText(std::vector<TableFormat>& rows, const std::string& table, const SlotText& text,
                 const InstanceLine* lines, std::size_t count);

template <std::size_t N>
void ListXorText(std::vector<TableFormat>& rows, const std::string& table, const SlotText& text,
                 const InstanceLine (&lines)[N])
{
    ListXorText(rows, table, text, lines, N);
}
