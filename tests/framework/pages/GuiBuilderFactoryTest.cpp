// The builder's factories and containers that no window of the program uses
// yet: each is made once in create mode, the way a page would, and must give
// the control of the right kind at the id it was given, showing the value
// it was given or tied to, with its validation mark right after it.
#include "framework/pages/GuiBuilder.h"

#include "framework/pages/ValidationMark.h"
#include "framework/widgets/PageSelectors.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// Explicit id that every control case is given. The smart prompt is looked up at kId + 1 (2302),
// and FindValidationMark looks up the mark under this id.
constexpr int kId = 2301;
// Second explicit id, for windows a case makes besides the one under test: the first radio button,
// and the check box placed inside a container. It is kept apart from kId and kId + 1, so lookups
// by those ids find only the window under test.
constexpr int kInsideId = 2400;

// Returns the demangled dynamic type of the window, in the form the cases' type strings use;
// typeid on a polymorphic reference gives the most derived class. __cxa_demangle allocates its
// result with malloc, so the unique_ptr frees it with std::free. On failure status is nonzero and
// the raw mangled name is returned instead.
std::string TypeName(const wxWindow& window)
{
    const char* mangled = typeid(window).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : mangled;
}

// Copies the literals into a wxArrayString, keeping their order.
wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(text);
    return list;
}

// What a control shows of its value, in one form for every kind.
std::string Shown(wxWindow* window)
{
    // The combo box is tried first, so that a combo box is shown as value plus count (e.g. "item 7
    // of 50") and not caught by a later, broader cast such as the text or choice one.
    if (auto* combo = dynamic_cast<wxComboBox*>(window))
        return combo->GetValue().utf8_string() + " of " + std::to_string(combo->GetCount());
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return text->GetValue().utf8_string();
    if (auto* box = dynamic_cast<wxCheckBox*>(window))
        return box->GetValue() ? "on" : "off";
    if (auto* radio = dynamic_cast<wxRadioButton*>(window))
        return radio->GetValue() ? "on" : "off";
    if (auto* choice = dynamic_cast<wxChoice*>(window))
        return choice->GetStringSelection().utf8_string();
    // Position plus " vertical" when the slider carries wxSL_VERTICAL, e.g. "75 vertical".
    if (auto* slider = dynamic_cast<wxSlider*>(window))
        return std::to_string(slider->GetValue()) + (slider->HasFlag(wxSL_VERTICAL) ? " vertical" : "");
    // A bitmap button is shown by its bitmap's size, e.g. "16x12" for the bitmap the first test
    // builds.
    if (auto* button = dynamic_cast<wxBitmapButton*>(window)) {
        const wxSize size = button->GetBitmap().GetSize();
        return std::to_string(size.x) + "x" + std::to_string(size.y);
    }
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        return label->GetLabel().utf8_string();
    // List and tree controls, and any other kind, show nothing, so their cases expect "".
    return "";
}

// The window's place in the sizer that holds it, -1 when none holds it.
int IndexInSizer(wxWindow* window)
{
    // Items are counted whatever they hold (windows, sizers, spacers), so two indices mean
    // something only when both windows share one sizer. The callers check that before they
    // compare.
    wxSizer* sizer = window->GetContainingSizer();
    if (!sizer)
        return -1;
    int index = 0;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->GetWindow() == window)
            return index;
        ++index;
    }
    return -1;
}

// Variables the ties are bound to; the factories take literal values.
struct Vars {
    bool accepted = true;
    float level = 2.5f;
};

// One row per factory: how to call it, and what the made control must look like.
struct ControlCase {
    const char* op;
    std::function<wxWindow*(GuiBuilder&, Vars&)> make;  // called right after Id(kId)
    // Demangled class name, compared with TypeName of the returned window.
    const char* type;
    // The name that wxWindow::GetName must return.
    const char* windowName;
    // The string Shown must give for the control.
    const char* shown;
    const char* prompt;  // found at the control's id + 1 with smart prompts; "" when it has none
};

class GuiBuilderFactoryTest : public testing::Test {
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "factories"); }
    void TearDown() override { delete frame; }

    wxFrame* frame = nullptr;
};

TEST_F(GuiBuilderFactoryTest, EachControlIsMadeAtItsIdWithItsValueAndMark)
{
    // Sixty texts are passed to the combo box, and the case expects it to report a count of 50
    // with "item 7" as its value.
    wxArrayString sixty;
    for (int i = 0; i < 60; ++i)
        sixty.Add(wxString::Format("item %d", i));
    // The 16 by 12 bitmap is what makes the bitmap button case expect "16x12".
    const wxBitmap bitmap(16, 12);

    const ControlCase cases[] = {
        {"AddBitmapButton", [&](GuiBuilder& S, Vars&) { return S.AddBitmapButton(bitmap, wxALIGN_CENTER); },
         "wxBitmapButton", "button", "16x12", ""},
        {"AddComboBox", [&](GuiBuilder& S, Vars&) { return S.AddComboBox("Die :", "item 7", sixty); },
         "wxComboBox", "comboBox", "item 7 of 50", "Die :"},
        {"AddListCtrl", [](GuiBuilder& S, Vars&) { return S.AddListCtrl(); }, "wxListCtrl", "listCtrl", "", ""},
        {"AddReportListCtrl", [](GuiBuilder& S, Vars&) { return S.AddReportListCtrl(); }, "wxListCtrl", "listCtrl",
         "", ""},
        {"AddTreeCtrl", [](GuiBuilder& S, Vars&) { return S.AddTreeCtrl(); }, "wxTreeCtrl", "treeCtrl", "", ""},
        {"AddMultiLineText", [](GuiBuilder& S, Vars&) { return S.AddMultiLineText("one\ntwo"); }, "wxTextCtrl",
         "text", "one\ntwo", ""},
        {"AddPromptAndText",
         [](GuiBuilder& S, Vars&) {
             S.AddPromptAndText("Width :", "22 bits");
             return S.mpLastItem;
         },
         "wxStaticText", "staticText", "22 bits", "Width :"},
        {"AddRadioButtonToGroup",
         [](GuiBuilder& S, Vars&) {
             // Joins the group the first button opened, so it starts off.
             const int id = S.miExplicitId;
             S.Id(kInsideId).AddRadioButton("First", true);
             return S.Id(id).AddRadioButtonToGroup("Second");
         },
         "wxRadioButton", "radioButton", "off", ""},
        {"TieCheckBoxAfterPrompt",
         [](GuiBuilder& S, Vars& v) { return S.TieCheckBoxAfterPrompt("Accepted :", v.accepted); }, "wxCheckBox",
         "check", "on", "Accepted :"},
        {"TieCheckBoxSetting", [](GuiBuilder& S, Vars&) { return S.TieCheckBoxSetting("Scrub", "SCRUB", true); },
         "wxCheckBox", "check", "on", ""},
        {"TieVerticalSlider",
         [](GuiBuilder& S, Vars& v) { return S.TieVerticalSlider("Level :", v.level, 1.0f, 3.0f); }, "wxSlider",
         "slider", "75 vertical", "Level :"},
        {"TieTextBoxSetting (text)",
         [](GuiBuilder& S, Vars&) { return S.TieTextBoxSetting("Name :", "NAME", "core", 10); }, "wxTextCtrl",
         "text", "core", "Name :"},
        {"TieTextBoxSetting (number)",
         [](GuiBuilder& S, Vars&) { return S.TieTextBoxSetting("Period :", "PERIOD", 2.5, 10); }, "wxTextCtrl",
         "text", "2.5", "Period :"},
        {"TieChoiceSetting (texts)",
         [](GuiBuilder& S, Vars&) {
             // The default "ext" is the second internal value, so the second display text,
             // "External", is selected.
             return S.TieChoiceSetting("Block :", "BLOCK", "ext", Texts({"Internal", "External"}),
                                       Texts({"int", "ext"}));
         },
         "wxChoice", "choice", "External", "Block :"},
        {"TieChoiceSetting (numbers)",
         [](GuiBuilder& S, Vars&) {
             // 512 is the second number, so the second text, "512", is selected.
             return S.TieChoiceSetting("Depth :", "DEPTH", 512, Texts({"256", "512", "1024"}), {256, 512, 1024});
         },
         "wxChoice", "choice", "512", "Depth :"},
    };

    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.op);
        // Each case gets its own panel, deleted at the end of the iteration. This keeps ids 2301,
        // 2302 and 2400 from finding a window left by an earlier case.
        auto* panel = new wxPanel(frame);
        Vars vars;
        GuiBuilder S(panel, ModeCreate);
        // With smart prompts the prompt takes the control's id + 1, which is where the prompt
        // check below looks.
        S.mbSmartPrompts = true;
        S.Id(kId);
        wxWindow* control = c.make(S, vars);
        // Added right after the control, so the mark is expected in the same sizer at the
        // control's index + 1.
        S.AddValidation(0);

        ASSERT_NE(control, nullptr);
        EXPECT_EQ(TypeName(*control), c.type);
        EXPECT_EQ(control->GetName(), c.windowName);
        EXPECT_EQ(control->GetId(), kId);
        EXPECT_EQ(panel->FindWindow(kId), control);
        EXPECT_EQ(Shown(control), c.shown);

        // A prompt, when there is one, must share the control's sizer and sit directly before it.
        auto* prompt = dynamic_cast<wxStaticText*>(panel->FindWindow(kId + 1));
        EXPECT_EQ(prompt ? prompt->GetLabel().utf8_string() : "", c.prompt);
        if (prompt) {
            EXPECT_EQ(prompt->GetContainingSizer(), control->GetContainingSizer());
            EXPECT_EQ(IndexInSizer(prompt) + 1, IndexInSizer(control));
        }

        // Creating shows the variables; it does not change them.
        EXPECT_TRUE(vars.accepted);
        EXPECT_EQ(vars.level, 2.5f);

        ValidationMark* mark = FindValidationMark(panel, kId);
        ASSERT_NE(mark, nullptr);
        // The mark must share the control's parent and sizer and follow it directly.
        EXPECT_EQ(mark->GetParent(), control->GetParent());
        EXPECT_EQ(mark->GetContainingSizer(), control->GetContainingSizer());
        EXPECT_EQ(IndexInSizer(mark), IndexInSizer(control) + 1);
        // Every case must leave the builder's stack back at its base after create mode.
        EXPECT_EQ(S.miStackTop, 0);
        delete panel;
    }
}

// A radio group kept under a setting name: the button whose value is the
// group's default is the one on.
TEST_F(GuiBuilderFactoryTest, RadioGroupUnderASettingTurnsOnItsDefault)
{
    auto* panel = new wxPanel(frame);
    GuiBuilder S(panel, ModeCreate);
    // The group is kept under the setting name "LANG" with default "vlog". Only the button tied to
    // "vlog" is expected to start on.
    S.StartRadioButtonGroup("LANG", "vlog");
    wxRadioButton* vhdl = S.Id(kId).TieRadioButton("VHDL", "vhdl");
    wxRadioButton* vlog = S.Id(kInsideId).TieRadioButton("Verilog", "vlog");
    S.EndRadioButtonGroup();
    ASSERT_TRUE(vhdl && vlog);
    // The first button in the group carries wxRB_GROUP; the second only joins it.
    EXPECT_TRUE(vhdl->HasFlag(wxRB_GROUP));
    EXPECT_FALSE(vlog->HasFlag(wxRB_GROUP));
    EXPECT_FALSE(vhdl->GetValue());
    EXPECT_TRUE(vlog->GetValue());
}

struct ContainerCase {
    const char* op;
    // Starts the container, puts a check box with kInsideId inside it and
    // ends it; returns the container.
    std::function<wxWindow*(GuiBuilder&)> build;
    const char* type;
    const char* windowName;
    bool ownId;  // carries the id it was given; else an automatic one
};

TEST_F(GuiBuilderFactoryTest, EachContainerHoldsWhatIsPlacedInsideAndReturnsToItsParent)
{
    // Places a check box at kInsideId in whatever window and sizer the builder is current on; each
    // case calls it between a start and an end.
    const auto inside = [](GuiBuilder& S) { S.Id(kInsideId).AddCheckBox("inside", "true"); };
    const ContainerCase cases[] = {
        {"StartTreebook",
         [&](GuiBuilder& S) {
             wxWindow* book = S.StartTreebook();
             S.StartNotebookPage("Page");
             inside(S);
             S.EndNotebookPage();
             S.EndNotebook();
             return book;
         },
         "ExtTreebook", "", true},
        {"StartListbook",
         [&](GuiBuilder& S) {
             wxWindow* book = S.StartListbook();
             S.StartNotebookPage("Page");
             inside(S);
             S.EndNotebookPage();
             S.EndNotebook();
             return book;
         },
         "ExtListbook", "", true},
        {"StartPlainNotebook",
         [&](GuiBuilder& S) {
             wxWindow* book = S.StartPlainNotebook();
             S.StartNotebookPage("Page");
             inside(S);
             S.EndNotebookPage();
             S.EndNotebook();
             return book;
         },
         "wxNotebook", "notebook", true},
        {"StartExt2Treebook",
         [&](GuiBuilder& S) {
             wxWindow* book = S.StartExt2Treebook();
             inside(S);
             S.EndExt2Treebook();
             return book;
         },
         "Ext2Treebook", "panel", true},
        {"StartPlainPanel",
         [&](GuiBuilder& S) {
             wxWindow* panel = S.StartPlainPanel();
             inside(S);
             S.EndPlainPanel();
             return panel;
         },
         "wxPanel", "panel", true},
        {"StartExtPanel",
         [&](GuiBuilder& S) {
             wxWindow* panel = S.StartExtPanel("scrubber");
             inside(S);
             S.EndPanel();
             return panel;
         },
         "ExtPanel", "panel", true},
        {"StartCollapsiblePane",
         [&](GuiBuilder& S) {
             wxWindow* pane = S.StartCollapsiblePane("More");
             inside(S);
             S.EndCollapsiblePane();
             return pane;
         },
         // The library's GTK build offers its own pane only.
         "wxCollapsiblePane", "collapsiblePane", false},
    };

    for (const ContainerCase& c : cases) {
        SCOPED_TRACE(c.op);
        auto* panel = new wxPanel(frame);
        GuiBuilder S(panel, ModeCreate);
        // Captured before the container starts, so the test can check that the container went
        // straight into this sizer and that the builder returned to it.
        wxSizer* root = S.mpSizer;
        // The pending kId is meant for the container itself, so the check box inside uses
        // kInsideId.
        wxWindow* container = c.build(S.Id(kId));

        ASSERT_NE(container, nullptr);
        EXPECT_EQ(TypeName(*container), c.type);
        EXPECT_EQ(container->GetName(), c.windowName);
        // A collapsible pane ignores the given id, so it is only required to carry an automatic
        // one, which is negative.
        if (c.ownId)
            EXPECT_EQ(container->GetId(), kId);
        else
            EXPECT_LT(container->GetId(), 0);
        EXPECT_NE(root->GetItem(container), nullptr);
        wxWindow* box = panel->FindWindow(kInsideId);
        ASSERT_NE(box, nullptr);
        // The check box may sit inside a page or pane of the container, so descent is checked
        // rather than direct parenthood.
        EXPECT_TRUE(container->IsDescendant(box));
        EXPECT_NE(box->GetContainingSizer(), nullptr);

        // After the end the builder is back where it was.
        EXPECT_EQ(S.mpParentWindow, panel);
        EXPECT_EQ(S.mpSizer, root);
        EXPECT_EQ(S.miStackTop, 0);
        delete panel;
    }
}

TEST_F(GuiBuilderFactoryTest, SettingsOnTheLastItemAndTheCurrentGroup)
{
    auto* panel = new wxPanel(frame);
    GuiBuilder S(panel, ModeCreate);
    // A two-column group; its sizer must be a wxFlexGridSizer so the growable row and column can
    // be read back.
    S.StartMultiColumn(2, wxEXPAND);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(S.mpSizer);
    ASSERT_NE(grid, nullptr);
    S.SetGrowableCol(1);
    S.SetGrowableRow(0);
    wxTextCtrl* text = S.Id(kId).AddTextBox("Name :", "core", 0);
    // Only the minimum size is expected to change; the maximum must stay wxDefaultSize.
    S.SetLastSizeHints(80, 30);
    S.EnableLast(false);
    S.EndMultiColumn();
    // Outside a group there is nothing to grow.
    S.SetGrowableCol(0);
    // Goes into the root sizer after the grid, so it is the root's last child below.
    S.AddCentredPrompt("centred");

    EXPECT_TRUE(grid->IsColGrowable(1));
    EXPECT_FALSE(grid->IsColGrowable(0));
    EXPECT_TRUE(grid->IsRowGrowable(0));
    EXPECT_EQ(text->GetMinSize(), wxSize(80, 30));
    EXPECT_EQ(text->GetMaxSize(), wxDefaultSize);
    EXPECT_FALSE(text->IsEnabled());
    wxSizerItem* prompt = panel->GetSizer()->GetChildren().back();
    ASSERT_NE(dynamic_cast<wxStaticText*>(prompt->GetWindow()), nullptr);
    EXPECT_EQ(prompt->GetFlag(), wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
}

// A builder moved onto another window places into the window's own sizer,
// or into a new vertical one on the window; never into the parent's, which
// would lay out windows that are not its own.
TEST_F(GuiBuilderFactoryTest, AttachToPlacesIntoTheWindowsOwnSizer)
{
    // Own: only inner has a sizer. Parents: only outer has one. New: neither has one.
    enum Holder { Own, Parents, New };
    for (Holder holder : {Own, Parents, New}) {
        SCOPED_TRACE(holder);
        auto* outer = new wxPanel(frame);
        auto* inner = new wxPanel(outer);
        wxSizer* expected = nullptr;
        if (holder == Own)
            inner->SetSizer(expected = new wxBoxSizer(wxHORIZONTAL));
        if (holder == Parents)
            outer->SetSizer(new wxBoxSizer(wxHORIZONTAL));
        auto* other = new wxPanel(frame);
        // The builder starts on an unrelated panel, so only AttachTo can make inner the new
        // parent.
        GuiBuilder S(other, ModeCreate);
        S.AttachTo(inner);
        wxCheckBox* box = S.Id(kId).AddCheckBox("attached", "true");

        EXPECT_EQ(box->GetParent(), inner);
        // With no sizer of its own, inner must have been given a new vertical box sizer, even when
        // outer has one.
        if (holder != Own) {
            expected = inner->GetSizer();
            ASSERT_NE(dynamic_cast<wxBoxSizer*>(expected), nullptr);
            EXPECT_EQ(dynamic_cast<wxBoxSizer*>(expected)->GetOrientation(), wxVERTICAL);
        }
        EXPECT_EQ(box->GetContainingSizer(), expected);
        // Deleting outer also deletes inner and the check box inside it.
        delete outer;
        delete other;
    }
}

}  // namespace
