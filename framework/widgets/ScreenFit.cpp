#include "framework/widgets/ScreenFit.h"

#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#ifdef __WXGTK__
#include <dlfcn.h>
#endif
#include <vector>

void KeepInsideWorkArea(wxTopLevelWindow* window)
{
    const wxRect area = wxDisplay(window).GetClientArea();
    wxRect rect = window->GetRect();
    if (rect.height > area.height) {
        rect.height = area.height;
        rect.width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
    }
    if (rect.width > area.width) {
        rect.width = area.width;
        rect.height = std::min(area.height, rect.height + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window));
    }
    rect.x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
    rect.y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
    if (rect != window->GetRect()) {
        window->SetSize(rect);
        window->Layout();
    }
}

namespace {

// The size and place of a window the toolkit sizes itself: the GTK build's
// native file dialog takes no size from the library (its size calls do
// nothing there, and it reports the size it was made with), so the
// toolkit's own window calls are used, found in the running process.
struct NativeWindow {
    using GetSize = void (*)(void*, int*, int*);
    using SetSize = void (*)(void*, int, int);
    GetSize getSize = nullptr;
    SetSize resize = nullptr;
    SetSize move = nullptr;

    NativeWindow()
    {
#ifdef __WXGTK__
        getSize = reinterpret_cast<GetSize>(dlsym(RTLD_DEFAULT, "gtk_window_get_size"));
        resize = reinterpret_cast<SetSize>(dlsym(RTLD_DEFAULT, "gtk_window_resize"));
        move = reinterpret_cast<SetSize>(dlsym(RTLD_DEFAULT, "gtk_window_move"));
#endif
    }
    bool Usable() const { return getSize && resize && move; }
};

}  // namespace

// The toolkit sizes such a window as it maps it, after any size given
// before: the size is cut once the window is on the screen.
void SizeToWorkArea(wxTopLevelWindow* window)
{
    const auto fit = [window] {
        const wxRect area = wxDisplay(window).GetClientArea();
        static const NativeWindow native;
        if (!native.Usable() || !window->GetHandle()) {
            KeepInsideWorkArea(window);
            return;
        }
        wxSize size;
        native.getSize(window->GetHandle(), &size.x, &size.y);
        size.DecTo(area.GetSize());
        native.resize(window->GetHandle(), size.x, size.y);
        native.move(window->GetHandle(), area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
    };
    window->Bind(wxEVT_SHOW, [window, fit](wxShowEvent& event) {
        if (event.IsShown())
            window->CallAfter(fit);
        event.Skip();
    });
}

void LayOutBookPages(wxBookCtrlBase* book)
{
    if (!book)
        return;
    const wxSize frame = book->CalcSizeFromPage(wxSize(0, 0));
    const wxSize client = book->GetClientSize();
    const wxSize page(std::max(0, client.x - frame.x), std::max(0, client.y - frame.y));
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        wxWindow* window = book->GetPage(i);
        window->SetSize(page);
        window->SendSizeEvent();
        // Sizing a page also fixes the toolkit's size request for it, and
        // that request would stay the notebook's minimum: a frame made
        // smaller would squeeze the notebook below it and push the bottom
        // row away. The request goes back to nothing; the layout just made
        // stays until the notebook gives the page its real size.
        wxEventBlocker keepLayout(window, wxEVT_SIZE);
        window->SetSize(wxSize(0, 0));
    }
}

wxSize ClientSizeWithPageHeight(wxWindow* window, wxBookCtrlBase* book, int pageHeight)
{
    wxSizer* sizer = window ? window->GetSizer() : nullptr;
    if (!sizer || !book)
        return wxDefaultSize;
    // The toolkit tells nothing of the tabs' width: each tab is its label and
    // a margin at either side, generous for the common themes.
    constexpr int kTabMargin = 20;
    int tabs = 0;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        tabs += book->GetTextExtent(book->GetPageText(i)).x + 2 * kTabMargin;
    const wxSize bookSize = book->CalcSizeFromPage(wxSize(0, pageHeight));
    // The sizer's minimum with the book at that size and the other rows as
    // they are; the book's own minimum is put back afterwards.
    const wxSize bookMinimum = book->GetMinSize();
    book->SetMinSize(wxSize(std::max(tabs, bookSize.x), bookSize.y));
    const wxSize size = sizer->GetMinSize();
    book->SetMinSize(bookMinimum);
    return size;
}

namespace {

// One line of the text (no line break in it) cut into lines of at most
// `width` pixels.
void WrapLine(const wxWindow& window, const wxString& line, int width, std::vector<wxString>& lines)
{
    wxString current;
    size_t lastBlank = wxString::npos;
    for (const wxUniChar c : line) {
        if (current.empty() || window.GetTextExtent(current + c).x <= width) {
            if (c == ' ')
                lastBlank = current.length();
            current += c;
            continue;
        }
        if (c == ' ') {
            lines.push_back(current);
            current.clear();
        } else if (lastBlank != wxString::npos) {
            lines.push_back(current.Left(lastBlank));
            current = current.Mid(lastBlank + 1) + c;
        } else {
            lines.push_back(current);
            current = c;
        }
        lastBlank = wxString::npos;
    }
    lines.push_back(current);
}

}  // namespace

wxString WrappedToWidth(const wxWindow& window, const wxString& text, int width)
{
    std::vector<wxString> lines;
    wxString line;
    for (const wxUniChar c : text) {
        if (c == '\n') {
            WrapLine(window, line, width, lines);
            line.clear();
        } else {
            line += c;
        }
    }
    WrapLine(window, line, width, lines);
    wxString wrapped;
    for (size_t i = 0; i < lines.size(); ++i)
        wrapped += (i ? "\n" : "") + lines[i];
    return wrapped;
}

namespace {

// The name of the pane a text too tall for the screen scrolls in.
const char kScrolledTextName[] = "scrolledText";

// The pane the label scrolls in, made at the label's place in its sizer;
// the one it scrolls in already, if any.
wxScrolledWindow* ScrollingPaneOf(wxControl* label)
{
    if (auto* pane = dynamic_cast<wxScrolledWindow*>(label->GetParent());
        pane && pane->GetName() == kScrolledTextName)
        return pane;
    wxSizer* sizer = label->GetContainingSizer();
    if (!sizer)
        return nullptr;
    auto* pane = new wxScrolledWindow(label->GetParent(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxVSCROLL, kScrolledTextName);
    sizer->Replace(label, pane);
    label->Reparent(pane);
    auto* inside = new wxBoxSizer(wxVERTICAL);
    inside->Add(label);
    pane->SetSizer(inside);
    pane->SetScrollRate(0, label->GetCharHeight());
    return pane;
}

}  // namespace

void FitTextToWorkArea(wxTopLevelWindow* window, wxControl* label)
{
    const wxRect area = wxDisplay(window).GetClientArea();
    // What the window needs beside the text: its frame, borders and icon;
    // and some room for the window manager's frame.
    constexpr int kFrameRoom = 32;
    // A text that scrolled before is measured as it is now, in full.
    wxScrolledWindow* pane = dynamic_cast<wxScrolledWindow*>(label->GetParent());
    if (pane && pane->GetName() == kScrolledTextName) {
        pane->SetMinSize(wxDefaultSize);
        window->Fit();
    } else {
        pane = nullptr;
    }
    // The text as shown: "&" marks no mnemonic in a message.
    const wxString text = label->GetLabelText();
    // Measured from what the window and the text ask for: a window wider
    // than the display may have been cut to it already, the text inside
    // it not.
    const int room = area.width - kFrameRoom - (window->GetBestSize().x - label->GetBestSize().x);
    const auto wrapTo = [&](int width) {
        if (label->GetBestSize().x > width && width > 0) {
            label->SetLabelText(WrappedToWidth(*label, text, width));
            label->InvalidateBestSize();
            window->Fit();
        }
    };
    wrapTo(room);
    // A text taller than the area scrolls in a pane as tall as the rest of
    // the window leaves, so that the rows below it (the buttons) stay on
    // the screen.
    const int height = area.height - kFrameRoom - (window->GetBestSize().y - label->GetBestSize().y);
    if (label->GetBestSize().y > height && height > 0) {
        const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
        label->SetLabelText(text);
        label->InvalidateBestSize();
        wrapTo(room - bar);
        pane = ScrollingPaneOf(label);
    }
    if (pane) {
        const wxSize size = label->GetBestSize();
        const bool scrolls = size.y > height;
        pane->SetMinSize(scrolls ? wxSize(size.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window), height)
                                 : size);
        pane->FitInside();
        window->Fit();
    }
    window->CentreOnScreen();
    KeepInsideWorkArea(window);
}
