#include "core/GenerationFlow.h"

#include "core/CoreRules.h"
#include "core/FamilyTables.h"
#include "core/HostFailures.h"
#include "core/HostValues.h"
#include "core/HostWait.h"
#include "core/ScriptValues.h"
#include "core/StartUpNotices.h"
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/Hsiao.h"
#include "ecc_hdl/OutFile.h"
#include "framework/app/TheApp.h"
#include "framework/base/CommandLine.h"
#include "framework/base/OutputFolderLock.h"
#include "framework/base/Paths.h"
#include "framework/base/StopSignals.h"
#include "framework/base/Utilities.h"
#include "framework/pages/BasePage.h"
#include "framework/pages/ExtMessageBox.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/pages/Shuttle.h"
#include "framework/widgets/MainWindow.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/spirit/SpiritComponent.h"
#include "host/tgi/Tgiclient.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// Texts of the record's special keys.
struct SpecialText {
    const char* key;
    int maxLength;
    const char* defaultText;
};

const SpecialText kSpecialTexts[] = {
    {"MODULE_NAME", 49, "Unknown Module"},
    {"DIE_NAME", kRecordDieNameLength, "Unknown Die"},
    {"LANG", 7, "Unknown Language"},
    {"UNIQUE_NAME", 49, "Unknown Module"},
};

struct SpecialInt {
    const char* key;
    int defaultValue;
};

const SpecialInt kSpecialInts[] = {
    {"FAMILY", 15},
    {"STAND_ALONE", 0},
    {"DIE_SIZE", 0},
};

// The component's file sets, in the order they are added.
struct FileSetRow {
    int category;
    const char* viewName;
    const char* fileSetId;
};

const FileSetRow kFileSets[] = {
    {OutFileHdl, "HDL", "HDL_FILESET"},
    {OutFileStimulus, "Simulation", "STIMULUS_FILESET"},
    {OutFileOther, "Other", "OTHER_FILESET"},
};

bool EqualsNoCase(const std::string& a, const char* b) { return StrICmp(a, b) == 0; }

void TransferSpecial(Shuttle& shuttle, const ConfigParamDesc& desc)
{
    const std::string key = desc.key;
    for (const SpecialText& row : kSpecialTexts) {
        if (!EqualsNoCase(key, row.key))
            continue;
        // The field may be larger than the text it takes.
        const int capacity = static_cast<int>(std::min<std::size_t>(desc.capacity, row.maxLength + 1));
        const std::string defaultText = std::string(row.defaultText).substr(0, row.maxLength);
        shuttle.TransferCharBuffer(key, static_cast<char*>(desc.field), capacity, defaultText);
        return;
    }
    for (const SpecialInt& row : kSpecialInts) {
        if (EqualsNoCase(key, row.key)) {
            shuttle.TransferInt(key, *static_cast<int*>(desc.field), row.defaultValue);
            return;
        }
    }
}

void ForEachPage(Shuttle& store)
{
    for (int i = 0; i < gPageCount; ++i)
        gPages[i]->TransferParameters(store);
}

// The output layer's failures of each kind so far.
struct WriteFailures {
    int unwritable = OutFileWriteFailures(OutFileFault::Unwritable);
    int outside = OutFileWriteFailures(OutFileFault::OutsideFolder);
    int memory = OutFileWriteFailures(OutFileFault::OutOfMemory);
};

// A wait for another run's lock on the output folder, shown while the
// window is: the user is told why nothing they do is taken, in a note, and
// the window goes on being drawn and answering the accessibility bus
// between the tries for the lock. User input stays off meanwhile, so no
// command runs inside this one. Batch runs say it on stderr only.
const char kLockWaitTitle[] = "Waiting for the output folder";
std::unique_ptr<WaitNote> gLockWait;

void LockWaitBegins(const std::string& folder)
{
    if (CommandLine::IsGeneratorMode() || CommandLine::IsValidatorMode() || !IsMainWindowShown())
        return;
    gLockWait = std::make_unique<WaitNote>(kLockWaitTitle, "Waiting for another run to finish writing into \"" +
                                                               ShownText(folder) + "\"");
}

void LockWaitEnds(const std::string&) { gLockWait.reset(); }

void LockWaitGoesOn()
{
    if (gLockWait)
        gLockWait->KeepAnswering();
}

const bool kLockWaitShown = (SetOutputFolderWaitShown(&LockWaitBegins, &LockWaitEnds, &LockWaitGoesOn), true);
// What a run finds a stopped run left in its folder, and puts back, is
// said where its own put-back lines are.
const bool kRunNoticeShown = (SetRunNoticeShown(&ReportNotice), true);

// The folder the RAM generator of a request is told to write into (DESDIR):
// the output folder, or the request's own folder below it.
std::string DesDir(const std::string& request)
{
    const std::size_t cut = request.rfind('\\');
    return CommandLine::Param("WorkDirectory") + (cut == std::string::npos ? std::string() : request.substr(0, cut));
}

}  // namespace

namespace {

// The modules the host's RAM generator may still write for requests of
// the run that went out unanswered: the program cannot stop the host, so
// what it puts back may be written over after its end.
std::vector<std::string> gMayStillBeWritten;

// `"a" and "b"`, each quoted as messages quote a path.
std::string QuotedPaths(const std::vector<std::string>& paths)
{
    std::string text;
    for (std::size_t i = 0; i < paths.size(); ++i)
        text += std::string(i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + "\"" + ShownText(paths[i]) + "\"";
    return text;
}

// Why the host's RAM generator gave no answer, after "RAM generator,
// REQUEST: ". A request that went out whole and met silence, a closed
// connection or a stop may have been run, or still be running.
std::string NoAnswerText(const TgiFailure& failure, const std::vector<std::string>& modules)
{
    if (failure.kind == TgiFailureKind::NotUnderstood)
        return "the host's answer was not understood";
    const bool mayRun = failure.requestOut && (failure.kind == TgiFailureKind::Silent ||
                                               failure.kind == TgiFailureKind::Closed ||
                                               failure.kind == TgiFailureKind::Stopped);
    if (!mayRun)
        return "the host did not run it";
    gMayStillBeWritten.insert(gMayStillBeWritten.end(), modules.begin(), modules.end());
    return "the request went out and the host may have run it or may still " +
           (modules.empty() ? std::string("run it") : "write " + QuotedPaths(modules) + " for this run's request");
}

}  // namespace

RamGeneratorOutcome InvokeRamGenerator(const std::string& request, const std::vector<std::string>& modules)
{
    ShuttleTgi().Connect();
    const std::string genFile = CommandLine::Param("WorkDirectory") + request;
    const std::string desDir = DesDir(request);
    // The folder is made where the output layer writes: variables expanded.
    // Only a real host's generator writes into it; the test host's does not.
    if (CommandLine::HasUrl())
        MakeFolderForRun(ExpandPath(desDir));
    if (!gTgiClient)
        return RamGeneratorOutcome::NoAnswer;
    // Failures before the call belong to the steps that made them.
    ReportNewHostFailures();
    const std::size_t failuresBefore = gTgiClient->Failures().size();
    const GeneratorResult result = gTgiClient->hvkTGIExtinvokeGenerator(
        Vlnv("Havik", "Plomtrax", "hvkgeno", "1.0"), {{"GENFILE", genFile}, {"DESDIR", desDir}});
    const TgiFailure failure =
        gTgiClient->Failures().size() == failuresBefore ? TgiFailure() : gTgiClient->Failures().back();
    if (ReportNewHostFailures()) {
        ReportFailure("RAM generator, " + request + ": " + NoAnswerText(failure, modules));
        return RamGeneratorOutcome::NoAnswer;
    }
    if (result.miStatus == 2 || result.miStatus == 3) {
        ReportFailure("RAM generator, " + request + ": " + result.msMessage);
        return RamGeneratorOutcome::Refused;
    }
    return RamGeneratorOutcome::Ran;
}

namespace {

// What tells one version of a file from another: an earlier run's module
// left in the folder must not pass for the one this run's generator wrote.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    off_t size = 0;

    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec && size == o.size;
    }
};

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.modified = info.st_mtim;
    stamp.size = info.st_size;
    return stamp;
}

// Where the generator of the request in `requestSlot` writes the module of
// `moduleSlot`: into the folder it is told (DESDIR, InvokeRamGenerator),
// which is a folder also when WorkDirectory does not end with a separator.
std::string ModulePath(int requestSlot, int moduleSlot)
{
    const std::string desDir = DesDir(gOutFileNames[requestSlot]);
    const bool joined = desDir.empty() || IsSeparator(desDir.back());
    return desDir + (joined ? "" : "/") + gOutFileNames[moduleSlot];
}

// The module files a request's generator must write are what the request
// writer registered after it, up to the next request.
std::vector<int> ModuleSlots(int requestSlot)
{
    std::vector<int> slots;
    for (int i = requestSlot + 1; i < gOutFileCount && !EndsWith(gOutFileNames[i], ".gen"); ++i)
        slots.push_back(i);
    return slots;
}

std::vector<FileStamp> ModuleStamps(int requestSlot)
{
    std::vector<FileStamp> stamps;
    for (int slot : ModuleSlots(requestSlot))
        stamps.push_back(StampOf(ExpandPath(ModulePath(requestSlot, slot))));
    return stamps;
}

// Each module must be there and another file, or changed, since `before`.
// Only a real host runs a generator; the test host's "done" writes nothing.
bool WroteItsModules(int requestSlot, const std::vector<FileStamp>& before)
{
    if (!CommandLine::HasUrl())
        return true;
    bool ok = true;
    const std::vector<int> slots = ModuleSlots(requestSlot);
    for (std::size_t n = 0; n < slots.size(); ++n) {
        const std::string module = ModulePath(requestSlot, slots[n]);
        const FileStamp now = StampOf(ExpandPath(module));
        if (now.exists && !(now == before[n]))
            continue;
        ReportFailure("RAM generator, " + gOutFileNames[requestSlot] + ": reported success but wrote no " + module);
        ok = false;
    }
    return ok;
}

// Why generate_rtl refused the record or left a file unwritten, as far as
// the record and the output layer tell.
std::string GenerationFailureReason(const WriteFailures& before)
{
    const WriteFailures now;
    if (!HasHsiaoMatrix(gEdacConfig.DAT_WIDTH))
        return "Generation failed: data width " + std::to_string(gEdacConfig.DAT_WIDTH) + " is outside " +
               std::to_string(kMinHsiaoWidth) + " to " + std::to_string(kMaxHsiaoWidth);
    if (gEdacConfig.RAM_DEPTH > kMaxRamDepth)
        return "Generation failed: RAM depth " + std::to_string(gEdacConfig.RAM_DEPTH) + " is above " +
               std::to_string(kMaxRamDepth);
    if (now.memory != before.memory)
        return "Generation failed: not enough memory for the output texts";
    if (now.unwritable != before.unwritable && now.outside == before.outside) {
        const OutFileUnwritten& unwritten = OutFileLastUnwritten();
        return "Generation failed: a file could not be written: \"" + ShownText(unwritten.path) +
               "\": " + unwritten.reason;
    }
    // The unique name was refused before anything was written unless it is
    // a plain name: what led a file out of the folder is the WorkDirectory,
    // whose variables are expanded after the file name is joined to it.
    const std::string workDirectory = CommandLine::Param("WorkDirectory");
    const std::string folder = ParentOf(ExpandPath(workDirectory));
    const OutFileOutside& outside = OutFileLastOutside();
    return "Generation failed: WorkDirectory \"" + ShownText(workDirectory) +
           "\" leads the output files out of the folder it names (\"" + ShownText(folder) + "\"): \"" +
           ShownText(outside.shown) + "\" is opened as \"" + ShownText(outside.opened) + "\"";
}

// A depth below the page's range would reach the request and the monitor
// as a RAM no generator builds; refused before the host is told of it.
// Empty when the pages' depth can be generated.
std::string PageDepthFault()
{
    ShuttleStrings store;
    CollectPageParameters(store);
    int depth = 0;
    if (!ParseIntText(depth, store.GetValue("RAM_DEPTH"), 10, 31) || depth >= kMinRamDepth)
        return std::string();
    return "Generation failed: RAM depth " + std::to_string(depth) + " is below " + std::to_string(kMinRamDepth);
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The unique name begins every entity, module and RAM design name and every
// file name of the core, and the component file's XML holds it. VHDL's rule
// for names, which Verilog's takes in, keeps all of them usable.
bool IsUsableUniqueName(const std::string& name)
{
    if (name.empty())
        return true;
    if (!IsAsciiLetter(name[0]))
        return false;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '_')
            return false;
        if (c == '_' && name[i - 1] == '_')
            return false;
    }
    return true;
}

// Empty when the name, variables expanded, can be used.
std::string UniqueNameFault(const std::string& written, const std::string& expanded)
{
    if (IsUsableUniqueName(expanded))
        return std::string();
    std::string shown = "\"" + ShownText(expanded) + "\"";
    if (expanded != written)
        shown += " (expanded from \"" + ShownText(written) + "\")";
    return "Generation failed: UniqueName " + shown +
           " is refused: a unique name is empty or starts with an ASCII letter and holds only ASCII letters, "
           "digits and underscores, never two underscores in a row";
}

// A refusal the user must act on. With the window shown a box says it too:
// the Progress pane may be on a tab out of view.
void ReportRefusal(const std::string& text)
{
    ReportFailure(text);
    if (!CommandLine::IsGeneratorMode() && !CommandLine::IsValidatorMode() && IsMainWindowShown())
        ShowExtMessageBox(wxString::FromUTF8(text), "Generation", wxOK | wxICON_ERROR);
}

// The option UniqueName of one generation: its variables expanded once, as
// the run begins, so every file name, text and the component file carry the
// same name; the option as written comes back after the run.
class RunUniqueName {
public:
    explicit RunUniqueName(const std::string& expanded) : mWritten(CommandLine::Param("UniqueName"))
    {
        CommandLine::SetParam("UniqueName", expanded);
    }
    ~RunUniqueName() { CommandLine::SetParam("UniqueName", mWritten); }
    RunUniqueName(const RunUniqueName&) = delete;
    RunUniqueName& operator=(const RunUniqueName&) = delete;

private:
    std::string mWritten;
};

// A number box that holds what the user is still typing ("", "4a5"): its
// page still holds the number before it, which is not the one typed.
// Empty when every box holds a number.
std::string TypedNumberFault()
{
    for (int i = 0; i < gPageCount; ++i) {
        if (const wxTextCtrl* box = FindUnreadNumber(gPages[i]))
            return "Generation failed: \"" + NumberBox::Of(box)->Name().utf8_string() + "\" holds \"" +
                   ShownText(box->GetValue().utf8_string(), 40) + "\", which " +
                   NumberBox::Of(box)->Fault(box->GetValue());
    }
    return std::string();
}

// An internal RAM block is built by the host's RAM generator from the
// request; a family without a request format would get one that asks for
// nothing. Empty when the record's RAM can be requested.
std::string RamRequestFault()
{
    if (gEdacConfig.MODE != 1 || HasRamRequestFormat(gEdacConfig.FAMILY, gEdacConfig.URAM))
        return std::string();
    return "Generation failed: family " + std::to_string(gEdacConfig.FAMILY) +
           " has no RAM-request format, so its internal RAM block cannot be requested";
}

}  // namespace

void CollectPageParameters(Shuttle& store)
{
    store.mbToVariable = false;
    ForEachPage(store);
}

void CollectPushedValues(ShuttleStrings& store)
{
    CollectPageParameters(store);
    RefreshFamilyCode();
    store.SetValue("FAMILY", std::to_string(gFamilyCode));
}

bool PushParametersToHost()
{
    // A host that did not open the conversation is told nothing.
    if (HostInitFailed()) {
        ReportFailure("The host did not open the conversation (init), so nothing was sent to it");
        NotePushOutcome(false);
        return false;
    }
    ShuttleTgi tgi;
    CollectPushedValues(tgi);
    // The family the core is made for is the program's value, not one read
    // from the host: the host's record describes the core it was given.
    ChoosePushedValues(tgi, {"FAMILY"});
    tgi.mbToVariable = true;
    tgi.mbById = true;
    const ShuttleTgi::Written written = tgi.WriteToHost();
    // A value whose answer was lost may be on the host now: a run that does
    // not succeed sets it back with those the host took.
    NoteHostTook(written.taken, written.takenIds);
    NoteHostTook(written.unconfirmed, written.unconfirmedIds);
    NoteHostConfirmed(written.taken, written.takenIds);
    const bool failed = ReportNewHostFailures();
    for (const auto& parameter : written.refused)
        ReportFailure("The host refused " + parameter.first + " = " + ShownText(parameter.second));
    for (const auto& parameter : written.unconfirmed)
        ReportFailure("The host did not confirm " + parameter.first + " = " + ShownText(parameter.second) +
                      "; it may hold it now");
    // The host's list at start-up had them: a push that left them out would
    // leave the host with values the core is not made from.
    const std::vector<std::string> unsent = HostValuesNotSent(tgi, written);
    for (const std::string& line : unsent)
        ReportFailure(line);
    const bool confirmed = !failed && written.refused.empty() && written.unconfirmed.empty() && unsent.empty();
    NotePushOutcome(confirmed);
    // Half a configuration on the host: what it holds now is named too.
    if (!confirmed && !written.taken.empty()) {
        std::string took;
        for (const auto& parameter : written.taken)
            took += (took.empty() ? "" : ", ") + parameter.first + " = " + ShownText(parameter.second);
        ReportFailure("The host took " + took);
    }
    return confirmed;
}

bool PushParametersAndReadBack()
{
    if (!PushParametersToHost())
        return false;
    const std::vector<std::string> notHeld = ReadBackConfirmedPush();
    const bool failed = ReportNewHostFailures();
    for (const std::string& line : notHeld)
        ReportFailure(line);
    return !failed && notHeld.empty();
}

void PullParametersFromHost()
{
    ShuttleTgi tgi;
    tgi.ReadFromHost();
    ReportNewHostFailures();
    TakeHostReading(tgi);
    tgi.mbToVariable = true;
    ForEachPage(tgi);
}

void LoadRecordDefaultsIntoPages()
{
    SetConfigDefaults();
    ShuttleStrings store;
    store.mbToVariable = false;
    TransferRecord(store);
    store.mbToVariable = true;
    ForEachPage(store);
}

void RefreshAllPages()
{
    // Written text boxes raise change events: not the user's edits.
    const ProgramWritesPages writing;
    for (int i = 0; i < gPageCount; ++i) {
        BasePage* page = gPages[i];
        GuiBuilder S(page->GetParent(), ModeSet);
        page->PopulatePage(S);
    }
}

void LoadRecordFromPages()
{
    ShuttleStrings store;
    CollectPageParameters(store);
    store.Dump();
    LoadRecordFromStore(store);
}

void LoadRecordFromStore(ShuttleStrings& store)
{
    store.mbToVariable = true;
    ApplyRecordOverrides(store);
    TransferRecord(store);
}

namespace {

// The record's keys a read-back lacks would reach the core as the record's
// transfer defaults, values nobody gave. One the host held (at start-up, or
// took in the push) and no longer returns fails the read-back, named. One
// the host never held takes the page's value into the read-back, as a run
// without a host takes it (a key no page has keeps the transfer default),
// and a notice names it, once in the run.
bool TakeKeysTheHostLacks(ShuttleStrings& readBack)
{
    ShuttleStrings keys;
    keys.mbToVariable = false;
    TransferRecord(keys);
    ShuttleStrings pages;
    CollectPageParameters(pages);
    std::vector<std::string> lost;
    std::vector<std::string> lacking;
    for (const std::string& key : keys.mNames) {
        if (readBack.Holds(key))
            continue;
        if (HostHeld(key)) {
            lost.push_back(key);
            continue;
        }
        lacking.push_back(key);
        if (pages.Holds(key))
            readBack.SetValue(key, pages.GetValue(key));
    }
    for (const std::string& key : lost)
        ReportFailure("The host holds no " + key);
    if (!lost.empty())
        return false;
    const std::string named = Joined(LackingKeysToName(lacking));
    if (!named.empty())
        ReportNotice("The host holds no " + named +
                     ": the core takes each from the page (0 where no page has it), as a run without a host does");
    return true;
}

}  // namespace

bool LoadRecordFromHost()
{
    ShuttleTgi tgi;
    tgi.ReadFromHost();
    const bool exchanged = !ReportNewHostFailures();
    bool read = exchanged;
    // A host that confirmed a value and holds another would have the core
    // made from a value nobody asked for, or describe another core.
    if (exchanged) {
        for (const std::string& difference : HostValuesNotHeld(tgi)) {
            ReportFailure(difference);
            read = false;
        }
    }
    tgi.mbToVariable = true;
    ApplyRecordOverrides(tgi);
    // The core is made from these values: one that is not its kind's would
    // reach the record as a number nobody gave, or as its default.
    for (const std::string& fault : ReadHostValuesByKind(tgi, true)) {
        ReportFailure("The host's " + fault);
        read = false;
    }
    if (read && CommandLine::HasUrl())
        read = TakeKeysTheHostLacks(tgi);
    // The lines above name the cause; a failed exchange is named by its
    // own line, which says nothing of the read-back.
    if (!exchanged)
        ReportFailure("Generation failed: the parameters could not be read back from the host");
    TransferRecord(tgi);
    return read;
}

void ListRecordParams()
{
    ShuttleStrings store;
    store.mbToVariable = false;
    TransferRecord(store);
    store.Dump();
}

void PushRecordToHost()
{
    ShuttleTgi tgi;
    tgi.mbToVariable = false;
    TransferRecord(tgi);
    tgi.mbToVariable = true;
    tgi.WriteToHost();
}

void TransferRecord(Shuttle& shuttle)
{
    for (int i = 0; i < 100; ++i) {
        const ConfigParamDesc* desc = GetConfigParamDesc(i);
        if (!desc)
            break;
        if (!desc->field)
            continue;
        switch (desc->kind) {
        case ParamInt:
            shuttle.TransferInt(desc->key, *static_cast<int*>(desc->field), 0);
            break;
        case ParamBool:
            shuttle.TransferBoolAsInt(desc->key, *static_cast<int*>(desc->field), 0);
            break;
        case ParamSpecial:
            TransferSpecial(shuttle, *desc);
            break;
        default:
            break;
        }
    }
}

void ApplyRecordOverrides(ShuttleStrings& store)
{
    UpdateDieSizeFlag();
    const std::string uniqueName = CommandLine::Param("UniqueName");
    store.SetValue("MODULE_NAME", uniqueName);
    store.SetValue("UNIQUE_NAME", StripTrailingUnderscore(uniqueName));
    store.SetValue("DIE_SIZE", gDieSizeFlag ? "1" : "0");
    // The family code the pages and the host use, so the record, the
    // latencies shown and the RAM request name one family.
    RefreshFamilyCode();
    store.SetValue("FAMILY", std::to_string(gFamilyCode));
    store.SetValue("LANG", CommandLine::IsVhdl() ? "vhdl" : "verilog");
    store.SetValue("DIE_NAME", CommandLine::Param("Die"));
}

std::string StripTrailingUnderscore(const std::string& text)
{
    if (!text.empty() && text.back() == '_')
        return text.substr(0, text.size() - 1);
    return text;
}

namespace {

// The host is told of files, and its RAM generator writes into the folder,
// by path: once the path names another folder than the one the run locked
// and wrote, it would act on a folder that holds none of the run's files.
bool StillTheRunsFolder()
{
    const int replaced = CheckClaimedOutputFolder();
    if (replaced == 0)
        return true;
    ReportFailure("Generation failed: " + WriteFailureText(replaced));
    return false;
}

// The component file, held back until the rest of the set stands.
bool PutComponentInPlace(StagedFile& component)
{
    // A build compares times: the target must not look older than the rest.
    component.Restamp();
    const int error = component.PutInPlace();
    if (error == 0)
        return true;
    ReportFailure("Generation failed: a file could not be written: \"" + ShownText(component.Path()) +
                  "\": " + WriteFailureText(error));
    return false;
}

// One generation, its steps and failures as GenerateCore's note in the
// header gives them; with `withComponent` the component file of the run's
// files is written in the same set.
bool RunCore(bool withComponent)
{
    // A run stopped from outside starts no generation (the one a batch run
    // makes after its script); the generation under way stops between files.
    if (StopSignal() != 0)
        return false;
    // Another run into the same folder must not mix its files with these.
    const OutputFolderClaim claim(CommandLine::Param("WorkDirectory"));
    // A script may generate before the start-up gave the record its defaults
    // (an "init.txt" saying VERILOG); the fields no key reaches, the
    // unique-name placeholder among them, must hold their defaults all the same.
    if (gEdacConfig.uniqueName[0] == '\0')
        SetConfigDefaults();
    // A number nobody typed (a box still being typed into, an option that
    // does not read) must not make the core.
    const std::string typedFault = TypedNumberFault();
    if (!typedFault.empty()) {
        ReportFailure(typedFault);
        return false;
    }
    // Named at the start, where the user may not have looked: said in a
    // box too.
    const std::string optionFault = NumberOptionFault();
    if (!optionFault.empty()) {
        ReportRefusal(optionFault);
        return false;
    }
    const std::string depthFault = PageDepthFault();
    if (!depthFault.empty()) {
        ReportFailure(depthFault);
        return false;
    }
    // The values the host holds but the run could not read would be
    // overwritten, or the core made from values nobody chose.
    const std::string unread = UnreadHostParameters();
    if (!unread.empty()) {
        ReportFailure("Generation failed: the host's " + unread + " could not be read");
        return false;
    }
    // A core made from the host's old values would look like the one asked for.
    if (!PushParametersToHost()) {
        ReportFailure("Generation failed: the host did not take the parameters");
        return false;
    }
    if (!LoadRecordFromHost())
        return false;
    const std::string ramFault = RamRequestFault();
    if (!ramFault.empty()) {
        ReportFailure(ramFault);
        return false;
    }
    gOutFileCount = 0;
    const WriteFailures failuresBefore;
    // Checked and written with the rest, the component file is put in place
    // last of all, once the host's generator wrote its modules: a build
    // that depends on it sees it new only after a whole set.
    StagedFile component;
    {
        // Every file is checked before the first is written: a run that
        // fails must not leave some files of the new core beside the old.
        const OutFileDeferral deferral;
        if (generate_rtl() != 0) {
            ReportFailure(GenerationFailureReason(failuresBefore));
            return false;
        }
        std::vector<OutFileAdded> added;
        if (withComponent)
            added.push_back(gTheGenerator.ComposeComponent());
        if (!OutFileWriteClosed(added, &component)) {
            for (const OutFileUnwritten& unwritten : OutFileUnwrittenFiles())
                ReportFailure("Generation failed: " + unwritten.message);
            return false;
        }
    }
    // The component file would list a RAM module nobody wrote.
    const bool generated = StillTheRunsFolder() && gTheGenerator.RunRamGenerators();
    return generated && (!withComponent || PutComponentInPlace(component));
}

// Each line names one file the end of a failed run put back, removed, or
// could not put back (the system's reason follows).
struct UndoneText {
    UndoneChange::Kind kind;
    const char* before;
    const char* after;
};

const UndoneText kUndoneTexts[] = {
    {UndoneChange::PutBack, "Put back ", " as it was before the run"},
    {UndoneChange::Removed, "Removed ", ", which the run had made"},
    {UndoneChange::NotPutBack, "Could not put back ", ": "},
};

// The runs open now, and what the end of the last run that failed did to
// its folder, for the line that ends a program stopped from outside.
int gOpenRuns = 0;
std::string gFailedRunFolderOutcome;

// Whether the run passed its finishing point; whether a generation of it
// succeeded since its folder's run began, and a core it made stands.
bool gFinished = false;
bool gGenerated = false;
bool gCoreInPlace = false;

// What a test of the whole program names to place a stop just before, or
// just after, the finishing point: the run makes that file there and waits
// for a stop.
const char kPauseBeforeFinishVariable[] = "ZERULKAN_TEST_PAUSE_BEFORE_FINISH";
const char kPauseAfterFinishVariable[] = "ZERULKAN_TEST_PAUSE_AFTER_FINISH";
constexpr int kPauseAtFinishMs = 60000;

void PauseForTests(const char* variable)
{
    const char* pause = std::getenv(variable);
    if (pause && *pause && WriteFileWhole(pause, ""))
        WaitForStopSignal(kPauseAtFinishMs);
}

std::string FolderOutcome(const std::vector<UndoneChange>& undone)
{
    if (undone.empty())
        return "nothing in the output folder had been changed";
    for (const UndoneChange& change : undone)
        if (change.kind == UndoneChange::NotPutBack)
            return "the output folder could not be wholly put back (named above)";
    return "the output folder was put back as it was before the run";
}

// Put back or not, the folder may still get what the host's generator
// writes for a request of the run that it did not answer.
std::string MayStillBeWrittenClause(const char* joint, const char* forWhat)
{
    if (gMayStillBeWritten.empty())
        return std::string();
    const std::string clause =
        std::string(joint) + "the host may still write " + QuotedPaths(gMayStillBeWritten) + forWhat;
    gMayStillBeWritten.clear();
    return clause;
}

void ReportUndone(const std::vector<UndoneChange>& undone)
{
    for (const UndoneChange& change : undone)
        for (const UndoneText& text : kUndoneTexts)
            if (text.kind == change.kind)
                ReportNotice(text.before + ("\"" + ShownText(change.path) + "\"") + text.after +
                             (change.kind == UndoneChange::NotPutBack ? WriteFailureText(change.error) : ""));
}

}  // namespace

OutputFolderRun::OutputFolderRun() : mClaim(CommandLine::Param("WorkDirectory")), mbOutermost(gOpenRuns == 0)
{
    ++gOpenRuns;
}

OutputFolderRun::~OutputFolderRun()
{
    const TheApp* app = dynamic_cast<TheApp*>(wxTheApp);
    End(!app || app->miExitCode != kGenerationFailedExitCode);
    --gOpenRuns;
}

void OutputFolderRun::End(bool succeeded)
{
    if (mbEnded)
        return;
    mbEnded = true;
    // A stop before the run's finishing point (a generation in the window
    // is a run of its own, its end its point) leaves the run failed,
    // however far it came; one after it keeps what the run made.
    const bool kept = succeeded && (gFinished || StopSignal() == 0);
    const std::vector<UndoneChange> undone = mChanges.End(kept);
    ReportUndone(undone);
    if (!mbOutermost)
        return;
    gCoreInPlace = gCoreInPlace || (kept && gGenerated);
    gGenerated = false;
    gFailedRunFolderOutcome =
        kept ? std::string() : FolderOutcome(undone) + MayStillBeWrittenClause(", but ", " for this run's request");
    gMayStillBeWritten.clear();
}

bool OutputFolderWorkUnderWay() { return gOpenRuns > 0 || gLockWait; }

const std::string& FailedRunFolderOutcome() { return gFailedRunFolderOutcome; }

void NoteCheckEnded(const std::string& request, bool replaced)
{
    if (StopSignal() != 0)
        gFailedRunFolderOutcome = "the configuration check had " +
                                  std::string(replaced ? "replaced " : "written ") + "\"" + ShownText(request) +
                                  "\"" + (replaced ? " with this run's request" : " for this run") +
                                  MayStillBeWrittenClause(", and ", " for it");
    gMayStillBeWritten.clear();
}

bool PassFinishingPoint(bool succeeded)
{
    if (succeeded)
        PauseForTests(kPauseBeforeFinishVariable);
    // The stop is read once, here: one that comes after this read came
    // after the point.
    gFinished = succeeded && StopSignal() == 0;
    if (gFinished)
        PauseForTests(kPauseAfterFinishVariable);
    return gFinished;
}

bool RunFinished() { return gFinished; }

bool CoreInPlace() { return gCoreInPlace; }

bool GenerateCore() { return RunCore(false); }

bool GenerateAll()
{
    // Checked before anything goes to the host or into a file.
    const std::string written = CommandLine::Param("UniqueName");
    const std::string expanded = ExpandVariables(written);
    const std::string nameFault = UniqueNameFault(written, expanded);
    if (!nameFault.empty()) {
        ReportRefusal(nameFault);
        return false;
    }
    // The component file belongs to the set RunCore writes. A run that
    // fails after its files reached the folder puts them back: in the
    // window each generation is a run of its own.
    OutputFolderRun run;
    const RunUniqueName uniqueName(expanded);
    const bool generated = RunCore(true) && gTheGenerator.AnnounceComponent();
    gGenerated = gGenerated || generated;
    run.End(generated);
    return generated;
}

bool GenerateVhdl()
{
    CommandLine::SetParam("HDL", "VHDL");
    return GenerateAll();
}

bool GenerateVerilog()
{
    CommandLine::SetParam("HDL", "VERILOG");
    return GenerateAll();
}

void Generator::RunRamGenerator(const std::string& request) { InvokeRamGenerator(request); }

// Every request of the run, each once, whatever the one before it gave.
bool Generator::RunRamGenerators()
{
    bool ok = true;
    for (int i = 0; i < gOutFileCount; ++i) {
        if (!EndsWith(gOutFileNames[i], ".gen"))
            continue;
        // The host's generator writes its modules into the folder itself:
        // what they replace is kept for the run as well (their folder made
        // first, so that a failed run removes it again).
        if (CommandLine::HasUrl()) {
            if (!StillTheRunsFolder())
                return false;
            MakeFolderForRun(ExpandPath(DesDir(gOutFileNames[i])));
            for (int slot : ModuleSlots(i)) {
                // Written by the host, a module that could not be kept
                // could not be put back.
                const std::string module = ExpandPath(ModulePath(i, slot));
                if (const int error = KeepBeforeOthersWrite(module)) {
                    ReportFailure("Generation failed: \"" + ShownText(module) +
                                  "\" could not be kept to be put back, so the RAM generator was not asked to "
                                  "write it: " + WriteFailureText(error));
                    return false;
                }
            }
        }
        const std::vector<FileStamp> before = ModuleStamps(i);
        std::vector<std::string> modules;
        for (int slot : ModuleSlots(i))
            modules.push_back(ModulePath(i, slot));
        const bool ran = InvokeRamGenerator(gOutFileNames[i], modules) == RamGeneratorOutcome::Ran;
        // A folder replaced meanwhile is why the module is not where it was
        // written.
        if (CommandLine::HasUrl() && !StillTheRunsFolder())
            return false;
        ok = ran && WroteItsModules(i, before) && ok;
    }
    return ok;
}

OutFileAdded Generator::ComposeComponent()
{
    mbVhdl = CommandLine::IsVhdl();
    const std::string fileType = mbVhdl ? "VHDLSource" : "verilogSource";
    const std::string library = "ZERULKAN_LIB";
    const std::string uniqueName = CommandLine::Param("UniqueName");
    SpiritComponent component(uniqueName + "ZERULKAN", CommandLine::Param("WorkDirectory"), 0);
    const std::string stimulusFolder = mbVhdl ? "rtl\\vhdl\\test\\verif\\" : "rtl\\vlog\\test\\verif\\";

    std::vector<std::unique_ptr<SpiritFileDescriptor>> descriptors(kOutFileSlots);
    for (int i = 0; i < gOutFileCount; ++i) {
        const std::string& name = gOutFileNames[i];
        if (EndsWith(name, ".gen")) {
            gOutFileKind[i] = OutFileRamRequest;
            continue;
        }
        if (name.compare(0, stimulusFolder.size(), stimulusFolder) == 0)
            gOutFileKind[i] = OutFileStimulus;
        descriptors[i] = std::make_unique<SpiritFileDescriptor>(name, fileType, mbVhdl ? library : std::string());
        if (!mbVhdl && gOutFileKind[i] == OutFileStimulus)
            descriptors[i]->AddVendorExtension("isIncludeFile", "");
    }
    for (const FileSetRow& row : kFileSets)
        AddFileSet(component, descriptors, row.category, row.viewName, row.fileSetId);
    return {uniqueName + "ZERULKAN.cxf", component.Text()};
}

bool Generator::AnnounceComponent()
{
    ReportNewHostFailures();
    ShuttleTgi().GetVlnvPath();
    // Its text is not used, but the identifiers it asks for are answers a run needs.
    bool ok = !ReportNewHostFailures();
    if (!StillTheRunsFolder())
        return false;
    if (gTgiClient) {
        const std::string path =
            CommandLine::Param("WorkDirectory") + CommandLine::Param("UniqueName") + "ZERULKAN.cxf";
        gTgiClient->hvkTGIExtaddFile("CXF", path, "");
        if (ReportNewHostFailures()) {
            ReportFailure("The host was not told of the component file " + path);
            ok = false;
        }
    }
    return ok;
}

void Generator::AddFileSet(SpiritComponent& component,
                           const std::vector<std::unique_ptr<SpiritFileDescriptor>>& descriptors, int category,
                           const std::string& viewName, const std::string& fileSetId)
{
    bool any = false;
    for (int i = 0; i < gOutFileCount; ++i)
        any = any || gOutFileKind[i] == category;
    if (!any)
        return;
    component.AddView(SpiritView(viewName));
    SpiritComponent::FileSetPosition existing = component.FindFileSet(fileSetId);
    const bool isNew = existing == component.FileSetsEnd();
    SpiritFileSet fresh(fileSetId);
    SpiritFileSet& set = isNew ? fresh : *existing;
    for (int i = 0; i < gOutFileCount; ++i)
        if (gOutFileKind[i] == category && descriptors[i])
            set.AddFile(*descriptors[i]);
    if (isNew)
        component.AddFileSet(set, viewName);
}

void Generator::ValidateWithHost()
{
    ShuttleTgi().Connect();
    // A host that failed an exchange whose answer the run needs did not
    // validate; the run's other failures are named as well.
    ReportNewHostFailures();
}
