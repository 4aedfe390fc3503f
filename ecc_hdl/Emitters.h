// The HDL emitters of one core and the run that drives them. The run plans
// the core once (CorePlan.h) and hands the plan to the encoder, decoder and
// golden-model writers; each writer also has the record-and-matrix form,
// which plans the same way and prints the same text. Everything goes
// through the output-file layer; nothing here touches the file system directly.
#pragma once

#include "ecc_hdl/CorePlan.h"
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/EmitText.h"
#include "ecc_hdl/Hsiao.h"
#include "ecc_hdl/OutFile.h"

// The deepest RAM the configuration page accepts, and so the deepest core
// a run writes.
constexpr int kMaxRamDepth = 2437120;
// The shallowest RAM the page accepts; the program's generation refuses
// anything less.
constexpr int kMinRamDepth = 8;

// Writes every file of one core from gEdacConfig. 0 when the run completed,
// 1 when the width has no check matrix, the depth is above kMaxRamDepth, a
// file could not be opened, a closed file could not be written or memory ran
// out (never an exception).
int generate_rtl();

void WriteEncoderHdl(OutFileHandle handle, const CorePlan& plan);
void WriteDecoderHdl(OutFileHandle handle, const CorePlan& plan);
// The decoder's table from syndrome to error position; the end of its body.
void WriteSyndromeDecodeHdl(OutFileHandle handle, const CorePlan& plan);
void WriteGoldenEncoderHdl(OutFileHandle handle, const CorePlan& plan);

// The same texts from a copy of the record, the matrix and its XOR width
// (the decoder's is one more than the encoder's, as the run passes it).
void WriteEncoderHdl(OutFileHandle handle, EdacConfig config, const HsiaoMatrixBuffer matrix, int xorWidth);
void WriteDecoderHdl(OutFileHandle handle, const HsiaoMatrixBuffer matrix, int xorWidth, EdacConfig config);
void WriteSyndromeDecodeHdl(const HsiaoMatrixBuffer matrix, OutFileHandle handle, EdacConfig config);
void WriteGoldenEncoderHdl(const HsiaoMatrixBuffer matrix, OutFileHandle handle, EdacConfig config);

// The parameter file and synthesis top level of a stand-alone core; nothing
// when STAND_ALONE is 0. 0 when done, 1 when an open failed.
int WriteStandAloneHdl(EdacConfig config);
// Their names, VHDL's and then Verilog's.
extern const char* const kStandAloneFileNames[2][2];
// The monitor's name.
extern const char kMonitorFileName[];

// How the name of every file a generation of any core writes, or has the
// host's RAM generator write, ends, whatever the unique name.
std::vector<std::string> ProgramFileEndings();

// The RAM-generator request and the registered name of the RAM module it
// asks for. 0 when both are done, 1 when the request cannot be opened or the
// family has no key list.
int WriteRamGenFile(EdacConfig config);
// Whether the family has a request format for its RAM (large, or micro when
// `uram` is not 0); without one the request cannot ask for anything.
bool HasRamRequestFormat(int family, int uram);
// The device the family's request names for the die (its DEVICE line): that
// of the first of the family's device texts found in the die's name ("460"
// for S460 in family 27), else the list's fallback ("15000" in family 19),
// when `fallback` is set. Empty when the family's request names no device.
std::string RamRequestDevice(int family, const std::string& die, bool& fallback);
// The check-mode request, written below `folder` for the availability check.
int WriteRamGenFileIn(const char* folder);
// The names of the requests and of every RAM module one may ask for, after
// the unique name.
std::vector<std::string> RamRequestFileEndings();
