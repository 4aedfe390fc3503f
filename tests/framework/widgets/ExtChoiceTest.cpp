/*
 * Checks that ExtChoice pairs each appended label with the value added by AddValue at the same
 * index, and selects and reports items by that value rather than by label.
 */
#include "framework/widgets/ExtChoice.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

class ExtChoiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "choice");
        choice = new ExtChoice;
        choice->Create(frame, wxID_ANY);
    }
    void TearDown() override { delete frame; }

    // Append and AddValue are called in turn so a label and its value share an index.
    void Add(const char* text, const char* value)
    {
        choice->Append(text);
        choice->AddValue(value);
    }

    wxFrame* frame = nullptr;
    ExtChoice* choice = nullptr;
};

TEST_F(ExtChoiceTest, SelectsAndReadsByInternalValue)
{
    // With nothing selected GetValue gives the fixed text BAD-VALUE, also once items exist.
    EXPECT_EQ(choice->GetValue(), "BAD-VALUE");
    Add("External", "0");
    Add("Internal", "1");
    EXPECT_EQ(choice->GetValue(), "BAD-VALUE");

    choice->SetValue("1");
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_EQ(choice->GetStringSelection(), "Internal");
    EXPECT_EQ(choice->GetValue(), "1");

    // A value with no item, or a label given in place of a value, leaves the current selection as
    // it was.
    choice->SetValue("2");
    choice->SetValue("Internal");
    EXPECT_EQ(choice->GetSelection(), 1) << "unknown values leave the selection";
}

TEST_F(ExtChoiceTest, FirstOfEqualValuesWinsAndCaseCounts)
{
    Add("a", "x");
    Add("b", "X");
    Add("c", "x");
    choice->SetSelection(2);
    // SetValue takes the first item whose value matches exactly, case included, wherever the
    // selection was before.
    choice->SetValue("x");
    EXPECT_EQ(choice->GetSelection(), 0);
    choice->SetValue("X");
    EXPECT_EQ(choice->GetSelection(), 1);
}

}  // namespace
