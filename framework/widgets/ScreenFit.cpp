#include "framework/widgets/ScreenFit.h"

#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/settings.h>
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
    }
}
