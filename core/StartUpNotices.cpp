#include "core/StartUpNotices.h"

#include "core/FamilyTables.h"
#include "core/GenerationFlow.h"
#include "core/ScriptValues.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Paths.h"
#include "framework/base/Utilities.h"
#include "framework/pages/BasePage.h"
#include "framework/pages/ValidationMark.h"
#include "host/tgi/TgiclientGsoapImpl.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

std::string Quoted(const std::string& text) { return "\"" + ShownText(text, 80) + "\""; }

bool EndsWithSeparator(const std::string& folder)
{
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

// The failed marks below `window`, in the order the page made them.
void CollectFailedMarks(wxWindow* window, std::vector<std::string>& messages)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* mark = dynamic_cast<ValidationMark*>(child)) {
            const std::string message = mark->msShown.utf8_string();
            if (mark->miState == 1 && !message.empty() &&
                std::find(messages.begin(), messages.end(), message) == messages.end())
                messages.push_back(message);
        }
        CollectFailedMarks(child, messages);
    }
}

// The device-table lookups, by the prefix of their query, and what their row gives.
struct TableLookup {
    const char* prefix;
    const char* gives;
};

const TableLookup kTableLookups[] = {
    {"DIE_SIZE_", "die size"},
    {"URAM_SIZE_", "URAM size"},
    {"LSRAM_SIZE_", "RAM size"},
};

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// An option as the command line gives it: its name and the first value
// after it, as the store takes them.
struct GivenOption {
    std::string key;
    std::string value;
    // Whether an argument that is not an option's name followed it (an
    // empty one too: "-UniqueName ''" is given the empty value).
    bool valued = false;
    // The argument starting with "-" right after a name that took no value:
    // the store reads it as an option's name, never as a value. Empty when
    // nothing followed the name.
    std::string nextName;
};

std::vector<GivenOption> GivenOptions()
{
    std::vector<GivenOption> given;
    const std::vector<std::string>& args = CommandLine::GetProcessArgs();
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!args[i].empty() && args[i][0] == '-') {
            if (!given.empty() && !given.back().valued && given.back().nextName.empty())
                given.back().nextName = args[i];
            given.push_back({args[i].substr(1), std::string(), false, std::string()});
        } else if (!given.empty()) {
            // The store takes the first that is not empty.
            if (given.back().value.empty())
                given.back().value = args[i];
            given.back().valued = true;
        }
    }
    return given;
}

// A lookup takes the first key that its query starts with when no row has
// its exact name, and the options stand before every row: a short option
// such as -L answers every LSRAM_SIZE_ lookup of a die. Empty when the key
// answers none.
std::string LookupsAnswered(const std::string& key, std::string& gives)
{
    std::string queries;
    int count = 0;
    for (const TableLookup& lookup : kTableLookups) {
        if (!StartsWith(lookup.prefix, key) || key == lookup.prefix)
            continue;
        queries += (count ? ", " : "") + std::string(lookup.prefix) + "\xE2\x80\xA6";
        gives = lookup.gives;
        ++count;
    }
    if (count > 1)
        gives = "sizes";
    return queries;
}

}  // namespace

void StartUpNotice(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    if (gProgressWindow)
        gProgressWindow->AppendKeepScroll("<br>" + XmlEscape(text) + "\n");
}

int ReportOptionNotices()
{
    int unreadNumbers = 0;
    const std::vector<GivenOption> given = GivenOptions();
    // Counted once: a command line of thousands of options stays quick.
    std::map<std::string, int> timesGiven;
    for (const GivenOption& option : given)
        ++timesGiven[option.key];
    std::set<std::string> named;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string& key = given[i].key;
        // Each option is named once, at its first place.
        if (!named.insert(key).second)
            continue;
        const int times = timesGiven[key];
        const std::string shown = Quoted("-" + key);
        std::string gives;
        const std::string answered = CommandLine::IsReadOption(key) ? std::string() : LookupsAnswered(key, gives);
        const bool number = CommandLine::IsNumberOption(key);
        // The store keeps the first value given; the others are read by nothing.
        const std::string value = CommandLine::Param(key);
        // An address's user part may hold a password, which is never shown.
        if (times > 1)
            StartUpNotice("Option " + shown + " is given " + std::to_string(times) + " times: the first value, " +
                          Quoted(key == "url" ? TgiShownUrl(value) : value) + ", is used");
        if (!answered.empty())
            StartUpNotice("-" + ShownText(key, 80) + " answers the device-table lookups " + answered +
                          ": its value " + (value.empty() ? "\"\"" : ShownText(value, 80)) + " is used as their " +
                          gives);
        else if (!CommandLine::IsReadOption(key))
            StartUpNotice("Option " + shown + " is read by nothing, ignored");
        // An option followed by another option's name ("-FamilyInteger -5",
        // "-FamilyInteger -HDL VHDL"), or by nothing, keeps no value: a
        // value cannot start with "-". The toolkit's own options ("--sync")
        // take none.
        const std::string& next = given[i].nextName;
        if (CommandLine::IsReadOption(key) && key[0] != '-' && !given[i].valued)
            StartUpNotice("Option " + shown + " is given no value: " +
                          (next.empty() ? std::string("nothing follows it")
                                        : Quoted(next) + " after it starts with \"-\", so it is read as an option "
                                                         "of its own"));
        const std::string fault = number && !value.empty() ? DecimalIntFault(value) : std::string();
        if (!fault.empty()) {
            StartUpNotice("Option " + shown + " has the value " + Quoted(value) + ", which " + fault);
            ++unreadNumbers;
        }
    }

    // Only "Generator", in that case, selects Generator mode, and a value
    // given keeps the program's name from selecting it: a run meant to
    // generate would wait in a window nobody may see.
    const std::string phase = CommandLine::Param("GeneratorPhase");
    if (!phase.empty() && !CommandLine::IsGeneratorMode())
        StartUpNotice("GeneratorPhase " + Quoted(phase) +
                      " is not \"Generator\", the only value that selects Generator mode: " +
                      (CommandLine::IsValidatorMode() ? "the program's name selects Validator mode" : "the window is shown"));

    const std::string hdl = CommandLine::Param("HDL");
    if (!hdl.empty() && StrICmp(hdl, "VHDL") != 0 && StrICmp(hdl, "Verilog") != 0)
        StartUpNotice("HDL " + Quoted(hdl) + " is neither VHDL nor Verilog: Verilog is written");

    // Callers may rely on the plain concatenation, so it stays; the user is
    // told what it gives.
    // Decided on the text the files are named by: variables expanded.
    const std::string folder = CommandLine::Param("WorkDirectory");
    if (!folder.empty() && !EndsWithSeparator(ExpandVariables(folder)))
        StartUpNotice("WorkDirectory " + Quoted(folder) +
                      " does not end with a separator: the files are named " + Quoted(folder + "<name>") +
                      ", such as " + Quoted(folder + "hamming.mon"));
    return unreadNumbers;
}

std::string ReadByNothingNote()
{
    std::vector<std::string> unread;
    std::set<std::string> named;
    for (const GivenOption& option : GivenOptions()) {
        std::string gives;
        if (named.insert(option.key).second && !CommandLine::IsReadOption(option.key) &&
            LookupsAnswered(option.key, gives).empty())
            unread.push_back(Quoted("-" + option.key));
    }
    if (unread.empty())
        return std::string();
    const std::string list = Joined(unread);
    return unread.size() == 1 ? " (option " + list + " was given but is read by nothing)"
                              : " (options " + list + " were given but are read by nothing)";
}

std::string NumberOptionFault()
{
    for (const GivenOption& option : GivenOptions()) {
        if (!CommandLine::IsNumberOption(option.key))
            continue;
        const std::string value = CommandLine::Param(option.key);
        const std::string fault = value.empty() ? std::string() : DecimalIntFault(value);
        if (!fault.empty())
            return "Generation failed: option " + Quoted("-" + option.key) + " holds " + Quoted(value) + ", which " +
                   fault;
    }
    return std::string();
}

void ReportUnknownDie()
{
    const std::string die = CommandLine::Param("Die");
    if (die.empty())
        return;
    // What the generation's request names: the record's family, and the
    // die's name as far as the record takes it.
    RefreshFamilyCode();
    bool fallback = false;
    const std::string device =
        RamRequestDevice(gFamilyCode, die.substr(0, static_cast<std::size_t>(kRecordDieNameLength)), fallback);
    const std::string defaultDevice =
        fallback ? ", and the RAM request names the family's default device (DEVICE:" + device + ")" : std::string();
    bool known = false;
    for (const char* table : {"DIE_SIZE_", "LSRAM_SIZE_", "URAM_SIZE_"})
        known = known || !CommandLine::FuzzyParam(table + die).empty();
    if (!known) {
        StartUpNotice("Die " + Quoted(die) + " is not in the device tables: the depth check assumes default RAM sizes" +
                      (fallback || device.empty() ? defaultDevice : ", and the RAM request names DEVICE:" + device));
        return;
    }
    // A die the tables list by its size alone (TKR080 and the like): the
    // depth check falls back to default sizes just as for an unknown name,
    // so the user hears of it the same way, with the sizes it assumes. A
    // family whose sizes are fixed reads no RAM row.
    std::vector<std::string> assumed;
    if (!IsFamily12() && !IsFamily15_16_22() && CommandLine::FuzzyParam("LSRAM_SIZE_" + die).empty())
        assumed.push_back(std::to_string(LsramSizeKbit(die)) + " Kbit of large SRAM");
    if (IsMicroRamFamily() && CommandLine::FuzzyParam("URAM_SIZE_" + die).empty())
        assumed.push_back(std::to_string(UramSizeKbit(die)) + " Kbit of micro SRAM");
    if (assumed.empty())
        return;
    StartUpNotice("Die " + Quoted(die) + " has no RAM row in the device tables: the depth check assumes " +
                  assumed[0] + (assumed.size() > 1 ? " and " + assumed[1] : std::string()) + defaultDevice);
}

std::vector<std::string> FailedPageRules()
{
    std::vector<std::string> messages;
    for (int i = 0; i < gPageCount; ++i)
        CollectFailedMarks(gPages[i], messages);
    return messages;
}

void WarnFailedPageRules()
{
    for (const std::string& message : FailedPageRules())
        StartUpNotice("Warning: " + message);
}
