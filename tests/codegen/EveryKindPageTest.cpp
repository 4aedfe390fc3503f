// The page that gen_page makes at build time from EveryKind.Yaml, a
// description with every block type and variant: that it compiles is the
// first check; then its ids, the controls of each kind in all three builder
// passes, a user's change of each kind, the three validation passes, the
// transfer through a shuttle, the button and the generics texts.
#include "ZerulkanPage.h"

#include "framework/base/CommandLine.h"
#include "framework/pages/Shuttle.h"
#include "framework/pages/ValidationMark.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// The function the description's button names.
int gRunItCalls = 0;
// Counts calls so the button test can see the generated handler reached this free function; that
// test zeroes the count first, so one click must leave it at 1.
void RunIt() { ++gRunItCalls; }

// Functions of the program named like members the page inherits (and like
// the handler's own parameter): their buttons call these, not the members.
enum { kUpdate, kRefresh, kLayout, kClose, kShow, kDestroy, kEvt, kInheritedNames };
// One counter per function above, indexed by the enum; the inherited-name test zeroes the array
// before each button, so after a click only that button's slot should read 1.
int gInheritedNameCalls[kInheritedNames] = {};
void Update() { ++gInheritedNameCalls[kUpdate]; }
void Refresh() { ++gInheritedNameCalls[kRefresh]; }
void Layout() { ++gInheritedNameCalls[kLayout]; }
void Close() { ++gInheritedNameCalls[kClose]; }
void Show() { ++gInheritedNameCalls[kShow]; }
void Destroy() { ++gInheritedNameCalls[kDestroy]; }
void Evt() { ++gInheritedNameCalls[kEvt]; }

namespace {

// Replaces the arguments the page's conditions read: the current command line is released, then a
// new list is set with a program name in front, so {"-Die", "X"} becomes {"zerulkan", "-Die",
// "X"}.
void UseOptions(const std::vector<std::string>& options)
{
    CommandLine::Release();
    std::vector<std::string> args{"zerulkan"};
    args.insert(args.end(), options.begin(), options.end());
    CommandLine::SetProcessArgs(args);
}

// Counts a window and each descendant once, by recursion: a frame with one child that has two
// children gives 4. The condition test uses it to show a ModeGet pass adds no windows.
size_t WindowCount(wxWindow* window)
{
    size_t count = 1;
    for (wxWindow* child : window->GetChildren())
        count += WindowCount(child);
    return count;
}

// Each test gets its own frame holding a notebook with one freshly populated page; the helpers
// find controls by id and imitate the user by changing a control and delivering the wx event a
// real change sends.
class EveryKindPageTest : public testing::Test {
protected:
    // The options decide the conditional rows in every pass, so they are in
    // the store before the page is built.
    void Build(const std::vector<std::string>& options)
    {
        UseOptions(options);
        // Only the frame is deleted in TearDown; the notebook and page are its descendants and go
        // with it.
        frame = new wxFrame(nullptr, wxID_ANY, "every kind");
        // ModeCreate makes the controls; the condition test later runs PopulatePage again in
        // ModeGet on the built page to read values back.
        GuiBuilder S(frame, ModeCreate);
        S.StartVerticalLay(0, 1);
        book = S.StartNotebook();
        page = new ZerulkanPage();
        page->PopulatePage(S);
        S.EndNotebook();
        S.EndVerticalLay();
        // Page events go on only once the whole page exists; TearDown turns them off before the
        // frame is deleted.
        gbPageEventsOn = true;
    }
    // FamilyInteger 24 and a License text, which the License row shows as its label.
    void SetUp() override { Build({"-FamilyInteger", "24", "-License", "Open core"}); }
    void TearDown() override
    {
        // Undoes Build in reverse order, so the condition test can call TearDown and then Build
        // again within one test.
        gbPageEventsOn = false;
        delete frame;
        frame = nullptr;
        CommandLine::Release();
        CommandLine::SetProcessArgs({});
    }

    template <class T>
    T* Control(int id)
    {
        // A missing control, or one of another class, records a non-fatal failure naming the id
        // and returns null.
        auto* control = dynamic_cast<T*>(page->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // Null when no validation mark belongs to the id, which the table's mark column relies on.
    ValidationMark* Mark(int id) { return FindValidationMark(page, id); }

    // What the user does; text boxes tell the page by themselves.
    void Type(int id, const wxString& text) { Control<wxTextCtrl>(id)->SetValue(text); }
    // wxCheckBox::SetValue raises no event, so the check-box event is sent by hand with the new
    // state in its int.
    void Check(int id, bool on)
    {
        Control<wxCheckBox>(id)->SetValue(on);
        Notify(id, wxEVT_CHECKBOX, on);
    }
    void Select(int id, int index)
    {
        // SetSelection raises nothing either; the choice event carries the chosen index.
        Control<wxChoice>(id)->SetSelection(index);
        Notify(id, wxEVT_CHOICE, index);
    }
    // GTK sends the click with the clicked button's id, only for the
    // button turned on; SetValue sends nothing.
    void Click(int buttonId)
    {
        Control<wxRadioButton>(buttonId)->SetValue(true);
        Notify(buttonId, wxEVT_RADIOBUTTON, 1);
    }
    // Gives the event the control's id and object and hands it to the control's own handlers; as a
    // command event it then travels up to the page. The id must name an existing control.
    void Notify(int id, wxEventType type, int value)
    {
        wxWindow* control = page->FindWindow(id);
        wxCommandEvent event(type, id);
        event.SetEventObject(control);
        event.SetInt(value);
        control->ProcessWindowEvent(event);
    }

    // Set by Build and cleared by TearDown; book and page point into this frame.
    wxFrame* frame = nullptr;
    wxNotebook* book = nullptr;
    ZerulkanPage* page = nullptr;
};

// Ids run on from 2201 in description order. A radio group takes its own id and then one per
// button, so RPLAIN_0 is RPLAIN + 1 and RENUM follows RPLAIN_2; a smart prompt's id comes right
// after its block.
TEST_F(EveryKindPageTest, IdsRunFrom2201InTheOrderOfTheDescription)
{
    EXPECT_EQ(idNUM, 2201);
    EXPECT_EQ(idBLANKNUM, 2202);
    EXPECT_EQ(idRPLAIN_0, idRPLAIN + 1);
    EXPECT_EQ(idRPLAIN_2, idRPLAIN + 3);
    EXPECT_EQ(idRENUM, idRPLAIN_2 + 1);
    EXPECT_EQ(idSMARTSmartPrompt, idSMART + 1);
    EXPECT_EQ(idLAST, idDISPLAY + 1);
    EXPECT_EQ(page->mParamNames.size(), page->mParamIds.size());
    EXPECT_EQ(page->mParamNames[0], "NUM");
    EXPECT_EQ(page->mParamIds[0], idNUM);
    EXPECT_EQ(gZerulkanPage, page);
    EXPECT_EQ(page->msPageType, "ZerulkanPage");
}

// kind: 'T' text box, 'C' check box, 'H' choice, 'R' radio button, 'B'
// button, 'S' static text, '-' nothing at that id.
const struct {
    int id;
    // '-' means FindWindow must find nothing, as for FIXED, RFIXED, Hiddenwords, Notshown and
    // LAST.
    char kind;
    // Whether a mark is found under the id: none is expected for bits, buttons, the smart prompt
    // and each listed _0 radio button.
    bool mark;
} kEveryControl[] = {
    {idNUM, 'T', true},         {idBLANKNUM, 'T', true},    {idUNITS, 'T', true},      {idNAME, 'T', true},
    {idNOTE, 'T', true},        {idFLAG, 'C', true},        {idNEGATED, 'C', true},    {idINLINE, 'C', true},
    {idBIT, 'C', false},        {idANTIBIT, 'C', false},    {idCOND_FLAG, 'C', true},  {idPLAIN, 'H', true},
    {idENUM, 'H', true},        {idSTR, 'H', true},         {idIOTA, 'H', true},       {idINLINECH, 'H', true},
    {idFIXED, '-', false},      {idRPLAIN_0, 'R', false},   {idRPLAIN_2, 'R', true},   {idRENUM_1, 'R', true},
    {idRSTR_0, 'R', false},     {idRIOTA_1, 'R', true},     {idRINLINE_0, 'R', false}, {idRFIXED, '-', false},
    {idGo, 'B', false},         {idUPDATE, 'B', false},     {idEVT, 'B', false},       {idLicense, 'S', true},     {idHiddenwords, '-', false}, {idDerived, 'S', true},
    {idWideDerived, 'S', true}, {idNotshown, '-', false},   {idSMART, 'T', true},      {idSMARTSmartPrompt, 'S', false},
    {idDISPLAY, 'T', true},     {idLAST, '-', false},
};

// Casts the window to the class the letter names; '-' and any unlisted letter pass only for a null
// window, so idFIXED with '-' passes when FIXED made no control.
bool IsKind(wxWindow* window, char kind)
{
    switch (kind) {
    case 'T': return dynamic_cast<wxTextCtrl*>(window) != nullptr;
    case 'C': return dynamic_cast<wxCheckBox*>(window) != nullptr;
    case 'H': return dynamic_cast<wxChoice*>(window) != nullptr;
    case 'R': return dynamic_cast<wxRadioButton*>(window) != nullptr;
    case 'B': return dynamic_cast<wxButton*>(window) != nullptr;
    case 'S': return dynamic_cast<wxStaticText*>(window) != nullptr;
    default: return window == nullptr;
    }
}

TEST_F(EveryKindPageTest, EveryShownBlockHasItsControlAndMarkAndItsDefault)
{
    for (const auto& c : kEveryControl) {
        EXPECT_TRUE(IsKind(page->FindWindow(c.id), c.kind)) << c.id << " " << c.kind;
        EXPECT_EQ(Mark(c.id) != nullptr, c.mark) << c.id;
    }
    EXPECT_EQ(Control<wxTextCtrl>(idNUM)->GetValue(), "12");
    // The member holds 25 (the shuttle saves it) and the box shows it divided by ten; typing 3.5
    // later stores 35.
    EXPECT_EQ(Control<wxTextCtrl>(idUNITS)->GetValue(), "2.5");
    EXPECT_EQ(Control<wxTextCtrl>(idNAME)->GetValue(), "abc");
    EXPECT_TRUE(Control<wxCheckBox>(idFLAG)->GetValue());
    // NEGATED and ANTIBIT start true in their members (see the saved defaults) yet show unticked.
    EXPECT_FALSE(Control<wxCheckBox>(idNEGATED)->GetValue());
    EXPECT_FALSE(Control<wxCheckBox>(idANTIBIT)->GetValue());
    EXPECT_EQ(Control<wxCheckBox>(idFLAG)->GetLabel(), "Flag");
    EXPECT_EQ(Control<wxCheckBox>(idBIT)->GetLabel(), "");
    EXPECT_EQ(Control<wxChoice>(idPLAIN)->GetStringSelection(), "Beta");
    EXPECT_EQ(Control<wxChoice>(idENUM)->GetStringSelection(), "High");
    EXPECT_EQ(Control<wxChoice>(idIOTA)->GetStringSelection(), "1 cycle");
    EXPECT_TRUE(Control<wxRadioButton>(idRPLAIN_1)->GetValue());
    EXPECT_TRUE(Control<wxRadioButton>(idRENUM_1)->GetValue());
    EXPECT_EQ(Control<wxRadioButton>(idRSTR_1)->GetLabel(), "High");
    EXPECT_EQ(Control<wxButton>(idGo)->GetLabel(), "Run it");
    EXPECT_EQ(Control<wxStaticText>(idLicense)->GetLabel(), "Open core");
    EXPECT_EQ(Control<wxStaticText>(idDerived)->GetLabel(), "some$text");
    EXPECT_EQ(Control<wxStaticText>(idSMARTSmartPrompt)->GetLabel(), "Smart number :");
    // The constant choice turned its label default into an index.
    EXPECT_EQ(page->miFIXED, 1);
    EXPECT_EQ(page->mFIXEDEnumValues.size(), 2u);
    // The constant radio group likewise holds its label default as index 1 and has no controls.
    EXPECT_EQ(page->miRFIXED, 1);
}

TEST_F(EveryKindPageTest, RowsUnderAnUnmetConditionAreMissingInEveryPass)
{
    // Rebuilds within the test; the fixture's own TearDown still runs afterwards on the new frame.
    TearDown();
    // FamilyInteger 12 with a Die option: the rows whose conditions these fail are not created.
    Build({"-FamilyInteger", "12", "-Die", "TKR050T"});
    for (int id : {idBIT, idRIOTA_0, idIOTA, idCOND_FLAG})
        EXPECT_EQ(page->FindWindow(id), nullptr) << id;
    const size_t windows = WindowCount(frame);
    page->miNUM = 30;
    page->RefreshControls();
    EXPECT_EQ(Control<wxTextCtrl>(idNUM)->GetValue(), "30");
    // ChangeValue sends no text event, unlike SetValue, so DISPLAY reaches its member only through
    // the ModeGet pass.
    Control<wxTextCtrl>(idDISPLAY)->ChangeValue("8");
    GuiBuilder S(page, ModeGet);
    page->PopulatePage(S);
    EXPECT_EQ(page->miDISPLAY, 8);
    // The get pass reads the existing controls and creates none for the missing rows.
    EXPECT_EQ(WindowCount(frame), windows);
}

TEST_F(EveryKindPageTest, EachKindOfControlReadsItsChangeIntoItsMember)
{
    Type(idNUM, "42");
    EXPECT_EQ(page->miNUM, 42);
    Type(idUNITS, "3.5");
    EXPECT_EQ(page->miUNITS, 35);
    Type(idNAME, "core7");
    EXPECT_EQ(page->msNAME, "core7");
    Type(idSMART, "5");
    EXPECT_EQ(page->miSMART, 5);

    Check(idFLAG, false);
    EXPECT_FALSE(page->mbFLAG);
    Check(idNEGATED, true);
    // Ticking a negated box clears its member; ANTIBIT behaves the same.
    EXPECT_FALSE(page->mbNEGATED);
    Check(idANTIBIT, true);
    EXPECT_FALSE(page->mbANTIBIT);
    Check(idBIT, true);
    EXPECT_TRUE(page->mbBIT);

    Select(idPLAIN, 2);
    EXPECT_EQ(page->miPLAIN, 2);
    Select(idENUM, 0);
    EXPECT_EQ(page->miENUM, 0);
    // The derived member takes the chosen item's enum value: ENUM's index 0 carries 10, while its
    // default High is saved as 20.
    EXPECT_EQ(page->midENUM, 10);
    Select(idIOTA, 0);
    EXPECT_EQ(page->miIOTA, 0);
    EXPECT_EQ(page->midIOTA, 0);
    Select(idINLINECH, 1);
    EXPECT_EQ(page->miINLINECH, 1);

    Click(idRPLAIN_2);
    EXPECT_EQ(page->miRPLAIN, 2);
    Click(idRENUM_0);
    EXPECT_EQ(page->miRENUM, 0);
    // As with choices, the clicked radio button's enum value lands in the derived member: RENUM_0
    // carries 5.
    EXPECT_EQ(page->midRENUM, 5);
    Click(idRIOTA_1);
    EXPECT_EQ(page->miRIOTA, 1);
    EXPECT_EQ(page->midRIOTA, 1);

    // A refresh writes the members back: the clicked buttons stay on.
    page->RefreshControls();
    EXPECT_TRUE(Control<wxRadioButton>(idRPLAIN_2)->GetValue());
    EXPECT_TRUE(Control<wxRadioButton>(idRENUM_0)->GetValue());
    EXPECT_EQ(Control<wxChoice>(idPLAIN)->GetSelection(), 2);
}

TEST_F(EveryKindPageTest, RangeRulesMarkTheirControlsInThreePasses)
{
    Type(idNUM, "0");
    // The count follows the controls currently failing: bad NUM gives 1, bad SMART then 2, and it
    // returns to 0 once all are in range.
    EXPECT_EQ(gValidationErrorCount, 1);
    EXPECT_EQ(Mark(idNUM)->msShown, "'Plain number' must be between 1 and 100,000");
    Type(idSMART, "7");
    EXPECT_EQ(gValidationErrorCount, 2);
    EXPECT_EQ(Mark(idSMART)->msShown, "'Smart number' must be between 2 and 6");
    Type(idUNITS, "100.1");
    // The range applies to the stored value: 100.1 becomes 1001, beyond 1000, while 100 below
    // becomes 1000 and passes.
    EXPECT_EQ(Mark(idUNITS)->msShown, "'With units' must be between 0 and 1,000");
    Type(idNUM, "100000");
    Type(idSMART, "6");
    Type(idUNITS, "100");
    EXPECT_EQ(gValidationErrorCount, 0);
    EXPECT_EQ(Mark(idNUM)->miState, 0);
    // The string's rule is only a comment in the page.
    Type(idNAME, "far too long a name");
    EXPECT_EQ(gValidationErrorCount, 0);
}

// Pairs the store's parallel name and value lists in the order the transfer wrote them.
std::vector<std::pair<std::string, std::string>> Entries(const ShuttleStrings& store)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (size_t i = 0; i < store.mNames.size(); ++i)
        entries.emplace_back(store.mNames[i], store.mValues[i]);
    return entries;
}

TEST_F(EveryKindPageTest, ParametersSaveAndLoadThroughAShuttle)
{
    ShuttleStrings saved;
    // False: the transfer writes the members into the store.
    saved.mbToVariable = false;
    page->TransferParameters(saved);
    // In description order, as the members hold them: UNITS its stored 25, ENUM and RENUM enum
    // values, PLAIN its label, IOTA and RIOTA indexes. DISPLAY, buttons and texts are absent.
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"NUM", "12"},      {"BLANKNUM", "3"},  {"UNITS", "25"},      {"NAME", "abc"},     {"NOTE", "0"},
        {"FLAG", "true"},   {"NEGATED", "true"}, {"INLINE", "false"}, {"BIT", "false"},    {"ANTIBIT", "true"},
        {"COND_FLAG", "false"}, {"PLAIN", "Beta"}, {"ENUM", "20"},    {"STR", "vhdl"},     {"IOTA", "1"},
        {"INLINECH", "x"},  {"FIXED", "2"},     {"RPLAIN", "b"},      {"RENUM", "7"},      {"RSTR", "lo"},
        {"RIOTA", "0"},     {"RINLINE", "p"},   {"RFIXED", "1"},      {"SMART", "4"},      {"LAST", "9"},
    };
    EXPECT_EQ(Entries(saved), defaults);

    // A store without the keys gives every default, the string's as it is
    // written in the description, unpadded.
    page->miNUM = 99;
    page->msNAME = "changed";
    page->msNOTE = "changed";
    page->miPLAIN = 0;
    ShuttleStrings empty;
    empty.mbToVariable = true;
    page->TransferParameters(empty);
    EXPECT_EQ(page->miNUM, 12);
    EXPECT_EQ(page->msNAME, "abc");
    // NOTE started as "0" (saved above), but its store default is empty, so loading without a key
    // gives "".
    EXPECT_EQ(page->msNOTE, "");
    // The label default Beta loads as index 1.
    EXPECT_EQ(page->miPLAIN, 1);

    ShuttleStrings values;
    values.mbToVariable = true;
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"NUM", "77"}, {"NAME", "x\xC3\xA9y"}, {"PLAIN", "Gamma"}, {"ENUM", "10"}, {"RENUM", "5"}, {"FLAG", "false"}})
        values.SetValue(name, value);
    page->TransferParameters(values);
    EXPECT_EQ(page->miNUM, 77);
    EXPECT_EQ(page->msNAME, wxString::FromUTF8("x\xC3\xA9y"));
    EXPECT_EQ(page->miPLAIN, 2);
    // Values map back to indexes: ENUM 10 and RENUM 5 are each index 0.
    EXPECT_EQ(page->miENUM, 0);
    EXPECT_EQ(page->miRENUM, 0);
    EXPECT_FALSE(page->mbFLAG);
}

TEST_F(EveryKindPageTest, TheButtonCallsItsFunction)
{
    // The click reaches the page's generated handler, which calls ::RunIt.
    gRunItCalls = 0;
    wxButton* button = Control<wxButton>(idGo);
    wxCommandEvent click(wxEVT_BUTTON, idGo);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    EXPECT_EQ(gRunItCalls, 1);
}

TEST_F(EveryKindPageTest, AButtonNamedLikeAnInheritedMemberCallsTheProgramsFunction)
{
    const struct {
        int id;
        int function;
    } buttons[] = {{idUPDATE, kUpdate}, {idREFRESH, kRefresh}, {idLAYOUT, kLayout}, {idCLOSE, kClose},
                   {idSHOW, kShow},     {idDESTROY, kDestroy}, {idEVT, kEvt}};
    for (const auto& b : buttons) {
        // Reset per button, so a count from an earlier button is not taken for this one.
        std::fill(std::begin(gInheritedNameCalls), std::end(gInheritedNameCalls), 0);
        wxButton* button = Control<wxButton>(b.id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, b.id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        for (int function = 0; function < kInheritedNames; ++function)
            EXPECT_EQ(gInheritedNameCalls[function], function == b.function ? 1 : 0) << b.id << " " << function;
        // The page's own Show, Close or Destroy would have hidden or ended it.
        EXPECT_EQ(page->FindWindow(b.id), button) << b.id;
        EXPECT_TRUE(page->IsShown()) << b.id;
    }
}

TEST_F(EveryKindPageTest, GenericsDeclareEveryParameterInBothLanguages)
{
    // A four-letter NAME makes the VHDL string bounds 1 to 4.
    page->msNAME = "core";
    const wxString vhdl = page->VhdlGenerics();
    const wxString verilog = page->VerilogGenerics();
    for (const char* line : {
             "  constant NUM                  : integer := 12;\n",
             "  constant UNITS                : integer := 25;\n",
             "  constant NAME                 : string( 1 to 4  ) := \"core\";\n",
             "  constant NEGATED              : integer := 1;\n",
             "  constant PLAIN                : integer := Beta;\n",
             "  constant ENUM                 : integer := 20;\n",
             "  constant STR                  : string( 1 to 4 ) := \"vhdl\";\n",
             "  constant FIXED                : integer := 2;\n",
             "  constant RFIXED               : integer := 1;\n",
         })
        EXPECT_NE(vhdl.Find(line), wxNOT_FOUND) << line;
    // Verilog quotes strings and writes choices by value or index: RENUM 7, IOTA 1.
    for (const char* line : {
             "  parameter NAME                 = \"core\";\n",
             "  parameter STR                  = \"vhdl\";\n",
             "  parameter RENUM                = 7;\n",
             "  parameter IOTA                 = 1;\n",
             "  parameter LAST                 = 9;\n",
         })
        EXPECT_NE(verilog.Find(line), wxNOT_FOUND) << line;
    // One line per parameter block (not buttons or texts), then a line end.
    EXPECT_EQ(vhdl.Freq('\n'), 27);
    EXPECT_EQ(verilog.Freq('\n'), 27);
    // The VHDL text ends with its last declaration and then one empty line.
    EXPECT_TRUE(vhdl.EndsWith(";\n\n"));
}

}  // namespace
