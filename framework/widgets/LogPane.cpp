/*
 * Turns the log markup into runs of text that share one type face and feeds them to a read-only
 * rich text control. LogMarkupRuns walks the markup byte by byte, and the LogMarkupState it is
 * given carries the face, pending blank and line state from one call to the next. Entities and
 * stray bytes become text through EntityText and PaneText. AppendMarkup only queues runs in
 * mPending and marks the ShownWork due. PutPending later appends them, face by face, and puts the
 * user's selection, caret and scroll position back.
 */
#include "framework/widgets/LogPane.h"

#include "framework/base/Utilities.h"

#include <cstdio>
#include <cstdlib>

namespace {

// UTF-8 text for the pane: well-formed sequences as they are, any other byte
// as \xNN (the library would turn the whole text into nothing).
wxString PaneText(const std::string& bytes)
{
    // A valid text is converted in one step; only a text with bad bytes is walked sequence by
    // sequence.
    if (IsValidUtf8(bytes))
        return wxString::FromUTF8(bytes.data(), bytes.size());
    std::string shown;
    for (std::size_t i = 0; i < bytes.size();) {
        // A length of zero is taken as a byte that belongs to no sequence.
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length > 0) {
            shown.append(bytes, i, length);
            i += length;
        } else {
            char escaped[8];
            // A byte 0xFF becomes the four characters \xFF, which fit in the buffer with their
            // terminator.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(bytes[i]));
            shown += escaped;
            ++i;
        }
    }
    return wxString::FromUTF8(shown.data(), shown.size());
}

// The UTF-8 bytes of a code point.
std::string Utf8Of(unsigned long code)
{
    std::string out;
    // Standard UTF-8 encoding; for example, 0xE9 becomes 0xC3 0xA9. The caller keeps the code at
    // or below 0x10FFFF.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The text an entity (between "&" and ";") stands for; empty when it is
// none the pane knows, which then shows as written.
std::string EntityText(const std::string& name)
{
    if (name == "amp")
        return "&";
    if (name == "lt")
        return "<";
    if (name == "gt")
        return ">";
    if (name == "quot")
        return "\"";
    if (name == "apos")
        return "'";
    if (name == "nbsp")
        return "\xC2\xA0";
    // Numeric references: "#233" is decimal, "#xE9" hexadecimal; both give U+00E9.
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits = name.substr(hex ? 2 : 1);
        // At most eight digits keeps the value inside unsigned long, even in hex.
        if (digits.empty() || digits.size() > 8)
            return std::string();
        char* end = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        // A trailing non-digit ("#12a"), zero, a code past 0x10FFFF or a surrogate gives empty, so
        // the reference shows as written.
        if (*end == '\0' && code > 0 && code <= 0x10FFFF && !surrogate)
            return Utf8Of(code);
    }
    return std::string();
}

bool IsHtmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

std::vector<LogRun> LogMarkupRuns(const std::string& markup, LogMarkupState& state)
{
    std::vector<LogRun> runs;
    std::string pending;
    // pending gathers bytes of one face, and pendingBold/pendingItalic record which face that is.
    bool pendingBold = state.bold, pendingItalic = state.italic;
    auto flush = [&]() {
        if (!pending.empty())
            runs.push_back({PaneText(pending), pendingBold, pendingItalic});
        pending.clear();
    };
    auto text = [&](const std::string& bytes) {
        // A face change since pending began closes the current run first.
        if (pendingBold != state.bold || pendingItalic != state.italic) {
            flush();
            pendingBold = state.bold;
            pendingItalic = state.italic;
        }
        // A blank is written only between two pieces of text on one line. So "a \t b" shows as "a
        // b", and blanks at a line's start or end vanish.
        if (state.blank && state.lineHasText)
            pending += ' ';
        state.blank = false;
        pending += bytes;
        state.started = true;
        state.lineHasText = true;
    };

    for (std::size_t i = 0; i < markup.size();) {
        const char c = markup[i];
        if (c == '<') {
            // A "<" with no ">" after it falls through and shows as text.
            const std::size_t close = markup.find('>', i);
            if (close != std::string::npos) {
                // Matching is case-blind, so "<Br/>" counts as a line break. Tags it does not know
                // are dropped without showing.
                const std::string tag = AsciiUpper(markup.substr(i + 1, close - i - 1));
                if (tag == "BR" || tag == "BR/" || tag == "BR /") {
                    // The line break joins pending in the face pending already has.
                    if (state.started)
                        pending += '\n';
                    // Clearing blank drops the blanks that came before the break.
                    state.lineHasText = false;
                    state.blank = false;
                } else if (tag == "B" || tag == "/B") {
                    // Nesting is not counted: one "</b>" ends bold after any number of "<b>".
                    state.bold = tag == "B";
                } else if (tag == "I" || tag == "/I") {
                    state.italic = tag == "I";
                }
                i = close + 1;
                continue;
            }
        }
        if (IsHtmlBlank(c)) {
            state.blank = true;
            ++i;
            continue;
        }
        if (c == '&') {
            const std::size_t semicolon = markup.find(';', i);
            // The name may be at most nine bytes, enough for "&#x10FFFF;". An unknown entity
            // leaves the "&" to show as text, and scanning goes on after it.
            if (semicolon != std::string::npos && semicolon - i <= 10) {
                const std::string shown = EntityText(markup.substr(i + 1, semicolon - i - 1));
                if (!shown.empty()) {
                    text(shown);
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        text(std::string(1, c));
        ++i;
    }
    // Only the face, blank and line flags carry over to the next call; every byte is already in
    // runs.
    flush();
    return runs;
}

// Multiline, read-only and rich styles are added whatever style the caller passes.
LogPane::LogPane(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 const wxString& name)
    : wxTextCtrl(parent, id, wxString(), pos, size, style | wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2,
                 wxDefaultValidator, name)
{
}

void LogPane::AppendMarkup(const std::string& markup)
{
    // A run in the same face as the last queued one is joined to it, so many plain lines end up as
    // one AppendText.
    for (LogRun& run : LogMarkupRuns(markup, mState)) {
        if (!mPending.empty() && mPending.back().bold == run.bold && mPending.back().italic == run.italic)
            mPending.back().text += run.text;
        else
            mPending.push_back(std::move(run));
    }
    // PutPending runs at the first idle time the pane is on screen, or at Flush.
    if (!mPending.empty())
        mPutWhenShown.Due();
}

wxString LogPane::ToText()
{
    // Flushing first makes GetValue include the text still queued.
    Flush();
    return GetValue();
}

void LogPane::Flush() { mPutWhenShown.Finish(); }

void LogPane::PutPending()
{
    if (mPending.empty())
        return;
    std::vector<LogRun> runs;
    // mPending is left empty before the control is touched.
    runs.swap(mPending);

    // The library's append moves the caret to the end and scrolls there; the
    // user reading or selecting something keeps it in view and selected.
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const long caret = GetInsertionPoint();
    long top = 0;
    // The character at the top-left corner is the scroll position to return to; when none is
    // found, it falls back to 0.
    if (HitTest(wxPoint(0, 0), &top) == wxTE_HT_UNKNOWN)
        top = 0;

    const wxFont font = GetFont();
    for (const LogRun& run : runs) {
        if (run.bold || run.italic) {
            wxFont face = font;
            if (run.bold)
                face.MakeBold();
            if (run.italic)
                face.MakeItalic();
            // wxNullColour leaves the colours alone, so only the font changes.
            SetDefaultStyle(wxTextAttr(wxNullColour, wxNullColour, face));
        } else {
            SetDefaultStyle(wxTextAttr());
        }
        AppendText(run.text);
    }
    // Resetting the default style keeps later appends from inheriting the last run's face.
    SetDefaultStyle(wxTextAttr());

    // A selection is restored as it was; without one, the caret goes back to its place.
    if (from != to)
        SetSelection(from, to);
    else
        SetInsertionPoint(caret);
    ShowPosition(top);
}
