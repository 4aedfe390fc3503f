#include "ecc_hdl/OutFile.h"
#include "ecc_hdl/Emitters.h"
#include "framework/base/OutputFolderLock.h"
#include "framework/base/Paths.h"
#include "framework/base/StopSignals.h"
#include "framework/base/Utilities.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

int gOutFileCount = 0;
std::string gOutFileNames[kOutFileSlots];
std::string gOutFileTexts[kOutFileSlots];
int gOutFileKind[kOutFileSlots];
int gOutFileFlag[kOutFileSlots];
ProgressLog* gProgressWindow = nullptr;
ConsoleLog* gConsoleLog = nullptr;
Generator gTheGenerator;

namespace {

const char kUniquePlaceholder[] = "HVK_UNIQUE_";
const char kStimulusMarker[] = "<stimul_static_path>";

OutFileEnvironment* gEnvironment = nullptr;
int gWriteFailures[3] = {};
OutFileUnwritten gLastUnwritten;
// While a deferral is open, the slots closed so far, in the order they were
// closed: their texts are ready and wait to be written.
bool gDeferring = false;
std::vector<int> gClosedSlots;
std::vector<OutFileUnwritten> gUnwrittenFiles;
// Texts that could not grow any further: each is dropped whole, and its file
// fails when it is closed instead of being written cut short.
bool gTextLost[kOutFileSlots] = {};
OutFileOutside gLastOutside;

// A write into a folder that was removed or replaced meanwhile fails in
// whatever way the new folder (or none) makes it fail: the replacement is
// the cause to name.
int ReplacedFolderOr(int error)
{
    const int replaced = CheckClaimedOutputFolder();
    return replaced != 0 ? replaced : error;
}

int FaultIndex(OutFileFault why) { return static_cast<int>(why); }

bool Fail(OutFileFault why)
{
    ++gWriteFailures[FaultIndex(why)];
    return false;
}

void LoseText(int slot)
{
    std::string().swap(gOutFileTexts[slot]);
    gTextLost[slot] = true;
}

void Log(const std::string& html)
{
    if (ProgressLog* const progress = gProgressWindow)
        progress->AppendKeepScroll(html);
}

std::string Option(const std::string& key)
{
    return gEnvironment ? gEnvironment->Param(key) : std::string();
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return text;
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string::npos)
            break;
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// Puts the unique name in place of every placeholder inside the text
// itself: a golden model runs to hundreds of megabytes and must not be held
// twice. The placeholder cannot overlap itself (no proper prefix of it is
// also a suffix), so its occurrences found from the right are the ones a
// left-to-right scan finds.
void PutUniqueNameIn(std::string& text, const std::string& uniqueName)
{
    const std::string placeholder = kUniquePlaceholder;
    const std::size_t from = placeholder.size();
    const std::size_t to = uniqueName.size();
    std::size_t hits = 0;
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + from))
        ++hits;
    if (hits == 0)
        return;

    const std::size_t oldSize = text.size();
    if (to <= from) {
        // Shrinking: move each stretch left, behind what is already done.
        char* data = &text[0];
        std::size_t read = 0;
        std::size_t write = 0;
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, read)) {
            std::memmove(data + write, data + read, at - read);
            write += at - read;
            std::memcpy(data + write, uniqueName.data(), to);
            write += to;
            read = at + from;
        }
        std::memmove(data + write, data + read, oldSize - read);
        text.resize(write + oldSize - read);
        return;
    }

    // Growing: make the room once, then move each stretch right, from the end.
    const std::size_t newSize = oldSize + hits * (to - from);
    if (newSize > text.capacity())
        text.reserve(newSize);
    text.resize(newSize);
    char* data = &text[0];
    std::size_t readEnd = oldSize;
    std::size_t writeEnd = newSize;
    while (hits-- > 0) {
        const std::size_t at = text.rfind(placeholder, readEnd - from);
        const std::size_t stretch = readEnd - (at + from);
        std::memmove(data + writeEnd - stretch, data + at + from, stretch);
        writeEnd -= stretch;
        std::memcpy(data + writeEnd - to, uniqueName.data(), to);
        writeEnd -= to;
        readEnd = at;
    }
}

// Every name is joined to the output folder, so a leading separator (the
// check-mode request of a stand-alone core is "/hvkram.gen") only doubles
// the folder's own.
std::string WithoutLeadingSeparators(const std::string& name)
{
    std::size_t start = 0;
    while (start < name.size() && IsSeparator(name[start]))
        ++start;
    return name.substr(start);
}

// The emitters write "%I64d" for a 64-bit decimal; glibc spells that length "ll".
std::string TranslateFormat(const char* format)
{
    std::string out;
    for (const char* p = format; *p; ++p) {
        out += *p;
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%') {
            out += '%';
            continue;
        }
        while (*p && std::string("-+ #0123456789.*").find(*p) != std::string::npos)
            out += *p++;
        if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            out += "ll";
            p += 3;
        }
        if (!*p)
            break;
        out += *p;
    }
    return out;
}

// Appends the formatted text, with the emitters' own length spelt as glibc
// spells it.
void AppendEmitterFormatV(std::string& out, const char* format, va_list args)
{
    if (!std::strstr(format, "I64")) {
        AppendFormatTextV(out, format, args);
        return;
    }
    const std::string translated = TranslateFormat(format);
    AppendFormatTextV(out, translated.c_str(), args);
}

int SlotOf(OutFileHandle handle)
{
    int slot = handle - 1;
    return slot >= 0 && slot < gOutFileCount ? slot : -1;
}

}  // namespace

void SetOutFileEnvironment(OutFileEnvironment* environment) { gEnvironment = environment; }

OutFileHandle OutFileOpen(const std::string& name, const char* /*mode*/)
{
    if (gOutFileCount >= kOutFileSlots)
        return 0;

    const std::string uniqueName = Option("UniqueName");
    std::string rewritten = ReplaceAll(name, kUniquePlaceholder, uniqueName);
    int kind = OutFileHdl;
    if (rewritten.find(kStimulusMarker) != std::string::npos) {
        rewritten = ReplaceAll(rewritten, kStimulusMarker,
                               "../../../" + Option("VLNV_V") + "/" + Option("VLNV_L") + "/" +
                                   Option("VLNV_N") + "/" + Option("VLNV_Ver") + "/");
        kind = OutFileStimulus;
    }
    // Paths the program builds use "/", whichever separator the caller wrote.
    for (char& c : rewritten)
        if (c == '\\')
            c = '/';
    if (Option("HDL") != "VHDL")
        rewritten = ReplaceAll(rewritten, "vhdl/", "vlog/");
    rewritten = WithoutLeadingSeparators(rewritten);

    // The unique name comes from outside; it must not steer a file out of
    // the output folder.
    const bool nameHoldsUniqueName = name.find(kUniquePlaceholder) != std::string::npos;
    if (!StaysInsideFolder(rewritten) ||
        (nameHoldsUniqueName && uniqueName.find_first_of("/\\") != std::string::npos))
        return 0;

    const int slot = gOutFileCount++;
    gOutFileNames[slot] = rewritten;
    gOutFileTexts[slot].clear();
    gTextLost[slot] = false;
    gOutFileKind[slot] = kind;
    gOutFileFlag[slot] = 0;
    return slot + 1;
}

OutFileHandle OutFileOpenBinary(const std::string& name) { return OutFileOpen(name, "wb"); }

int OutFilePrintf(OutFileHandle handle, const char* format, ...)
{
    const int slot = SlotOf(handle);
    if (slot < 0 || gTextLost[slot])
        return 0;
    va_list args;
    va_start(args, format);
    try {
        AppendEmitterFormatV(gOutFileTexts[slot], format, args);
    } catch (const std::bad_alloc&) {
        LoseText(slot);
    }
    va_end(args);
    return 0;
}

void OutFileWrite(OutFileHandle handle, const char* data, std::size_t size)
{
    const int slot = SlotOf(handle);
    if (slot < 0 || gTextLost[slot])
        return;
    try {
        gOutFileTexts[slot].append(data, size);
    } catch (const std::bad_alloc&) {
        LoseText(slot);
    }
}

void OutFileReserve(OutFileHandle handle, std::size_t bytes)
{
    const int slot = SlotOf(handle);
    if (slot < 0)
        return;
    std::string& text = gOutFileTexts[slot];
    // Never a smaller request: some libraries shrink on it, which copies.
    if (bytes <= text.capacity() - text.size())
        return;
    // Only a hint: without the room the text still grows as it is written.
    try {
        text.reserve(text.size() + bytes);
    } catch (const std::exception&) {
    }
}

void OutFileMarkStimulus(OutFileHandle handle)
{
    const int slot = SlotOf(handle);
    if (slot >= 0)
        gOutFileKind[slot] = OutFileStimulus;
}

void OutFileSetFlag(OutFileHandle handle, int value)
{
    const int slot = SlotOf(handle);
    if (slot >= 0)
        gOutFileFlag[slot] = value;
}

int OutFileClose(OutFileHandle handle)
{
    const int slot = SlotOf(handle);
    if (slot < 0)
        return 0;
    return gTheGenerator.FlushFile(slot) ? 0 : 1;
}

int OutFileWriteFailures()
{
    int all = 0;
    for (int count : gWriteFailures)
        all += count;
    return all;
}

int OutFileWriteFailures(OutFileFault why) { return gWriteFailures[FaultIndex(why)]; }

void OutFileCountFailure(OutFileFault why) { Fail(why); }

int ConsolePrintf(const char* format, ...)
{
    ConsoleLog* const console = gConsoleLog;
    if (!console)
        return 0;
    std::string text;
    va_list args;
    va_start(args, format);
    AppendEmitterFormatV(text, format, args);
    va_end(args);
    console->Append(text);
    return 0;
}

namespace {

// Puts the unique name into the slot's text and finds where it is opened:
// `shown` as the user named it, `opened` with variables expanded. False,
// counted, when the file cannot be written at all.
bool ReadySlot(int slot, std::string& shown, std::string& opened)
{
    const std::string workDirectory = Option("WorkDirectory");
    shown = workDirectory + gOutFileNames[slot];
    if (!gTextLost[slot]) {
        try {
            PutUniqueNameIn(gOutFileTexts[slot], Option("UniqueName"));
        } catch (const std::bad_alloc&) {
            LoseText(slot);
        }
    }
    if (gTextLost[slot]) {
        Log("<br>...writing " + XmlEscape(shown) + " <i>failed: not enough memory for its text</i>\n");
        return Fail(OutFileFault::OutOfMemory);
    }
    // The name was checked when it was opened; a variable in it may still
    // lead elsewhere once expanded, and the file is opened where it leads.
    if (!ExpandOutputPath(workDirectory, gOutFileNames[slot], opened)) {
        gLastOutside = {shown, opened};
        Log("<br>...writing " + XmlEscape(shown) + " <i>refused: " + XmlEscape(opened) +
            " leaves the output folder</i>\n");
        return Fail(OutFileFault::OutsideFolder);
    }
    return true;
}

void NoteUnwritten(const std::string& opened, int error, const std::string& missingFolder = std::string())
{
    const std::string reason = WriteFailureText(error);
    gLastUnwritten = {opened, reason, std::string()};
    if (missingFolder.empty())
        gLastUnwritten.message = "a file could not be written: \"" + ShownText(opened) + "\": " + reason;
    else
        gLastUnwritten.message = "a folder could not be made: \"" + ShownText(missingFolder) + "\": " + reason;
    for (const OutFileUnwritten& named : gUnwrittenFiles)
        if (named.message == gLastUnwritten.message)
            return;
    gUnwrittenFiles.push_back(gLastUnwritten);
}

// A run stopped from outside writes or puts in place no further file:
// its end has only a few seconds, and puts back what the run did.
bool StoppedBefore(const std::string& opened)
{
    const int signal = StopSignal();
    if (signal == 0)
        return false;
    gUnwrittenFiles.push_back({opened, StopSignalName(signal),
                               std::string("the run was stopped by ") + StopSignalName(signal) + " before \"" +
                                   ShownText(opened) + "\" was written"});
    Fail(OutFileFault::Unwritable);
    return true;
}

}  // namespace

bool Generator::FlushFile(int slot)
{
    std::string shown, opened;
    if (!ReadySlot(slot, shown, opened))
        return false;
    if (gDeferring) {
        gClosedSlots.push_back(slot);
        return true;
    }
    return WriteFile(shown, opened, gOutFileTexts[slot]) || Fail(OutFileFault::Unwritable);
}

OutFileDeferral::OutFileDeferral() : mbOwner(!gDeferring)
{
    if (!mbOwner)
        return;
    gDeferring = true;
    gClosedSlots.clear();
}

OutFileDeferral::~OutFileDeferral()
{
    if (!mbOwner)
        return;
    gDeferring = false;
    gClosedSlots.clear();
}

bool OutFileWriteClosed(const std::vector<OutFileAdded>& added, StagedFile* heldLast)
{
    gUnwrittenFiles.clear();
    const std::string workDirectory = Option("WorkDirectory");
    // The lock first: what is checked must still hold when it is written.
    std::string lockFailure;
    if (const int error = HoldClaimedOutputFolder(&lockFailure)) {
        gLastUnwritten = {std::string(), WriteFailureText(error), lockFailure};
        gUnwrittenFiles.push_back(gLastUnwritten);
        Log("<br>" + XmlEscape(lockFailure) + "\n");
        return Fail(OutFileFault::Unwritable);
    }
    struct File {
        std::string shown, opened;
        const std::string* text;
    };
    std::vector<File> files;
    for (int slot : gClosedSlots) {
        std::string opened;
        ExpandOutputPath(workDirectory, gOutFileNames[slot], opened);
        files.push_back({workDirectory + gOutFileNames[slot], opened, &gOutFileTexts[slot]});
    }
    for (const OutFileAdded& file : added) {
        std::string opened;
        const std::string shown = workDirectory + file.name;
        if (!ExpandOutputPath(workDirectory, file.name, opened)) {
            Log("<br>...writing " + XmlEscape(shown) + " <i>refused: " + XmlEscape(opened) +
                " leaves the output folder</i>\n");
            gLastOutside = {shown, opened};
            gUnwrittenFiles.push_back({opened, "leaves the output folder",
                                       "\"" + ShownText(shown) + "\" leaves the output folder"});
            return Fail(OutFileFault::OutsideFolder);
        }
        files.push_back({shown, opened, &file.text});
    }
    // A killed run's temporary files, of any core, go before this run's are made:
    // those of every file the program names, and of each file of this run
    // (the component file among them) whatever the unique name.
    std::vector<std::string> endings = ProgramFileEndings();
    const std::string uniqueName = Option("UniqueName");
    for (const File& file : files) {
        const std::string name = NameOf(file.opened);
        const bool named = !uniqueName.empty() && name.compare(0, uniqueName.size(), uniqueName) == 0;
        endings.push_back(named ? name.substr(uniqueName.size()) : name);
    }
    std::vector<std::string> folders;
    for (const File& file : files) {
        const std::size_t cut = file.opened.rfind('/');
        const std::string folder = cut == std::string::npos ? std::string() : file.opened.substr(0, cut + 1);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
            RemoveStaleWorkFiles(folder, endings);
        }
    }
    for (const File& file : files) {
        std::string missingFolder;
        if (const int error = CheckWritable(file.opened, missingFolder)) {
            Log("<br>...writing " + XmlEscape(file.shown) + " <i>failed: " + XmlEscape(WriteFailureText(error)) +
                "</i>\n");
            NoteUnwritten(file.opened, error, missingFolder);
            Fail(OutFileFault::Unwritable);
        }
    }
    if (!gUnwrittenFiles.empty())
        return false;
    // Every file whole under its work name before any replaces its old one:
    // a write that fails all the same (a full disk) replaces nothing, and
    // the files written so far are dropped with the set.
    gClosedSlots.clear();
    std::vector<StagedFile> staged(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (StoppedBefore(files[i].opened))
            return false;
        const std::size_t cut = files[i].opened.rfind('/');
        if (cut != std::string::npos && cut > 0)
            MakeDirs(files[i].opened.substr(0, cut));
        Log("<br>...writing " + XmlEscape(files[i].shown));
        const int error = staged[i].Stage(files[i].opened, *files[i].text);
        Log(error == 0 ? " <i>done</i>\n" : " <i>failed</i>\n");
        if (error != 0) {
            NoteUnwritten(files[i].opened, ReplacedFolderOr(error));
            return Fail(OutFileFault::Unwritable);
        }
    }
    // Then into place, one after another, in the same order. A rename that
    // fails leaves the files before it in place, for the run to put back.
    const std::size_t held = heldLast && !added.empty() ? 1 : 0;
    if (held)
        *heldLast = std::move(staged.back());
    for (std::size_t i = 0; i + held < files.size(); ++i) {
        if (StoppedBefore(files[i].opened))
            return false;
        if (const int error = staged[i].PutInPlace()) {
            Log("<br>...writing " + XmlEscape(files[i].shown) + " <i>failed</i>\n");
            NoteUnwritten(files[i].opened, ReplacedFolderOr(error));
            return Fail(OutFileFault::Unwritable);
        }
    }
    return true;
}

const std::vector<OutFileUnwritten>& OutFileUnwrittenFiles() { return gUnwrittenFiles; }

bool Generator::WriteFile(const std::string& shown, const std::string& opened, const std::string& text)
{
    const std::size_t cut = opened.rfind('/');
    if (cut != std::string::npos && cut > 0)
        MakeDirs(opened.substr(0, cut));
    Log("<br>...writing " + XmlEscape(shown));
    int error = 0;
    const bool written = WriteFileWhole(opened, text, &error);
    Log(written ? " <i>done</i>\n" : " <i>failed</i>\n");
    if (!written)
        NoteUnwritten(opened, error);
    return written;
}

const OutFileUnwritten& OutFileLastUnwritten() { return gLastUnwritten; }

const OutFileOutside& OutFileLastOutside() { return gLastOutside; }
