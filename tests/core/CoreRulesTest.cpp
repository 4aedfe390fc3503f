/*
 * Tests the core's cross-field rules: the texts derived from the control values, the rule calls
 * with the controls they mark and their messages, the latency texts, which controls are enabled,
 * the forced flags and the die-size flag. Every case first rebuilds the process-wide command-line
 * store with UseOptions, optionally adding device-table rows. It then fills a fresh CoreValues and
 * passes it through Derive, CheckCrossRules or the other free functions. Derive folds width texts
 * and cross-check results into one Shown value. TearDown calls ForgetOptions, so options from one
 * test never reach the next.
 */
#include "core/CoreRules.h"

#include "core/FamilyTables.h"
#include "CoreOptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <type_traits>
#include <vector>

namespace {

using namespace CoreId;

// A failed rule as its marks show it.
struct Failure {
    // The controls one failed call marks, copied in the call's own order so two failures compare
    // element by element.
    std::vector<int> ids;
    std::string message;
    // Both fields must match, so the same message on other controls still counts as a different
    // failure.
    bool operator==(const Failure& other) const { return ids == other.ids && message == other.message; }
};

// Lets gtest print a Failure inside a failed EXPECT_EQ on vectors, as {ids "message"}.
std::ostream& operator<<(std::ostream& out, const Failure& failure)
{
    out << "{";
    for (int id : failure.ids)
        out << id << " ";
    return out << "\"" << failure.message << "\"}";
}

// What the page shows after a control change: the derivation's texts with
// those the rules computed put over them.
struct Shown {
    // The six texts, in the same order as each case's texts list in
    // DerivedTextsAndFailedRulesInTheirOrder.
    std::string encodedWidth, maxDepth, encLatency, decLatency, minRefresh, refresh;
    std::vector<Failure> failures;
    // Filled from the cross check but not compared there; ForcedFlags checks it through
    // CheckCrossRules directly.
    bool tmrOff = false;
};

Shown Derive(const CoreValues& values)
{
    // Runs before DeriveWidthTexts reads gFamilyCode, so the family code follows the options
    // UseOptions has just installed instead of those of an earlier case.
    RefreshFamilyCode();
    const WidthTexts texts = DeriveWidthTexts(gFamilyCode, values);
    const CrossCheck check = CheckCrossRules(values);
    // Cross-check texts that are left empty become the page's "not relevant" and "not calculated"
    // placeholders, so an empty optional and a computed text can be told apart.
    Shown shown{texts.encodedWidth,
                check.maxDepth.value_or("not relevant"),
                texts.encLatency,
                texts.decLatency,
                check.minRefresh.value_or("not calculated"),
                check.refresh.value_or("not calculated"),
                {},
                check.tmrOff};
    // Only calls with ok false are kept, in the order CheckCrossRules made them, so the expected
    // failure lists also pin down the order of the rules.
    for (const RuleCall& call : check.calls)
        if (!call.ok)
            shown.failures.push_back({std::vector<int>(call.ids.begin(), call.ids.end()), call.message});
    return shown;
}

class CoreRulesTest : public testing::Test {
protected:
    // The store is process-wide, so releasing it here keeps one test's options out of the next.
    void TearDown() override { ForgetOptions(); }
};

// The expected minimum-refresh texts all equal ten times (end address minus start address plus
// one). An end of 300 gives 3010, 100 against 200 gives -990, and INT_MAX against INT_MIN gives 10
// times 2^32, 42949672960, which no int can hold.
TEST_F(CoreRulesTest, DerivedTextsAndFailedRulesInTheirOrder)
{
    const std::vector<std::string> tkr050 = {"-Die", "TKR050T"};  // family 19 by default
    const std::string periodMessage = "Refresh Period of at least 2560 needed to scrub this much data";
    // One case: the options and table rows for the store, a setter that changes a default
    // CoreValues, the six expected texts and the expected failures.
    const struct {
        const char* what;
        std::vector<std::string> options;
        TableRows rows;
        std::function<void(CoreValues&)> set;
        std::vector<std::string> texts;  // encoded, max depth, encoder, decoder, min refresh, refresh
        std::vector<Failure> failures;
    } cases[] = {
        {"die too small for the depth", tkr050, Tkr050Rows(), [](CoreValues& v) { v.miRAM_DEPTH = 100000; },
         {"13", "97831", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "1.02E+06  Read Clocks"},
         {{{RamDepth, DatWidth}, "For this die, maximum depth for this width is 97831"}}},
        {"narrower words fit", tkr050, Tkr050Rows(),
         [](CoreValues& v) { v.miRAM_DEPTH = 100000; v.miDAT_WIDTH = 4; },
         {"8", "158976", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "1.02E+06  Read Clocks"},
         {}},
        {"family 12 without a die", {"-FamilyInteger", "12"}, {},
         [](CoreValues& v) { v.miDAT_WIDTH = 64; v.miRAM_DEPTH = 5000; v.miSCRUB_AMAX = 100; },
         {"72", "4096", "0 Clock cycles", "0 Clock cycles", "1010  Read Clocks", "1.02E+06  Read Clocks"},
         {{{RamDepth, DatWidth}, "For this family, maximum depth for this width is 4096"}}},
        {"families 26 and 27 do not divide", {"-Die", "TKR050T", "-FamilyInteger", "26"}, Tkr050Rows(),
         [](CoreValues& v) { v.miRAM_DEPTH = 2000000; },
         {"13", "1271808", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "1.02E+06  Read Clocks"},
         {{{RamDepth, DatWidth}, "For this die, maximum depth for this width is 1271808"}}},
        {"width without a matrix", {}, {}, [](CoreValues& v) { v.miDAT_WIDTH = 3; v.miRAM_DEPTH = 40000; },
         {"7", "36864", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "1.02E+06  Read Clocks"},
         {{{RamDepth}, "For this die, maximum depth is 36864"}}},
        {"micro SRAM", {"-Die", "TKR010", "-FamilyInteger", "24"}, {{"URAM_SIZE_X010", "22"}},
         [](CoreValues& v) { v.miURAM = 1; v.miRAM_DEPTH = 2000; },
         {"13", "1732", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "1.02E+06  Read Clocks"},
         {{{RamDepth, DatWidth, Uram}, "For this die, when using Micro URAM, maximum depth for this width is 1732"}}},
        {"micro SRAM, width without a matrix", {"-Die", "TKR010", "-FamilyInteger", "24"},
         {{"URAM_SIZE_X010", "22"}}, [](CoreValues& v) { v.miURAM = 1; v.miRAM_DEPTH = 3000; v.miDAT_WIDTH = 65; },
         {"73", "2816", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "1.02E+06  Read Clocks"},
         {{{RamDepth, Uram}, "For this die, when using Micro URAM, maximum depth is 2816"}}},
        {"external RAM block", {}, {},
         [](CoreValues& v) { v.miMODE = 1; v.midMODE = 0; v.miSCRUB_AMAX = 300; v.miRAM_DEPTH = 9999999; },
         {"13", "not relevant", "0 Clock cycles", "0 Clock cycles", "not calculated", "not calculated"}, {}},
        {"scrubber off", {}, {}, [](CoreValues& v) { v.mbSCRUB_ON = false; v.miSCRUB_AMAX = 300; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "not calculated", "not calculated"}, {}},
        {"refresh period too short", {}, {}, [](CoreValues& v) { v.miDIV_WDTH = 1; v.miTMOUT_SET = 1; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "2  Read Clocks"},
         {{{TmoutSet, DivWdth}, periodMessage}}},
        {"divider of 32", {}, {}, [](CoreValues& v) { v.miDIV_WDTH = 32; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "bad divider"}, {}},
        {"addresses the wrong way round", {}, {},
         [](CoreValues& v) { v.miSCRUB_AMAX = 100; v.miSCRUB_AMIN = 200; v.miTMOUT_SET = 1; v.miDIV_WDTH = 1; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "-990  Read Clocks", "2  Read Clocks"},
         {{{ScrubAmax, ScrubAmin}, "End Address must be greater than Start Address"}}},
        {"end address beyond the depth", {}, {}, [](CoreValues& v) { v.miSCRUB_AMAX = 300; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "3010  Read Clocks", "1.02E+06  Read Clocks"},
         {{{RamDepth, ScrubAmax}, "End address must be less than depth in word"}}},
        {"whole int range of addresses", {}, {},
         [](CoreValues& v) { v.miSCRUB_AMAX = INT_MAX; v.miSCRUB_AMIN = INT_MIN; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "42949672960  Read Clocks", "1.02E+06  Read Clocks"},
         {{{RamDepth, ScrubAmax}, "End address must be less than depth in word"},
          {{TmoutSet, DivWdth}, "Refresh Period of at least 42949672960 needed to scrub this much data"}}},
        // A negative period shows as it is; the marks name the boxes at fault.
        {"most negative period", {}, {}, [](CoreValues& v) { v.miTMOUT_SET = INT_MIN; v.miDIV_WDTH = 31; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks",
          "-4611686018427387904  Read Clocks"},
         {{{TmoutSet, DivWdth}, periodMessage}}},
        {"largest period", {}, {}, [](CoreValues& v) { v.miTMOUT_SET = INT_MAX; v.miDIV_WDTH = 31; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "4.61E+18  Read Clocks"}, {}},
        {"negative divider halves", {}, {}, [](CoreValues& v) { v.miDIV_WDTH = -1; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "500  Read Clocks"},
         {{{TmoutSet, DivWdth}, periodMessage}}},
        {"most negative divider", {}, {}, [](CoreValues& v) { v.miDIV_WDTH = INT_MIN; v.miTMOUT_SET = INT_MIN; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "0  Read Clocks"},
         {{{TmoutSet, DivWdth}, periodMessage}}},
        {"table row beyond 32 bits of RAM bits", tkr050, {{"LSRAM_SIZE_X050", "3000000"}}, [](CoreValues&) {},
         {"13", "236307692", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "1.02E+06  Read Clocks"},
         {}},
        // A box holding no number ("1a6", "") keeps the number before in its
        // member, the prefix "1" of "1a6" perhaps: nothing is derived from it
        // and no rule blames another box for it.
        {"width holding no number", {}, {},
         [](CoreValues& v) { v.miDAT_WIDTH = 1; v.miRAM_DEPTH = 9999999; v.noNumber = {DatWidth}; },
         {"-", "-", "-", "-", "2560  Read Clocks", "1.02E+06  Read Clocks"}, {}},
        {"depth holding no number", {}, {},
         [](CoreValues& v) { v.miRAM_DEPTH = 1; v.miSCRUB_AMAX = 300; v.noNumber = {RamDepth}; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "3010  Read Clocks", "1.02E+06  Read Clocks"}, {}},
        {"start address holding no number", {}, {},
         [](CoreValues& v) { v.miSCRUB_AMIN = 2000; v.noNumber = {ScrubAmin}; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "-", "1.02E+06  Read Clocks"}, {}},
        {"time-out holding no number", {}, {},
         [](CoreValues& v) { v.miTMOUT_SET = -2; v.noNumber = {TmoutSet}; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "-"}, {}},
        {"divider holding no number", {}, {},
         [](CoreValues& v) { v.miDIV_WDTH = 40; v.noNumber = {DivWdth}; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "-"}, {}},
        {"negative time-out", {}, {}, [](CoreValues& v) { v.miTMOUT_SET = -20; },
         {"13", "22685", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "-20480  Read Clocks"},
         {{{TmoutSet, DivWdth}, periodMessage}}},
        {"widest width", {}, {}, [](CoreValues& v) { v.miDAT_WIDTH = INT_MAX; },
         {"2147483648", "36864", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "1.02E+06  Read Clocks"},
         {}},
        {"narrowest width", {}, {}, [](CoreValues& v) { v.miDAT_WIDTH = INT_MIN; v.miRAM_DEPTH = INT_MIN; },
         {"-2147483644", "36864", "0 Clock cycles", "0 Clock cycles", "2560  Read Clocks", "1.02E+06  Read Clocks"},
         {{{RamDepth, ScrubAmax}, "End address must be less than depth in word"}}},
    };
    // Each case rebuilds the store, so a die or family from the case before cannot carry over.
    for (const auto& c : cases) {
        UseOptions(c.options, c.rows);
        CoreValues values;
        c.set(values);
        const Shown shown = Derive(values);
        // The six texts are packed into one vector, so a mismatch prints all of them together
        // under the case name.
        EXPECT_EQ((std::vector<std::string>{shown.encodedWidth, shown.maxDepth, shown.encLatency, shown.decLatency,
                                            shown.minRefresh, shown.refresh}),
                  c.texts)
            << c.what;
        // An empty expected list means every rule call of the case passed.
        EXPECT_EQ(shown.failures, c.failures) << c.what;
    }
}

// Runs the same encoder and decoder requests under family 12, family 19 and no family. Family 19
// gives lower texts for some requests: 2 becomes "1 Clock cycle", with the singular form, and 3
// becomes 2. Width 65 gives 0 for both.
TEST_F(CoreRulesTest, ActualLatenciesByFamilyRequestAndWidth)
{
    const struct {
        const char* family;  // nullptr: no FamilyInteger
        int encoder, decoder, width;
        const char* encText;
        const char* decText;
    } cases[] = {
        {"12", 2, 0, 64, "2 Clock cycles", "0 Clock cycles"},
        {"19", 2, 0, 64, "1 Clock cycle", "0 Clock cycles"},
        {"12", 0, 3, 40, "0 Clock cycles", "3 Clock cycles"},
        {"19", 0, 3, 40, "0 Clock cycles", "2 Clock cycles"},
        {nullptr, 2, 3, 64, "2 Clock cycles", "3 Clock cycles"},  // an empty family counts as 12
        {"19", 2, 3, 65, "0 Clock cycles", "0 Clock cycles"},
    };
    for (const auto& c : cases) {
        // A null family leaves the option out entirely instead of passing an empty value.
        UseOptions(c.family ? std::vector<std::string>{"-FamilyInteger", c.family} : std::vector<std::string>{});
        CoreValues values;
        values.miUSER_ENC_PIPE = c.encoder;
        values.miUSER_DEC_PIPE = c.decoder;
        values.miDAT_WIDTH = c.width;
        const Shown shown = Derive(values);
        EXPECT_EQ(shown.encLatency, c.encText) << (c.family ? c.family : "none") << " " << c.width;
        EXPECT_EQ(shown.decLatency, c.decText) << (c.family ? c.family : "none") << " " << c.width;
    }
}

// The middle three calls are marks only: each names one control and passes with an empty message,
// which is what messages[1] and messages[3] check.
TEST_F(CoreRulesTest, MarksTheDepthRuleMayNameTakePartInEveryValidation)
{
    // Step by step for a micro-SRAM family: the end-address rule, the
    // marks of depth, width and RAM type, the depth rule, then the
    // scrubber's two rules.
    UseOptions({"-Die", "TKR050T"}, Tkr050Rows());
    // Default values with the die's table rows, so every rule passes and only the sequence of
    // calls is compared.
    const CrossCheck check = CheckCrossRules(CoreValues());
    std::vector<std::vector<int>> ids;
    std::vector<std::string> messages;
    for (const RuleCall& call : check.calls) {
        ids.emplace_back(call.ids.begin(), call.ids.end());
        messages.push_back(call.message);
        EXPECT_TRUE(call.ok) << call.message;
    }
    EXPECT_EQ(ids, (std::vector<std::vector<int>>{{RamDepth, ScrubAmax},
                                                  {RamDepth},
                                                  {DatWidth},
                                                  {Uram},
                                                  {RamDepth, DatWidth},
                                                  {ScrubAmax, ScrubAmin},
                                                  {TmoutSet, DivWdth}}));
    EXPECT_EQ(messages[1], "");
    EXPECT_EQ(messages[3], "");

    UseOptions({"-FamilyInteger", "12"});
    // Six calls, not seven: the single Uram mark is dropped, and the other calls keep their order.
    EXPECT_EQ(CheckCrossRules(CoreValues()).calls.size(), 6u);  // no RAM-type mark outside those families
}

// Whether a rule call can be written naming these controls.
template <class Call, class = void>
struct NamesNoControl : std::false_type {};
// Chosen only when braced initialisation with no controls compiles; if it fails, SFINAE falls back
// to the false primary template, so the test can check, without a compile error, that a call
// naming no controls cannot be written.
template <class Call>
struct NamesNoControl<Call, std::void_t<decltype(Call{true, {}, ""})>> : std::true_type {};
template <class Call, class = void>
struct NamesFourControls : std::false_type {};
// The same detection as NamesNoControl, for a list of four controls; it must come out false.
template <class Call>
struct NamesFourControls<Call, std::void_t<decltype(Call{true, {RamDepth, DatWidth, Uram, Tmr}, ""})>>
    : std::true_type {};
template <class Call, class = void>
struct NamesThreeControls : std::false_type {};
// The same detection for three controls, the largest count the test expects to compile.
template <class Call>
struct NamesThreeControls<Call, std::void_t<decltype(Call{true, {RamDepth, DatWidth, Uram}, ""})>>
    : std::true_type {};

// The page has a mark setter for one, two and three controls: a call naming
// none or four would reach no mark, so it cannot be written.
TEST_F(CoreRulesTest, ACallNamesOneToThreeControls)
{
    // These checks are constant expressions, but they run as EXPECTs so a failure shows up as a
    // test result instead of a build error.
    EXPECT_FALSE(NamesNoControl<RuleCall>::value);
    EXPECT_FALSE(NamesFourControls<RuleCall>::value);
    EXPECT_TRUE(NamesThreeControls<RuleCall>::value);
    // Two controls must also be accepted, and they come back out of ids in the order they were
    // given.
    const RuleCall pair{false, {RamDepth, ScrubAmax}, "m"};
    EXPECT_EQ(std::vector<int>(pair.ids.begin(), pair.ids.end()), (std::vector<int>{RamDepth, ScrubAmax}));
}

// Families 12 and 25 force tmrOff, while 19 and no family at all leave it clear.
TEST_F(CoreRulesTest, ForcedFlags)
{
    const struct {
        std::vector<std::string> options;
        bool tmrOff;
    } families[] = {{{"-FamilyInteger", "12"}, true},
                    {{"-FamilyInteger", "25"}, true},
                    {{"-FamilyInteger", "19"}, false},
                    {{}, false}};
    for (const auto& f : families) {
        UseOptions(f.options);
        EXPECT_EQ(CheckCrossRules(CoreValues()).tmrOff, f.tmrOff) << (f.options.empty() ? "" : f.options[1]);
    }

    // A default CoreValues does not force initialisation off; turning the scrubber off does, and
    // so does miMODE 1 with the scrubber on. miMODE is a separate member from midMODE, which
    // ControlEnabling reads.
    CoreValues values;
    EXPECT_FALSE(InitRamForcedOff(values));
    values.mbSCRUB_ON = false;
    EXPECT_TRUE(InitRamForcedOff(values));
    values.mbSCRUB_ON = true;
    values.miMODE = 1;
    EXPECT_TRUE(InitRamForcedOff(values));
}

// ControlEnabling must list the controls in this fixed order; the ids are compared as well as the
// flags.
TEST_F(CoreRulesTest, EnablingFollowsTheRamBlockAndTheScrubber)
{
    const std::vector<int> order = {WrbkOn, ScrubAmin, DivWdth, ScrubAmax, TmoutSet,
                                    RamDepth, ScrubOn, InitRam, RamPipe, Uram};
    // midMODE 0 disables every control, whatever the scrubber says. midMODE 1 without the scrubber
    // leaves RamDepth, ScrubOn, RamPipe and Uram enabled.
    const struct {
        const char* what;
        int mode;
        bool scrub;
        std::vector<bool> enabled;  // in the order above
    } cases[] = {
        {"internal, scrubbing", 1, true, {true, true, true, true, true, true, true, true, true, true}},
        {"internal, no scrubber", 1, false, {false, false, false, false, false, true, true, false, true, true}},
        {"external", 0, true, {false, false, false, false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        CoreValues values;
        values.midMODE = c.mode;
        values.mbSCRUB_ON = c.scrub;
        std::vector<int> ids;
        std::vector<bool> enabled;
        for (const EnableState& state : ControlEnabling(values)) {
            ids.push_back(state.id);
            enabled.push_back(state.enabled);
        }
        EXPECT_EQ(ids, order) << c.what;
        EXPECT_EQ(enabled, c.enabled) << c.what;
    }
}

// Dies VHEL250S and VHEL2000D clear the flag, while TKR050 and VHEL250 set it. Without a Die
// option the flag keeps its earlier value, 1 or 0.
TEST_F(CoreRulesTest, DieSizeFlagByDieAndKeptWithoutOne)
{
    const struct {
        const char* die;  // nullptr: no option Die
        int before, after;
    } cases[] = {
        {"VHEL250S", 1, 0}, {"VHEL2000D", 1, 0}, {"TKR050", 0, 1}, {"VHEL250", 0, 1}, {nullptr, 1, 1}, {nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        UseOptions(c.die ? std::vector<std::string>{"-Die", c.die} : std::vector<std::string>{});
        // The flag is global, so it is preset before each call; this is what makes the two no-die
        // cases show that the value is kept.
        gDieSizeFlag = c.before;
        UpdateDieSizeFlag();
        EXPECT_EQ(gDieSizeFlag, c.after) << (c.die ? c.die : "none");
    }
}

}  // namespace
