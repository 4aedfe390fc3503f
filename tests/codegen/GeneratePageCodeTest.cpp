/*
 * Tests GeneratePageCode, which reads the page description at gYamlPath, fills the section markers
 * of the two skeletons at gTemplateCppPath and gTemplateHPath, and writes the page pair at
 * gPageCppPath and gPageHPath. The fixture saves those five globals, points them into a scratch
 * folder and puts them back afterwards, so each test works on its own files. The tests cover the
 * generated text, how marker lines are handled, failures that keep the old page and name the
 * failing path, refused descriptions reported with their line, and the hook that sets the paths.
 */
#include "codegen/GenInterface.h"

#include "framework/base/Paths.h"
#include "framework/app/TheFrame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// One box titled Box holding two items: W, a number from 4 to 64 with default 8, and Go, a button
// captioned Run that calls RunIt. Nesting is two spaces per level, which matters for the
// indentation errors tested below.
const char kDescription[] =
    "Page\n"
    "Box\n"
    "  W\n"
    "    Width 'bits\n"
    "    Default: 8\n"
    "    Number 4..64\n"
    "  Go\n"
    "    Run\n"
    "    Button RunIt\n"
    "end\n";

// The five paths pointed into a scratch folder, restored afterwards.
class GeneratePageCodeTest : public testing::Test {
protected:
    // The globals are saved before they are overwritten so TearDown can restore them. The
    // templates stay the real skeletons from CODEGEN_SOURCE_DIR, while the description and the
    // generated page live in dir.
    void SetUp() override
    {
        saved[0] = gYamlPath;
        saved[1] = gTemplateCppPath;
        saved[2] = gTemplateHPath;
        saved[3] = gPageCppPath;
        saved[4] = gPageHPath;
        gYamlPath = dir / "page.Yaml";
        gTemplateCppPath = std::string(CODEGEN_SOURCE_DIR) + "/TemplatePage.cpp";
        gTemplateHPath = std::string(CODEGEN_SOURCE_DIR) + "/TemplatePage.h";
        gPageCppPath = dir / "ZerulkanPage.cpp";
        gPageHPath = dir / "ZerulkanPage.h";
        // Every test starts with kDescription on disk and with no page files yet.
        WriteWholeFile(gYamlPath, kDescription);
    }
    void TearDown() override
    {
        gYamlPath = saved[0];
        gTemplateCppPath = saved[1];
        gTemplateHPath = saved[2];
        gPageCppPath = saved[3];
        gPageHPath = saved[4];
    }

    // Files in the scratch folder other than the description and the page.
    int StrayFiles() const
    {
        int count = 0;
        // Any entry not on the list counts, so a leftover from writing the page shows up as a
        // nonzero result. t.cpp, t.h and folder are allowed because some tests create them on
        // purpose.
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "page.Yaml" && name != "ZerulkanPage.cpp" && name != "ZerulkanPage.h" && name != "t.cpp" &&
                name != "t.h" && name != "folder")
                ++count;
        }
        return count;
    }

    TempDir dir;
    // Same order as SetUp: description, implementation template, header template, implementation,
    // header.
    std::string saved[5];
};

TEST_F(GeneratePageCodeTest, TheSkeletonBecomesThePageWithItsSectionsInPlace)
{
    std::string error;
    ASSERT_TRUE(GeneratePageCode(&error)) << error;
    const std::string cpp = ReadWholeFile(gPageCppPath);
    const std::string h = ReadWholeFile(gPageHPath);
    for (const std::string* text : {&cpp, &h}) {
        EXPECT_EQ(text->find("TemplatePage"), std::string::npos);
        // A marker is a line starting with //<, so none may survive once the real skeletons are
        // expanded.
        EXPECT_EQ(text->find("\n//<"), std::string::npos);
        EXPECT_EQ(text->find('\r'), std::string::npos);
    }
    EXPECT_NE(h.find("#define DO_Zerulkan_REGISTRATIONS ZerulkanPageHook\n"), std::string::npos);
    // Ids follow the page's base value 2200 in description order, W before Go.
    EXPECT_NE(h.find("   idZerulkanPageBase = 2200,\n   idW,\n   idGo,\n};"), std::string::npos);
    // The button item gets a handler DoGo and a string member msGo, and the number item gets an
    // int member miW.
    EXPECT_NE(h.find("   void DoGo( wxCommandEvent & Evt );\n   int miW;\n   wxString msGo;\n"), std::string::npos);
    EXPECT_NE(cpp.find("wxBEGIN_EVENT_TABLE(ZerulkanPage, BasePage)\n   EVT_BUTTON(idGo, ZerulkanPage::DoGo)\n"
                       "wxEND_EVENT_TABLE()"),
              std::string::npos);
    // The box becomes a static box opened inside a vertical layout and closed in reverse order.
    EXPECT_NE(cpp.find("   S.StartVerticalLay( 0, 1 );\n   S.StartStatic( \"Box\", 0 );\n"), std::string::npos);
    EXPECT_NE(cpp.find("   S.EndStatic();\n   S.EndVerticalLay();\n"), std::string::npos);
    EXPECT_NE(cpp.find("void ZerulkanPage::DoGo( [[maybe_unused]] wxCommandEvent & Evt )\n{\n   ::RunIt();\n}\n"), std::string::npos);
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(GeneratePageCodeTest, MarkerLinesGiveWayToTheirSections)
{
    gTemplateCppPath = dir / "t.cpp";
    gTemplateHPath = dir / "t.h";
    // CR LF line ends from a checkout still match; an empty section removes
    // its marker line; a marker without its line end is not a marker, and
    // each file knows only its own markers.
    WriteWholeFile(gTemplateCppPath, "a TemplatePage\r\n//<Ids>\r\n//<Dispatch>\r\n//<PopEx>\r\n//<VarDeriv>\r\n//<Params>");
    WriteWholeFile(gTemplateHPath, "DO_TEMPLATE_PAGE_REGISTRATIONS\n//<VarDeclares>\n//<PopEx>\n");
    ASSERT_TRUE(GeneratePageCode());
    // Worked trace: Ids gives one line per item, Dispatch gives the button's event entry, PopEx
    // gives the box's layout calls, and the empty VarDeriv drops its line. The final //<Params>,
    // which has no line end, is copied unchanged. CR LF becomes LF, and TemplatePage becomes
    // ZerulkanPage.
    EXPECT_EQ(ReadWholeFile(gPageCppPath),
              "a ZerulkanPage\n"
              "   idW,\n"
              "   idGo,\n"
              "   EVT_BUTTON(idGo, ZerulkanPage::DoGo)\n"
              "   S.StartStatic( \"Box\", 0 );\n"
              "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n"
              "   S.Id( idW ).TieTextBox( \"Width :\", miW );\n"
              "   S.AddValidation( 0 );\n"
              "   //S.Id( idGo ).TieFindFile(  \"Run\", msGo );\n"
              "   S.Id( idGo ).AddButton(  \"Run\");\n"
              "   S.EndMultiColumn();\n"
              "   S.EndStatic();\n"
              "//<Params>");
    // The registration macro takes the page's name, and //<PopEx> stays as written because it is
    // not a header marker.
    EXPECT_EQ(ReadWholeFile(gPageHPath), "DO_Zerulkan_REGISTRATIONS\n   int miW;\n   wxString msGo;\n//<PopEx>\n");
}

// Every failure leaves the old page exactly as it was and names the file.
TEST_F(GeneratePageCodeTest, AFailureWritesNothingAndSaysWhy)
{
    const struct {
        const char* name;
        std::string description;  // empty: no description file
        std::string* path;        // set to a file that does not exist, when not null
        std::string message;      // after the failing path and ": "
        bool folder = false;      // the path is a folder instead
    } cases[] = {
        {"no description", "", nullptr, "cannot be read"},
        {"no implementation template", kDescription, &gTemplateCppPath, "cannot be read"},
        {"no header template", kDescription, &gTemplateHPath, "cannot be read"},
        {"implementation cannot be written", kDescription, &gPageCppPath, "cannot be written"},
        {"header cannot be written", kDescription, &gPageHPath, "cannot be written"},
        // A folder read as a file would be an empty description.
        {"a folder as the description", "", &gYamlPath, "not a regular file", true},
        {"a folder as a template", kDescription, &gTemplateHPath, "not a regular file", true},
        {"a folder where the implementation goes", kDescription, &gPageCppPath, "cannot be written", true},
        // The implementation is in place when the header's rename fails: the
        // old one is put back.
        {"a folder where the header goes", kDescription, &gPageHPath, "cannot be written", true},
    };
    // Each case reruns SetUp so that the path redirected by the previous case points back at the
    // scratch files and the description is rewritten.
    for (const auto& c : cases) {
        SetUp();
        // An old page pair exists so the checks below can prove that a failure left it untouched.
        WriteWholeFile(gPageCppPath, "old implementation");
        WriteWholeFile(gPageHPath, "old header");
        // An empty description in the table means the file is absent, not empty.
        fs::remove(gYamlPath);
        if (!c.description.empty())
            WriteWholeFile(gYamlPath, c.description);
        std::string failing = gYamlPath;
        if (c.path) {
            *c.path = dir / (c.folder ? "folder" : "missing-folder/file");
            failing = *c.path;
            // The folder gets a child so the check below can see that the failure neither removed
            // nor emptied it.
            if (c.folder)
                fs::create_directories(dir / "folder/inside");
        }
        std::string error;
        EXPECT_FALSE(GeneratePageCode(&error)) << c.name;
        // The expected error is the failing path, then ": ", then the reason.
        EXPECT_EQ(error, failing + ": " + c.message) << c.name;
        // These reads go through dir rather than the globals, because a case may have redirected
        // the page paths.
        EXPECT_EQ(ReadWholeFile(dir / "ZerulkanPage.cpp"), "old implementation") << c.name;
        EXPECT_EQ(ReadWholeFile(dir / "ZerulkanPage.h"), "old header") << c.name;
        EXPECT_EQ(StrayFiles(), 0) << c.name;
        if (c.folder) {
            EXPECT_TRUE(fs::is_directory(dir / "folder/inside")) << c.name;
            fs::remove_all(dir / "folder");
        }
        TearDown();
    }
}

// What the reader or Read refuses, GeneratePageCode reports with the
// description's line, and writes nothing.
TEST_F(GeneratePageCodeTest, ARefusedDescriptionNamesItsLine)
{
    const struct {
        const char* description;
        const char* message;  // after the path
    } cases[] = {
        {"Page\nBox\n  W\n    Width\n    Default: eight\n    Number 4..64\nend\n",
         ":5: default \"eight\" is not a decimal int"},
        {"Page\nBox\n  A\n    b\n\n   c\n", ":6: indented by 3, which matches no enclosing indentation (0, 2 or 4)"},
    };
    for (const auto& c : cases) {
        WriteWholeFile(gYamlPath, c.description);
        WriteWholeFile(gPageCppPath, "old implementation");
        std::string error;
        EXPECT_FALSE(GeneratePageCode(&error));
        EXPECT_EQ(error, gYamlPath + c.message);
        EXPECT_EQ(ReadWholeFile(gPageCppPath), "old implementation");
        EXPECT_FALSE(fs::exists(gPageHPath));
        EXPECT_EQ(StrayFiles(), 0);
    }
}

TEST(PageCodeGenHookTest, PhaseFourSetsTheFivePaths)
{
    // The generated and template paths sit in the parent of this base path, while the description
    // path is relative.
    SetBasePath("/opt/cfg/zerulkan");
    gYamlPath = gPageHPath = "unset";
    // A null frame is enough for the hook; none of these four phases may touch the paths.
    for (int phase : {PhaseFileMenu, PhasePages, PhaseDestroy, PhaseStartUp})
        PageCodeGenHook(nullptr, phase);
    EXPECT_EQ(gYamlPath, "unset");
    PageCodeGenHook(nullptr, PhaseBeforeMenus);
    EXPECT_EQ(gYamlPath, "../Src/Zerulkan.Yaml");
    EXPECT_EQ(gTemplateCppPath, "/opt/cfg/TemplatePage.cpp");
    EXPECT_EQ(gTemplateHPath, "/opt/cfg/TemplatePage.h");
    EXPECT_EQ(gPageCppPath, "/opt/cfg/ZerulkanPage.cpp");
    EXPECT_EQ(gPageHPath, "/opt/cfg/ZerulkanPage.h");
}

}  // namespace
