#include "core/StartUpNotices.h"

#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Utilities.h"
#include "framework/pages/BasePage.h"
#include "framework/pages/ValidationMark.h"

#include <algorithm>
#include <cstdio>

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

}  // namespace

void StartUpNotice(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    if (gProgressWindow)
        gProgressWindow->AppendKeepScroll("<br>" + XmlEscape(text) + "\n");
}

void ReportOptionNotices()
{
    for (const std::string& option : CommandLine::UnreadOptions())
        StartUpNotice("Option " + Quoted(option) + " is read by nothing, ignored");

    const std::string hdl = CommandLine::Param("HDL");
    if (!hdl.empty() && StrICmp(hdl, "VHDL") != 0 && StrICmp(hdl, "Verilog") != 0)
        StartUpNotice("HDL " + Quoted(hdl) + " is neither VHDL nor Verilog: Verilog is written");

    // Callers may rely on the plain concatenation, so it stays; the user is
    // told what it gives.
    const std::string folder = CommandLine::Param("WorkDirectory");
    if (!folder.empty() && !EndsWithSeparator(folder))
        StartUpNotice("WorkDirectory " + Quoted(folder) +
                      " does not end with a separator: the files are named " + Quoted(folder + "<name>") +
                      ", such as " + Quoted(folder + "hamming.mon"));
}

void ReportUnknownDie()
{
    const std::string die = CommandLine::Param("Die");
    if (die.empty())
        return;
    for (const char* table : {"DIE_SIZE_", "LSRAM_SIZE_", "URAM_SIZE_"})
        if (!CommandLine::FuzzyParam(table + die).empty())
            return;
    StartUpNotice("Die " + Quoted(die) +
                  " is not in the device tables: the depth check assumes default RAM sizes, and the RAM request "
                  "names the family's default device");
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
        std::fprintf(stderr, "Warning: %s\n", message.c_str());
}
