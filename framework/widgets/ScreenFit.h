// Keeping a fitted window usable on screens smaller than its content.
#pragma once

class wxBookCtrlBase;
class wxTopLevelWindow;

// Makes the window no larger than the work area of its display and moves it
// so that all of it lies inside. A window cut in height gains the width of
// a vertical scroll bar, one cut in width the height of a horizontal one,
// so that the page that then scrolls keeps its content's other side whole.
void KeepInsideWorkArea(wxTopLevelWindow* window);

// Gives every page of the book the book's page size and lays it out. A page
// that has not been shown yet otherwise keeps the size it was made with, and
// its controls are laid out inside that.
void LayOutBookPages(wxBookCtrlBase* book);
