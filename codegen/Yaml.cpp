/*
 * Turns a page description's text into a list of lines, each with its nesting level, and then
 * hands those lines out through a cursor. LoadText strips each line's byte-order mark, CR,
 * surrounding white space and list dash. It records the line's level from a stack of open
 * indentations and refuses mixed indentation bytes, nesting that is too deep, or an outdent that
 * meets no open level. The reader then walks the lines: Rewind, Next, GetValue, AddLevel and
 * MoreAtLevel share the cursor and the current level. Lines deeper than the current level are
 * skipped over.
 */
#include "codegen/Yaml.h"

#include "codegen/GenInterface.h"
#include "framework/base/Paths.h"
#include "framework/base/Utilities.h"

#include <wx/log.h>

#include <cctype>
#include <cstdio>

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// What an indentation is made of, for a message.
std::string IndentKind(char c)
{
    if (c == ' ')
        return "blanks";
    if (c == '\t')
        return "tabs";
    // Any other white-space byte is shown escaped, since it may not print.
    return "\"" + EscapedBytes(std::string(1, c)) + "\" bytes";
}

bool StartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

}  // namespace

Yaml::Yaml() { Rewind(); }

// A missing and an unreadable file give the same message; only a path that is not a regular file
// is told apart.
bool ReadDescriptionFile(const std::string& path, std::string& bytes, std::string& error)
{
    switch (ReadRegularFile(path, bytes)) {
    case FileRead::Read:
        return true;
    case FileRead::NotRegular:
        error = "not a regular file";
        return false;
    case FileRead::Missing:
    case FileRead::Unreadable:
        break;
    }
    error = "cannot be read";
    return false;
}

bool Yaml::Load(const std::string& path)
{
    std::string text;
    if (!ReadDescriptionFile(path, text, msError))
        return false;
    return LoadText(text);
}

// Clears every earlier error and resets the level stack, so a failed load never leaves a stale
// reason behind.
bool Yaml::LoadText(const std::string& text)
{
    msError.clear();
    miErrorLine = 0;
    miTop = 0;
    miIndents[0] = 0;
    // Every white-space byte counts one step of indentation, so a tab and a
    // blank look alike to the levels while an editor shows them apart: the
    // first indented line sets what the description indents with.
    char indentChar = 0;
    int indentLine = 0;
    // A byte-order mark and the CR of CR LF line ends are not text: a CR
    // left in place would turn an empty line into a line of its own.
    std::size_t pos = StartsWith(text, "\xEF\xBB\xBF") ? 3 : 0;
    int lineNumber = 0;
    // Using <= also reads a last line that has no final new line; the empty piece after a final
    // new line is skipped as an empty line.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;

        std::size_t last = line.size();
        while (last > 0 && IsBlank(line[last - 1]))
            --last;
        line.erase(last);
        std::size_t first = 0;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        // The indentation is measured before the dash is removed, so "- key" nests by its leading
        // white space alone.
        const int indent = static_cast<int>(first);
        for (std::size_t i = 0; i < first && msError.empty(); ++i) {
            if (indentChar == 0) {
                indentChar = line[i];
                indentLine = lineNumber;
            } else if (line[i] != indentChar) {
                msError = indentLine == lineNumber
                              ? FormatText("indented with %s and %s", IndentKind(indentChar).c_str(),
                                           IndentKind(line[i]).c_str())
                              : FormatText("indented with %s, where line %i indents with %s",
                                           IndentKind(line[i]).c_str(), indentLine, IndentKind(indentChar).c_str());
            }
        }
        const bool mixed = !msError.empty();
        line.erase(0, first);
        if (StartsWith(line, "- "))
            line.erase(0, 2);
        if (StartsWith(line, "-"))
            line.erase(0, 1);

        // A deeper line opens a new level; a shallower one closes levels down to its own. For
        // example, with open indentations 0, 2 and 4, a line indented by 3 closes level 4, finds
        // 2, and is refused with "(0, 2 or 4)".
        if (msError.empty() && indent > miIndents[miTop]) {
            if (miTop + 1 < kMaxLevels)
                miIndents[++miTop] = indent;
            else
                msError = FormatText("nesting deeper than %i levels", static_cast<int>(kMaxLevels));
        } else if (msError.empty()) {
            std::string open = std::to_string(miIndents[0]);
            for (int level = 1; level <= miTop; ++level)
                open += (level == miTop ? " or " : ", ") + std::to_string(miIndents[level]);
            while (indent < miIndents[miTop])
                --miTop;
            if (indent != miIndents[miTop])
                msError = FormatText("indented by %i, which matches no enclosing indentation (%s)", indent,
                                     open.c_str());
        }
        // Only level errors are traced; mixed indentation has its own full message.
        if (!msError.empty() && !mixed)
            wxLogTrace(kCodegenTraceMask, "Indent Failed to match on line %i \"%s\"", lineNumber,
                       wxString::FromUTF8(line));
        // Loading stops at the first error, and the lines read so far stay in the lists.
        if (!msError.empty()) {
            miErrorLine = lineNumber;
            return false;
        }
        mLevels.push_back(miTop);
        mLines.push_back(line);
        mLineNumbers.push_back(lineNumber);
    }
    Rewind();
    return true;
}

void Yaml::Rewind()
{
    // The cursor and level both start at 1, so the first stored line is never handed out.
    miCursor = 1;
    miLevel = 1;
}

bool Yaml::HasNext() const { return miCursor >= 0 && miCursor + 1 < LineCount(); }

bool Yaml::MoreAtLevel() const { return HasNext() && mLevels[miCursor] >= miLevel; }

void Yaml::AddLevel(int delta) { miLevel += delta; }

int Yaml::LineNumber() const
{
    // Gives the description's line number for the line last handed out by Next or GetValue, and 0
    // before any.
    return miHanded >= 0 && miHanded < static_cast<int>(mLineNumbers.size()) ? mLineNumbers[miHanded] : 0;
}

void Yaml::SkipDeeper()
{
    // A negative cursor is treated as exhausted.
    if (miCursor < 0)
        miCursor = LineCount();
    while (miCursor < LineCount() && mLevels[miCursor] > miLevel)
        ++miCursor;
}

void Yaml::Next(std::string& out)
{
    SkipDeeper();
    if (miCursor >= LineCount()) {
        out.clear();
        return;
    }
    miHanded = miCursor;
    out = mLines[miCursor++];
}

void Yaml::GetValue(const std::string& key, std::string& out)
{
    out.clear();
    SkipDeeper();
    // The key only has to match the start of the line. On a mismatch the cursor stays put and the
    // value is empty.
    if (miCursor >= LineCount() || !StartsWith(mLines[miCursor], key))
        return;
    miHanded = miCursor;
    const std::string& line = mLines[miCursor++];
    // The value is everything after the first blank; a line without a blank gives an empty value
    // but is still consumed.
    const std::size_t blank = line.find(' ');
    if (blank != std::string::npos)
        out = line.substr(blank + 1);
}
