// The skeleton page compiled on its own: an empty page that registers,
// builds the same ids in every pass and carries its class information.
#include "codegen/TemplatePage.h"

#include "framework/app/TheFrame.h"
#include "framework/widgets/ExtNotebook.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>

#include <memory>

namespace {

// Counts the window itself plus every descendant, recursively.
size_t WindowCount(wxWindow* window)
{
    size_t count = 1;
    for (wxWindow* child : window->GetChildren())
        count += WindowCount(child);
    return count;
}

TEST(TemplatePageTest, ItsHookAddsAnEmptyConfigurationPageToTheFrame)
{
    // Other tests may already have registered pages, so the counts are checked against this
    // starting value.
    const int pages = gPageCount;
    // Building the frame with this hook list runs TemplatePageHook, which registers the page in
    // gPages and adds it to the frame's notebook.
    auto* frame = new TheFrame("Zerulkan", wxPoint(50, 50), wxSize(640, 580), {TemplatePageHook});
    ASSERT_NE(gTemplatePage, nullptr);
    EXPECT_EQ(gPageCount, pages + 1);
    EXPECT_EQ(gPages[pages], gTemplatePage);
    EXPECT_EQ(gTemplatePage->msPageType, "TemplatePage");
    ASSERT_EQ(frame->mNotebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->mNotebook->GetPage(0), gTemplatePage);
    EXPECT_EQ(frame->mNotebook->GetPageText(0), "Configuration");
    EXPECT_TRUE(gTemplatePage->GetChildren().empty());
    delete frame;
    // Deleting the frame unregisters the page, which resets gTemplatePage and gPageCount as
    // checked below.
    gTheFrame = nullptr;
    EXPECT_EQ(gTemplatePage, nullptr);
    EXPECT_EQ(gPageCount, pages);
}

TEST(TemplatePageTest, LaterPassesStartFromTheIdTheCreatePassSaved)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "skeleton");
    GuiBuilder S(frame, ModeCreate);
    S.StartVerticalLay(0, 1);
    wxNotebook* book = S.StartNotebook();
    auto* page = new TemplatePage();
    S.miNextId = 3100;
    page->PopulatePage(S);
    S.EndNotebook();
    S.EndVerticalLay();
    // The create pass saves the builder's next id and uses it as the page's own id.
    EXPECT_EQ(giTemplatePageNextId, 3100);
    EXPECT_EQ(page->GetId(), 3100);
    EXPECT_EQ(book->GetPageText(0), "Configuration");
    const size_t windows = WindowCount(frame);

    for (int mode : {ModeGet, ModeSet}) {
        GuiBuilder again(page, mode);
        again.miNextId = 5000;
        page->PopulatePage(again);
        // Later passes ignore the builder's 5000, restart from the saved 3100 and use one id, so
        // they end at 3101 and create no windows.
        EXPECT_EQ(again.miNextId, 3101) << mode;
    }
    EXPECT_EQ(WindowCount(frame), windows);
    delete frame;
}

TEST(TemplatePageTest, GenericsAreOneLineEndAndTheClassCanBeMadeByName)
{
    auto page = std::make_unique<TemplatePage>();
    EXPECT_EQ(page->VhdlGenerics(), "\n");
    EXPECT_EQ(page->VerilogGenerics(), "\n");

    const wxClassInfo* info = wxClassInfo::FindClass("TemplatePage");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(BasePage)));
    std::unique_ptr<wxObject> made(info->CreateObject());
    EXPECT_NE(dynamic_cast<TemplatePage*>(made.get()), nullptr);
    // Creating the page by class name makes the new object the global gTemplatePage.
    EXPECT_EQ(gTemplatePage, made.get());
}

}  // namespace
