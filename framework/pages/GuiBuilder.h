// The GUI builder: one sequence of calls describes a window's controls once.
// In create mode the calls make the controls, sizers and validation marks; in
// get and set mode the same calls find each control again by its id and read
// it into, or write it from, the variable it is tied to. Everything rests on
// the ids coming out the same in every pass.
#pragma once

#include "framework/pages/ValueRef.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/clntdata.h>
#include <wx/panel.h>
#include <wx/string.h>

#include <string>
#include <vector>

class Shuttle;
class wxBitmapButton;
class wxBookCtrlBase;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxGrid;
class wxListCtrl;
class wxListbook;
class wxNotebook;
class wxRadioButton;
class wxScrolledWindow;
class wxSizer;
class wxSlider;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxTreebook;
class wxTreeCtrl;
class wxWindow;
class Ext2Treebook;
class ExtHtmlWindow;
class LogPane;
class ExtPanel;

enum BuildMode {
    ModeCreate = 0,
    ModeGet = 1,
    ModeSet = 2,
    // The ties exchange their variable with mpShuttle under the prompt.
    ModeShuttleA = 3,
    ModeShuttleB = 4,
    // Accepted by the GuiBuilder constructor only.
    ModeCreateReset = 5,
    ModeGetAlias = 6,
};

enum { idAutoBase = 3000 };

class GuiBuilderBase {
public:
    GuiBuilderBase(wxWindow* parent, int mode);

    void Init();
    void AttachTo(wxWindow* window);

    // Per-item settings; they return the builder so calls chain.
    GuiBuilderBase& Id(int id);
    GuiBuilderBase& Prop(int proportion);

    // Layout.
    void StartHorizontalLay(int flags, int proportion);
    void EndHorizontalLay();
    void StartVerticalLay(int flags, int proportion);
    void EndVerticalLay();
    void StartMultiColumn(int columns, int flags);
    void EndMultiColumn();
    wxStaticBox* StartStatic(const wxString& label, int proportion);
    void EndStatic();
    wxNotebook* StartNotebook();
    wxNotebook* StartPlainNotebook();
    wxTreebook* StartTreebook();
    wxListbook* StartListbook();
    void EndNotebook();
    Ext2Treebook* StartExt2Treebook();
    void EndExt2Treebook();
    wxWindow* StartNotebookPage(const wxString& name, wxPanel* page = nullptr);
    void EndNotebookPage();
    wxPanel* StartPanel(wxPanel* panel = nullptr);
    void EndPanel();
    ExtPanel* StartExtPanel(const wxString& key);
    wxPanel* StartPlainPanel();
    void EndPlainPanel();
    wxScrolledWindow* StartScrolledPanel(int kind);
    void EndScrolledPanel();
    wxWindow* StartCollapsiblePane(const wxString& label);
    void EndCollapsiblePane();

    // Create mode only.
    void EnableLast(bool enable);
    void SetLastSizeHints(int minWidth, int minHeight);
    void SetGrowableCol(int index);
    void SetGrowableRow(int index);

    wxWindow* AddWindow(wxWindow* window, int flags);

    // Prompts.
    // Generated page code names no alignment: its prompts are right-aligned.
    void AddPrompt(const wxString& text, int alignment = wxALIGN_RIGHT);
    void AddUnits(const wxString& text);
    void AddCentredPrompt(const wxString& text);

    // Factories.
    wxCheckBox* AddCheckBox(const wxString& label, const wxString& valueText);
    wxCheckBox* AddCheckBoxAfterPrompt(const wxString& prompt, const wxString& valueText);
    wxButton* AddButton(const wxString& label, int flags);
    wxBitmapButton* AddBitmapButton(const wxBitmap& bitmap, int flags);
    void AddCentredBitmapButton(const wxBitmap& bitmap);
    wxChoice* AddChoice(const wxString& prompt, const wxString& selected, const wxArrayString& choices);
    wxComboBox* AddComboBox(const wxString& prompt, const wxString& value, const wxArrayString& choices);
    void AddFixedText(const wxString& text, bool centred);
    // Not centred; the text's bytes are UTF-8, as options and literals are.
    void AddFixedText(const std::string& text);
    void AddFixedText(const char* text);
    wxStaticText* AddStaticText(const wxString& text, bool centred);
    void AddPromptAndText(const wxString& prompt, const wxString& text);
    wxRadioButton* AddRadioButton(const wxString& label, bool first);
    wxRadioButton* AddRadioButtonToGroup(const wxString& label);
    wxSlider* AddSlider(const wxString& prompt, int position, int maximum, long orientation);
    wxSlider* AddVerticalSlider(const wxString& prompt, int position, int maximum);
    wxTextCtrl* AddTextBox(const wxString& prompt, const wxString& value, int widthChars);
    wxTextCtrl* AddMultiLineText(const wxString& value);
    wxListCtrl* AddListCtrl();
    wxListCtrl* AddReportListCtrl();
    wxTreeCtrl* AddTreeCtrl();
    wxGrid* AddGrid(wxGrid** grid);
    ExtHtmlWindow* AddHtmlWindow();
    ExtHtmlWindow* AddHtmlText(int kind, const wxString& html);
    // A log the user can select and copy from, filling its place.
    LogPane* AddLogPane();
    void AddOkCancel();

    // Ties.
    wxCheckBox* TieCheckBox(const wxString& label, bool& flag);
    wxCheckBox* TieAntiCheckBox(const wxString& label, bool& flag);
    wxCheckBox* TieCheckBoxAfterPrompt(const wxString& prompt, bool& flag);
    wxTextCtrl* TieTextBox(const wxString& prompt, int& value, int widthChars = 0, int scale = 1);
    wxTextCtrl* TieTextBox(const wxString& prompt, std::string& value, int widthChars);
    wxTextCtrl* TieTextBox(const wxString& prompt, double& value, int widthChars);
    wxStaticText* TieVariableText(std::string& text);
    wxStaticText* TieVariableText(wxString& text);
    wxChoice* TieChoice(const wxString& prompt, int& index, const wxArrayString& choices);
    // The form generated page code writes, with the address of its choice list.
    wxChoice* TieChoice(const wxString& prompt, int& index, const wxArrayString* choices);
    wxChoice* TieChoice(const wxString& prompt, std::string& text, const wxArrayString& choices);
    wxSlider* TieSlider(const wxString& prompt, int& value, int maximum);
    wxSlider* TieSliderRange(const wxString& prompt, float& value, float minimum, float maximum);
    wxSlider* TieSliderRange(const wxString& prompt, double& value, double minimum, double maximum);
    wxSlider* TieVerticalSlider(const wxString& prompt, float& value, float minimum, float maximum);
    wxRadioButton* TieRadioButton(const wxString& label, int value);
    wxRadioButton* TieRadioButton(const wxString& label, const wxString& value);

    void StartRadioButtonGroup(int& value);
    void StartRadioButtonGroup(const wxString& setting);
    void StartRadioButtonGroup(const wxString& setting, int defaultValue);
    void StartRadioButtonGroup(const wxString& setting, const wxString& defaultValue);
    void EndRadioButtonGroup();

    wxCheckBox* TieCheckBoxSetting(const wxString& prompt, const wxString& setting, bool defaultValue);
    wxTextCtrl* TieTextBoxSetting(const wxString& prompt, const wxString& setting, const wxString& defaultValue,
                                  int widthChars);
    wxTextCtrl* TieTextBoxSetting(const wxString& prompt, const wxString& setting, double defaultValue,
                                  int widthChars);
    wxChoice* TieChoiceSetting(const wxString& prompt, const wxString& setting, const wxString& defaultValue,
                               const wxArrayString& choices, const wxArrayString& values);
    wxChoice* TieChoiceSetting(const wxString& prompt, const wxString& setting, int defaultValue,
                               const wxArrayString& choices, const std::vector<int>& values);

    bool StepOn(int step) const;
    void ExchangeViaShuttle(const wxString& name, ValueRef& ref);
    int TranslateToIndex(const wxString& value, const wxArrayString& values);
    int TranslateToIndex(int value, const std::vector<int>& values);
    wxString TranslateFromIndex(int index, const wxArrayString& values);
    int TranslateFromIndex(int index, const std::vector<int>& values);
    void TakeIdAfterPrompt(const wxString& prompt);

    // Places a mark after the control just made, at that control's id + 999.
    void AddValidation(int initialState);

    // Forms that generated page code calls: a button without placement
    // flags, and a text box tied to one of the GUI library's strings.
    wxButton* AddButton(const wxString& label);
    wxTextCtrl* TieTextBox(const wxString& prompt, wxString& value);

    // Placement primitives the factories are written with.
    void TakeId();
    bool BeginItem();
    void TakeProportion(int defaultProportion);
    long TakeStyle(long defaultStyle);
    void PlaceItem(bool prepend, int flags);
    void PlaceExpanded();
    void PlaceCentred();
    void PrependExpanded();
    void PushSizer();
    void PopSizer();

    wxWindow* mpLastItem = nullptr;
    // In set mode: a text box tied to a number keeps its text when the text
    // is not yet a number or already reads as the variable's value, so the
    // refresh that follows a user's keystroke never rewrites what is typed.
    bool mbKeepTypedNumbers = false;
    wxSizer* mSizerStack[20] = {};
    wxWindow* mpTop = nullptr;
    bool mbSmartPrompts = false;
    Shuttle* mpShuttle = nullptr;
    int miMode = ModeCreate;
    int miDefaultIndex = 0;
    wxString msRadioSetting;
    int miRadioCount = -1;
    ValueRef mRadioValue;
    std::string msRadioText;
    int miRadioInt = 0;
    int miSubSizerProp = 0;
    int miStackTop = -1;
    long miStyleOverride = 0;
    int miItemProp = 0;
    int miBorder = 5;
    int miId = -1;
    int miNextId = idAutoBase;
    wxSizer* mpSizer = nullptr;
    int miExplicitId = -1;
    int miExplicitProp = -1;
    wxSizer* mpPendingSizer = nullptr;
    wxWindow* mpParentWindow = nullptr;
    wxWindow* mpNewItem = nullptr;

private:
    wxWindow* FindById() const;
    wxWindow* StartBook(int kind);
    void ClimbParent();
    wxTextCtrl* TextBoxCore(const wxString& prompt, ValueRef& ref, int widthChars);
    wxTextCtrl* NewTextBox(const wxString& prompt, const ValueRef& ref, int widthChars);
    wxCheckBox* CheckBoxCore(const wxString& label, ValueRef& ref, bool afterPrompt);
    wxChoice* ChoiceCore(const wxString& prompt, ValueRef& ref, const wxArrayString& choices);
    wxSlider* SliderCore(const wxString& prompt, ValueRef& ref, int maximum);
    wxRadioButton* RadioCore(const wxString& label, ValueRef& value);
};

class GuiBuilder : public GuiBuilderBase {
public:
    GuiBuilder(wxWindow* parent, int mode);

    GuiBuilder& Id(int id) { GuiBuilderBase::Id(id); return *this; }
    GuiBuilder& Prop(int proportion) { GuiBuilderBase::Prop(proportion); return *this; }
};

// What a text box tied to a number reads its text as, kept with the box as
// its client object. The page reads the text into the number only when it
// reads whole; until then the box holds what the user typed, the page's
// rules mark it and a generation refuses the page, so no other number is
// ever taken for the one typed.
class NumberBox : public wxClientData {
public:
    // `kind` gives the number's kind (int and its scale, or double).
    NumberBox(const ValueRef& kind, const wxString& prompt);

    // The facts of a text box tied to a number; null for any other window.
    static const NumberBox* Of(const wxWindow* window);
    static NumberBox* Of(wxWindow* window);

    bool Reads(const wxString& text) const;
    // The prompt without its trailing colon, as messages name the box.
    wxString Name() const;
    // What is wrong with a text the box does not read, as a clause that
    // follows the text: "is outside -2147483648 to 2147483647" for an
    // integer beyond an int (a script's value says the same), else "is not
    // a number"; empty for a text the box reads.
    std::string Fault(const wxString& text) const;
    // The tip of the box's mark while it holds the text: "'Width (bits)'
    // holds no number", or that its integer is outside the int range; empty
    // for a text the box reads.
    wxString Tip(const wxString& text) const;

    // The number the box held before the user's typing in it: its text as
    // the user found it or left it, or as the page last wrote it, when that
    // was a number. A box greyed out while it holds no number shows it
    // again.
    wxString msHeld;
    // Keeps msHeld for the box as it changes.
    static void FollowHeldNumber(wxTextCtrl* box);

private:
    int miKind;
    int miScale;
    wxString msPrompt;
};

// The first enabled text box below the window (itself included) that is
// tied to a number and does not hold one; null when there is none.
wxTextCtrl* FindUnreadNumber(wxWindow* window);

// Stores the value when it is not 0.
void SetIfNonZero(int* target, int value);

// A panel that never erases its background, for content that paints all of it.
class NonErasingPanel : public wxPanel {
public:
    using wxPanel::wxPanel;
    void OnErase(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
