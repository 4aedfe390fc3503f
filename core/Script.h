// The script language's files and runners: the process-wide parameter store
// of SET, the runners of script text, files and the `Script` option, and the
// Test-menu command that runs a chosen file. The line interpreter is
// Generator::ExecuteScriptLine (ecc_hdl/ScriptLine.h).
//
// Scripts are outside input: any bytes run, an ignored line gets one stderr
// line naming its source and line number, and nothing a script says can run
// another script.
#pragma once

#include "framework/pages/Shuttle.h"

#include <cstddef>
#include <string>
#include <vector>

class wxFileDialog;
class wxWindow;

// Collects the values of SET for the whole process; a name set again keeps
// its place. Save direction while the built-in script runs, load after TO_GUI.
extern ShuttleStrings gScriptStore;

// What scripts reach above this module. Each starts empty, which does
// nothing; the modules that own the operations plug them in.
struct ScriptHooks {
    // VHDL and VERILOG: a whole generation in that language (it sets the
    // option HDL itself); false when the generation failed.
    bool (*GenerateVhdl)() = nullptr;
    bool (*GenerateVerilog)() = nullptr;
    // TO_GUI, after every registered page has loaded gScriptStore.
    void (*RefreshAllPages)() = nullptr;
    // After a script file or the built-in script: the "CLI" grid shows the store.
    void (*RefreshGrid)() = nullptr;
    // TO_GUI, with the names of the store the pages have just loaded: the
    // values a script set.
    void (*ValuesSet)(const std::vector<std::string>& names) = nullptr;
};
extern ScriptHooks gScriptHooks;

// Runs one line as line `number` of `source` (a file name, or a name such as
// "built-in table script"); a line that does nothing it should have done is
// reported on stderr with the source and number, and the run goes on.
//
// A SET of a page parameter must be readable whole as the parameter's kind
// (a decimal integer; true or false in any case, 1 or 0; a choice's item or
// index); otherwise it is reported, counted, and the parameter keeps its
// value. A SET of a key that no page, option, device table or record uses
// is reported and stored all the same: scripts may extend the tables.
void RunScriptLine(const std::string& line, const std::string& source, std::size_t number);

// Runs text split at line feeds; empty lines are left out but counted.
void RunScriptText(const std::string& text, const std::string& source);

// What RunScriptFile does when there is no script at the path.
enum class MissingScript {
    Notice,   // a stderr line says the file was skipped
    Silent,   // nothing at all ("init.txt" is optional)
    EndsRun,  // a stderr line names the cause and says the run stops (this
              // also for a file that is there but cannot be run)
};

// Reads the file at the path ("/" and "\" both separate folders) as bytes,
// runs it and refreshes the "CLI" grid. A path that names no regular file
// (missing, a folder, a FIFO) or cannot be read runs nothing and refreshes
// nothing. True when the file ran.
bool RunScriptFile(const std::string& path, MissingScript missing = MissingScript::Notice);

// A script file read whole before it runs: a batch run checks every line
// of its scripts before the first of them runs.
struct ScriptFile {
    std::string path;
    std::string text;  // without a leading UTF-8 byte-order mark
    bool read = false;
};

// Reads the file as RunScriptFile does; one that cannot be read is named
// as `missing` says, and false is returned.
bool ReadScriptFile(const std::string& path, MissingScript missing, ScriptFile& file);
// Runs a file read before, as RunScriptFile does; nothing for one not read.
void RunReadScript(const ScriptFile& file);
// Reports each line of a file read before that would not be taken as
// written, with its cause and that the run stops (a batch run, which takes
// no line otherwise than written), running none; their number. `first`,
// when given, names the first of them ("core.txt, line 5").
int CheckScriptLines(const ScriptFile& file, std::string* first = nullptr);

// RunScriptFile with the option Script, when that is not empty; false when
// the file could not be run. A batch run cannot go on without the values it
// was given, so there its notice says the run stops (the caller stops it).
bool RunScriptParameter();

// The Test-menu command "Do: Script from File": asks for a file and runs it;
// nothing when the user cancels.
void LoadScriptFromFile();

// Asks the user for a script file: true with the path on OK.
typedef bool (*ScriptFileChooser)(std::string& path);
// Replaces the question LoadScriptFromFile asks (tests cannot drive the
// platform's file dialog); null restores the file dialog.
void SetScriptFileChooser(ScriptFileChooser chooser);

// The open-file dialog of LoadScriptFromFile; the caller owns it.
wxFileDialog* NewScriptFileDialog(wxWindow* parent);

