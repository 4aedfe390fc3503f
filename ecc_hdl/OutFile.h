// In-memory output files. The emitters open, print into and close these
// handles. A closed file reaches the output folder at once, or, while an
// OutFileDeferral is open (a generation), together with the rest of the
// set when OutFileWriteClosed writes them.
#pragma once

#include "ecc_hdl/ScriptLine.h"
#include "framework/base/Paths.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

constexpr int kOutFileSlots = 20;

// Kinds of an output file.
enum OutFileKindValue {
    OutFileHdl = 0,
    OutFileStimulus = 1,
    OutFileOther = 2,
    OutFileRamRequest = 3,
};

// Identifies one slot; 0 is never a slot and means a failed open.
typedef int OutFileHandle;

extern int gOutFileCount;
extern std::string gOutFileNames[kOutFileSlots];
extern std::string gOutFileTexts[kOutFileSlots];
extern int gOutFileKind[kOutFileSlots];
extern int gOutFileFlag[kOutFileSlots];

// What the layer needs from the rest of the program. Kept as an interface so
// that this library does not depend on the GUI: the application binds it to
// the command-line store.
class OutFileEnvironment {
public:
    virtual ~OutFileEnvironment() = default;
    // Value of a command-line option, empty when absent.
    virtual std::string Param(const std::string& key) = 0;
};

// Not owned. Without one, every option reads empty.
void SetOutFileEnvironment(OutFileEnvironment* environment);

// The Progress pane of the Generation page, as the layer sees it.
class ProgressLog {
public:
    virtual ~ProgressLog() = default;
    virtual void AppendKeepScroll(const std::string& html) = 0;
};

// Not owned; null until the Generation page exists.
extern ProgressLog* gProgressWindow;

OutFileHandle OutFileOpen(const std::string& name, const char* mode);
OutFileHandle OutFileOpenBinary(const std::string& name);
// printf conversions, no length limit; "%I64d" takes a 64-bit integer.
int OutFilePrintf(OutFileHandle handle, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Appends `size` bytes as they are, for a writer that formats its own text.
void OutFileWrite(OutFileHandle handle, const char* data, std::size_t size);
// Makes room for `bytes` more, so a text of known size grows without copies.
void OutFileReserve(OutFileHandle handle, std::size_t bytes);
void OutFileMarkStimulus(OutFileHandle handle);
void OutFileSetFlag(OutFileHandle handle, int value);
// Hands the file to Generator::FlushFile: written now, or, inside an
// OutFileDeferral, readied for OutFileWriteClosed. Returns 0 when it was
// written or readied, nonzero when it could not be (the Progress line then
// says so too); a handle naming no slot is ignored and returns 0.
int OutFileClose(OutFileHandle handle);

// Why a file could not be written.
enum class OutFileFault {
    Unwritable,     // the folder or the disk refused it
    OutsideFolder,  // its path, variables expanded, leaves the output folder
    OutOfMemory,    // its text did not fit in memory
};

// Number of closes so far whose file could not be written, for any reason or
// for the one given. A run compares a count before and after, so a file that
// failed anywhere in the run fails the run, and the run can say why.
int OutFileWriteFailures();
int OutFileWriteFailures(OutFileFault why);
// The latest file that the folder or the disk refused (OutFileFault::
// Unwritable): the path it was opened at and the system's reason, such as
// "No space left on device", and the sentence that names them ("a file
// could not be written: "PATH": REASON", or the folder that could not be
// made or locked). All empty until one is refused.
struct OutFileUnwritten {
    std::string path;
    std::string reason;
    std::string message;
};
const OutFileUnwritten& OutFileLastUnwritten();
// The latest file refused because its path, variables expanded, leaves the
// output folder: as the user named it and where it would be opened.
struct OutFileOutside {
    std::string shown;
    std::string opened;
};
const OutFileOutside& OutFileLastOutside();

// While one is open, closing a file only readies its text: the files of a
// generation reach the folder together, through OutFileWriteClosed, or not
// at all. One opened inside another leaves the outer one in charge.
class OutFileDeferral {
public:
    OutFileDeferral();
    ~OutFileDeferral();
    OutFileDeferral(const OutFileDeferral&) = delete;
    OutFileDeferral& operator=(const OutFileDeferral&) = delete;

private:
    bool mbOwner;
};

// A file of the output folder that the caller adds to the set of the open
// deferral: its name, relative to the folder, and its whole text.
struct OutFileAdded {
    std::string name;
    std::string text;
};

// Writes the files closed under the open deferral, in the order they were
// closed, and then those `added`, once every one of them was found
// writable: the output folder locked, each folder writable or makeable,
// each name within the file system's limit, each existing file
// replaceable. Each is first written whole under a work name beside its
// own (StagedFile, framework/base/Paths.h); only once all are, they are
// renamed into place one after another, in the same order, each keeping
// for the open run (framework/base/RunChanges.h) what it replaced. So a
// check or a write that fails (a full disk) changes no file. The temporary
// files a killed run left in the folder, for any file the program names
// (ProgramFileEndings), are removed first. False, counted as Unwritable (or OutsideFolder for an
// added file whose path, variables expanded, leaves the folder), with
// every file refused in OutFileUnwrittenFiles(); so also when the run is
// stopped from outside (StopSignals.h) before a file is written or put in
// place, which then is named as the one the stop came before. With `heldLast`, the last
// added file is written and checked with the rest but handed over there
// instead of put in place, for the caller to put in place last of all.
bool OutFileWriteClosed(const std::vector<OutFileAdded>& added, StagedFile* heldLast = nullptr);
// The files the latest OutFileWriteClosed refused, or failed to write, each
// once; also a refused single write since then.
const std::vector<OutFileUnwritten>& OutFileUnwrittenFiles();
// Counts a failure the layer could not see itself: a writer whose own
// memory ran out while it made a file's text.
void OutFileCountFailure(OutFileFault why);

// The emitters' console. In the program it discards everything; a
// command-line driver may listen, to tell its user why a run failed.
int ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

class ConsoleLog {
public:
    virtual ~ConsoleLog() = default;
    virtual void Append(const std::string& text) = 0;
};

// Not owned; null (the default) discards the console's text.
extern ConsoleLog* gConsoleLog;

class SpiritComponent;
class SpiritFileDescriptor;

// The generation engine. Writing files and reading script lines are this
// library's part; the operations that talk to the host (RAM generator,
// component file) sit above the host interface and are defined by the core
// configuration, which is the only caller that links them.
class Generator {
public:
    virtual ~Generator() = default;

    // Puts the unique name into the slot's text and writes it under the
    // output folder, or, inside an OutFileDeferral, only queues it for
    // OutFileWriteClosed. Returns false, and counts the failure, when the
    // file cannot be written (its path, variables expanded, leaves that
    // folder, or its text did not fit in memory) or its write failed.
    bool FlushFile(int slot);
    // Writes one text file whole (or leaves the old one) at the path
    // `opened`, exactly as given, creating its folders, with a Progress line
    // that names it as `shown`.
    bool WriteFile(const std::string& shown, const std::string& opened, const std::string& text);

    // Interprets one line of the script language (ScriptLine.h).
    ScriptLineResult ExecuteScriptLine(const std::string& line);
    // Defined by the core configuration's generation flow. RunRamGenerators
    // runs every request of the run's table and is false when one failed.
    void RunRamGenerator(const std::string& request);
    bool RunRamGenerators();
    // Writes the fixed trial request "Trial.gen" and runs the RAM generator
    // on it; defined by the core configuration's availability check.
    void TryRamGenerator();
    // The component file of the run's files (which sets their kinds): its
    // name and text, to be written with them. Then the host is told of it;
    // false when an exchange whose answer the run needs failed.
    OutFileAdded ComposeComponent();
    bool AnnounceComponent();
    void AddFileSet(SpiritComponent& component, const std::vector<std::unique_ptr<SpiritFileDescriptor>>& descriptors,
                    int category, const std::string& viewName, const std::string& fileSetId);
    void ValidateWithHost();

    bool mbVhdl = false;
};

extern Generator gTheGenerator;
