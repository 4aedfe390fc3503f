/*
 * Measures the text, decoded as UTF-8, with a screen context set to the normal font.
 */
#include "framework/widgets/TextWidth.h"

#include <wx/dcscreen.h>
#include <wx/settings.h>

int TextWidth(const std::string& text)
{
    wxScreenDC dc;
    dc.SetFont(*wxNORMAL_FONT);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(wxString::FromUTF8(text), &width, &height);
    return width;
}
