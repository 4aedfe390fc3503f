// Counts a window and everything below it: a pass that should create
// nothing leaves the count as it was.
#pragma once

#include <wx/window.h>

#include <cstddef>

inline std::size_t WindowCount(const wxWindow* window)
{
    std::size_t count = 1;
    for (const wxWindow* child : window->GetChildren())
        count += WindowCount(child);
    return count;
}
