// The process-wide pictures of the widget library, built once at start-up.
#pragma once

#include <wx/bitmap.h>

extern wxBitmap gBmpMarkError;
extern wxBitmap gBmpMarkOther;
extern wxBitmap gBmpBoxError;
extern wxBitmap gBmpBoxWarning;
extern wxBitmap gBmpBoxQuestion;
extern wxBitmap gBmpBoxInfo;
extern wxBitmap gBmpLineNote;

// Needs the GUI library started; call before any window draws a picture.
void LoadBitmaps();

// The message-box icon for the library's icon flags, null for none. When
// several flags are set, question beats information beats warning beats error.
const wxBitmap* BoxIconFor(long style);
