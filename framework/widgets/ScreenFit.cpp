#include "framework/widgets/ScreenFit.h"

#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>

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
