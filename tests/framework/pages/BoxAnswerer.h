// Answers modal boxes in tests: each box that opens is recorded as
// "title|message", the message as the box shows it, and then handled by the next scripted action, run inside
// the box's own modal loop, so the box's event table decides the result.
#pragma once

#include "framework/pages/ExtMessageBox.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class BoxAnswerer : public wxModalDialogHook {
public:
    using Action = std::function<void(wxDialog&)>;

    BoxAnswerer() { Register(); }
    ~BoxAnswerer() override { Unregister(); }

    // The next box gets this action; a box without one is answered wxID_OK
    // without being shown.
    void Then(Action action) { mActions.push_back(std::move(action)); }

    std::vector<std::string> shown;

protected:
    int Enter(wxDialog* dialog) override
    {
        std::string text = dialog->GetTitle().utf8_string();
        if (auto* box = dynamic_cast<ExtMessageBox*>(dialog); box && box->mpMessage)
            text += "|" + box->mpMessage->GetLabelText().utf8_string();
        shown.push_back(text);
        if (mActions.empty())
            return wxID_OK;
        Action action = mActions.front();
        mActions.pop_front();
        dialog->CallAfter([dialog, action] {
            action(*dialog);
            // An action that did not close the box must not hang the test.
            if (dialog->IsModal())
                dialog->EndModal(-1);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<Action> mActions;
};

// Actions: click the button with this id, or press a key in the box.
inline BoxAnswerer::Action Click(int id)
{
    return [id](wxDialog& box) {
        wxWindow* button = box.FindWindow(id);
        if (!button)
            return;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    };
}

inline BoxAnswerer::Action Press(int keyCode)
{
    return [keyCode](wxDialog& box) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = keyCode;
        key.SetEventObject(&box);
        box.ProcessWindowEvent(key);
    };
}
