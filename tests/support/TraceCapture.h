// Collects the trace lines of the given masks while it lives. Trace lines
// reach a log target only while their mask is on; the previous target and
// masks come back afterwards.
#pragma once

#include <wx/log.h>

#include <string>
#include <vector>

class TraceCapture : public wxLog {
public:
    explicit TraceCapture(const std::vector<std::string>& masks)
    {
        for (const std::string& mask : masks)
            if (!wxLog::IsAllowedTraceMask(mask)) {
                wxLog::AddTraceMask(mask);
                mAdded.push_back(mask);
            }
        mPrevious = wxLog::SetActiveTarget(this);
    }

    ~TraceCapture() override
    {
        wxLog::SetActiveTarget(mPrevious);
        for (const std::string& mask : mAdded)
            wxLog::RemoveTraceMask(mask);
    }

    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Each message as "mask: text", in the order written.
    std::vector<std::string> lines;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        if (level != wxLOG_Trace)
            return;
        wxString mask;
        info.GetStrValue(wxLOG_KEY_TRACE_MASK, &mask);
        // The library puts the mask in front of the text as "(mask) ".
        wxString text = msg;
        text.StartsWith("(" + mask + ") ", &text);
        lines.push_back(std::string(mask.utf8_str()) + ": " + std::string(text.utf8_str()));
    }

private:
    std::vector<std::string> mAdded;
    wxLog* mPrevious = nullptr;
};
