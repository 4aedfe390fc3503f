#include "framework/pages/BasePage.h"

#include "framework/base/Utilities.h"
#include "framework/pages/ValidationMark.h"
#include "framework/pages/ValueRef.h"
#include "framework/widgets/ExtChoice.h"
#include "framework/widgets/HelpFrame.h"
#include "framework/widgets/PageSelectors.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

BasePage* gPages[kMaxPages] = {};
int gPageCount = 0;
bool gbPageEventsOn = false;
int giValidationPass = 0;

wxIMPLEMENT_DYNAMIC_CLASS(BasePage, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(BasePage, wxScrolledWindow)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, BasePage::OnPageChanged)
    EVT_CHOICE(wxID_ANY, BasePage::OnAnyChange)
    EVT_RADIOBUTTON(wxID_ANY, BasePage::OnAnyChange)
    EVT_TEXT(wxID_ANY, BasePage::OnAnyChange)
    EVT_CHECKBOX(wxID_ANY, BasePage::OnAnyChange)
    EVT_BUTTON(idPanelClicked, BasePage::OnHelpButton)
wxEND_EVENT_TABLE()

// A destroyed page leaves the registry, so that no walk meets a dangling
// pointer and the remaining pages keep their order.
BasePage::~BasePage()
{
    BasePage** end = gPages + gPageCount;
    BasePage** found = std::find(gPages, end, this);
    if (found == end)
        return;
    std::copy(found + 1, end, found);
    --gPageCount;
    gPages[gPageCount] = nullptr;
}

bool BasePage::RegisterPage()
{
    if (gPageCount >= kMaxPages)
        return false;
    gPages[gPageCount++] = this;
    return true;
}

// A scrolled window would answer with the least it can scroll in; the page
// asks for all of its content instead.
wxSize BasePage::DoGetBestSize() const
{
    return GetSizer() ? GetSizer()->GetMinSize() : wxPanel::DoGetBestSize();
}

void BasePage::CreateControls(GuiBuilder& /*S*/) {}
void BasePage::PopulatePage(GuiBuilder& /*S*/) {}
void BasePage::SpareHookA(int) {}
void BasePage::OnValueChanged(GuiBuilder& /*S*/, int /*id*/) {}
void BasePage::RunValidations() {}
void BasePage::SpareHookB(int) {}
void BasePage::OnValuesLoaded() {}
void BasePage::SpareHookC(int) {}
wxString BasePage::PageText(int) { return wxString(); }
void BasePage::SpareHookD() {}
void BasePage::WriteExtraValues(std::FILE* /*file*/) {}
void BasePage::ReadValue(GuiBuilder& /*S*/, const wxString& /*name*/, const wxString& /*value*/) {}
void BasePage::SpareHookE(int, int, int) {}
void BasePage::TransferParameters(Shuttle& /*shuttle*/) {}

// ---------------------------------------------------------------------------
// Validation and refresh

void BasePage::ValidatePage()
{
    for (giValidationPass = 0; giValidationPass < 3; ++giValidationPass)
        RunValidations();
    giValidationPass = 2;
}

// A number box that holds a text that is not yet a number fails every rule
// that names it, whatever the number it last held, and its mark says that
// it holds no number: a rule's range would send the user looking for a
// number out of range where there is none.
void BasePage::SetValidation(bool ok, int controlId, const wxString& message)
{
    ValidationMark* mark = FindValidationMark(this, controlId);
    if (!mark)
        return;
    wxWindow* control = FindWindow(controlId);
    wxString shown = message;
    if (const NumberBox* number = NumberBox::Of(control)) {
        const wxString tip = number->Tip(static_cast<wxTextCtrl*>(control)->GetValue());
        if (!tip.empty()) {
            ok = false;
            shown = tip;
        }
    }
    switch (giValidationPass) {
    case 0: mark->ResetErrors(); break;
    case 1: mark->AddError(ok ? wxString() : shown); break;
    case 2: mark->UpdateMark(); break;
    default: break;
    }
}

void BasePage::SetValidationPair(bool ok, int id1, int id2, const wxString& message)
{
    SetValidation(ok, id1, message);
    SetValidation(ok, id2, message);
}

void BasePage::SetValidationTriple(bool ok, int id1, int id2, int id3, const wxString& message)
{
    SetValidationPair(ok, id1, id2, message);
    SetValidation(ok, id3, message);
}

// A box greyed out while it holds no number would hold the configuration
// back for a value the page says does not matter, and the user would have
// to enable it again to mend it: it shows again the number it held before
// the user's typing, which the page reads back as if it had never changed,
// and its mark goes with the validation under way.
void BasePage::EnableControl(bool enable, int id)
{
    wxWindow* window = FindWindow(id);
    if (!window)
        return;
    wxTextCtrl* unread = enable ? nullptr : FindUnreadNumber(window);
    window->Enable(enable);
    if (unread)
        ShowHeldNumber(unread);
}

void BasePage::ShowHeldNumber(wxTextCtrl* box)
{
    const NumberBox* number = NumberBox::Of(box);
    if (!number || !number->Reads(number->msHeld))
        return;
    box->ChangeValue(number->msHeld);
    const bool eventsOn = gbPageEventsOn;
    GuiBuilder S(this, ModeGet);
    OnValueChanged(S, box->GetId());
    gbPageEventsOn = eventsOn;
}

void BasePage::ShowControl(bool show, int id)
{
    if (wxWindow* window = FindWindow(id))
        window->Show(show);
}

// Writing a text control raises a change event; with page events off it is
// not taken for the user's edit. The refresh follows the user's changes, so
// the number boxes keep what is typed in them.
void BasePage::RefreshControls()
{
    DeselectCurrentExtPanel();
    RunQuietPass(this, ModeSet, &BasePage::PopulatePage, true);
}

void BasePage::CreatePageOnce()
{
    if (mbPopulated)
        return;
    mbPopulated = true;
    RunQuietPass(mpBuildParent, ModeCreate, &BasePage::CreateControls);
    Layout();
}

// Page events are on afterwards, whatever they were before.
void BasePage::RunQuietPass(wxWindow* parent, int mode, void (BasePage::*pass)(GuiBuilder&), bool keepTyped)
{
    GuiBuilder S(parent, mode);
    S.mbKeepTypedNumbers = keepTyped;
    S.miId = miFirstId;
    S.miNextId = miFirstId + 1;
    gbPageEventsOn = false;
    (this->*pass)(S);
    gbPageEventsOn = true;
}

int BasePage::TranslateInt(int index, const wxArrayString& list)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return 0;
    return IntegerRule(list[index].utf8_string());
}

// ---------------------------------------------------------------------------
// Events

void BasePage::OnAnyChange(wxCommandEvent& event)
{
    if (!gbPageEventsOn)
        return;
    GuiBuilder S(this, ModeGet);
    OnValueChanged(S, event.GetId());
    ValidatePage();
}

void BasePage::OnPageChanged(wxBookCtrlEvent& /*event*/) { DeselectCurrentExtPanel(); }

void BasePage::OnHelpButton(wxCommandEvent& event)
{
    if (gTheFrame)
        gTheFrame->ShowHelp(event.GetString());
}

// ---------------------------------------------------------------------------
// Facilities

void BasePage::SetLabelPrefix(int id, const wxString& prefix)
{
    if (giValidationPass != 0)
        return;
    auto* label = dynamic_cast<wxStaticText*>(FindWindow(id));
    if (!label)
        return;
    const wxString text = label->GetLabel();
    const int blank = text.Find(' ');
    label->SetLabel(prefix + (blank == wxNOT_FOUND ? text : text.Mid(blank)));
}

void BasePage::SelectPanelOf(int id)
{
    if (gTheFrame && gTheFrame->IsHelpDirty())
        return;
    for (wxWindow* window = FindWindow(id); window && window != this; window = window->GetParent()) {
        auto* panel = dynamic_cast<ExtPanel*>(window);
        if (!panel)
            continue;
        // The click selects an unselected panel and asks for its help.
        if (panel->miSelected == 0) {
            wxMouseEvent click(wxEVT_LEFT_DOWN);
            click.SetEventObject(panel);
            panel->GetEventHandler()->ProcessEvent(click);
        }
        return;
    }
}

void BasePage::RevealPage()
{
    wxWindow* book = GetParent() ? GetParent() : mpFallbackParent;
    if (!book)
        return;
    auto* owner = dynamic_cast<BasePage*>(book->GetParent());
    if (!msPageKey.empty() && owner)
        owner->RevealPage();
    if (auto* tree = dynamic_cast<Ext2Treebook*>(book)) {
        const int index = static_cast<int>(std::find(gPages, gPages + gPageCount, this) - gPages);
        if (index < gPageCount)
            tree->SetSelection(index - (owner ? owner->miSubPageBase : 0));
        return;
    }
    if (auto* pages = dynamic_cast<wxBookCtrlBase*>(book)) {
        for (size_t i = 0; i < pages->GetPageCount(); ++i) {
            if (pages->GetPage(i) == this) {
                pages->SetSelection(i);
                return;
            }
        }
    }
}

int BasePage::IdOfParam(const wxString& name) const
{
    // Parameter names are ASCII: folded without the locale, whose folding of
    // "I" is not "i" in every language.
    const std::string wanted = name.utf8_string();
    for (size_t i = 0; i < mParamNames.size() && i < mParamIds.size(); ++i) {
        if (StrICmp(mParamNames[i].utf8_string(), wanted) == 0)
            return mParamIds[i];
    }
    return -1;
}

wxWindow* BasePage::WindowOfParam(const wxString& name)
{
    const int id = IdOfParam(name);
    return id == -1 ? nullptr : FindWindow(id);
}

bool BasePage::ControlValue(int id, bool choiceByValue)
{
    wxWindow* window = FindWindow(id);
    if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
        msControlValue = box->GetValue() ? "true" : "false";
    } else if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
        msControlValue = text->GetValue();
    } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
        msControlValue = combo->GetValue();
    } else if (auto* choice = dynamic_cast<wxChoice*>(window)) {
        auto* valued = dynamic_cast<ExtChoice*>(choice);
        msControlValue = choiceByValue && valued ? valued->GetValue() : choice->GetStringSelection();
    } else {
        return false;
    }
    return true;
}

wxString BasePage::ValueOfParam(const wxString& name)
{
    const int id = IdOfParam(name);
    if (id == -1 || !ControlValue(id, false))
        return "NOVALUE";
    return msControlValue;
}

int BasePage::IntValueOfParam(const wxString& name) { return IntegerRule(ValueOfParam(name).utf8_string()); }

wxString ChoicesAsHtml(const wxArrayString& choices)
{
    wxString html;
    for (size_t i = 0; i < choices.size(); ++i)
        html += wxString::Format("<br> &nbsp;%i = %s", static_cast<int>(i), choices[i]);
    return html;
}

void WriteIntLine(std::FILE* file, const wxString& name, int value)
{
    std::fprintf(file, "%s=%i\n", name.utf8_str().data(), value);
}

void WriteStringLine(std::FILE* file, const wxString& name, const wxString& value)
{
    std::fprintf(file, "%s=\"%s\"\n", name.utf8_str().data(), value.utf8_str().data());
}

// A negative index wraps into the list instead of reading before it.
void WriteEnumLine(std::FILE* file, const wxString& name, int index, const wxArrayString& choices)
{
    const int count = static_cast<int>(choices.size());
    if (count == 0)
        return;
    WriteStringLine(file, name, choices[((index % count) + count) % count]);
}

void ReadIntLine(const wxString& name, const wxString& key, const wxString& value, int& target)
{
    long number = 0;
    if (key == name && value.ToCLong(&number, 10))
        target = static_cast<int>(number);
}

void ReadEnumLine(const wxString& name, const wxString& key, const wxString& value, int& index,
                  const wxArrayString& choices)
{
    const int found = choices.Index(value, true);
    if (key == name && found != wxNOT_FOUND)
        index = found;
}

void ReadStringLine(const wxString& name, const wxString& key, const wxString& value, wxString& target)
{
    if (key == name)
        target = value;
}
