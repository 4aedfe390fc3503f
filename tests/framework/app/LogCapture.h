// Keeps the lines that reach the log while it is installed, so a test can
// switch a trace mask on and see what a unit traces.
#pragma once

#include <wx/log.h>

#include <string>
#include <vector>

class LogCapture : public wxLog {
public:
    LogCapture() : mOld(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(mOld); }

    // The lines that hold the text.
    std::vector<std::string> Containing(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::vector<std::string> lines;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines.push_back(text.utf8_string()); }

private:
    wxLog* mOld;
};
