/*
 * Exercises ValidationMark, the small control that shows rule failures beside a page's field. A
 * validation pass calls ResetErrors, then AddError once per rule, with an empty text for a rule
 * that passed, then UpdateMark. The tests expect failures to be counted in the shared
 * gValidationErrorCount, the first failure to set the state, text and tool tip, and a repaint only
 * when the shown outcome changes. The fixture builds a frame and a panel holding one counting mark
 * at id 2201 plus idMarkOffset.
 */
#include "framework/pages/ValidationMark.h"

#include "framework/widgets/SharedBitmaps.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace {

// Counts the repaints a mark asks for.
class CountingMark : public ValidationMark {
public:
    int refreshes = 0;
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        // Counts each call and still forwards it to the base, so drawing proceeds normally.
        ++refreshes;
        ValidationMark::Refresh(eraseBackground, rect);
    }
};

class ValidationMarkTest : public testing::Test {
protected:
    void SetUp() override
    {
        LoadBitmaps();
        frame = new wxFrame(nullptr, wxID_ANY, "marks");
        page = new wxPanel(frame);
        mark = new CountingMark;
        ASSERT_TRUE(mark->Create(page, 2201 + idMarkOffset, 0));
        // The counter is global, so it is zeroed for each test.
        gValidationErrorCount = 0;
    }
    // Deleting the frame also destroys the panel and the marks it owns.
    void TearDown() override { delete frame; }

    // The three passes over one rule list, as a page's validation runs them.
    void Validate(const std::vector<wxString>& failedMessages)
    {
        mark->ResetErrors();
        for (const wxString& message : failedMessages)
            mark->AddError(message);
        mark->UpdateMark();
    }

    wxString ToolTip() const { return mark->GetToolTip() ? mark->GetToolTip()->GetTip() : wxString(); }

    wxFrame* frame = nullptr;
    wxPanel* page = nullptr;
    CountingMark* mark = nullptr;
};

TEST_F(ValidationMarkTest, NewMarkIsAnEnabledBorderlessControlThatDrawsNothing)
{
    EXPECT_EQ(mark->GetName(), "control");
    EXPECT_TRUE(mark->HasFlag(wxNO_BORDER));
    EXPECT_EQ(mark->GetMinSize(), wxSize(20, 20));
    EXPECT_TRUE(mark->IsEnabled());
    EXPECT_EQ(mark->miState, 0);
    EXPECT_EQ(mark->msShown, "---");
    EXPECT_EQ(mark->GetToolTip(), nullptr);
}

TEST_F(ValidationMarkTest, FirstFailedRuleWinsAndEveryFailureCounts)
{
    // Empty messages stand for passing rules. The first non-empty one sets the tool tip, and both
    // failures count.
    Validate({"", "width out of range", "", "depth too small"});
    EXPECT_EQ(gValidationErrorCount, 2);
    EXPECT_EQ(mark->miState, 1);
    EXPECT_TRUE(mark->IsEnabled());
    EXPECT_EQ(ToolTip(), "width out of range");
}

TEST_F(ValidationMarkTest, FirstCommitTakesEffectEvenWhenAllRulesPass)
{
    Validate({""});
    EXPECT_EQ(gValidationErrorCount, 0);
    // A new mark shows "---", so even a passing first pass differs from it and triggers one
    // repaint, leaving the mark disabled.
    EXPECT_EQ(mark->msShown, "");
    EXPECT_FALSE(mark->IsEnabled());
    EXPECT_EQ(mark->refreshes, 1);
}

TEST_F(ValidationMarkTest, SameOutcomeChangesNothingAndRuleThatStopsFailingClearsTheMark)
{
    Validate({"bad"});
    const int refreshes = mark->refreshes;
    Validate({"bad"});
    // Repeating the same failure causes no repaint, and the count stays at one rather than summing
    // across passes.
    EXPECT_EQ(mark->refreshes, refreshes);
    EXPECT_EQ(gValidationErrorCount, 1);

    Validate({""});
    EXPECT_EQ(mark->miState, 0);
    EXPECT_FALSE(mark->IsEnabled());
    EXPECT_EQ(mark->GetToolTip(), nullptr);
    EXPECT_EQ(mark->refreshes, refreshes + 1);
}

TEST_F(ValidationMarkTest, CounterIsSharedByAllMarksOfAValidation)
{
    auto* other = new ValidationMark;
    ASSERT_TRUE(other->Create(page, 2202 + idMarkOffset, 0));
    mark->ResetErrors();
    other->ResetErrors();
    mark->AddError("a");
    other->AddError("b");
    other->AddError("c");
    // Both marks add to one counter, and each mark shows its own first failure.
    mark->UpdateMark();
    other->UpdateMark();
    EXPECT_EQ(gValidationErrorCount, 3);
    EXPECT_EQ(other->msShown, "b");
}

TEST_F(ValidationMarkTest, MarkIsFoundOnlyWhereAMarkIs)
{
    new wxTextCtrl(page, 2300 + idMarkOffset);
    // FindValidationMark looks under the parent for a mark at the given id plus idMarkOffset.
    // Another kind of control at that id, an unused id or a null parent all give nullptr.
    EXPECT_EQ(FindValidationMark(page, 2201), mark);
    EXPECT_EQ(FindValidationMark(page, 2300), nullptr) << "a text field at the mark's id is no mark";
    EXPECT_EQ(FindValidationMark(page, 2400), nullptr);
    EXPECT_EQ(FindValidationMark(nullptr, 2201), nullptr);
}

TEST_F(ValidationMarkTest, EveryStateDrawsWithoutAssertions)
{
    // Showing the frame lets Refresh and Update actually paint, so each of the three states gets
    // drawn.
    frame->Show();
    for (int state : {0, 1, 2}) {
        auto* drawn = new ValidationMark;
        ASSERT_TRUE(drawn->Create(page, wxID_ANY, state));
        drawn->Refresh();
        drawn->Update();
    }
}

}  // namespace
