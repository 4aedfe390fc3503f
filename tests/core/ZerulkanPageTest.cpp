// The core page in a real main frame, built by its own module hook: the
// controls it creates, what a user's change does to texts, marks and
// enabling, and its parameter transfer.
#include "core/CoreRules.h"
#include "core/ZerulkanExtPage.h"
#include "ecc_hdl/Hsiao.h"
#include "framework/app/TheFrame.h"
#include "framework/pages/Shuttle.h"
#include "framework/pages/ValidationMark.h"
#include "framework/widgets/ExtNotebook.h"
#include "CoreOptions.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

std::vector<std::string> gReports;

void RecordReport(const std::string& caption, const std::string& message)
{
    gReports.push_back(caption + ": " + message);
}

class CorePageTest : public testing::Test {
public:
    void SetUp() override
    {
        gReports.clear();
        SetConversionReport(RecordReport);
    }
    void TearDown() override
    {
        delete frame;
        gTheFrame = nullptr;
        gbPageEventsOn = false;
        SetConversionReport(DefaultConversionReport());
        ForgetOptions();
    }

    // The store must hold the options before the page is built: the rows
    // that depend on them are decided in every pass.
    void Build(const std::vector<std::string>& options = {}, const TableRows& rows = {})
    {
        UseOptions(options, rows);
        frame = new TheFrame("Zerulkan", wxPoint(50, 50), wxSize(640, 580), {ZerulkanExtPageHook});
        page = gZerulkanExtPage;
        ASSERT_NE(page, nullptr);
    }

    template <class T>
    T* Control(int id)
    {
        auto* control = dynamic_cast<T*>(page->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    wxString Text(int id) { return Control<wxStaticText>(id)->GetLabel(); }
    wxString Mark(int id)
    {
        ValidationMark* mark = FindValidationMark(page, id);
        EXPECT_NE(mark, nullptr) << id;
        return mark ? mark->msShown : wxString("(no mark)");
    }

    // What the user does; only the text box tells the page by itself.
    void Type(int id, const wxString& text) { Control<wxTextCtrl>(id)->SetValue(text); }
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

    std::set<wxString> StaticTexts()
    {
        std::set<wxString> labels;
        std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren()) {
                if (auto* label = dynamic_cast<wxStaticText*>(child))
                    labels.insert(label->GetLabel());
                walk(child);
            }
        };
        walk(page);
        return labels;
    }

    TheFrame* frame = nullptr;
    ZerulkanExtPage* page = nullptr;
};

TEST_F(CorePageTest, PagePhaseCreatesTheRegisteredConfigurationTab)
{
    Build({"-Die", "TKR050"});
    EXPECT_EQ(gPageCount, 1);
    EXPECT_EQ(gPages[0], page);
    EXPECT_EQ(static_cast<ZerulkanPage*>(page), gZerulkanPage);
    EXPECT_EQ(page->msPageType, "ZerulkanPage");
    ASSERT_EQ(frame->mNotebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->mNotebook->GetPageText(0), "Configuration");
    EXPECT_EQ(frame->mNotebook->GetPage(0), page);
    EXPECT_EQ(gDieSizeFlag, 1);

    std::vector<std::string> names;
    for (const wxString& name : page->mParamNames)
        names.push_back(name.utf8_string());
    EXPECT_EQ(names, (std::vector<std::string>{"MODE", "DAT_WIDTH", "RAM_DEPTH", "TMR", "SINGLECLK", "TEST",
                                               "USER_ENC_PIPE", "USER_DEC_PIPE", "DLY_RD_A_ON", "SCRUB_ON",
                                               "WRBK_ON", "SCRUB_AMIN", "DIV_WDTH", "SCRUB_AMAX", "TMOUT_SET",
                                               "URAM", "INIT_RAM", "RAM_PIPE", "testbench", "DIE_SIZE"}));
    EXPECT_EQ(page->mParamIds[0], 2201);
    EXPECT_EQ(page->mParamIds[19], 2227);
}

TEST_F(CorePageTest, CreatePassMakesEveryControlWithItsDefaultAndMark)
{
    Build({"-FamilyInteger", "19"});
    const std::vector<std::string> encoder = {"0 Clock cycles", "1 Clock cycle", "2 Clock cycles"};
    const std::vector<std::string> decoder = {"0 Clock cycles", "1 Clock cycle", "2 Clock cycles", "3 Clock cycles"};
    enum Kind { Choice, Box, Check, Label };
    const struct {
        int id;
        Kind kind;
        const char* text;  // selection, value, label or shown text
        std::vector<std::string> choices;
    } controls[] = {
        {2201, Choice, "Internal", {"Internal", "External"}},
        {2202, Box, "8", {}},
        {2203, Label, "some$width", {}},
        {2204, Box, "256", {}},
        {2205, Label, "some$depth", {}},
        {2206, Check, "Use Triple Redundancy", {}},
        {2207, Check, "Use single Read/Write clock", {}},
        {2208, Check, "Create error injection test port", {}},
        {2209, Choice, "0 Clock cycles", encoder},
        {2210, Label, "999", {}},
        {2211, Choice, "0 Clock cycles", decoder},
        {2212, Label, "999", {}},
        {2213, Check, "Provide RAM read address with the data", {}},
        {2214, Check, "Use scrubber to detect data errors", {}},
        {2215, Check, "Allow scrubber to repair detected errors", {}},
        {2216, Label, "100000 Read Clocks", {}},
        {2217, Label, "100000 Read Clocks", {}},
        {2218, Box, "0", {}},
        {2219, Box, "10", {}},
        {2220, Box, "255", {}},
        {2221, Box, "1000", {}},
        {2222, Choice, "Large SRAM", {"Large SRAM", "Micro SRAM"}},
        {2223, Check, "Initialize RAM with 0", {}},
        {2224, Check, "Use pipeline register for read data", {}},
        {2225, Choice, "User", {"None", "User"}},
        {2226, Label, "RTL", {}},
        {2227, Box, "0", {}},
    };
    const std::set<int> checkedByDefault = {2207, 2214, 2215};
    for (const auto& c : controls) {
        wxWindow* window = page->FindWindow(c.id);
        ASSERT_NE(window, nullptr) << c.id;
        switch (c.kind) {
        case Choice: {
            auto* choice = dynamic_cast<wxChoice*>(window);
            ASSERT_NE(choice, nullptr) << c.id;
            EXPECT_EQ(choice->GetStringSelection(), c.text) << c.id;
            std::vector<std::string> items;
            for (const wxString& item : choice->GetStrings())
                items.push_back(item.utf8_string());
            EXPECT_EQ(items, c.choices) << c.id;
            break;
        }
        case Box: {
            auto* box = dynamic_cast<wxTextCtrl*>(window);
            ASSERT_NE(box, nullptr) << c.id;
            EXPECT_EQ(box->GetValue(), c.text) << c.id;
            break;
        }
        case Check: {
            auto* box = dynamic_cast<wxCheckBox*>(window);
            ASSERT_NE(box, nullptr) << c.id;
            EXPECT_EQ(box->GetLabel(), c.text) << c.id;
            EXPECT_EQ(box->GetValue(), checkedByDefault.count(c.id) == 1) << c.id;
            break;
        }
        case Label: EXPECT_EQ(Text(c.id), c.text) << c.id; break;
        }
        ValidationMark* mark = FindValidationMark(page, c.id);
        ASSERT_NE(mark, nullptr) << c.id;
        EXPECT_EQ(mark->miState, 0) << c.id;
    }

    const std::set<wxString> texts = StaticTexts();
    for (const char* prompt :
         {"RAM block :", "Width (bits) :", "Encoded width (bits) :", "Depth (words) :", "Approx. Max RAM depth :",
          "Limit encoder latency to :", "Actual Latency :", "Limit decoder latency to :", "Min Refresh Period :",
          "Refresh Period :", "Start Address :", "Binary Divider Width :", "End Address :", "Timeout :",
          "RAM Type :", "Testbench :", "License :",
          "Click on \"Check Configuration\" to check availability of Depth entered\n"})
        EXPECT_EQ(texts.count(prompt), 1u) << prompt;
    auto* diePrompt = dynamic_cast<wxStaticText*>(page->FindWindow(2228));
    ASSERT_NE(diePrompt, nullptr);
    EXPECT_EQ(diePrompt->GetLabel(), "Die Size :");
}

TEST_F(CorePageTest, RowsThatDependOnTheOptions)
{
    const struct {
        std::vector<std::string> options;
        bool ramType, dieSize;
    } cases[] = {
        {{"-FamilyInteger", "19"}, true, true},
        {{"-FamilyInteger", "27"}, true, true},
        {{"-FamilyInteger", "019"}, false, true},  // the row compares texts, the rules numbers
        {{"-FamilyInteger", "12"}, false, true},
        {{"-Die", "TKR050T"}, true, false},        // family 19 by default
        {{"-Die", "VHEL250S"}, false, false},
    };
    for (const auto& c : cases) {
        const std::string what = c.options[0] + " " + c.options[1];
        Build(c.options);
        EXPECT_EQ(page->FindWindow(2222) != nullptr, c.ramType) << what;
        EXPECT_EQ(FindValidationMark(page, 2222) != nullptr, c.ramType) << what;
        EXPECT_EQ(page->FindWindow(2227) != nullptr, c.dieSize) << what;
        EXPECT_EQ(page->FindWindow(2228) != nullptr, c.dieSize) << what;
        // A change reads and writes the same controls the create pass made.
        Type(2202, "16");
        EXPECT_EQ(Text(2203), "22") << what;
        EXPECT_EQ(page->miDAT_WIDTH, 16) << what;
        delete frame;
        frame = nullptr;
    }
}

TEST_F(CorePageTest, ControlChangesUpdateTextsMarksAndTheFailureCount)
{
    using Steps = std::function<void(CorePageTest&)>;
    const std::string periodMessage = "Refresh Period of at least 2560 needed to scrub this much data";
    const struct {
        const char* what;
        std::vector<std::string> options;
        TableRows rows;
        Steps steps;
        std::map<int, std::string> texts;
        std::map<int, std::string> marks;
        int failures;
    } cases[] = {
        {"encoder, family 12", {"-FamilyInteger", "12"}, {},
         [](CorePageTest& t) { t.Select(2209, 2); t.Type(2202, "64"); },
         {{2203, "72"}, {2210, "2 Clock cycles"}, {2212, "0 Clock cycles"}}, {}, 0},
        {"encoder, family 19", {"-FamilyInteger", "19"}, {},
         [](CorePageTest& t) { t.Select(2209, 2); t.Type(2202, "64"); },
         {{2210, "1 Clock cycle"}}, {}, 0},
        {"decoder, family 12", {"-FamilyInteger", "12"}, {},
         [](CorePageTest& t) { t.Select(2211, 3); t.Type(2202, "40"); }, {{2212, "3 Clock cycles"}}, {}, 0},
        {"decoder, family 19", {"-FamilyInteger", "19"}, {},
         [](CorePageTest& t) { t.Select(2211, 3); t.Type(2202, "40"); }, {{2212, "2 Clock cycles"}}, {}, 0},
        {"width out of range", {}, {}, [](CorePageTest& t) { t.Type(2202, "3"); },
         {{2203, "7"}, {2205, "36864"}, {2210, "0 Clock cycles"}},
         {{2202, "'Width (bits)' must be between 4 and 64"}}, 1},
        {"depth beyond the die", {"-Die", "TKR050T"}, Tkr050Rows(), [](CorePageTest& t) { t.Type(2204, "100000"); },
         {{2203, "13"}, {2205, "97831"}, {2216, "2560  Read Clocks"}, {2217, "1.02E+06  Read Clocks"}},
         {{2204, "For this die, maximum depth for this width is 97831"},
          {2202, "For this die, maximum depth for this width is 97831"}},
         2},
        {"micro SRAM", {"-Die", "TKR010", "-FamilyInteger", "24"}, {{"URAM_SIZE_X010", "22"}},
         [](CorePageTest& t) { t.Select(2222, 1); t.Type(2204, "2000"); },
         {{2205, "1732"}},
         {{2204, "For this die, when using Micro URAM, maximum depth for this width is 1732"},
          {2202, "For this die, when using Micro URAM, maximum depth for this width is 1732"},
          {2222, "For this die, when using Micro URAM, maximum depth for this width is 1732"}},
         3},
        {"micro SRAM chosen back", {"-Die", "TKR010", "-FamilyInteger", "24"}, {{"URAM_SIZE_X010", "22"}},
         [](CorePageTest& t) { t.Select(2222, 1); t.Type(2204, "2000"); t.Select(2222, 0); },
         {{2205, "334611"}}, {{2204, ""}, {2202, ""}, {2222, ""}}, 0},
        {"addresses the wrong way round", {}, {},
         [](CorePageTest& t) { t.Type(2218, "200"); t.Type(2220, "100"); },
         {{2216, "-"}},
         {{2220, "End Address must be greater than Start Address"},
          {2218, "End Address must be greater than Start Address"}},
         2},
        {"refresh period too short", {}, {}, [](CorePageTest& t) { t.Type(2219, "1"); t.Type(2221, "1"); },
         {{2216, "2560  Read Clocks"}, {2217, "2  Read Clocks"}}, {{2221, periodMessage}, {2219, periodMessage}}, 2},
        {"depth below the end address", {}, {}, [](CorePageTest& t) { t.Type(2204, "5"); },
         {}, {{2204, "'Depth (words)' must be between 8 and 2437120"},
              {2220, "End address must be less than depth in word"}},
         3},
    };
    for (const auto& c : cases) {
        Build(c.options, c.rows);
        c.steps(*this);
        for (const auto& [id, text] : c.texts)
            EXPECT_EQ(Text(id), text) << c.what << " " << id;
        for (const auto& [id, message] : c.marks)
            EXPECT_EQ(Mark(id), message) << c.what << " " << id;
        EXPECT_EQ(gValidationErrorCount, c.failures) << c.what;
        delete frame;
        frame = nullptr;
    }
}

TEST_F(CorePageTest, GrownTextsDoNotRunOverTheirMarks)
{
    Build();
    frame->Show();  // sizes exist only for a window on the screen
    wxYield();
    Type(2219, "20");  // the refresh texts replace their shorter placeholders
    wxYield();
    EXPECT_EQ(Text(2217), "1.05E+09  Read Clocks");
    for (int id : {2203, 2205, 2210, 2212, 2216, 2217}) {
        const wxRect text = page->FindWindow(id)->GetRect();
        const wxRect mark = FindValidationMark(page, id)->GetRect();
        EXPECT_LE(text.GetRight(), mark.GetLeft()) << id;
    }
}

// The longest texts the derived values can show push the columns to their
// right past the window's edge; every control and its mark can still be
// scrolled to.
TEST_F(CorePageTest, TheLongestValuesCanBeScrolledTo)
{
    Build({"-FamilyInteger", "19"});
    frame->Show();
    wxYield();
    Type(2219, "31");
    Type(2221, "2147483647");
    wxYield();
    EXPECT_EQ(Text(2217), "4.61E+18  Read Clocks");

    const wxRect shown(page->GetScreenPosition(), page->GetClientSize());
    page->Scroll(page->GetScrollRange(wxHORIZONTAL), 0);
    wxYield();
    for (int id : {2217, 2219, 2221}) {
        EXPECT_TRUE(shown.Contains(page->FindWindow(id)->GetScreenRect())) << id;
        EXPECT_TRUE(shown.Contains(FindValidationMark(page, id)->GetScreenRect())) << id;
    }
}

// A choice shows its widest item whole, whatever the font and the theme:
// it is at least as wide as a choice that holds nothing but that item.
TEST_F(CorePageTest, EveryChoiceIsWideEnoughForItsWidestItem)
{
    Build({"-FamilyInteger", "19"});
    frame->Show();
    wxYield();
    const struct {
        int id;
        const char* what;
    } cases[] = {
        {2201, "RAM block"}, {2209, "encoder latency"}, {2211, "decoder latency"}, {2222, "RAM type"},
        {2225, "testbench"},
    };
    for (const auto& c : cases) {
        wxChoice* choice = Control<wxChoice>(c.id);
        ASSERT_NE(choice, nullptr) << c.what;
        int needed = 0;
        for (const wxString& item : choice->GetStrings()) {
            auto* alone = new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, &item);
            needed = std::max(needed, alone->GetBestSize().x);
            alone->Destroy();
        }
        EXPECT_GE(choice->GetSize().x, needed) << c.what;
    }
}

TEST_F(CorePageTest, EnablingFollowsTheRamBlockAndTheScrubber)
{
    Build({"-FamilyInteger", "19"});
    const std::vector<int> scrubbing = {2215, 2218, 2219, 2220, 2221, 2223};
    const std::vector<int> internal = {2204, 2214, 2224, 2222};
    auto enabled = [&](const std::vector<int>& ids) {
        std::vector<bool> states;
        for (int id : ids)
            states.push_back(page->FindWindow(id)->IsEnabled());
        return states;
    };
    const std::vector<bool> allOn(6, true), allOff(6, false);

    Check(2223, true);
    EXPECT_TRUE(page->mbINIT_RAM);
    Check(2214, false);  // scrubber off
    EXPECT_EQ(enabled(scrubbing), allOff);
    EXPECT_EQ(enabled(internal), std::vector<bool>(4, true));
    EXPECT_FALSE(page->mbINIT_RAM);
    EXPECT_EQ(Text(2216), "not calculated");
    EXPECT_EQ(Text(2217), "not calculated");

    Check(2214, true);
    EXPECT_EQ(enabled(scrubbing), allOn);
    Check(2223, true);
    Select(2201, 1);  // external
    EXPECT_EQ(page->midMODE, 0);
    EXPECT_EQ(enabled(scrubbing), allOff);
    EXPECT_EQ(enabled(internal), std::vector<bool>(4, false));
    EXPECT_FALSE(Control<wxCheckBox>(2223)->GetValue());
    EXPECT_EQ(Text(2205), "not relevant");
    EXPECT_TRUE(page->FindWindow(2206)->IsEnabled());

    Select(2201, 0);
    EXPECT_EQ(enabled(internal), std::vector<bool>(4, true));
}

TEST_F(CorePageTest, TripleRedundancyIsForcedOffForFamilies12And25)
{
    for (const char* family : {"12", "25", "19"}) {
        Build({"-FamilyInteger", family});
        const bool forced = std::string(family) != "19";
        page->mbTMR = true;
        frame->BroadcastPhase(PhaseBeforeShow);  // the validation before showing
        EXPECT_EQ(page->mbTMR, !forced) << family;
        EXPECT_EQ(page->FindWindow(2206)->IsEnabled(), !forced) << family;
        Check(2206, true);
        EXPECT_EQ(Control<wxCheckBox>(2206)->GetValue(), !forced) << family;
        delete frame;
        frame = nullptr;
    }
}

TEST_F(CorePageTest, ValidationBeforeShowingMarksButLeavesThePlaceholders)
{
    Build({"-Die", "VHEL250S"});
    gDieSizeFlag = 1;
    page->miDAT_WIDTH = 3;
    frame->BroadcastPhase(PhaseBeforeShow);
    EXPECT_EQ(gDieSizeFlag, 0);
    EXPECT_EQ(Mark(2202), "'Width (bits)' must be between 4 and 64");
    EXPECT_EQ(gValidationErrorCount, 1);
    // The derived texts wait for the first change (or the start-up refresh).
    EXPECT_EQ(Text(2203), "some$width");
    EXPECT_EQ(Text(2210), "999");
    EXPECT_EQ(page->msMaxDepth, "36864");
}

TEST_F(CorePageTest, SavedParametersInTheirTextForms)
{
    Build({"-Die", "TKR050"});
    ShuttleStrings store;
    page->TransferParameters(store);
    std::vector<std::string> saved;
    for (std::size_t i = 0; i < store.mNames.size(); ++i)
        saved.push_back(store.mNames[i] + "=" + store.mValues[i]);
    EXPECT_EQ(saved, (std::vector<std::string>{"MODE=1", "DAT_WIDTH=8", "RAM_DEPTH=256", "TMR=false",
                                               "SINGLECLK=true", "TEST=false", "USER_ENC_PIPE=0", "USER_DEC_PIPE=0",
                                               "DLY_RD_A_ON=false", "SCRUB_ON=true", "WRBK_ON=true", "SCRUB_AMIN=0",
                                               "DIV_WDTH=10", "SCRUB_AMAX=255", "TMOUT_SET=1000", "URAM=0",
                                               "INIT_RAM=false", "RAM_PIPE=false", "testbench=1", "DIE_SIZE=0"}));

    Select(2201, 1);
    Select(2225, 0);
    Select(2211, 2);
    ShuttleStrings changed;
    page->TransferParameters(changed);
    EXPECT_EQ(changed.GetValue("MODE"), "0");
    EXPECT_EQ(changed.GetValue("testbench"), "0");
    EXPECT_EQ(changed.GetValue("USER_DEC_PIPE"), "2");
    EXPECT_EQ(gDieSizeFlag, 1);
    EXPECT_TRUE(gReports.empty());
}

TEST_F(CorePageTest, LoadingFromAStoreWithoutTheKeysRestoresTheDefaults)
{
    Build();
    page->miMODE = 1;
    page->miDAT_WIDTH = 5;
    page->mbSINGLECLK = false;
    page->miTMOUT_SET = 7;
    page->mitestbench = 0;
    page->miURAM = 1;
    ShuttleStrings empty;
    empty.mbToVariable = true;
    page->TransferParameters(empty);
    EXPECT_EQ(page->miMODE, 0);
    EXPECT_EQ(page->miDAT_WIDTH, 8);
    EXPECT_TRUE(page->mbSINGLECLK);
    EXPECT_EQ(page->miTMOUT_SET, 1000);
    EXPECT_EQ(page->mitestbench, 1);
    EXPECT_EQ(page->miURAM, 0);
    EXPECT_TRUE(gReports.empty());
}

TEST_F(CorePageTest, ValueOutsideTheModeListIsReportedAndSelectsTheFirst)
{
    Build();
    page->miMODE = 1;
    ShuttleStrings store;
    store.SetValue("MODE", "7");
    store.SetValue("testbench", "0");
    store.SetValue("DAT_WIDTH", "x12");
    store.mbToVariable = true;
    page->TransferParameters(store);
    EXPECT_EQ(page->miMODE, 0);
    EXPECT_EQ(page->mitestbench, 0);
    EXPECT_EQ(page->miDAT_WIDTH, 0);
    EXPECT_EQ(gReports, std::vector<std::string>{"Initialisation: Could not set MODE to \"7\""});
}

TEST_F(CorePageTest, RangeLimitsPassAndOneBeyondMarks)
{
    Build();
    const struct {
        int id;
        const char* below;  // nullptr: no value below the range can be typed
        const char* low;
        const char* high;
        const char* above;  // nullptr: the text clamps to the limit
        const char* message;
    } ranges[] = {
        {2202, "3", "4", "64", "65", "'Width (bits)' must be between 4 and 64"},
        {2204, "7", "8", "2437120", "2437121", "'Depth (words)' must be between 8 and 2437120"},
        {2218, "-1", "0", "294912", "294913", "'Start Address' must be between 0 and 294912"},
        {2219, "0", "1", "31", "32", "'Binary Divider Width' must be between 1 and 31"},
        {2220, "0", "1", "294913", "294914", "'End Address' must be between 1 and 294913"},
        {2221, "0", "1", "2147483647", nullptr, "'Timeout' must be between 1 and 2147483647"},
        {2227, "-1", "0", "200", "201", "'Die Size' must be between 0 and 200"},
    };
    for (const auto& r : ranges) {
        // Keep the cross rules quiet: depth above the end address, ends ordered.
        Type(2204, "1000");
        Type(2220, "500");
        Type(2218, "0");
        for (const char* text : {r.below, r.low, r.high, r.above}) {
            if (!text)
                continue;
            Type(r.id, text);
            const bool inside = std::string(text) == r.low || std::string(text) == r.high;
            if (r.id == 2218 && std::string(text) == "294912")
                Type(2220, "294913");  // the start must stay below the end
            const wxString mark = Mark(r.id);
            EXPECT_EQ(mark.StartsWith("'"), !inside) << r.id << " " << text;
            if (!inside) {
                EXPECT_EQ(mark, r.message) << r.id << " " << text;
            }
        }
        Type(r.id, r.low);
    }
}

// The page description keeps its own width range; it must be the one the
// core can be built for, or the page would accept widths the generation
// refuses, or refuse ones it could build.
TEST_F(CorePageTest, TheWidthRangeIsTheOneTheCoreCanBeBuiltFor)
{
    Build();
    Type(idRAM_DEPTH, "1000");
    const wxString message =
        wxString::Format("'Width (bits)' must be between %d and %d", kMinHsiaoWidth, kMaxHsiaoWidth);
    for (int width : {kMinHsiaoWidth - 1, kMinHsiaoWidth, kMaxHsiaoWidth, kMaxHsiaoWidth + 1}) {
        Type(idDAT_WIDTH, wxString::Format("%d", width));
        EXPECT_EQ(Mark(idDAT_WIDTH), HasHsiaoMatrix(width) ? wxString() : message) << width;
    }
}

TEST_F(CorePageTest, GenericsListTheParametersInKeyOrder)
{
    Build();
    const wxString vhdl = page->VhdlGenerics();
    const wxString verilog = page->VerilogGenerics();
    EXPECT_TRUE(vhdl.StartsWith("  constant MODE                 : integer := 1;\n"
                                "  constant DAT_WIDTH            : integer := 8;\n"));
    EXPECT_TRUE(vhdl.EndsWith("  constant testbench            : integer := 1;\n"
                              "  constant DIE_SIZE             : integer := 0;\n\n"));
    EXPECT_TRUE(verilog.StartsWith("  parameter MODE                 = 1;\n"
                                   "  parameter DAT_WIDTH            = 8;\n"
                                   "  parameter RAM_DEPTH            = 256;\n"
                                   "  parameter TMR                  = 0;\n"
                                   "  parameter SINGLECLK            = 1;\n"));
    EXPECT_EQ(vhdl.Freq('\n'), 21u);
    EXPECT_EQ(verilog.Freq('\n'), 21u);
}

TEST_F(CorePageTest, PlainPageFromTheClassInformation)
{
    Build();
    ASSERT_EQ(gPageCount, 1);
    wxObject* object = wxCreateDynamicObject("ZerulkanPage");
    auto* plain = dynamic_cast<ZerulkanPage*>(object);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(gZerulkanPage, plain);
    EXPECT_EQ(gPageCount, 2);
    EXPECT_EQ(plain->msEncodedWidth, "some$width");  // its own derivation computes only the choice values
    EXPECT_EQ(plain->midMODE, 1);
    EXPECT_EQ(plain->midtestbench, 1);
    delete plain;
    EXPECT_EQ(gZerulkanPage, nullptr);
    EXPECT_EQ(gPageCount, 1);
    EXPECT_EQ(gPages[0], page);
}

}  // namespace
