// The page that gen_page makes at build time from Utf8Texts.Yaml, whose
// prompt, box title, choice item, rule message and string default go beyond
// ASCII: each control shows its text as the description writes it, and a
// value from a script reaches the text box and comes back as the same
// bytes. The test entry sets up narrow text as the program does.
#include "ZerulkanPage.h"

#include "framework/base/CommandLine.h"
#include "framework/pages/Shuttle.h"
#include "framework/pages/ValidationMark.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

// The texts as the description holds them: UTF-8 bytes.
wxString U(const char* bytes) { return wxString::FromUTF8(bytes); }

template <class T>
std::vector<wxString> LabelsOf(wxWindow* window)
{
    std::vector<wxString> labels;
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<T*>(child))
            labels.push_back(child->GetLabel());
        for (const wxString& label : LabelsOf<T>(child))
            labels.push_back(label);
    }
    return labels;
}

bool Holds(const std::vector<wxString>& labels, const wxString& label)
{
    for (const wxString& l : labels)
        if (l == label)
            return true;
    return false;
}

class Utf8PageTest : public testing::Test {
protected:
    void SetUp() override
    {
        CommandLine::Release();
        CommandLine::SetProcessArgs({"zerulkan"});
        frame = new wxFrame(nullptr, wxID_ANY, "texts");
        GuiBuilder S(frame, ModeCreate);
        S.StartVerticalLay(0, 1);
        S.StartNotebook();
        page = new ZerulkanPage();
        page->PopulatePage(S);
        S.EndNotebook();
        S.EndVerticalLay();
        gbPageEventsOn = true;
    }
    void TearDown() override
    {
        gbPageEventsOn = false;
        delete frame;
        CommandLine::Release();
        CommandLine::SetProcessArgs({});
    }

    template <class T>
    T* Control(int id)
    {
        auto* control = dynamic_cast<T*>(page->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    wxFrame* frame = nullptr;
    ZerulkanPage* page = nullptr;
};

TEST_F(Utf8PageTest, EveryTextShowsAsTheDescriptionWritesIt)
{
    const std::vector<wxString> prompts = LabelsOf<wxStaticText>(page);
    EXPECT_TRUE(Holds(prompts, U("Breite (µs) — äöü :"))) << "the prompt";
    EXPECT_TRUE(Holds(LabelsOf<wxStaticBox>(page), U("Größe µs"))) << "the box title";
    wxChoice* colour = Control<wxChoice>(idCOLOUR);
    ASSERT_NE(colour, nullptr);
    ASSERT_EQ(colour->GetCount(), 2u);
    EXPECT_EQ(colour->GetString(0), "Rot");
    EXPECT_EQ(colour->GetString(1), U("Grün"));
    EXPECT_EQ(colour->GetStringSelection(), U("Grün")) << "the default names the item";
    EXPECT_EQ(Control<wxTextCtrl>(idLABEL)->GetValue(), U("Größe"));
}

TEST_F(Utf8PageTest, ARuleMessageShowsTheItemsNameAsWritten)
{
    Control<wxTextCtrl>(idWIDTH)->SetValue("500");
    ValidationMark* mark = FindValidationMark(page, idWIDTH);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->msShown, U("'Breite (µs) — äöü' must be between 0 and 100"));
}

TEST_F(Utf8PageTest, AScriptsValueReachesTheTextBoxAndComesBackAsItsBytes)
{
    const std::string bytes = "Ma\xC3\x9F \xE2\x80\x94 \xC2\xB5s";  // "Maß — µs"
    ShuttleStrings script;
    script.mbToVariable = true;
    script.SetValue("LABEL", bytes);
    script.SetValue("COLOUR", "Gr\xC3\xBCn");
    page->TransferParameters(script);
    page->RefreshControls();
    EXPECT_EQ(Control<wxTextCtrl>(idLABEL)->GetValue(), U(bytes.c_str()));
    EXPECT_EQ(Control<wxChoice>(idCOLOUR)->GetSelection(), 1);

    ShuttleStrings saved;
    saved.mbToVariable = false;
    page->TransferParameters(saved);
    std::string label, colour;
    for (size_t i = 0; i < saved.mNames.size(); ++i) {
        if (saved.mNames[i] == "LABEL")
            label = saved.mValues[i];
        if (saved.mNames[i] == "COLOUR")
            colour = saved.mValues[i];
    }
    EXPECT_EQ(label, bytes);
    EXPECT_EQ(colour, "Gr\xC3\xBCn");
}

}  // namespace
