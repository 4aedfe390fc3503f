// One generation: the page parameters go to the host and back, through the
// core-parameter record's key table into the record, and the emitters write
// the core's files; the host then runs its RAM generator on every request
// file and is told of the component file that lists the rest.
#pragma once

#include "framework/base/OutputFolderLock.h"
#include "framework/base/RunChanges.h"

#include <string>
#include <vector>

class Shuttle;
class ShuttleStrings;

// Exchanges between the registered pages, stores and the host.
void CollectPageParameters(Shuttle& store);
// The pages' parameters and the family code: what a push sends, before
// the host's reading decides which of them go.
void CollectPushedValues(ShuttleStrings& store);
// False when the host refused a value, an exchange whose answer the run
// needs failed, or init failed (then nothing is sent); each is reported,
// and after a push the host took in part, what it took as well. A value the
// start-up read did not give goes only when it was changed since; each of
// the host's ids gets its own value (ChoosePushedValues).
bool PushParametersToHost();
// A push with its read-back: PushParametersToHost, then every value the host
// confirmed is read back by id and compared by its kind. False also when
// the host does not hold one ("The host confirmed DAT_WIDTH = 32 but holds
// 16") or a read failed, each reported; the push then counts as not
// confirmed. A generation's first push needs none: its read-back reads the
// whole list (LoadRecordFromHost).
bool PushParametersAndReadBack();
void PullParametersFromHost();
void LoadRecordDefaultsIntoPages();
void RefreshAllPages();
void LoadRecordFromPages();
void LoadRecordFromStore(ShuttleStrings& store);
// False when an exchange with the host whose answer the run needs failed,
// a value differs (by its kind) from what the host confirmed for its id in
// the push (any pushed parameter, record key or not), a value is not its
// parameter's kind (read as a script's is), or the read-back lacks a record
// key the host held at start-up or took in the push; each is reported, the
// cause last. With a host, a record key it never held is loaded from the
// page, as without a host, and named in a notice.
bool LoadRecordFromHost();
void ListRecordParams();
void PushRecordToHost();

// Moves the record through the shuttle by the key table.
void TransferRecord(Shuttle& shuttle);
// The values the command line decides, put into a store about to load the record.
void ApplyRecordOverrides(ShuttleStrings& store);
// The bytes of a die's name the record takes; the RAM request names its
// device from them.
constexpr int kRecordDieNameLength = 49;
std::string StripTrailingUnderscore(const std::string& text);

// RunCore (GenerationFlow.cpp, the work of every generation) without the
// component file; nothing calls it. The run is false when a step failed
// (the host did not take or give back the parameters, the emitters failed,
// a RAM generator did not run, answered with a warning or an error, or
// reported success without writing its module). After a failed push,
// read-back or emitter run nothing more goes to the host, and a Generator
// run whose generation failed does not push again at its end either.
bool GenerateCore();

// One run's hold on its output folder: locked from the run's first file
// to its end, and what its files replaced (the RAM module the host's
// generator writes among them) kept until then. At its end a run that
// failed puts every file back as it was (bytes, mode, time of last change),
// removes the files and folders it made, and names each on a line of its
// own; so does a run stopped from outside. One made while another is open
// leaves that one in charge: a batch run is one run, however many
// generations its scripts ask for.
class OutputFolderRun {
public:
    OutputFolderRun();
    // One not ended ends as the program's exit code says: a run that set
    // kGenerationFailedExitCode failed.
    ~OutputFolderRun();
    OutputFolderRun(const OutputFolderRun&) = delete;
    OutputFolderRun& operator=(const OutputFolderRun&) = delete;

    void End(bool succeeded);

private:
    OutputFolderClaim mClaim;
    RunChanges mChanges;
    bool mbOutermost;
    bool mbEnded = false;
};

// Whether a run holds an output folder, or waits for one's lock.
bool OutputFolderWorkUnderWay();
// What the end of the last run did to its output folder when it failed (or
// was stopped from outside, StopSignals.h), in words that follow "Run
// stopped by SIGTERM: ", with what the host's RAM generator may still write
// there for a request of the run it did not answer; what a configuration
// check stopped from outside left (NoteCheckEnded); "" when the run
// succeeded, or before any run.
const std::string& FailedRunFolderOutcome();
// As a configuration check ends: when it was stopped from outside, its
// request (as shown), written over one that stood there when `replaced`,
// and the module the host may still write for it are what the last run
// left (FailedRunFolderOutcome): no run puts them back.
void NoteCheckEnded(const std::string& request, bool replaced);

// The one point at which a run has succeeded: its work done (every file in
// place, the host told, its last push confirmed), and `succeeded`. Passed
// only when no stop signal came before it. A stop after it keeps the
// output folder and the host as the run left them; one before it puts
// back the folder and sets back the host, both. Called once, where a batch
// run's work ends or the window is closed; whether it was passed.
bool PassFinishingPoint(bool succeeded);
bool RunFinished();
// Whether a core a generation of the program made stands in its folder:
// its run ended and kept it.
bool CoreInPlace();

// RunCore with the component file in the same set of files, then the
// host is told of the component file; false when either failed, and then
// the run puts back what its files replaced (OutputFolderRun). First
// the option UniqueName is expanded, once, and refused (before anything is
// pushed or written) unless it is empty or a name VHDL accepts without two
// underscores in a row; the run's every output takes that expanded name.
bool GenerateAll();
// What one request to the host's RAM generator gave: it ran, it answered
// with a warning or an error, or the host failed the exchange (or there is
// no host client). Each but Ran is reported; a request that went out and
// got no answer as one that the host may have run, or may still, writing
// `modules` (as shown) for it.
enum class RamGeneratorOutcome { Ran, Refused, NoAnswer };
RamGeneratorOutcome InvokeRamGenerator(const std::string& request, const std::vector<std::string>& modules = {});

// Set the option HDL, then GenerateAll; its result.
bool GenerateVhdl();
bool GenerateVerilog();

// The exit code of a batch run (Generator or Validator mode) in which a
// generation failed.
constexpr int kGenerationFailedExitCode = 3;
