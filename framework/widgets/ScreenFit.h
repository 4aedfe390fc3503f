// Keeping a fitted window usable on screens smaller than its content.
#pragma once

#include <wx/gdicmn.h>

class wxBookCtrlBase;
class wxTopLevelWindow;
class wxWindow;

// Makes the window no larger than the work area of its display and moves it
// so that all of it lies inside. A window cut in height gains the width of
// a vertical scroll bar, one cut in width the height of a horizontal one,
// so that the page that then scrolls keeps its content's other side whole.
void KeepInsideWorkArea(wxTopLevelWindow* window);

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
