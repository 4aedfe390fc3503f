#include "ecc_hdl/OutFile.h"
#include "framework/app/Utilities.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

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
int gWriteFailures = 0;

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

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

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

// A name stays inside the output folder when it names no drive and no folder
// step of it climbs upward.
bool StaysInOutputFolder(const std::string& name)
{
    if (name.size() >= 2 && name[1] == ':')
        return false;  // a drive letter
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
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

// Appends the formatted text. Emitters print hundreds of thousands of short
// lines into one file, so the common case formats straight into a stack
// buffer and appends once.
void AppendFormatV(std::string& out, const char* format, va_list args)
{
    std::string translated;
    if (std::strstr(format, "I64")) {
        translated = TranslateFormat(format);
        format = translated.c_str();
    }
    char small[512];
    va_list probe;
    va_copy(probe, args);
    const int n = std::vsnprintf(small, sizeof small, format, probe);
    va_end(probe);
    if (n <= 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    out.append(buf.data(), static_cast<std::size_t>(n));
}

int SlotOf(OutFileHandle handle)
{
    int slot = handle - 1;
    return slot >= 0 && slot < gOutFileCount ? slot : -1;
}

}  // namespace

void SetOutFileEnvironment(OutFileEnvironment* environment) { gEnvironment = environment; }
OutFileEnvironment* GetOutFileEnvironment() { return gEnvironment; }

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
    if (!StaysInOutputFolder(rewritten) ||
        (nameHoldsUniqueName && uniqueName.find_first_of("/\\") != std::string::npos))
        return 0;

    const int slot = gOutFileCount++;
    gOutFileNames[slot] = rewritten;
    gOutFileTexts[slot].clear();
    gOutFileKind[slot] = kind;
    gOutFileFlag[slot] = 0;
    return slot + 1;
}

OutFileHandle OutFileOpenBinary(const std::string& name) { return OutFileOpen(name, "wb"); }

int OutFilePrintf(OutFileHandle handle, const char* format, ...)
{
    const int slot = SlotOf(handle);
    if (slot < 0)
        return 0;
    va_list args;
    va_start(args, format);
    AppendFormatV(gOutFileTexts[slot], format, args);
    va_end(args);
    return 0;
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
    if (gTheGenerator.FlushFile(slot))
        return 0;
    ++gWriteFailures;
    return 1;
}

int OutFileWriteFailures() { return gWriteFailures; }

int ConsolePrintf(const char* format, ...)
{
    ConsoleLog* const console = gConsoleLog;
    if (!console)
        return 0;
    std::string text;
    va_list args;
    va_start(args, format);
    AppendFormatV(text, format, args);
    va_end(args);
    console->Append(text);
    return 0;
}

bool Generator::FlushFile(int slot)
{
    // A golden model can run to hundreds of megabytes without a placeholder;
    // only texts that hold one are copied.
    if (gOutFileTexts[slot].find(kUniquePlaceholder) != std::string::npos)
        gOutFileTexts[slot] = ReplaceAll(gOutFileTexts[slot], kUniquePlaceholder, Option("UniqueName"));
    return WriteFile(Option("WorkDirectory") + gOutFileNames[slot], gOutFileTexts[slot]);
}

bool Generator::WriteFile(const std::string& path, const std::string& text)
{
    const std::string target = gEnvironment ? gEnvironment->PreparePath(path) : path;

    ProgressLog* const progress = gProgressWindow;
    if (progress)
        progress->AppendKeepScroll("<br>...writing " + XmlEscape(path));

    bool written = false;
    if (std::FILE* f = std::fopen(target.c_str(), "wb")) {
        written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        written = std::fclose(f) == 0 && written;
    }

    if (progress)
        progress->AppendKeepScroll(written ? " <i>done</i>\n" : " <i>failed</i>\n");
    return written;
}
