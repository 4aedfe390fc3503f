// Fakes shared by the widget tests: a frame that records help requests and
// a page that records the commands it receives.
#pragma once

#include "framework/widgets/HelpFrame.h"

#include <wx/panel.h>

#include <string>
#include <vector>

class RecordingHelpFrame : public HelpFrame {
public:
    explicit RecordingHelpFrame(std::vector<std::string>& log) : mLog(log) { gTheFrame = this; }
    ~RecordingHelpFrame() { gTheFrame = nullptr; }
    void ShowHelp(const wxString& topic) override { mLog.push_back("help:" + topic.utf8_string()); }

private:
    std::vector<std::string>& mLog;
};

// Logs "<name> got <id>[ <text>]" for every button command it receives.
class RecordingPage : public wxPanel {
public:
    RecordingPage(wxWindow* parent, std::vector<std::string>& log, const std::string& name, wxWindowID id = wxID_ANY)
        : wxPanel(parent, id), mLog(log), mName(name)
    {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            std::string line = mName + " got " + std::to_string(e.GetId());
            if (!e.GetString().empty())
                line += " " + e.GetString().utf8_string();
            mLog.push_back(line);
        });
    }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};
