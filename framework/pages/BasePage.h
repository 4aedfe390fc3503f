// The base of every parameter page, and the registry of the pages that take
// part in parameter exchange. A page describes its controls once, in
// PopulatePage, and the base drives that description through the builder's
// modes: a control change reads the one control, the page derives, and the
// three validation passes update the marks.
#pragma once

#include "framework/pages/GuiBuilder.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/scrolwin.h>

#include <cstdio>

class BasePage;
class Shuttle;
class wxBookCtrlEvent;

enum { kMaxPages = 100 };

// Non-owning, in registration order: the core page, then the CLI page.
extern BasePage* gPages[kMaxPages];
extern int gPageCount;
// Change events of pages are handled only while this is on: the main frame
// switches it on at the end of its construction, a page's refresh switches
// it off while it writes its controls.
extern bool gbPageEventsOn;
// 0 reset, 1 collect, 2 commit.
extern int giValidationPass;

// A page scrolls when the room it is given is smaller than its content (the
// builder sets its scroll rate when it makes it a notebook page); its best
// size stays the whole content, so a window fitted to it shows no scroll bar.
class BasePage : public wxScrolledWindow {
public:
    BasePage() = default;
    ~BasePage() override;

    // Made as a panel is made (the scrolled window's own form wants an id).
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxASCII_STR(wxPanelNameStr))
    {
        return wxScrolledWindow::Create(parent, id, pos, size, style, name);
    }

    // Appends the page to gPages; false when the registry is full.
    bool RegisterPage();

    virtual void CreateControls(GuiBuilder& S);
    virtual void PopulatePage(GuiBuilder& S);
    virtual void SpareHookA(int);
    virtual void OnValueChanged(GuiBuilder& S, int id);
    virtual void RunValidations();
    virtual void SpareHookB(int);
    virtual void OnValuesLoaded();
    virtual void SpareHookC(int);
    virtual wxString PageText(int);
    virtual void SpareHookD();
    virtual void WriteExtraValues(std::FILE* file);
    virtual void ReadValue(GuiBuilder& S, const wxString& name, const wxString& value);
    virtual void SpareHookE(int, int, int);
    virtual void TransferParameters(Shuttle& shuttle);

    void ValidatePage();
    void SetValidation(bool ok, int controlId, const wxString& message);
    void SetValidationPair(bool ok, int id1, int id2, const wxString& message);
    void SetValidationTriple(bool ok, int id1, int id2, int id3, const wxString& message);
    // A number box disabled while it holds no number shows its number again.
    void EnableControl(bool enable, int id);
    // Writes the controls from their variables, after a change: a number box
    // keeps a text that is not yet a number or already reads as its number.
    void RefreshControls();
    int TranslateInt(int index, const wxArrayString& list);

    void CreatePageOnce();
    void ShowControl(bool show, int id);
    void SetLabelPrefix(int id, const wxString& prefix);
    void SelectPanelOf(int id);
    void RevealPage();
    int IdOfParam(const wxString& name) const;
    wxWindow* WindowOfParam(const wxString& name);
    bool ControlValue(int id, bool choiceByValue);
    wxString ValueOfParam(const wxString& name);
    int IntValueOfParam(const wxString& name);

    void OnAnyChange(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnHelpButton(wxCommandEvent& event);

    wxString msPageKey;
    wxString msPageType;
    // Before the builder's first automatic id, so a builder started from it
    // numbers like a fresh one.
    int miFirstId = idAutoBase - 1;
    int miSubPageBase = 0;
    bool mbPopulated = false;
    wxWindow* mpBuildParent = nullptr;
    wxWindow* mpFallbackParent = nullptr;
    wxString msControlValue;
    wxArrayString mParamNames;
    wxArrayInt mParamIds;

protected:
    wxSize DoGetBestSize() const override;

private:
    // The box shows its held number again, and the page takes it as the
    // box's value; page events stay as they were.
    void ShowHeldNumber(wxTextCtrl* box);
    // A builder pass from miFirstId with page events off.
    void RunQuietPass(wxWindow* parent, int mode, void (BasePage::*pass)(GuiBuilder&), bool keepTyped = false);

    wxDECLARE_DYNAMIC_CLASS(BasePage);
    wxDECLARE_EVENT_TABLE();
};

// "<br> &nbsp;i = text" for each choice.
wxString ChoicesAsHtml(const wxArrayString& choices);

// Lines of a parameter values file.
void WriteIntLine(std::FILE* file, const wxString& name, int value);
void WriteStringLine(std::FILE* file, const wxString& name, const wxString& value);
void WriteEnumLine(std::FILE* file, const wxString& name, int index, const wxArrayString& choices);
void ReadIntLine(const wxString& name, const wxString& key, const wxString& value, int& target);
void ReadEnumLine(const wxString& name, const wxString& key, const wxString& value, int& index,
                  const wxArrayString& choices);
void ReadStringLine(const wxString& name, const wxString& key, const wxString& value, wxString& target);
