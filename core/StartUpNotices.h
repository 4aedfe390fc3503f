// What the start-up tells the user about a run it will carry out other than
// asked: options nothing reads or reads differently than they look, a die
// the device tables do not know, and, before a Generator run generates, the
// rules the page marks as failed. Only a number option that cannot be read
// stops a batch run.
#pragma once

#include <string>
#include <vector>

// One line on stderr, and in the Progress pane where a window shows it.
void StartUpNotice(const std::string& text);

// Options nothing reads, short options that answer device-table lookups,
// options given more than once (the first value is used), number options
// (FamilyInteger, the table rows) whose value does not read as a decimal
// int, a GeneratorPhase that selects no mode (the window is shown), an HDL
// that is neither VHDL nor Verilog, and a WorkDirectory that does not end
// with a separator, and an option whose value starts with "-" (read as an
// option of its own). Returns the number of number options not read.
int ReportOptionNotices();

// The options given that nothing reads, for the last line of a batch run
// that fails (a misspelt -Script may be why): " (option "-Sript" was given
// but is read by nothing)"; empty when there are none.
std::string ReadByNothingNote();

// A generation's failure line for the first number option given whose value
// does not read as a decimal int (the window's run goes on after its
// notice, but must not make a core from a number nobody typed); empty when
// every one reads.
std::string NumberOptionFault();

// A Die with no row in any device table, or one with no RAM row where the
// family reads one (naming the sizes the depth check then assumes); nothing
// without a Die.
void ReportUnknownDie();

// The messages of the page's failed rules, each once, in page order.
std::vector<std::string> FailedPageRules();
// Each of them as a warning, on stderr and in the Progress pane: before a
// Generator run's generation and one from the window's Test menu.
void WarnFailedPageRules();
