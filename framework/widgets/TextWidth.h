// Text measuring needs the screen, so it lives with the widgets rather than
// with the standard-library-only utilities.
#pragma once

#include <string>

// Width in pixels of the text in the GUI library's normal font on the screen.
int TextWidth(const std::string& text);
