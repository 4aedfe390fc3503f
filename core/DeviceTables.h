// The device tables' rows come from a script built into the program: lines
// of the script language that put each row into the command-line store, run
// by the start-up sequence before anything else and again by two Test-menu
// commands.
#pragma once

// The source name of the built-in script in messages about its lines.
extern const char kBuiltInScriptName[];

// Runs the table lines and, by type, a tail: 1 loads LANG vhdl into the pages
// and then generates VHDL and Verilog twice over, 2 (the start-up load) adds
// nothing, 3 loads LANG verilog into the pages. Then refreshes the "CLI" grid.
void RunBuiltInScript(int type);
