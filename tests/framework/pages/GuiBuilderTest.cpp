/*
 * Drives GuiBuilder through its three modes on one panel. Create mode makes controls and sizers;
 * get mode finds the same controls by id and reads them into variables; set mode writes variables
 * back into them. Most tests build in ModeCreate, change a control directly, then repeat the same
 * calls with ModeGet or ModeSet and check the variable or the control. The calls must give the
 * same ids in every mode, explicit ones through Id() and automatic ones from a counter starting at
 * idAutoBase. Other tests cover layout groups, prompts, id counting and validation marks.
 */
#include "framework/pages/GuiBuilder.h"

#include "framework/pages/ValidationMark.h"
#include "WindowCount.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

// Copies the literals into a wxArrayString, keeping their order.
wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(text);
    return list;
}

class GuiBuilderTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "builder");
        // Each test gets a new panel; deleting the frame in TearDown destroys it and everything
        // built on it.
        panel = new wxPanel(frame);
    }
    void TearDown() override { delete frame; }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

// ---------------------------------------------------------------------------
// Modes, ids and layout

TEST_F(GuiBuilderTest, CreateModeGivesAWindowWithoutSizerAVerticalRoot)
{
    GuiBuilder S(panel, ModeCreate);
    auto* root = dynamic_cast<wxBoxSizer*>(panel->GetSizer());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetOrientation(), wxVERTICAL);
    // The new root sizer is given a minimum of 250 by 100.
    EXPECT_EQ(root->GetMinSize(), wxSize(250, 100));
}

TEST_F(GuiBuilderTest, CreateModeAddsToAnExistingSizer)
{
    auto* existing = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(existing);
    GuiBuilder S(panel, ModeCreate);
    // The text "true" is expected to give a checked box, which is placed into the existing
    // horizontal sizer.
    wxCheckBox* box = S.AddCheckBox("x", "true");
    EXPECT_EQ(panel->GetSizer(), existing);
    EXPECT_NE(existing->GetItem(box), nullptr);
    EXPECT_TRUE(box->GetValue());
}

TEST_F(GuiBuilderTest, AutomaticIdsStartAt3000AndExplicitIdsLeaveTheCounter)
{
    GuiBuilder S(panel, ModeCreate);
    const struct {
        int explicitId;  // -1: none given
        int expected;
    } cases[] = {{-1, 3000}, {-1, 3001}, {2201, 2201}, {0, 3002}, {-1, 3003}};
    for (const auto& c : cases) {
        if (c.explicitId >= 0)
            S.Id(c.explicitId);
        EXPECT_EQ(S.AddCheckBox("x", "false")->GetId(), c.expected) << c.explicitId;
    }
    // Five boxes were made, and only four drew from the counter.
    EXPECT_EQ(S.miNextId, 3004);
}

TEST_F(GuiBuilderTest, GroupFlagsAndProportions)
{
    GuiBuilder S(panel, ModeCreate);
    wxSizer* root = S.mpSizer;

    S.StartHorizontalLay(wxALIGN_RIGHT, 0);
    // While a group is open, mpSizer is that group's sizer, so its item in the root is looked up
    // before the group ends.
    wxSizerItem* row = root->GetItem(S.mpSizer);
    S.EndHorizontalLay();
    S.StartVerticalLay(wxEXPAND, 1);
    wxSizerItem* column = root->GetItem(S.mpSizer);
    S.EndVerticalLay();
    // StartStatic is expected to draw one automatic id for its static box, so the counter before
    // the call is kept to compare.
    const int before = S.miNextId;
    wxStaticBox* box = S.StartStatic("Progress", 1);
    wxSizerItem* group = root->GetItem(S.mpSizer);
    S.EndStatic();

    ASSERT_TRUE(row && column && group && box);
    // The flag values are compared raw, as the builder packs them for each group kind.
    EXPECT_EQ(row->GetFlag(), 0x2F0);
    EXPECT_EQ(row->GetProportion(), 0);
    EXPECT_EQ(column->GetFlag(), 0x20F0);
    EXPECT_EQ(column->GetProportion(), 1);
    EXPECT_NE(dynamic_cast<wxStaticBoxSizer*>(group->GetSizer()), nullptr);
    EXPECT_EQ(group->GetFlag(), 0x20F0);
    EXPECT_EQ(group->GetProportion(), 1);
    EXPECT_EQ(group->GetBorder(), 5);
    EXPECT_EQ(box->GetId(), before);
    EXPECT_EQ(S.miNextId, before + 1);
    EXPECT_EQ(S.miStackTop, 0);
}

// The page form "S.Prop(1).StartMultiColumn(...)": the group stays at 0 and
// the first window inside it takes the pending 1.
TEST_F(GuiBuilderTest, PropBeforeMultiColumnGoesToTheFirstItemInside)
{
    GuiBuilder S(panel, ModeCreate);
    wxSizer* root = S.mpSizer;
    S.Prop(1).StartMultiColumn(3, wxEXPAND);
    wxSizer* grid = S.mpSizer;
    wxCheckBox* first = S.AddCheckBox("a", "false");
    wxCheckBox* second = S.AddCheckBox("b", "false");
    S.EndMultiColumn();

    EXPECT_EQ(root->GetItem(grid)->GetProportion(), 0);
    EXPECT_EQ(root->GetItem(grid)->GetFlag(), wxEXPAND | wxALL);
    EXPECT_EQ(grid->GetItem(first)->GetProportion(), 1);
    EXPECT_EQ(grid->GetItem(second)->GetProportion(), 0);
}

TEST_F(GuiBuilderTest, GetModeLayoutCreatesNothing)
{
    // Made before counting, so the page is part of the baseline and get mode must add no window
    // beyond it.
    wxPanel* page = new wxPanel(panel);
    const size_t windows = WindowCount(frame);
    GuiBuilder S(panel, ModeGet);
    S.StartVerticalLay(wxEXPAND, 1);
    S.StartStatic("Box", 0);
    S.Prop(1).StartMultiColumn(2, wxEXPAND);
    // In get mode the page passed in comes back unchanged.
    EXPECT_EQ(S.StartNotebookPage("Page", page), page);
    S.EndNotebookPage();
    S.EndMultiColumn();
    S.EndStatic();
    S.EndVerticalLay();
    EXPECT_EQ(WindowCount(frame), windows);
    EXPECT_EQ(panel->GetSizer(), nullptr);
    // In get mode the stack is expected to sit at -1, not at the base of 0 that create mode uses.
    EXPECT_EQ(S.miStackTop, -1);
}

TEST_F(GuiBuilderTest, NotebookPageIsAddedOnceAndKeepsItsOwnSizer)
{
    GuiBuilder S(panel, ModeCreate);
    wxNotebook* book = S.StartNotebook();
    ASSERT_NE(book, nullptr);
    // Made without a parent; the builder has to attach it to the book.
    wxPanel* page = new wxPanel();
    S.StartNotebookPage("First", page);
    // Two groups side by side in the page: after the first closes, the
    // second still belongs to the page, not to the window holding the book.
    S.StartHorizontalLay(wxEXPAND, 0);
    S.EndHorizontalLay();
    S.StartHorizontalLay(wxEXPAND, 0);
    wxSizer* second = S.mpSizer;
    S.EndHorizontalLay();
    S.EndNotebookPage();
    EXPECT_NE(page->GetSizer()->GetItem(second), nullptr);
    EXPECT_EQ(S.mpParentWindow, book);
    // Passing the same page again must not add a second tab; the count stays 1 and the first title
    // stays.
    S.StartNotebookPage("Again", page);
    S.EndNotebookPage();
    S.EndNotebook();

    EXPECT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(book->GetPageText(0), "First");
    EXPECT_EQ(S.mpParentWindow, panel);
    EXPECT_EQ(S.miStackTop, 0);
}

TEST_F(GuiBuilderTest, ScrolledPanelFitsItsContentUpTo400High)
{
    const struct {
        wxSize content;
        wxSize expected;
    } cases[] = {{{300, 600}, {319, 400}}, {{300, 200}, {304, 204}}};
    for (const auto& c : cases) {
        GuiBuilder S(panel, ModeCreate);
        wxScrolledWindow* scrolled = S.StartScrolledPanel(1);
        // A spacer of the case's size stands in as the panel's content.
        S.mpSizer->Add(c.content.x, c.content.y);
        S.EndScrolledPanel();
        EXPECT_EQ(scrolled->GetMinSize(), c.expected) << c.content.y;
    }
}

// ---------------------------------------------------------------------------
// Prompts

TEST_F(GuiBuilderTest, EmptyPromptMakesNothingEvenWithSmartPrompts)
{
    GuiBuilder S(panel, ModeCreate);
    S.mbSmartPrompts = true;
    const size_t windows = WindowCount(panel);
    S.AddPrompt("", wxALIGN_RIGHT);
    EXPECT_EQ(WindowCount(panel), windows);
    // No id is drawn from the counter either.
    EXPECT_EQ(S.miNextId, idAutoBase);
}

TEST_F(GuiBuilderTest, SmartPromptTakesTheControlIdPlusOneInEveryMode)
{
    int size = 20;
    // All three modes run on the same panel: create makes the text box and the prompt, and get and
    // set find them by id.
    for (int mode : {ModeCreate, ModeGet, ModeSet}) {
        GuiBuilder S(panel, mode);
        S.mbSmartPrompts = true;
        wxTextCtrl* text = S.Id(2227).TieTextBox("Die Size :", size);
        EXPECT_NE(text, nullptr) << mode;
        // Every mode must advance the counter by exactly one, so that automatic ids match between
        // passes.
        EXPECT_EQ(S.miNextId, idAutoBase + 1) << mode;
    }
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(panel->FindWindow(2227)), nullptr);
    auto* prompt = dynamic_cast<wxStaticText*>(panel->FindWindow(2228));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetLabel(), "Die Size :");
}

TEST_F(GuiBuilderTest, PlainPromptIsNotFindableAndColonPromptsAre160Wide)
{
    GuiBuilder S(panel, ModeCreate);
    int value = 0;
    S.Id(2201).TieTextBox("RAM block :", value);
    S.AddUnits("bits");
    wxStaticText* colon = nullptr;
    wxStaticText* plain = nullptr;
    for (wxWindow* child : panel->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            (label->GetLabel() == "bits" ? plain : colon) = label;
    }
    ASSERT_TRUE(colon && plain);
    // Without smart prompts both labels get wx's automatic negative ids, so they cannot be found
    // by a builder id.
    EXPECT_LT(colon->GetId(), 0);
    EXPECT_LT(plain->GetId(), 0);
    EXPECT_EQ(colon->GetMinSize().x, 160);
    // The units label keeps the default width, -1.
    EXPECT_EQ(plain->GetMinSize().x, -1);
}

TEST_F(GuiBuilderTest, PromptLongerThan160KeepsItsWholeText)
{
    GuiBuilder S(panel, ModeCreate);
    S.AddPrompt("Provide RAM read address with the data :");
    auto* prompt = dynamic_cast<wxStaticText*>(panel->GetChildren().GetLast()->GetData());
    ASSERT_NE(prompt, nullptr);
    EXPECT_GT(prompt->GetMinSize().x, 160);
    // The 160 minimum is a floor: a longer prompt widens to at least its best size.
    EXPECT_GE(prompt->GetMinSize().x, prompt->GetBestSize().x);
    EXPECT_TRUE(prompt->HasFlag(wxALIGN_RIGHT));  // the one-argument form of generated pages
}

// ---------------------------------------------------------------------------
// Factories and ties

// The width formula counts characters: texts of narrow letters get exactly
// its width, texts that need more in the font in use get what they need.
TEST_F(GuiBuilderTest, ChoiceWidthFollowsItsLongestText)
{
    GuiBuilder S(panel, ModeCreate);
    wxChoice* wide = S.AddChoice("", "", Texts({"a", "iiiiiiiiiiiiiiiiiiii"}));
    wxChoice* narrow = S.AddChoice("", "missing", Texts({"iiiiiiiiiiii", "b"}));
    EXPECT_EQ(wide->GetMinSize().x, 148);
    // Twenty narrow letters give 148. Twelve give only the floor of 100.
    EXPECT_EQ(narrow->GetMinSize().x, 100);
    // A default that is not among the texts leaves nothing selected.
    EXPECT_EQ(narrow->GetSelection(), wxNOT_FOUND);

    for (const char* text : {"twenty characters !!", "twelve chars", "0 Clock cycles", "Micro SRAM"}) {
        wxChoice* choice = S.AddChoice("", "", Texts({"a", text}));
        const wxString widest(text);
        // A lone choice holding only the widest text gives the width that text needs in the font
        // in use.
        auto* alone = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, &widest);
        EXPECT_GE(choice->GetMinSize().x, alone->GetBestSize().x) << text;
        EXPECT_GE(choice->GetMinSize().x, 100) << text;
        alone->Destroy();
    }
}

TEST_F(GuiBuilderTest, ChoiceTiedToAnIndexSelectsAndReadsBackTheIndex)
{
    int mode = 1;
    const wxArrayString blocks = Texts({"Internal", "External"});
    // Index 1 selects the second text. Each temporary builder lives only for its own chained call.
    wxChoice* choice = GuiBuilder(panel, ModeCreate).Id(2201).TieChoice("RAM block :", mode, blocks);
    EXPECT_EQ(choice->GetStringSelection(), "External");

    choice->SetSelection(0);
    GuiBuilder(panel, ModeGet).Id(2201).TieChoice("RAM block :", mode, blocks);
    EXPECT_EQ(mode, 0);

    mode = 1;
    GuiBuilder(panel, ModeSet).Id(2201).TieChoice("RAM block :", mode, blocks);
    EXPECT_EQ(choice->GetSelection(), 1);
}

// A page refresh relies on this: writing text raises a change event that the
// page must ignore, writing a check box raises none.
TEST_F(GuiBuilderTest, FormsOfGeneratedPageCode)
{
    const wxArrayString modes = Texts({"Internal", "External"});
    int mode = 1;
    wxString text = "some$width";
    {
        GuiBuilder S(panel, ModeCreate);
        // The form that passes the texts by pointer.
        S.Id(2201).TieChoice("RAM block :", mode, &modes);
        S.Id(2203).TieVariableText(text);
        // A std::string of UTF-8 bytes must show as that text decoded from UTF-8.
        S.Id(2226).AddFixedText(std::string("R\xc3\xa9sum\xc3\xa9"));
        S.AddFixedText("");
    }
    auto* choice = dynamic_cast<wxChoice*>(panel->FindWindow(2201));
    auto* label = dynamic_cast<wxStaticText*>(panel->FindWindow(2203));
    auto* fixed = dynamic_cast<wxStaticText*>(panel->FindWindow(2226));
    ASSERT_TRUE(choice && label && fixed);
    EXPECT_EQ(choice->GetStringSelection(), "External");
    // "$" is kept literally in the label.
    EXPECT_EQ(label->GetLabel(), "some$width");
    EXPECT_EQ(fixed->GetLabel(), wxString::FromUTF8("R\xc3\xa9sum\xc3\xa9"));

    choice->SetSelection(0);
    label->SetLabel("13");
    GuiBuilder get(panel, ModeGet);
    get.Id(2201).TieChoice("RAM block :", mode, &modes);
    get.Id(2203).TieVariableText(text);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(text, "13");

    text = wxString::FromUTF8("\xc2\xb5s");
    GuiBuilder set(panel, ModeSet);
    set.Id(2203).TieVariableText(text);
    EXPECT_EQ(label->GetLabel(), wxString::FromUTF8("\xc2\xb5s"));
}

TEST_F(GuiBuilderTest, SetModeRaisesTextEventsButNoCheckBoxEvents)
{
    int width = 8;
    bool flag = false;
    {
        GuiBuilder S(panel, ModeCreate);
        S.Id(2201).TieTextBox("Width :", width);
        S.Id(2202).TieCheckBox("Flag", flag);
    }
    int textEvents = 0;
    int boxEvents = 0;
    // Bound after create mode, so events raised while building are not counted.
    panel->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++textEvents; });
    panel->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { ++boxEvents; });
    width = 9;
    flag = true;
    GuiBuilder S(panel, ModeSet);
    S.Id(2201).TieTextBox("Width :", width);
    S.Id(2202).TieCheckBox("Flag", flag);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->FindWindow(2201))->GetValue(), "9");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(panel->FindWindow(2202))->GetValue());
    EXPECT_GE(textEvents, 1);
    EXPECT_EQ(boxEvents, 0);
}

TEST_F(GuiBuilderTest, ScaledTextBoxShowsAndReadsTheScaledValue)
{
    int tenths = 25;
    // With scale 10, 25 tenths are shown as "2.5", and the box is expected to be 40 wide.
    wxTextCtrl* text = GuiBuilder(panel, ModeCreate).Id(2201).TieTextBox("Delay :", tenths, 8, 10);
    EXPECT_EQ(text->GetValue(), "2.5");
    EXPECT_EQ(text->GetSize().x, 40);
    // ChangeValue sets the text without raising a text event.
    text->ChangeValue("3.7");
    GuiBuilder(panel, ModeGet).Id(2201).TieTextBox("Delay :", tenths, 8, 10);
    // Reading "3.7" back at scale 10 gives 37.
    EXPECT_EQ(tenths, 37);
}

TEST_F(GuiBuilderTest, ValidationMarkSitsAtTheControlIdPlus999InCreateModeOnly)
{
    std::string text = "x";
    {
        GuiBuilder S(panel, ModeCreate);
        S.Id(2202).TieTextBox("Name :", text, 0);
        S.AddValidation(0);
    }
    // Found at 2202 + 999 = 3201.
    auto* mark = dynamic_cast<ValidationMark*>(panel->FindWindow(3201));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->miState, 0);
    EXPECT_EQ(mark->GetMinSize(), wxSize(20, 20));

    const size_t windows = WindowCount(panel);
    GuiBuilder S(panel, ModeGet);
    S.Id(2202).TieTextBox("Name :", text, 0);
    S.AddValidation(0);
    // In get mode no mark is made, and the builder's id stays at the control's 2202.
    EXPECT_EQ(S.miId, 2202);
    EXPECT_EQ(WindowCount(panel), windows);
}

TEST_F(GuiBuilderTest, TieOnAMissingOrForeignControlLeavesTheVariable)
{
    int value = 5;
    bool flag = true;
    {
        GuiBuilder S(panel, ModeCreate);
        S.Id(2201).TieCheckBox("Flag", flag);
    }
    GuiBuilder S(panel, ModeGet);
    // No window has id 2999, so the tie returns null.
    EXPECT_EQ(S.Id(2999).TieTextBox("Missing :", value), nullptr);
    // The window at 2201 is a check box, not a text box, so this tie also returns null and value
    // is not read.
    EXPECT_EQ(S.Id(2201).TieTextBox("Foreign :", value), nullptr);
    EXPECT_EQ(value, 5);
}

TEST_F(GuiBuilderTest, AntiCheckBoxShowsTheNegation)
{
    bool disabled = false;
    wxCheckBox* box = GuiBuilder(panel, ModeCreate).Id(2201).TieAntiCheckBox("Enabled", disabled);
    // false is shown as a checked box.
    EXPECT_TRUE(box->GetValue());
    disabled = true;
    GuiBuilder(panel, ModeGet).Id(2201).TieAntiCheckBox("Enabled", disabled);
    // Reading the checked box back gives the negation, false.
    EXPECT_FALSE(disabled);
}

TEST_F(GuiBuilderTest, SliderRangeRoundsTheValueDownToItsSteps)
{
    const struct {
        double value;
        int position;
        double after;
    } cases[] = {{0.5, 50, 0.5}, {0.123, 12, 0.12}};
    for (const auto& c : cases) {
        double value = c.value;
        wxSlider* slider = GuiBuilder(panel, ModeCreate).TieSliderRange("Level :", value, 0.0, 1.0);
        EXPECT_EQ(slider->GetValue(), c.position) << c.value;
        EXPECT_DOUBLE_EQ(value, c.after) << c.value;
    }
}

TEST_F(GuiBuilderTest, RadioGroupSelectsReadsAndWritesItsVariable)
{
    auto populate = [this](int mode, int& choice) {
        GuiBuilder S(panel, mode);
        // Id(2201) goes to the first button. The second draws 3000 from the counter, which starts
        // again for each new builder, so every mode finds it there.
        S.Id(2201).StartRadioButtonGroup(choice);
        S.TieRadioButton("One", 1);
        S.TieRadioButton("Two", 2);
        S.EndRadioButtonGroup();
    };
    int choice = 2;
    populate(ModeCreate, choice);
    auto* one = dynamic_cast<wxRadioButton*>(panel->FindWindow(2201));
    auto* two = dynamic_cast<wxRadioButton*>(panel->FindWindow(3000));
    ASSERT_TRUE(one && two);
    EXPECT_TRUE(two->GetValue());

    one->SetValue(true);
    populate(ModeGet, choice);
    EXPECT_EQ(choice, 1);

    choice = 2;
    populate(ModeSet, choice);
    EXPECT_TRUE(two->GetValue());
}

TEST_F(GuiBuilderTest, OkCancelRowUsesTheStandardIds)
{
    GuiBuilder S(panel, ModeCreate);
    S.AddOkCancel();
    EXPECT_NE(panel->FindWindow(wxID_OK), nullptr);
    EXPECT_NE(panel->FindWindow(wxID_CANCEL), nullptr);
    // OK and Cancel use wx's standard ids, so no automatic id is drawn and the stack ends at its
    // base.
    EXPECT_EQ(S.miNextId, idAutoBase);
    EXPECT_EQ(S.miStackTop, 0);
}

}  // namespace
