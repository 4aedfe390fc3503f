// Keeping a fitted window usable on screens smaller than its content.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxBookCtrlBase;
class wxControl;
class wxTopLevelWindow;
class wxWindow;

// Makes the window no larger than the work area of its display and moves it
// so that all of it lies inside. A window cut in height gains the width of
// a vertical scroll bar, one cut in width the height of a horizontal one,
// so that the page that then scrolls keeps its content's other side whole.
void KeepInsideWorkArea(wxTopLevelWindow* window);

// Gives a window that the toolkit lays out itself (a file dialog, which
// asks for a size of its own choosing) the size it asks for, cut to the
// work area of its display, and centres it there.
void SizeToWorkArea(wxTopLevelWindow* window);

// Gives every page of the book the book's page size and lays it out. A page
// that has not been shown yet otherwise keeps the size it was made with, and
// its controls are laid out inside that. The pages keep no size of their
// own afterwards: the book can be made smaller again, and a page that
// scrolls then scrolls.
void LayOutBookPages(wxBookCtrlBase* book);

// The smallest client size of the window, laid out by its sizer, at which
// the book still shows its tabs and `pageHeight` pixels of its page and the
// window's other rows keep their own minimum.
wxSize ClientSizeWithPageHeight(wxWindow* window, wxBookCtrlBase* book, int pageHeight);

// The text with line breaks put in, so that no line is wider than `width`
// pixels in the window's font: after the last blank that keeps a line
// inside, and inside a word too long for a line of its own (a name, a path,
// an address) after its last character that fits. Line breaks of the text
// stay; a blank a line is broken at goes.
wxString WrappedToWidth(const wxWindow& window, const wxString& text, int width);

// Wraps the label's text, as it is now and as shown (an "&" stays one),
// so that the window holding it fits the width of its display's work area,
// and places the window inside that area: centred, and no larger than it.
// A text still taller than the area then scrolls, in a pane put at its
// place, while the window's other rows (its buttons) stay inside the area.
void FitTextToWorkArea(wxTopLevelWindow* window, wxControl* label);
