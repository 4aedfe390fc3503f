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

// The generated names of the page's controls, for the messages of failed
// cases; an id the list lacks shows as its number.
std::string Name(int id)
{
#define ZERULKAN_CONTROL(name) {name, #name}
    static const std::map<int, std::string> names = {
        ZERULKAN_CONTROL(idMODE),        ZERULKAN_CONTROL(idDAT_WIDTH),     ZERULKAN_CONTROL(idEncodedWidth),
        ZERULKAN_CONTROL(idRAM_DEPTH),   ZERULKAN_CONTROL(idMaxDepth),      ZERULKAN_CONTROL(idTMR),
        ZERULKAN_CONTROL(idSINGLECLK),   ZERULKAN_CONTROL(idTEST),          ZERULKAN_CONTROL(idUSER_ENC_PIPE),
        ZERULKAN_CONTROL(idEncLatency),  ZERULKAN_CONTROL(idUSER_DEC_PIPE), ZERULKAN_CONTROL(idDecLatency),
        ZERULKAN_CONTROL(idDLY_RD_A_ON), ZERULKAN_CONTROL(idSCRUB_ON),      ZERULKAN_CONTROL(idWRBK_ON),
        ZERULKAN_CONTROL(idMinRefresh),  ZERULKAN_CONTROL(idRefresh),       ZERULKAN_CONTROL(idSCRUB_AMIN),
        ZERULKAN_CONTROL(idDIV_WDTH),    ZERULKAN_CONTROL(idSCRUB_AMAX),    ZERULKAN_CONTROL(idTMOUT_SET),
        ZERULKAN_CONTROL(idURAM),        ZERULKAN_CONTROL(idINIT_RAM),      ZERULKAN_CONTROL(idRAM_PIPE),
        ZERULKAN_CONTROL(idtestbench),   ZERULKAN_CONTROL(idLicense),       ZERULKAN_CONTROL(idDIE_SIZE),
        ZERULKAN_CONTROL(idDIE_SIZESmartPrompt),
    };
#undef ZERULKAN_CONTROL
    const auto found = names.find(id);
    return found != names.end() ? found->second : "id " + std::to_string(id);
}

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

    // A control the page lacks fails the case by its name, and the helpers
    // then act on nothing: a changed description never crashes the suite.
    wxWindow* Window(int id)
    {
        wxWindow* window = page->FindWindow(id);
        if (!window)
            ADD_FAILURE() << "the page has no control " << Name(id);
        return window;
    }
    template <class T>
    T* Control(int id)
    {
        wxWindow* window = Window(id);
        auto* control = dynamic_cast<T*>(window);
        if (window && !control)
            ADD_FAILURE() << Name(id) << " is a " << window->GetClassInfo()->GetClassName() << ", not the kind expected";
        return control;
    }
    ValidationMark* MarkOf(int id)
    {
        ValidationMark* mark = FindValidationMark(page, id);
        if (!mark)
            ADD_FAILURE() << "the page has no mark for " << Name(id);
        return mark;
    }
    wxString Text(int id)
    {
        auto* text = Control<wxStaticText>(id);
        return text ? text->GetLabel() : wxString("(no text " + Name(id) + ")");
    }
    wxString Mark(int id)
    {
        ValidationMark* mark = MarkOf(id);
        return mark ? mark->msShown : wxString("(no mark)");
    }
    bool Checked(int id)
    {
        auto* box = Control<wxCheckBox>(id);
        return box && box->GetValue();
    }
    // Whether each control is enabled, by name, so a failure says which.
    std::map<std::string, bool> Enabled(const std::vector<int>& ids)
    {
        std::map<std::string, bool> states;
        for (int id : ids) {
            wxWindow* window = Window(id);
            states[Name(id)] = window && window->IsEnabled();
        }
        return states;
    }
    static std::map<std::string, bool> All(const std::vector<int>& ids, bool on)
    {
        std::map<std::string, bool> states;
        for (int id : ids)
            states[Name(id)] = on;
        return states;
    }

    // What the user does; only the text box tells the page by itself.
    void Type(int id, const wxString& text)
    {
        if (auto* box = Control<wxTextCtrl>(id))
            box->SetValue(text);
    }
    void Check(int id, bool on)
    {
        if (auto* box = Control<wxCheckBox>(id)) {
            box->SetValue(on);
            Notify(box, wxEVT_CHECKBOX, on);
        }
    }
    void Select(int id, int index)
    {
        if (auto* choice = Control<wxChoice>(id)) {
            choice->SetSelection(index);
            Notify(choice, wxEVT_CHOICE, index);
        }
    }
    void Notify(wxWindow* control, wxEventType type, int value)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(value);
        control->ProcessWindowEvent(event);
    }

    // The ids of the page's generated enumeration that its windows carry:
    // the builder numbers the rest (group boxes, marks) from idAutoBase on.
    std::set<int> PageControlIds()
    {
        std::set<int> ids;
        std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren()) {
                if (child->GetId() > idZerulkanPageBase && child->GetId() < idAutoBase)
                    ids.insert(child->GetId());
                walk(child);
            }
        };
        walk(page);
        return ids;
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
    // The die option alone is enough to get the die size row, and gDieSizeFlag is expected to read
    // 1 once the build is done.
    Build({"-Die", "TKR050"});
    EXPECT_EQ(gPageCount, 1);
    EXPECT_EQ(gPages[0], page);
    // The extended page must also be the one the base-class global points at, so code that reads
    // gZerulkanPage reaches the same object.
    EXPECT_EQ(static_cast<ZerulkanPage*>(page), gZerulkanPage);
    EXPECT_EQ(page->msPageType, "ZerulkanPage");
    // ASSERT, because the lookups below index page 0 and would mean nothing on an empty notebook.
    ASSERT_EQ(frame->mNotebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->mNotebook->GetPageText(0), "Configuration");
    EXPECT_EQ(frame->mNotebook->GetPage(0), page);
    EXPECT_EQ(gDieSizeFlag, 1);

    std::vector<std::string> names;
    // The names are compared as UTF-8 strings, so a failing case prints both lists readably.
    for (const wxString& name : page->mParamNames)
        names.push_back(name.utf8_string());
    EXPECT_EQ(names, (std::vector<std::string>{"MODE", "DAT_WIDTH", "RAM_DEPTH", "TMR", "SINGLECLK", "TEST",
                                               "USER_ENC_PIPE", "USER_DEC_PIPE", "DLY_RD_A_ON", "SCRUB_ON",
                                               "WRBK_ON", "SCRUB_AMIN", "DIV_WDTH", "SCRUB_AMAX", "TMOUT_SET",
                                               "URAM", "INIT_RAM", "RAM_PIPE", "testbench", "DIE_SIZE"}));
    // Each name's control, looked up by the name: an item added before one
    // shifts its place in the lists, not the pairing.
    const auto idOf = [&](const char* name) {
        // Index gives wxNOT_FOUND for a name the list lacks; -1 then never equals a generated id,
        // so the expectation fails instead of reading past the id list.
        const int at = page->mParamNames.Index(name);
        return at == wxNOT_FOUND ? -1 : static_cast<int>(page->mParamIds[at]);
    };
    EXPECT_EQ(idOf("MODE"), idMODE);
    EXPECT_EQ(idOf("DIE_SIZE"), idDIE_SIZE);
}

TEST_F(CorePageTest, CreatePassMakesEveryControlWithItsDefaultAndMark)
{
    // Family 19 keeps every optional row, so the table can list all controls, including the RAM
    // type choice and the die size box.
    Build({"-FamilyInteger", "19"});
    const std::vector<std::string> encoder = {"0 Clock cycles", "1 Clock cycle", "2 Clock cycles"};
    const std::vector<std::string> decoder = {"0 Clock cycles", "1 Clock cycle", "2 Clock cycles", "3 Clock cycles"};
    // Choice, Box and Check rows are compared by their value or label, Label and Prompt rows by
    // their shown text.
    enum Kind { Choice, Box, Check, Label, Prompt };  // a prompt is a row's label, without a mark
    const struct {
        int id;
        Kind kind;
        const char* text;  // selection, value, label or shown text
        std::vector<std::string> choices;
    } controls[] = {
        {idMODE, Choice, "Internal", {"Internal", "External"}},
        {idDAT_WIDTH, Box, "8", {}},
        {idEncodedWidth, Label, "some$width", {}},
        {idRAM_DEPTH, Box, "256", {}},
        {idMaxDepth, Label, "some$depth", {}},
        {idTMR, Check, "Use Triple Redundancy", {}},
        {idSINGLECLK, Check, "Use single Read/Write clock", {}},
        {idTEST, Check, "Create error injection test port", {}},
        {idUSER_ENC_PIPE, Choice, "0 Clock cycles", encoder},
        {idEncLatency, Label, "999", {}},
        {idUSER_DEC_PIPE, Choice, "0 Clock cycles", decoder},
        {idDecLatency, Label, "999", {}},
        {idDLY_RD_A_ON, Check, "Provide RAM read address with the data", {}},
        {idSCRUB_ON, Check, "Use scrubber to detect data errors", {}},
        {idWRBK_ON, Check, "Allow scrubber to repair detected errors", {}},
        {idMinRefresh, Label, "100000 Read Clocks", {}},
        {idRefresh, Label, "100000 Read Clocks", {}},
        {idSCRUB_AMIN, Box, "0", {}},
        {idDIV_WDTH, Box, "10", {}},
        {idSCRUB_AMAX, Box, "255", {}},
        {idTMOUT_SET, Box, "1000", {}},
        {idURAM, Choice, "Large SRAM", {"Large SRAM", "Micro SRAM"}},
        {idINIT_RAM, Check, "Initialize RAM with 0", {}},
        {idRAM_PIPE, Check, "Use pipeline register for read data", {}},
        {idtestbench, Choice, "User", {"None", "User"}},
        {idLicense, Label, "RTL", {}},
        {idDIE_SIZE, Box, "0", {}},
        {idDIE_SIZESmartPrompt, Prompt, "Die Size :", {}},
    };
    // Every control the page made has its row: a new item of the
    // description fails here until it gets one.
    std::set<int> rows;
    // The ids the table covers, used to find page controls the table lacks.
    for (const auto& c : controls)
        rows.insert(c.id);
    std::vector<std::string> withoutRow;
    // PageControlIds returns only ids of the generated enumeration, so group boxes and marks never
    // show up as rows missing here.
    for (const int id : PageControlIds())
        if (rows.count(id) == 0)
            withoutRow.push_back(Name(id));
    EXPECT_EQ(withoutRow, std::vector<std::string>()) << "controls of the page without a row in this table";
    // Every other check box must start unchecked.
    const std::set<int> checkedByDefault = {idSINGLECLK, idSCRUB_ON, idWRBK_ON};
    for (const auto& c : controls) {
        // The trace adds the control's name to every failure raised in this pass of the loop.
        SCOPED_TRACE(Name(c.id));
        wxWindow* window = Window(c.id);
        // A missing control has already failed through Window; the rest of its row is skipped.
        if (!window)
            continue;
        switch (c.kind) {
        case Choice: {
            auto* choice = dynamic_cast<wxChoice*>(window);
            // An ASSERT inside the loop ends the whole case on a wrong kind, since nothing further
            // could be checked for that control.
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->GetStringSelection(), c.text);
            std::vector<std::string> items;
            for (const wxString& item : choice->GetStrings())
                items.push_back(item.utf8_string());
            EXPECT_EQ(items, c.choices);
            break;
        }
        case Box: {
            auto* box = dynamic_cast<wxTextCtrl*>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetValue(), c.text);
            break;
        }
        case Check: {
            auto* box = dynamic_cast<wxCheckBox*>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetLabel(), c.text);
            // count is 1 only for the three ids above, so this asks for checked there and
            // unchecked everywhere else.
            EXPECT_EQ(box->GetValue(), checkedByDefault.count(c.id) == 1);
            break;
        }
        case Label:
        case Prompt: EXPECT_EQ(Text(c.id), c.text); break;
        }
        if (c.kind == Prompt)
            continue;
        if (ValidationMark* mark = MarkOf(c.id)) {
            // 0 is the state every mark is expected to start in after the create pass.
            EXPECT_EQ(mark->miState, 0);
        }
    }

    // The row prompts carry no ids of the enumeration, so they are looked for as texts anywhere
    // under the page; the configuration note must match including its trailing newline.
    const std::set<wxString> texts = StaticTexts();
    for (const char* prompt :
         {"RAM block :", "Width (bits) :", "Encoded width (bits) :", "Depth (words) :", "Approx. Max RAM depth :",
          "Limit encoder latency to :", "Actual Latency :", "Limit decoder latency to :", "Min Refresh Period :",
          "Refresh Period :", "Start Address :", "Binary Divider Width :", "End Address :", "Timeout :",
          "RAM Type :", "Testbench :", "License :",
          "Click on \"Check Configuration\" to check availability of Depth entered\n"})
        EXPECT_EQ(texts.count(prompt), 1u) << prompt;
    // The die size prompt is the one prompt with an id, so it is also fetched by that id.
    auto* diePrompt = Control<wxStaticText>(idDIE_SIZESmartPrompt);
    ASSERT_NE(diePrompt, nullptr);
    EXPECT_EQ(diePrompt->GetLabel(), "Die Size :");
}

TEST_F(CorePageTest, RowsThatDependOnTheOptions)
{
    // ramType and dieSize say whether the RAM type row and the die size row must exist for these
    // options.
    const struct {
        std::vector<std::string> options;
        bool ramType, dieSize;
    } cases[] = {
        {{"-FamilyInteger", "19"}, true, true},
        {{"-FamilyInteger", "27"}, true, true},
        {{"-FamilyInteger", "019"}, true, true},   // the store holds 19
        {{"-FamilyInteger", "12"}, false, true},
        {{"-Die", "TKR050T"}, true, false},        // family 19 by default
        {{"-Die", "VHEL250S"}, false, false},
    };
    // Each case gets its own frame; the one before it was deleted at the end of the previous pass.
    for (const auto& c : cases) {
        // The two options joined, for example "-FamilyInteger 12", name the case in every failure
        // message.
        const std::string what = c.options[0] + " " + c.options[1];
        Build(c.options);
        EXPECT_EQ(page->FindWindow(idURAM) != nullptr, c.ramType) << what;
        // A row that is left out must also leave out its mark, not only its control.
        EXPECT_EQ(FindValidationMark(page, idURAM) != nullptr, c.ramType) << what;
        EXPECT_EQ(page->FindWindow(idDIE_SIZE) != nullptr, c.dieSize) << what;
        EXPECT_EQ(page->FindWindow(idDIE_SIZESmartPrompt) != nullptr, c.dieSize) << what;
        // A change reads and writes the same controls the create pass made.
        Type(idDAT_WIDTH, "16");
        // Width 16 gives 22, sixteen data bits plus six check bits, whichever optional rows exist.
        EXPECT_EQ(Text(idEncodedWidth), "22") << what;
        EXPECT_EQ(page->miDAT_WIDTH, 16) << what;
        // Deleted and nulled here so TearDown does not delete the same frame again.
        delete frame;
        frame = nullptr;
    }
}

TEST_F(CorePageTest, ControlChangesUpdateTextsMarksAndTheFailureCount)
{
    using Steps = std::function<void(CorePageTest&)>;
    // The period needed with the default addresses: (255 − 0 + 1) × 10 = 2560, the figure the min
    // refresh text shows; with start 200 and end 100 the same form gives (100 − 200 + 1) × 10 =
    // −990.
    const std::string periodMessage = "Refresh Period of at least 2560 needed to scrub this much data";
    // texts and marks list only the ids a case looks at; failures is the page's whole count of
    // failing rules, which can exceed the listed marks, as in the last case with two marks listed
    // and three failures counted.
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
         [](CorePageTest& t) { t.Select(idUSER_ENC_PIPE, 2); t.Type(idDAT_WIDTH, "64"); },
         {{idEncodedWidth, "72"}, {idEncLatency, "2 Clock cycles"}, {idDecLatency, "0 Clock cycles"}}, {}, 0},
        {"encoder, family 19", {"-FamilyInteger", "19"}, {},
         [](CorePageTest& t) { t.Select(idUSER_ENC_PIPE, 2); t.Type(idDAT_WIDTH, "64"); },
         {{idEncLatency, "1 Clock cycle"}}, {}, 0},
        {"decoder, family 12", {"-FamilyInteger", "12"}, {},
         [](CorePageTest& t) { t.Select(idUSER_DEC_PIPE, 3); t.Type(idDAT_WIDTH, "40"); }, {{idDecLatency, "3 Clock cycles"}}, {}, 0},
        {"decoder, family 19", {"-FamilyInteger", "19"}, {},
         [](CorePageTest& t) { t.Select(idUSER_DEC_PIPE, 3); t.Type(idDAT_WIDTH, "40"); }, {{idDecLatency, "2 Clock cycles"}}, {}, 0},
        {"width out of range", {}, {}, [](CorePageTest& t) { t.Type(idDAT_WIDTH, "3"); },
         {{idEncodedWidth, "7"}, {idMaxDepth, "36864"}, {idEncLatency, "0 Clock cycles"}},
         {{idDAT_WIDTH, "'Width (bits)' must be between 4 and 64"}}, 1},
        {"depth beyond the die", {"-Die", "TKR050T"}, Tkr050Rows(), [](CorePageTest& t) { t.Type(idRAM_DEPTH, "100000"); },
         {{idEncodedWidth, "13"}, {idMaxDepth, "97831"}, {idMinRefresh, "2560  Read Clocks"}, {idRefresh, "1.02E+06  Read Clocks"}},
         {{idRAM_DEPTH, "For this die, maximum depth for this width is 97831"},
          {idDAT_WIDTH, "For this die, maximum depth for this width is 97831"}},
         2},
        {"micro SRAM", {"-Die", "TKR010", "-FamilyInteger", "24"}, {{"URAM_SIZE_X010", "22"}},
         [](CorePageTest& t) { t.Select(idURAM, 1); t.Type(idRAM_DEPTH, "2000"); },
         {{idMaxDepth, "1732"}},
         {{idRAM_DEPTH, "For this die, when using Micro URAM, maximum depth for this width is 1732"},
          {idDAT_WIDTH, "For this die, when using Micro URAM, maximum depth for this width is 1732"},
          {idURAM, "For this die, when using Micro URAM, maximum depth for this width is 1732"}},
         3},
        {"micro SRAM chosen back", {"-Die", "TKR010", "-FamilyInteger", "24"}, {{"URAM_SIZE_X010", "22"}},
         [](CorePageTest& t) { t.Select(idURAM, 1); t.Type(idRAM_DEPTH, "2000"); t.Select(idURAM, 0); },
         {{idMaxDepth, "334611"}}, {{idRAM_DEPTH, ""}, {idDAT_WIDTH, ""}, {idURAM, ""}}, 0},
        {"addresses the wrong way round", {}, {},
         [](CorePageTest& t) { t.Type(idSCRUB_AMIN, "200"); t.Type(idSCRUB_AMAX, "100"); },
         {{idMinRefresh, "-990  Read Clocks"}},
         {{idSCRUB_AMAX, "End Address must be greater than Start Address"},
          {idSCRUB_AMIN, "End Address must be greater than Start Address"}},
         2},
        {"refresh period too short", {}, {}, [](CorePageTest& t) { t.Type(idDIV_WDTH, "1"); t.Type(idTMOUT_SET, "1"); },
         {{idMinRefresh, "2560  Read Clocks"}, {idRefresh, "2  Read Clocks"}}, {{idTMOUT_SET, periodMessage}, {idDIV_WDTH, periodMessage}}, 2},
        {"depth below the end address", {}, {}, [](CorePageTest& t) { t.Type(idRAM_DEPTH, "5"); },
         {}, {{idRAM_DEPTH, "'Depth (words)' must be between 8 and 2437120"},
              {idSCRUB_AMAX, "End address must be less than depth in word"}},
         3},
    };
    // Each case builds with its own options and table rows, so the die cases bring their capacity
    // rows while the others use none.
    for (const auto& c : cases) {
        Build(c.options, c.rows);
        // The steps run in order and the order matters: in the micro SRAM chosen back case,
        // selecting Large SRAM last must clear the three marks the earlier selection set.
        c.steps(*this);
        for (const auto& [id, text] : c.texts)
            EXPECT_EQ(Text(id), text) << c.what << " " << Name(id);
        for (const auto& [id, message] : c.marks)
            EXPECT_EQ(Mark(id), message) << c.what << " " << Name(id);
        // The global count of failing rules after the last step, compared separately from the
        // listed marks.
        EXPECT_EQ(gValidationErrorCount, c.failures) << c.what;
        // Deleted and nulled before the next case builds, so TearDown finds only nullptr.
        delete frame;
        frame = nullptr;
    }
}

TEST_F(CorePageTest, GrownTextsDoNotRunOverTheirMarks)
{
    Build();
    frame->Show();  // sizes exist only for a window on the screen
    // wxYield lets the pending show and layout events run before any size is read.
    wxYield();
    Type(idDIV_WDTH, "20");  // the refresh texts replace their shorter placeholders
    // A second yield lets the layout react to the longer text before rects are compared.
    wxYield();
    // 2^20 × 1000 = 1048576000, shown rounded as 1.05E+09; the default 2^10 × 1000 shows as
    // 1.02E+06 in the die case.
    EXPECT_EQ(Text(idRefresh), "1.05E+09  Read Clocks");
    for (int id : {idEncodedWidth, idMaxDepth, idEncLatency, idDecLatency, idMinRefresh, idRefresh}) {
        wxWindow* text = Window(id);
        ValidationMark* mark = MarkOf(id);
        if (text && mark) {
            // Text and mark sit side by side in one row, so the text's right edge must not pass
            // the mark's left edge.
            EXPECT_LE(text->GetRect().GetRight(), mark->GetRect().GetLeft()) << Name(id);
        }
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
    // 31 is the largest divider width the range accepts.
    Type(idDIV_WDTH, "31");
    // The most negative int the timeout box takes, so the product's text is as long as it can get.
    Type(idTMOUT_SET, "-2147483648");
    wxYield();
    // 2^31 × −2147483648 = −2^62, the widest number the refresh text is expected to show.
    EXPECT_EQ(Text(idRefresh), "-4611686018427387904  Read Clocks");

    // The visible area in screen coordinates, taken before scrolling; scrolling moves the page's
    // contents, not the page.
    const wxRect shown(page->GetScreenPosition(), page->GetClientSize());
    // Scrolls fully right and to the top; GetScrollRange gives the range in scroll units, which
    // Scroll takes.
    page->Scroll(page->GetScrollRange(wxHORIZONTAL), 0);
    wxYield();
    for (int id : {idRefresh, idDIV_WDTH, idTMOUT_SET}) {
        wxWindow* control = Window(id);
        ValidationMark* mark = MarkOf(id);
        if (!control || !mark)
            continue;
        // Contains on two rects asks for the whole control inside the visible area, not only a
        // corner.
        EXPECT_TRUE(shown.Contains(control->GetScreenRect())) << Name(id);
        EXPECT_TRUE(shown.Contains(mark->GetScreenRect())) << Name(id);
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
        {idMODE, "RAM block"}, {idUSER_ENC_PIPE, "encoder latency"}, {idUSER_DEC_PIPE, "decoder latency"}, {idURAM, "RAM type"},
        {idtestbench, "testbench"},
    };
    for (const auto& c : cases) {
        wxChoice* choice = Control<wxChoice>(c.id);
        ASSERT_NE(choice, nullptr) << c.what;
        int needed = 0;
        for (const wxString& item : choice->GetStrings()) {
            // A fresh choice holding just this item reports its best width in the current font and
            // theme; it is destroyed right after, so the page keeps no extra child.
            auto* alone = new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, &item);
            // The widest of these single-item choices is what the page's choice must at least
            // reach.
            needed = std::max(needed, alone->GetBestSize().x);
            alone->Destroy();
        }
        EXPECT_GE(choice->GetSize().x, needed) << c.what;
    }
}

TEST_F(CorePageTest, EnablingFollowsTheRamBlockAndTheScrubber)
{
    Build({"-FamilyInteger", "19"});
    // The controls that only apply with the scrubber on.
    const std::vector<int> scrubbing = {idWRBK_ON, idSCRUB_AMIN, idDIV_WDTH, idSCRUB_AMAX, idTMOUT_SET, idINIT_RAM};
    // The controls that only apply to the internal RAM block.
    const std::vector<int> internal = {idRAM_DEPTH, idSCRUB_ON, idRAM_PIPE, idURAM};

    Check(idINIT_RAM, true);
    // Checking the box must reach the member through the synthesized event.
    EXPECT_TRUE(page->mbINIT_RAM);
    Check(idSCRUB_ON, false);  // scrubber off
    EXPECT_EQ(Enabled(scrubbing), All(scrubbing, false));
    EXPECT_EQ(Enabled(internal), All(internal, true));
    // Turning the scrubber off clears the initialise request as well as disabling its box.
    EXPECT_FALSE(page->mbINIT_RAM);
    EXPECT_EQ(Text(idMinRefresh), "not calculated");
    EXPECT_EQ(Text(idRefresh), "not calculated");

    Check(idSCRUB_ON, true);
    EXPECT_EQ(Enabled(scrubbing), All(scrubbing, true));
    Check(idINIT_RAM, true);
    Select(idMODE, 1);  // external
    // List index 1, External, stores 0; the default Internal stores 1, as the saved MODE=1 shows.
    EXPECT_EQ(page->midMODE, 0);
    EXPECT_EQ(Enabled(scrubbing), All(scrubbing, false));
    EXPECT_EQ(Enabled(internal), All(internal, false));
    // External mode unchecks the initialise box, not only disables it.
    EXPECT_FALSE(Checked(idINIT_RAM));
    EXPECT_EQ(Text(idMaxDepth), "not relevant");
    // The redundancy box belongs to neither group and stays enabled in external mode.
    EXPECT_TRUE(Enabled({idTMR})[Name(idTMR)]);

    Select(idMODE, 0);
    // Going back to internal enables that group again.
    EXPECT_EQ(Enabled(internal), All(internal, true));
}

TEST_F(CorePageTest, TripleRedundancyIsForcedOffForFamilies12And25)
{
    // 19 is the family that must keep the redundancy choice, next to the two where it is forced
    // off.
    for (const char* family : {"12", "25", "19"}) {
        Build({"-FamilyInteger", family});
        // forced is true for 12 and 25.
        const bool forced = std::string(family) != "19";
        // Set on the member directly, without the box, so only the validation can change it.
        page->mbTMR = true;
        frame->BroadcastPhase(PhaseBeforeShow);  // the validation before showing
        EXPECT_EQ(page->mbTMR, !forced) << family;
        EXPECT_EQ(Enabled({idTMR})[Name(idTMR)], !forced) << family;
        // A later click on the box must not turn redundancy back on where it is forced off.
        Check(idTMR, true);
        EXPECT_EQ(Checked(idTMR), !forced) << family;
        delete frame;
        frame = nullptr;
    }
}

TEST_F(CorePageTest, ValidationBeforeShowingMarksButLeavesThePlaceholders)
{
    // A die without the die size row, so the validation is expected to clear the flag set just
    // below.
    Build({"-Die", "VHEL250S"});
    gDieSizeFlag = 1;
    // The width goes straight into the member, out of range, so only the validation can react to
    // it.
    page->miDAT_WIDTH = 3;
    frame->BroadcastPhase(PhaseBeforeShow);
    // The flag was forced to 1, so reading 0 here shows the validation reset it.
    EXPECT_EQ(gDieSizeFlag, 0);
    EXPECT_EQ(Mark(idDAT_WIDTH), "'Width (bits)' must be between 4 and 64");
    // The bad width is the only failing rule.
    EXPECT_EQ(gValidationErrorCount, 1);
    // The derived texts wait for the first change (or the start-up refresh).
    EXPECT_EQ(Text(idEncodedWidth), "some$width");
    EXPECT_EQ(Text(idEncLatency), "999");
    // The maximum depth member is still computed for width 3, to the 36864 the width-out-of-range
    // case shows; only its label waits.
    EXPECT_EQ(page->msMaxDepth, "36864");
}

TEST_F(CorePageTest, SavedParametersInTheirTextForms)
{
    Build({"-Die", "TKR050"});
    ShuttleStrings store;
    // A store with mbToVariable left unset receives the members' values, in the order of the
    // parameter names.
    page->TransferParameters(store);
    std::vector<std::string> saved;
    // Names and values are paired by index into "name=value" lines.
    for (std::size_t i = 0; i < store.mNames.size(); ++i)
        saved.push_back(store.mNames[i] + "=" + store.mValues[i]);
    EXPECT_EQ(saved, (std::vector<std::string>{"MODE=1", "DAT_WIDTH=8", "RAM_DEPTH=256", "TMR=false",
                                               "SINGLECLK=true", "TEST=false", "USER_ENC_PIPE=0", "USER_DEC_PIPE=0",
                                               "DLY_RD_A_ON=false", "SCRUB_ON=true", "WRBK_ON=true", "SCRUB_AMIN=0",
                                               "DIV_WDTH=10", "SCRUB_AMAX=255", "TMOUT_SET=1000", "URAM=0",
                                               "INIT_RAM=false", "RAM_PIPE=false", "testbench=1", "DIE_SIZE=0"}));

    // External, no testbench and the third decoder entry are selected through synthesized events.
    Select(idMODE, 1);
    Select(idtestbench, 0);
    Select(idUSER_DEC_PIPE, 2);
    ShuttleStrings changed;
    page->TransferParameters(changed);
    // External is saved as 0, where the default Internal was saved as 1.
    EXPECT_EQ(changed.GetValue("MODE"), "0");
    EXPECT_EQ(changed.GetValue("testbench"), "0");
    // For the decoder pipe the saved value equals the list index.
    EXPECT_EQ(changed.GetValue("USER_DEC_PIPE"), "2");
    // Transfers in either direction leave the die size flag as the build set it.
    EXPECT_EQ(gDieSizeFlag, 1);
    // No value failed to convert in either transfer.
    EXPECT_TRUE(gReports.empty());
}

TEST_F(CorePageTest, LoadingFromAStoreWithoutTheKeysRestoresTheDefaults)
{
    Build();
    // Members set away from their defaults so the load has something to undo.
    page->miMODE = 1;
    page->miDAT_WIDTH = 5;
    page->mbSINGLECLK = false;
    page->miTMOUT_SET = 7;
    page->mitestbench = 0;
    page->miURAM = 1;
    ShuttleStrings empty;
    // mbToVariable true makes the transfer read the store into the members.
    empty.mbToVariable = true;
    // Every key is missing, so each member takes its default: MODE 0, width 8, single clock on,
    // timeout 1000, testbench 1, RAM type 0.
    page->TransferParameters(empty);
    EXPECT_EQ(page->miMODE, 0);
    EXPECT_EQ(page->miDAT_WIDTH, 8);
    EXPECT_TRUE(page->mbSINGLECLK);
    EXPECT_EQ(page->miTMOUT_SET, 1000);
    EXPECT_EQ(page->mitestbench, 1);
    EXPECT_EQ(page->miURAM, 0);
    // Missing keys are not reported as failed conversions.
    EXPECT_TRUE(gReports.empty());
}

TEST_F(CorePageTest, ValueOutsideTheModeListIsReportedAndSelectsTheFirst)
{
    Build();
    // Set away from 0 so the fall back to the first item shows.
    page->miMODE = 1;
    ShuttleStrings store;
    store.SetValue("MODE", "7");
    // A value inside the testbench list loads without a report.
    store.SetValue("testbench", "0");
    // An unparsable width is expected to load as 0 with no report of its own.
    store.SetValue("DAT_WIDTH", "x12");
    store.mbToVariable = true;
    page->TransferParameters(store);
    EXPECT_EQ(page->miMODE, 0);
    EXPECT_EQ(page->mitestbench, 0);
    EXPECT_EQ(page->miDAT_WIDTH, 0);
    // Exactly one report, for MODE, quoting the value as it was given.
    EXPECT_EQ(gReports, std::vector<std::string>{"Initialisation: Could not set MODE to \"7\""});
}

TEST_F(CorePageTest, RangeLimitsPassAndOneBeyondMarks)
{
    // Each control is tried just below, at, and just above its limits.
    Build();
    const struct {
        int id;
        const char* below;  // nullptr: no value below the range can be typed
        const char* low;
        const char* high;
        const char* above;  // nullptr: the text clamps to the limit
        const char* message;
    } ranges[] = {
        {idDAT_WIDTH, "3", "4", "64", "65", "'Width (bits)' must be between 4 and 64"},
        {idRAM_DEPTH, "7", "8", "2437120", "2437121", "'Depth (words)' must be between 8 and 2437120"},
        {idSCRUB_AMIN, "-1", "0", "294912", "294913", "'Start Address' must be between 0 and 294912"},
        {idDIV_WDTH, "0", "1", "31", "32", "'Binary Divider Width' must be between 1 and 31"},
        {idSCRUB_AMAX, "0", "1", "294913", "294914", "'End Address' must be between 1 and 294913"},
        {idTMOUT_SET, "0", "1", "2147483647", nullptr, "'Timeout' must be between 1 and 2147483647"},
        {idDIE_SIZE, "-1", "0", "200", "201", "'Die Size' must be between 0 and 200"},
    };
    for (const auto& r : ranges) {
        // Keep the cross rules quiet: depth above the end address, ends ordered.
        Type(idRAM_DEPTH, "1000");
        Type(idSCRUB_AMAX, "500");
        Type(idSCRUB_AMIN, "0");
        // A null entry stands for a value that cannot be tried and is skipped.
        for (const char* text : {r.below, r.low, r.high, r.above}) {
            if (!text)
                continue;
            Type(r.id, text);
            // Only the two limits themselves count as inside.
            const bool inside = std::string(text) == r.low || std::string(text) == r.high;
            if (r.id == idSCRUB_AMIN && std::string(text) == "294912")
                Type(idSCRUB_AMAX, "294913");  // the start must stay below the end
            const wxString mark = Mark(r.id);
            // Range messages begin with a quote around the field name and cross-rule messages do
            // not, so an inside value passes when its mark is empty or shows only a cross rule.
            EXPECT_EQ(mark.StartsWith("'"), !inside) << Name(r.id) << " " << text;
            if (!inside) {
                // Outside the range the mark must be exactly the range message, which names both
                // limits.
                EXPECT_EQ(mark, r.message) << Name(r.id) << " " << text;
            }
        }
        // Leaves the control at its low limit so the next control starts from a page without range
        // marks.
        Type(r.id, r.low);
    }
}

// The page description keeps its own width range; it must be the one the
// core can be built for, or the page would accept widths the generation
// refuses, or refuse ones it could build.
TEST_F(CorePageTest, TheWidthRangeIsTheOneTheCoreCanBeBuiltFor)
{
    Build();
    // A depth above the default end address keeps the depth rules quiet while only the width
    // changes.
    Type(idRAM_DEPTH, "1000");
    const wxString message =
        wxString::Format("'Width (bits)' must be between %d and %d", kMinHsiaoWidth, kMaxHsiaoWidth);
    for (int width : {kMinHsiaoWidth - 1, kMinHsiaoWidth, kMaxHsiaoWidth, kMaxHsiaoWidth + 1}) {
        Type(idDAT_WIDTH, wxString::Format("%d", width));
        // Each width must be accepted exactly when a matrix exists for it; below the minimum and
        // above the maximum none is expected, so the mark must appear.
        EXPECT_EQ(Mark(idDAT_WIDTH), HasHsiaoMatrix(width) ? wxString() : message) << width;
    }
}

TEST_F(CorePageTest, GenericsListTheParametersInKeyOrder)
{
    Build();
    // Both lists are built from the page's current values, here all defaults.
    const wxString vhdl = page->VhdlGenerics();
    const wxString verilog = page->VerilogGenerics();
    // Names are padded into one column, and the list opens with the first parameters in key order.
    EXPECT_TRUE(vhdl.StartsWith("  constant MODE                 : integer := 1;\n"
                                "  constant DAT_WIDTH            : integer := 8;\n"));
    EXPECT_TRUE(vhdl.EndsWith("  constant testbench            : integer := 1;\n"
                              "  constant DIE_SIZE             : integer := 0;\n\n"));
    EXPECT_TRUE(verilog.StartsWith("  parameter MODE                 = 1;\n"
                                   "  parameter DAT_WIDTH            = 8;\n"
                                   "  parameter RAM_DEPTH            = 256;\n"
                                   "  parameter TMR                  = 0;\n"
                                   "  parameter SINGLECLK            = 1;\n"));
    // Twenty parameter lines plus one more newline, which in the VHDL text is the blank line after
    // the last.
    EXPECT_EQ(vhdl.Freq('\n'), 21u);
    EXPECT_EQ(verilog.Freq('\n'), 21u);
}

TEST_F(CorePageTest, PlainPageFromTheClassInformation)
{
    Build();
    // The extended page is the only page before the plain one exists.
    ASSERT_EQ(gPageCount, 1);
    // wxCreateDynamicObject builds an object from a class name registered with wx's class
    // information, through its default constructor.
    wxObject* object = wxCreateDynamicObject("ZerulkanPage");
    auto* plain = dynamic_cast<ZerulkanPage*>(object);
    ASSERT_NE(plain, nullptr);
    // Constructing the plain page is expected to point the base-class global at it and add it to
    // the page list.
    EXPECT_EQ(gZerulkanPage, plain);
    EXPECT_EQ(gPageCount, 2);
    EXPECT_EQ(plain->msEncodedWidth, "some$width");  // its own derivation computes only the choice values
    // midMODE and midtestbench are derived from the default selections: Internal gives 1, User
    // gives 1.
    EXPECT_EQ(plain->midMODE, 1);
    EXPECT_EQ(plain->midtestbench, 1);
    // Deleting it takes it out of the list and clears the global, leaving the extended page alone
    // again.
    delete plain;
    EXPECT_EQ(gZerulkanPage, nullptr);
    EXPECT_EQ(gPageCount, 1);
    EXPECT_EQ(gPages[0], page);
}

}  // namespace
