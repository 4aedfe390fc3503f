#include "framework/pages/BasePage.h"

#include "framework/pages/ValidationMark.h"
#include "framework/widgets/PageSelectors.h"
#include "framework/widgets/WidgetTestSupport.h"
#include "RangePage.h"
#include "WindowCount.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

// A frame built the way the main window builds itself: a vertical layout, a
// notebook, the page populated into it, then page events switched on.
class PageTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "pages");
        GuiBuilder S(frame, ModeCreate);
        S.StartVerticalLay(0, 1);
        book = S.StartNotebook();
        page = new RangePage();
        page->RegisterPage();
        page->PopulatePage(S);
        S.EndNotebook();
        S.EndVerticalLay();
        gbPageEventsOn = true;
    }
    void TearDown() override
    {
        gbPageEventsOn = false;
        delete frame;
    }

    template <class T>
    T* Control(int id)
    {
        auto* control = dynamic_cast<T*>(page->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    ValidationMark* Mark(int id) { return FindValidationMark(page, id); }

    // What the user does: change a control, and let it tell the page.
    void Check(int id, bool on)
    {
        Control<wxCheckBox>(id)->SetValue(on);
        Notify(id, wxEVT_CHECKBOX, on);
    }
    void Select(int id, int index)
    {
        Control<wxChoice>(id)->SetSelection(index);
        Notify(id, wxEVT_CHOICE, index);
    }
    void Notify(int id, wxEventType type, int value)
    {
        wxWindow* control = page->FindWindow(id);
        wxCommandEvent event(type, id);
        event.SetEventObject(control);
        event.SetInt(value);
        control->ProcessWindowEvent(event);
    }

    wxFrame* frame = nullptr;
    wxNotebook* book = nullptr;
    RangePage* page = nullptr;
};

TEST_F(PageTest, CreatePassPlacesTiedControlsAndTheirMarks)
{
    ASSERT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(book->GetPage(0), page);
    EXPECT_EQ(book->GetPageText(0), "Range");
    EXPECT_EQ(book->GetId(), idAutoBase);
    EXPECT_EQ(page->GetId(), idAutoBase + 1);

    EXPECT_EQ(Control<wxTextCtrl>(idWidth)->GetValue(), "32");
    EXPECT_EQ(Control<wxTextCtrl>(idDepth)->GetValue(), "256");
    EXPECT_EQ(Control<wxStaticText>(idCoded)->GetLabel(), "39");
    EXPECT_FALSE(Control<wxCheckBox>(idTmr)->GetValue());
    EXPECT_EQ(Control<wxChoice>(idMode)->GetStringSelection(), "Internal");
    for (int id : {idWidth, idDepth, idCoded, idTmr, idMode}) {
        ASSERT_NE(Mark(id), nullptr) << id;
        EXPECT_EQ(Mark(id)->GetId(), id + idMarkOffset);
    }
    EXPECT_TRUE(page->changes.empty());
}

TEST_F(PageTest, SetAndGetPassesFindTheSameControls)
{
    const size_t windows = WindowCount(frame);
    page->miWidth = 40;
    page->msCoded = "47";
    page->mbTmr = true;
    page->miMode = 1;
    page->RefreshControls();
    EXPECT_EQ(Control<wxTextCtrl>(idWidth)->GetValue(), "40");
    EXPECT_EQ(Control<wxStaticText>(idCoded)->GetLabel(), "47");
    EXPECT_TRUE(Control<wxCheckBox>(idTmr)->GetValue());
    EXPECT_EQ(Control<wxChoice>(idMode)->GetSelection(), 1);
    // The refresh wrote text boxes, and none of it came back as a change.
    EXPECT_TRUE(page->changes.empty());
    EXPECT_TRUE(gbPageEventsOn);

    Control<wxTextCtrl>(idDepth)->ChangeValue("512");
    Control<wxCheckBox>(idTmr)->SetValue(false);
    Control<wxChoice>(idMode)->SetSelection(0);
    GuiBuilder S(page, ModeGet);
    page->PopulatePage(S);
    EXPECT_EQ(page->miDepth, 512);
    EXPECT_FALSE(page->mbTmr);
    EXPECT_EQ(page->miMode, 0);
    EXPECT_EQ(WindowCount(frame), windows);
}

TEST_F(PageTest, ControlChangeReadsDerivesRefreshesAndValidatesInThreePasses)
{
    Control<wxTextCtrl>(idWidth)->SetValue("65");
    EXPECT_EQ(page->changes, std::vector<int>{idWidth});
    EXPECT_EQ(page->miWidth, 65);
    EXPECT_EQ(Control<wxStaticText>(idCoded)->GetLabel(), "72");
    EXPECT_EQ(page->passes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(giValidationPass, 2);
    EXPECT_EQ(gValidationErrorCount, 1);
    EXPECT_EQ(Mark(idWidth)->miState, 1);
    EXPECT_EQ(Mark(idWidth)->msShown, "'Width' must be between 4 and 64");
    EXPECT_EQ(Mark(idDepth)->miState, 0);

    Control<wxTextCtrl>(idWidth)->SetValue("64");
    EXPECT_EQ(gValidationErrorCount, 0);
    EXPECT_EQ(Mark(idWidth)->miState, 0);
    EXPECT_EQ(Mark(idWidth)->msShown, "");
}

TEST_F(PageTest, PairRuleMarksBothControlsAndCountsTwice)
{
    Check(idTmr, true);
    EXPECT_EQ(gValidationErrorCount, 0);
    Select(idMode, 1);
    EXPECT_EQ(page->changes, (std::vector<int>{idTmr, idMode}));
    EXPECT_EQ(page->miMode, 1);
    EXPECT_EQ(gValidationErrorCount, 2);
    EXPECT_EQ(Mark(idTmr)->miState, 1);
    EXPECT_EQ(Mark(idMode)->miState, 1);
}

TEST_F(PageTest, ChangesAreIgnoredWhilePageEventsAreOff)
{
    gbPageEventsOn = false;
    Control<wxTextCtrl>(idWidth)->SetValue("70");
    EXPECT_TRUE(page->changes.empty());
    EXPECT_EQ(page->miWidth, 32);
    EXPECT_TRUE(page->passes.empty());
}

// What the user types into a number box is never rewritten by the refresh
// that follows it: a text on its way to a number stays, leaves the number as
// it was and fails the box's rules; a number is taken as typed.
TEST_F(PageTest, TypedTextStaysAsTypedAndIsMarkedUntilItIsANumber)
{
    // The mark says what is wrong with the text, not the range rule.
    const char* noNumber = "'Width' holds no number";
    const char* beyondInt = "'Width' is outside -2147483648 to 2147483647";
    const char* range = "'Width' must be between 4 and 64";
    const struct {
        const char* typed;
        int width;         // the page's number afterwards
        const char* tip;   // nullptr: not marked
    } steps[] = {
        {"", 32, noNumber},          {"4", 4, nullptr},       {"4a", 4, noNumber},          {"4a5", 4, noNumber},
        {"45", 45, nullptr},         {"045", 45, nullptr},    {"-", 45, noNumber},          {"99999999999", 45, beyondInt},
        {" 16 ", 16, nullptr},       {"40\n", 40, nullptr},   {"\t12\r\n", 12, nullptr},   {"1\n2", 12, noNumber},
        {"3", 3, range},
    };
    auto* width = Control<wxTextCtrl>(idWidth);
    for (const auto& step : steps) {
        width->SetValue(step.typed);
        EXPECT_EQ(width->GetValue(), step.typed);
        EXPECT_EQ(page->miWidth, step.width) << '"' << step.typed << '"';
        EXPECT_EQ(Mark(idWidth)->miState, step.tip ? 1 : 0) << '"' << step.typed << '"';
        EXPECT_EQ(Mark(idWidth)->msShown, step.tip ? step.tip : "") << '"' << step.typed << '"';
        EXPECT_EQ(FindUnreadNumber(frame) != nullptr, step.tip && step.tip != range) << '"' << step.typed << '"';
    }
}

// A box greyed out while it holds no number would hold the page back for a
// value the page says does not matter: it shows the number it held before
// the typing again, the page reads it, and its mark goes.
TEST_F(PageTest, ABoxDisabledWhileHoldingNoNumberShowsItsNumberAgain)
{
    auto* width = Control<wxTextCtrl>(idWidth);
    width->ChangeValue("4a5");  // as typed, before the page has read it
    page->ValidatePage();
    ASSERT_EQ(Mark(idWidth)->miState, 1);
    page->EnableControl(false, idWidth);
    EXPECT_EQ(width->GetValue(), "32");
    EXPECT_EQ(page->miWidth, 32);
    EXPECT_EQ(page->msCoded, "39");
    EXPECT_EQ(FindUnreadNumber(frame), nullptr);
    page->ValidatePage();
    EXPECT_EQ(Mark(idWidth)->miState, 0);
    // Enabled again it holds that number; a number held when disabled stays.
    page->EnableControl(true, idWidth);
    width->SetValue("50");
    page->EnableControl(false, idWidth);
    EXPECT_EQ(width->GetValue(), "50");
    EXPECT_EQ(page->miWidth, 50);
}

TEST_F(PageTest, AValueLoadedFromOutsideReplacesATypedText)
{
    auto* width = Control<wxTextCtrl>(idWidth);
    width->SetValue("4a");
    ASSERT_EQ(FindUnreadNumber(frame), width);
    EXPECT_EQ(NumberBox::Of(width)->Name(), "Width");
    // Another control's change refreshes the page and keeps the typed text.
    Check(idTmr, true);
    EXPECT_EQ(width->GetValue(), "4a");
    EXPECT_EQ(Mark(idWidth)->miState, 1);
    // A set pass of its own (a script, the host, a values file) writes the value.
    page->miWidth = 16;
    GuiBuilder S(page, ModeSet);
    page->PopulatePage(S);
    EXPECT_EQ(width->GetValue(), "16");
    EXPECT_EQ(FindUnreadNumber(frame), nullptr);
    // The refresh after a change still writes a number the page changed itself.
    width->SetValue("016");
    page->miWidth = 20;
    page->RefreshControls();
    EXPECT_EQ(width->GetValue(), "20");
}

// ---------------------------------------------------------------------------
// Registry and page facilities that need no layout

class RulePage : public BasePage {
public:
    void RunValidations() override { SetValidation(false, 4242, "never shown"); }
};

TEST(PageRegistry, PagesRegisterInOrderAndLeaveWhenDestroyed)
{
    const int base = gPageCount;
    auto first = std::make_unique<BasePage>();
    auto second = std::make_unique<BasePage>();
    BasePage unregistered;
    EXPECT_TRUE(first->RegisterPage());
    EXPECT_TRUE(second->RegisterPage());
    ASSERT_EQ(gPageCount, base + 2);
    EXPECT_EQ(gPages[base], first.get());
    EXPECT_EQ(gPages[base + 1], second.get());

    first.reset();
    EXPECT_EQ(gPageCount, base + 1);
    EXPECT_EQ(gPages[base], second.get());
    second.reset();
    EXPECT_EQ(gPageCount, base);
}

TEST(PageRegistry, HoldsAHundredPages)
{
    const int base = gPageCount;
    std::vector<std::unique_ptr<BasePage>> pages;
    for (int i = base; i < kMaxPages; ++i) {
        pages.push_back(std::make_unique<BasePage>());
        EXPECT_TRUE(pages.back()->RegisterPage());
    }
    BasePage overflow;
    EXPECT_FALSE(overflow.RegisterPage());
    EXPECT_EQ(gPageCount, kMaxPages);
    pages.clear();
    EXPECT_EQ(gPageCount, base);
}

TEST(PageRules, RuleWithoutAMarkIsNeitherShownNorCounted)
{
    RulePage page;
    gValidationErrorCount = 5;
    page.ValidatePage();
    EXPECT_EQ(gValidationErrorCount, 5);
    EXPECT_EQ(giValidationPass, 2);
}

TEST(PageRules, TranslateIntReadsTheNumberAtTheIndex)
{
    BasePage page;
    wxArrayString flags;
    flags.Add("1");
    flags.Add("0");
    wxArrayString cycles;
    cycles.Add("3 Clock cycles");
    const struct {
        int index;
        const wxArrayString* list;
        int expected;
    } cases[] = {{1, &flags, 0}, {0, &flags, 1}, {5, &flags, 0}, {-1, &flags, 0}, {0, &cycles, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(page.TranslateInt(c.index, *c.list), c.expected) << c.index;
}

TEST_F(PageTest, HelpButtonAsksTheFrameAndOtherButtonsPassOn)
{
    std::vector<std::string> log;
    RecordingHelpFrame help(log);
    std::vector<int> reachedFrame;
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { reachedFrame.push_back(e.GetId()); });
    for (int id : {int(idPanelClicked), idPanelClicked + 1}) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetString("Scrubber");
        click.SetEventObject(page);
        page->ProcessWindowEvent(click);
    }
    EXPECT_EQ(log, std::vector<std::string>{"help:Scrubber"});
    EXPECT_EQ(reachedFrame, std::vector<int>{idPanelClicked + 1});
}

TEST_F(PageTest, ParametersAreFoundByNameIgnoringCase)
{
    page->mParamNames.Add("DAT_WIDTH");
    page->mParamIds.Add(idWidth);
    EXPECT_EQ(page->IdOfParam("dat_width"), idWidth);
    EXPECT_EQ(page->ValueOfParam("DAT_WIDTH"), "32");
    EXPECT_EQ(page->IntValueOfParam("DAT_WIDTH"), 32);
    EXPECT_EQ(page->ValueOfParam("RAM_DEPTH"), "NOVALUE");
    EXPECT_EQ(page->WindowOfParam("RAM_DEPTH"), nullptr);
}

}  // namespace
