/*
 * Saves the parameters of every registered page as text and reads such text back into the pages.
 * Each page is a section headed "[type key]" and followed by its name=value lines. Saving asks
 * each page for its name/value pairs through a ShuttleStrings and lets it add lines of its own.
 * Loading decodes the whole file, walks it line by line, finds the page whose section line
 * matches, and passes each value to that page's ReadValue. It does this with page events off and
 * then calls OnValuesLoaded on every page. A successful save or load records the path, the history
 * entry and the frame title; the dialog functions ask a replaceable chooser for the path.
 */
#include "framework/app/ValuesFile.h"

#include "framework/app/TheFrame.h"
#include "framework/base/Paths.h"
#include "framework/pages/BasePage.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/pages/Shuttle.h"

#include <wx/convauto.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <cstdio>
#include <string>
#include <vector>


wxString gValuesFilePath;
wxFileHistoryBase gRecentValuesFiles(9, 5051);

namespace {

const char* const kTraceMask = "values";
// The page text before the search has looked at any page; no page gives it.
const char* const kNoPage = "##";

// The default chooser shows the library's modal dialog; on cancel it returns false and leaves path
// untouched.
bool ShowFileDialog(const ValuesFileChoice& choice, wxString& path)
{
    wxFileDialog dialog(nullptr, choice.title, choice.defaultDir, choice.defaultFile, choice.wildcard, choice.style,
                        wxDefaultPosition, wxDefaultSize, choice.name);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}

// SaveValuesDialog and LoadValuesDialog always go through this pointer, so a test chooser set by
// SetValuesFileChooser replaces the dialog for both.
ValuesFileChooser gChooser = ShowFileDialog;

// Null when there is no frame; the loader's GuiBuilder is given it as its window.
wxWindow* MainWindow() { return dynamic_cast<wxWindow*>(gTheFrame); }

// Must produce exactly what SaveValuesFile writes, since the loader compares whole lines: type
// "Dac" and key "A" give "[Dac A]".
wxString SectionLine(const BasePage& page) { return "[" + page.msPageType + " " + page.msPageKey + "]"; }

// What a file written by hand may hold: the library's encoding detection
// (a byte-order mark, else UTF-8, else Latin-1). An empty file, like one
// that cannot be read, gives nothing.
bool ReadWholeText(const wxString& path, wxString& text)
{
    std::string bytes;
    switch (ReadRegularFile(std::string(path.fn_str()), bytes)) {
    case FileRead::Read:
        break;
    case FileRead::NotRegular:
        std::fprintf(stderr, "values file \"%s\" is not a regular file, skipped\n", path.utf8_string().c_str());
        return false;
    case FileRead::Missing:
    case FileRead::Unreadable:
        return false;
    }
    if (bytes.empty())
        return false;

    wxConvAuto automatic(wxFONTENCODING_ISO8859_1);
    size_t length = 0;
    // length receives the count of wide characters, and text is built from that count.
    wxWCharBuffer wide = automatic.cMB2WC(bytes.data(), bytes.size(), &length);
    if (!wide.data()) {
        // The detection gives up on a few bytes that could still begin a
        // byte-order mark and on UTF-16 cut inside a character; every byte
        // is a Latin-1 character.
        wide = wxConvISO8859_1.cMB2WC(bytes.data(), bytes.size(), &length);
        if (!wide.data())
            return false;
    }
    text.assign(wide.data(), length);
    return true;
}

// File name shown in the title is what follows the last slash or backslash: "C:\v/a.txt" gives
// "a.txt".
void Remember(const wxString& path)
{
    gValuesFilePath = path;
    gRecentValuesFiles.AddFileToHistory(path);
    auto* frame = dynamic_cast<wxTopLevelWindow*>(gTheFrame);
    if (!frame)
        return;
    const size_t slash = path.find_last_of("/\\");
    frame->SetTitle(_("Zerulkan - ") + (slash == wxString::npos ? path : path.substr(slash + 1)));
}

struct SkippedLine {
    size_t number;
    const char* reason;
};

// All skipped lines go to stderr as one message; nothing is written when none were skipped.
void ReportSkipped(const wxString& path, const std::vector<SkippedLine>& skipped)
{
    if (skipped.empty())
        return;
    std::string message = "Values file " + path.utf8_string() + ": lines skipped\n";
    for (const SkippedLine& line : skipped)
        message += "  line " + std::to_string(line.number) + ": " + line.reason + "\n";
    std::fputs(message.c_str(), stderr);
}

}  // namespace

void SetValuesFileChooser(ValuesFileChooser chooser) { gChooser = chooser ? chooser : ShowFileDialog; }

bool SaveValuesFile(const wxString& path)
{
    wxLogTrace(kTraceMask, "Writing to: %s", path);
    std::FILE* file = std::fopen(path.fn_str(), "w");
    if (!file)
        return false;
    // Failures accumulate rather than stop the loop; any one of them makes the function return
    // false, and then path, history and title stay as they were.
    bool written = true;
    for (int i = 0; i < gPageCount; ++i) {
        BasePage* page = gPages[i];
        written &= std::fprintf(file, "\n[%s %s]\n", page->msPageType.utf8_string().c_str(),
                                page->msPageKey.utf8_string().c_str()) >= 0;
        ShuttleStrings values;
        // The page fills mNames and mValues as parallel lists, which are written pair by pair.
        values.mbToVariable = false;
        page->TransferParameters(values);
        for (size_t k = 0; k < values.mNames.size(); ++k)
            written &= std::fprintf(file, "%s=%s\n", values.mNames[k].c_str(), values.mValues[k].c_str()) >= 0;
        // Lines the page adds here belong to its section, since the next header comes only with
        // the next page.
        page->WriteExtraValues(file);
    }
    // A full disk shows at the latest when the rest is flushed on closing.
    written &= std::ferror(file) == 0;
    written &= std::fclose(file) == 0;
    if (!written)
        return false;
    Remember(path);
    return true;
}

bool LoadValuesFile(const wxString& path)
{
    wxLogTrace(kTraceMask, "Reading From: %s", path);
    wxString text;
    if (!ReadWholeText(path, text))
        return false;

    std::vector<SkippedLine> skipped;
    wxString section;
    wxString pageText = kNoPage;
    int index = -1;
    // Page events stay off while values are set and come back on only after every page's
    // OnValuesLoaded.
    gbPageEventsOn = false;
    GuiBuilder S(MainWindow(), ModeSet);

    size_t number = 0;
    for (size_t start = 0; start <= text.length();) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        wxString line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Text mode here keeps the carriage return of a CR LF file.
        if (!line.empty() && line.Last() == '\r')
            line.RemoveLast();
        if (line.empty())
            continue;

        // An unclosed header still becomes the section, so "[Dac A" matches no page and the values
        // under it are dropped.
        if (line[0] == '[') {
            wxLogTrace(kTraceMask, "Section %s", line);
            section = line;
            // Every section searches from the first page again.
            index = -1;
            pageText = kNoPage;
            if (line.Last() != ']')
                skipped.push_back({number, "section line without a closing \"]\""});
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == wxString::npos) {
            skipped.push_back({number, "neither a section nor a name=value line"});
            continue;
        }
        if (equals == 0) {
            skipped.push_back({number, "value without a name"});
            continue;
        }
        if (section.empty()) {
            skipped.push_back({number, "value before the first section"});
            continue;
        }
        // Runs at a section's first value, walking the registry from the first page until a
        // section line matches. Later values find pageText already equal. With two pages of the
        // same type and key, the first gets the values.
        while (pageText != section && index + 1 < gPageCount) {
            ++index;
            pageText = SectionLine(*gPages[index]);
        }
        // A section of no registered page: its values have nowhere to go.
        if (pageText != section)
            continue;
        // The name ends at the first '=', so "a=b=c" sets "a" to "b=c". Every double quote is
        // removed: "\"x\"" gives x.
        wxString value = line.substr(equals + 1);
        value.Replace("\"", "");
        gPages[index]->ReadValue(S, line.substr(0, equals), value);
    }

    // Every page is told, including those no section matched.
    for (int i = 0; i < gPageCount; ++i)
        gPages[i]->OnValuesLoaded();
    gbPageEventsOn = true;
    ReportSkipped(path, skipped);
    // A load with skipped or unmatched lines is still remembered.
    Remember(path);
    return true;
}

void SaveValues()
{
    if (!gValuesFilePath.empty())
        SaveValuesFile(gValuesFilePath);
}

void SaveValuesDialog()
{
    if (gValuesFilePath.empty())
        return;
    // Offers the current file as the default name, filtered to *.txt.
    ValuesFileChoice choice{"Save Values To...", "", gValuesFilePath, "*.txt", wxFD_SAVE, "filedlg"};
    wxString path;
    if (gChooser(choice, path))
        SaveValuesFile(path);
}

void LoadValuesDialog()
{
    if (gValuesFilePath.empty())
        return;
    // The dialog accepts only an existing file.
    ValuesFileChoice choice{"Load Values From...", "", gValuesFilePath, "*.txt", wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                            "filedlg"};
    wxString path;
    if (gChooser(choice, path))
        LoadValuesFile(path);
}

// Index 0 is the newest entry.
void LoadRecentValuesFile(int index)
{
    // The history itself does not check the index.
    if (index < 0 || static_cast<size_t>(index) >= gRecentValuesFiles.GetCount())
        return;
    const wxString path = gRecentValuesFiles.GetHistoryFile(static_cast<size_t>(index));
    if (!path.empty())
        LoadValuesFile(path);
}

void ValuesFileHook(TheFrame*, int phase)
{
    // Only the first phase of the build sets the path; the path is relative, so it depends on the
    // working folder.
    if (phase == PhaseBeforeMenus)
        gValuesFilePath = "../Src/ZerulkanParams.txt";
}
