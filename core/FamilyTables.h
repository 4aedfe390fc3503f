// The FPGA family of the run and the RAM sizes of its die.
//
// The family code is the integer of the option FamilyInteger. Every
// predicate reads the option afresh and compares it as a number, so "019"
// counts as 19 and an empty or non-numeric option as 0. The device tables
// are rows of the command-line store ("LSRAM_SIZE_X050" and the like, in
// Kbit), found by its digit-suffix lookup, so one row serves every device
// name that ends in the same digits.
#pragma once

#include <cstdint>
#include <string>

// The family code the latencies are computed for and the host is told: 12
// until RefreshFamilyCode has seen a FamilyInteger.
extern int gFamilyCode;
// 12, then the integer of FamilyInteger when that option is not empty.
void RefreshFamilyCode();

bool IsFamily12();
bool IsFamily15_16_22();
// The families whose dies have micro SRAM beside the large SRAM.
bool IsMicroRamFamily();
bool IsFamily25();
bool IsFamily26();

// Large SRAM of the die in Kbit: fixed for families 15, 16, 22 (144) and
// 12 (288), else the die's table row, 4248 without one.
int LsramSizeKbit(const std::string& die);
// Micro SRAM of the die in Kbit: 240 outside the micro-SRAM families or
// without a table row.
int UramSizeKbit(const std::string& die);
// The die-size figure of a device; -1 without a table row.
int DieSizeOfDie(const std::string& die);
int DieSizeOfName(const char* name);

// RAM bits of the die named by the option Die (288 Kbit without one). In
// 64 bits: a table row may hold any Kbit figure.
std::int64_t DieLsramBits();
std::int64_t DieUramBits();
