/*
 * Implements the typed transfers of Shuttle and three stores for them. Each transfer runs one of
 * two ways: a load (mbToVariable true) asks Exchange to fill msValue under the name and parses it
 * into the variable, and a save formats the variable into msValue and hands it to Exchange. The
 * base Exchange keeps no store. ShuttleStrings keeps three parallel lists, ShuttleParamLine keeps
 * one line of " name=value" words, and ShuttleNamedValue keeps a single pair. The two conversion
 * failures, an invalid int choice and an unknown enum text, go through gConversionReport.
 */
#include "framework/pages/Shuttle.h"

#include "framework/base/Utilities.h"
#include "framework/pages/ExtMessageBox.h"
#include "framework/widgets/MainWindow.h"

#include <wx/arrstr.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>

namespace {

// The caption of both conversion reports.
const char kCaption[] = "Initialisation";

// Shuttles also run where no GUI is started, so a hidden or absent main
// window is settled here, before any dialog is made.
void ReportConversion(const std::string& caption, const std::string& message)
{
    if (!IsMainWindowShown()) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
        return;
    }
    ShowExtMessageBox(wxString::FromUTF8(message), wxString::FromUTF8(caption), wxOK | wxICON_EXCLAMATION);
}

// Starts as the default and is replaced through SetConversionReport, which puts the default back
// when given null.
ConversionReport gConversionReport = ReportConversion;

bool StartsWith(const std::string& text, char c) { return !text.empty() && text[0] == c; }

// Only the text's ASCII capitals are lowered, so `word` must be lowercase. The match needs both to
// end together: "TRUE" against "true" matches, but "tru" fails because word[3] is not the
// terminator.
bool EqualsNoCase(const std::string& text, const char* word)
{
    std::size_t i = 0;
    for (; i < text.size() && word[i] != '\0'; ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i])
            return false;
    }
    return i == text.size() && word[i] == '\0';
}

// A flag as hosts, scripts and values files write it: true or false in any
// case, 1 or 0. Anything else is no flag at all.
int FlagOf(const std::string& text)
{
    // For example, "True" gives 1 and "0" gives 0, while "yes" and "01" give -1.
    if (EqualsNoCase(text, "true") || text == "1")
        return 1;
    if (EqualsNoCase(text, "false") || text == "0")
        return 0;
    return -1;
}

}  // namespace

void SetConversionReport(ConversionReport report) { gConversionReport = report ? report : ReportConversion; }
ConversionReport DefaultConversionReport() { return ReportConversion; }

// Reports success without touching msValue, so a load through a plain Shuttle parses whatever
// msValue already holds.
bool Shuttle::Exchange(const std::string& /*name*/) { return true; }

template <class T, class Parse, class Format>
bool Shuttle::Move(const std::string& name, T& value, const T& defaultValue, bool parseEmpty, Parse parse,
                   Format format)
{
    // The variable takes the default first, so a name the store lacks, or an empty text when
    // parseEmpty is false, leaves the default. A load always returns true; only a save returns
    // what Exchange says.
    if (mbToVariable) {
        value = defaultValue;
        if (Exchange(name) && (parseEmpty || !msValue.empty()))
            value = parse(msValue);
        return true;
    }
    msValue = format(value);
    return Exchange(name);
}

bool Shuttle::TransferBoolAsInt(const std::string& name, int& value, const int& defaultValue)
{
    // A text that is no flag leaves the default, and is kept for the caller to name.
    return Move(name, value, defaultValue, false,
                [&](const std::string& t) {
                    // The default is kept and the offending pair is recorded in mNotFlags for the
                    // caller to name.
                    const int flag = FlagOf(t);
                    if (flag < 0)
                        mNotFlags.emplace_back(name, t);
                    return flag < 0 ? defaultValue : flag;
                },
                [](int v) { return std::string(v != 0 ? "true" : "false"); });
}

bool Shuttle::TransferBool(const std::string& name, bool& value, const bool& defaultValue)
{
    return Move(name, value, defaultValue, false,
                [&](const std::string& t) {
                    const int flag = FlagOf(t);
                    if (flag < 0)
                        mNotFlags.emplace_back(name, t);
                    return flag < 0 ? defaultValue : flag == 1;
                },
                [](bool v) { return std::string(v ? "true" : "false"); });
}

bool Shuttle::TransferYesNo(const std::string& name, bool& value, const bool& defaultValue)
{
    // Only a leading lowercase 'y' reads as true, so "Yes" loads as false. An empty text never
    // reaches the parser and keeps the default.
    return Move(name, value, defaultValue, false, [](const std::string& t) { return StartsWith(t, 'y'); },
                [](bool v) { return std::string(v ? "yes" : "no"); });
}

bool Shuttle::TransferFloat(const std::string& name, float& value, const float& defaultValue)
{
    // The parse goes through NumberRule's double and then narrows to float.
    return Move(name, value, defaultValue, false,
                [](const std::string& t) { return static_cast<float>(NumberRule(t)); }, FormatF);
}

bool Shuttle::TransferDouble(const std::string& name, double& value, const double& defaultValue)
{
    return Move(name, value, defaultValue, false, NumberRule, FormatF);
}

bool Shuttle::TransferInt(const std::string& name, int& value, const int& defaultValue)
{
    // Unlike the other transfers, an empty stored text is still handed to the integer parser.
    return Move(name, value, defaultValue, true, IntegerRule, [](int v) { return std::to_string(v); });
}

bool Shuttle::TransferInt64(const std::string& name, std::int64_t& value, const std::int64_t& defaultValue)
{
    return Move(name, value, defaultValue, true, IntegerRule64, [](std::int64_t v) { return std::to_string(v); });
}

bool Shuttle::TransferString(const std::string& name, std::string& value, const std::string& defaultValue)
{
    return Move(name, value, defaultValue, false, [](const std::string& t) { return t; },
                [](const std::string& v) { return v; });
}

bool Shuttle::TransferString(const std::string& name, wxString& value, const wxString& defaultValue)
{
    // The store always sees UTF-8 bytes. The variable is written back only on a load, so a save
    // leaves it as it was.
    std::string bytes = value.utf8_string();
    const bool done = TransferString(name, bytes, defaultValue.utf8_string());
    if (mbToVariable)
        value = wxString::FromUTF8(bytes);
    return done;
}

bool Shuttle::TransferCharBuffer(const std::string& name, char* buffer, int capacity, const std::string& defaultValue)
{
    // With no room even for the terminator nothing is written. A load still reports true, and a
    // save reports false without reaching the store.
    if (capacity < 1)
        return mbToVariable;
    if (mbToVariable) {
        // A missing or empty stored text falls back to the default, which is truncated to capacity
        // - 1 bytes and terminated. With capacity 4, "hello" becomes "hel".
        const std::string& text = Exchange(name) && !msValue.empty() ? msValue : defaultValue;
        const size_t length = std::min(text.size(), static_cast<size_t>(capacity - 1));
        text.copy(buffer, length);
        buffer[length] = '\0';
        return true;
    }
    // A save reads at most 200 bytes, stopping at the first NUL. A 300-byte buffer holding 250
    // characters therefore stores only 200 of them.
    const int limit = std::min(capacity, 200);
    msValue.assign(buffer, std::find(buffer, buffer + limit, '\0'));
    return Exchange(name);
}

bool Shuttle::TransferIntChoice(const std::string& name, int& value, const int& defaultValue,
                                const std::vector<int>& validValues)
{
    if (mbToVariable) {
        value = defaultValue;
        if (Exchange(name) && !msValue.empty()) {
            // The stored text is a position in validValues, not the value itself. With {8,16,24},
            // the text "2" loads 24, while "5" or "-1" keeps the default. A save of 16 stores "1".
            const int position = IntegerRule(msValue);
            if (position >= 0 && position < static_cast<int>(validValues.size()))
                value = validValues[position];
        }
        return true;
    }
    const auto found = std::find(validValues.begin(), validValues.end(), value);
    if (found == validValues.end()) {
        gConversionReport(kCaption, "Could not set " + name + " to " + std::to_string(value) + ", not a valid value");
        // The variable is reset to 0 and nothing reaches the store.
        value = 0;
        return false;
    }
    msValue = std::to_string(found - validValues.begin());
    return Exchange(name);
}

bool Shuttle::TransferEnumArray(const std::string& name, int& index, int count, const std::string* texts)
{
    if (mbToVariable) {
        // The default here is always index 0. A stored text matching none of the texts leaves 0,
        // and when texts repeat the last match wins.
        index = 0;
        if (Exchange(name)) {
            for (int i = 0; i < count; ++i)
                if (texts[i] == msValue)
                    index = i;
        }
        return true;
    }
    // An index out of range is clamped to 0 in the variable itself before it is formatted. When
    // count is 0, an empty text is stored.
    if (index < 0 || index >= count)
        index = 0;
    msValue = count > 0 ? texts[index] : std::string();
    return Exchange(name);
}

bool Shuttle::TransferEnum(const std::string& name, int& index, const int& defaultIndex,
                           const std::vector<std::string>& choices)
{
    if (mbToVariable) {
        index = defaultIndex;
        if (Exchange(name)) {
            // A missing name keeps defaultIndex, but a stored text that is not among the choices
            // is reported and sets index 0.
            const auto found = std::find(choices.begin(), choices.end(), msValue);
            if (found == choices.end()) {
                gConversionReport(kCaption, "Could not set " + name + " to \"" + ShownText(msValue) + "\"");
                index = 0;
            } else {
                index = static_cast<int>(found - choices.begin());
            }
        }
        return true;
    }
    // An index out of range stores an empty text and leaves the variable as it was.
    msValue = index >= 0 && index < static_cast<int>(choices.size()) ? choices[index] : std::string();
    return Exchange(name);
}

bool Shuttle::TransferEnum(const std::string& name, int& index, const int& defaultIndex,
                           const wxArrayString& choices)
{
    std::vector<std::string> texts;
    texts.reserve(choices.size());
    for (const wxString& choice : choices)
        texts.push_back(choice.utf8_string());
    return TransferEnum(name, index, defaultIndex, texts);
}

bool Shuttle::TransferValueRef(const std::string& name, ValueRef& ref)
{
    if (mbToVariable) {
        // A missing name leaves the reference untouched; this transfer has no default.
        if (Exchange(name))
            ref.FromText(msValue);
        return true;
    }
    msValue = ref.AsText();
    return Exchange(name);
}

int ShuttleStrings::IndexOf(const std::string& name) const
{
    const auto found = std::find(mNames.begin(), mNames.end(), name);
    return found == mNames.end() ? -1 : static_cast<int>(found - mNames.begin());
}

bool ShuttleStrings::Exchange(const std::string& name)
{
    // A load takes the first entry with the name and also moves that entry's id into msCurrentId.
    // A save always appends, so saving the same name twice makes a duplicate that loads never see.
    if (mbToVariable) {
        const int i = IndexOf(name);
        if (i < 0)
            return false;
        msValue = mValues[i];
        msCurrentId = mIds[i];
        return true;
    }
    mNames.push_back(name);
    mValues.push_back(msValue);
    mIds.push_back(msCurrentId);
    return true;
}

// Replaces the value of the first entry with the name and keeps its id. A new name is appended
// with kNoShuttleId.
void ShuttleStrings::SetValue(const std::string& name, const std::string& value)
{
    const int i = IndexOf(name);
    if (i >= 0) {
        mValues[i] = value;
        return;
    }
    mNames.push_back(name);
    mValues.push_back(value);
    mIds.push_back(kNoShuttleId);
}

std::string ShuttleStrings::GetValue(const std::string& name) const
{
    const int i = IndexOf(name);
    // A missing name gives an empty text, the same as a stored empty value; Holds tells the two
    // apart.
    return i < 0 ? std::string() : mValues[i];
}

namespace {

std::string DumpLine(const std::string& name, const std::string& value, const std::string& id)
{
    // Each field is left-aligned and padded to 25, 25 and 10 columns. Any line longer than the
    // buffer is cut off by snprintf.
    char line[1024];
    std::snprintf(line, sizeof line, "%-25s : %-25s : %-10s", name.c_str(), value.c_str(), id.c_str());
    return line;
}

}  // namespace

std::string ShuttleStrings::DumpText() const
{
    std::string text;
    for (size_t i = 0; i < mNames.size(); ++i)
        text += DumpLine(mNames[i], mValues[i], mIds[i]) + "\n";
    return text;
}

// Diagnostics only: silent unless the "shuttle" trace mask is switched on.
// One trace line per entry, so an empty store writes nothing.
void ShuttleStrings::Dump() const
{
    for (size_t i = 0; i < mNames.size(); ++i)
        wxLogTrace("shuttle", "%s", wxString::FromUTF8(DumpLine(mNames[i], mValues[i], mIds[i])));
}

bool ShuttleParamLine::Exchange(const std::string& name)
{
    // A save appends with no escaping, so a value holding a blank cannot be read back whole.
    if (!mbToVariable) {
        msLine += " " + name + "=" + msValue;
        return true;
    }
    // The leading blank in the key keeps a name from matching the tail of another name. In " ba=2
    // a=1" the name "a" finds "1", not "2". The first occurrence wins, and the value runs to the
    // next blank or to the end of the line.
    const std::string key = " " + name + "=";
    const size_t at = msLine.find(key);
    if (at == std::string::npos)
        return false;
    const size_t start = at + key.size();
    const size_t end = msLine.find(' ', start);
    msValue = msLine.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

bool ShuttleNamedValue::Exchange(const std::string& name)
{
    // Any other name returns false, so a load keeps its default and a save stores nothing.
    if (name != msName)
        return false;
    if (mbToVariable)
        msValue = msStoredValue;
    else
        msStoredValue = msValue;
    return true;
}
