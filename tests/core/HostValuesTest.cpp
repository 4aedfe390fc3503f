// The host's values without a window: reading them by kind, which of them a
// push sends, the comparison after a push and the set-back, over a stand-in
// reading. Kinds come from small tables in place of the pages and the record;
// the set-back talks to the loopback test peer.
#include <gtest/gtest.h>

#include "core/HostFailures.h"
#include "core/HostValues.h"
#include "ecc_hdl/OutFile.h"
#include "host/shuttle/ShuttleTestSupport.h"
#include "host/tgi/TgiclientGsoapImpl.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct KindRow {
    const char* name;
    ParameterShape::Kind kind;
    std::vector<std::string> items;
    std::vector<std::string> values;
};

// As the pages have them: MODE is a choice whose items keep their own values.
const KindRow kPageKinds[] = {
    {"DAT_WIDTH", ParameterShape::Number, {}, {}},
    {"RAM_DEPTH", ParameterShape::Number, {}, {}},
    {"TMR", ParameterShape::Flag, {}, {}},
    {"MODE", ParameterShape::Choice, {"Internal", "External"}, {"1", "0"}},
    {"NOTE", ParameterShape::Free, {}, {}},
    {"testbench", ParameterShape::Choice, {"None", "User"}, {"0", "1"}},
};

// As the record moves them: MODE is a number there, FAMILY no page has.
const KindRow kRecordKinds[] = {
    {"DAT_WIDTH", ParameterShape::Number, {}, {}},
    {"RAM_DEPTH", ParameterShape::Number, {}, {}},
    {"TMR", ParameterShape::Flag, {}, {}},
    {"MODE", ParameterShape::Number, {}, {}},
    {"FAMILY", ParameterShape::Number, {}, {}},
};

template <std::size_t N>
bool FindKind(const KindRow (&rows)[N], const std::string& name, ParameterShape& shape)
{
    for (const KindRow& row : rows) {
        if (name == row.name) {
            shape.kind = row.kind;
            shape.items = row.items;
            shape.values = row.values;
            return true;
        }
    }
    return false;
}

bool PageKind(const std::string& name, ParameterShape& shape) { return FindKind(kPageKinds, name, shape); }
bool RecordKind(const std::string& name, ParameterShape& shape) { return FindKind(kRecordKinds, name, shape); }

const HostValueKinds kKinds = {PageKind, RecordKind};

struct Entry {
    const char* name;
    const char* value;
    const char* id;
};

// A store as the host's reading gives it: name, value and the host's id.
ShuttleTgi Reading(const std::vector<Entry>& entries)
{
    ShuttleTgi store;
    for (const Entry& entry : entries) {
        store.mNames.push_back(entry.name);
        store.mValues.push_back(entry.value);
        store.mIds.push_back(entry.id);
    }
    return store;
}

// "name=value" per entry, in store order.
std::vector<std::string> Values(const ShuttleStrings& store)
{
    std::vector<std::string> values;
    for (std::size_t i = 0; i < store.mNames.size(); ++i)
        values.push_back(store.mNames[i] + "=" + store.mValues[i]);
    return values;
}

// Ends the conversation as a run ends: the next client starts with no
// failures looked at, even where it takes the address of the last.
void EndConversation()
{
    DeleteTgiClient();
    EndHostConversation();
}

class HostValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRun();
        ForgetHostValues();
    }
    void TearDown() override
    {
        ForgetHostValues();
        EndConversation();
        ResetRun();
    }
};

// One host value at a time, beside a free text that is never judged: read
// whole by its kind it becomes the page's text; otherwise it is taken out
// and named.
TEST_F(HostValuesTest, EachValueIsReadWholeByItsKindOrTakenOutAndNamed)
{
    const char* notNumber = "is not a decimal integer";
    const char* notFlag = "is not true, false, 1 or 0";
    const char* notMode = "is neither an item (Internal, External) nor an index (1, 0)";
    const struct {
        const char* name;
        const char* value;
        const char* kept;  // nullptr: taken out
        const char* why;
    } cases[] = {
        {"DAT_WIDTH", "16", "16", ""},
        {"DAT_WIDTH", "016", "16", ""},
        {"DAT_WIDTH", "+16", "16", ""},
        {"RAM_DEPTH", "2k", nullptr, notNumber},
        {"RAM_DEPTH", "2048K", nullptr, notNumber},
        {"RAM_DEPTH", "1024 ", nullptr, notNumber},
        {"RAM_DEPTH", " 12", nullptr, notNumber},
        {"RAM_DEPTH", "", nullptr, notNumber},
        {"RAM_DEPTH", "0x10", nullptr, notNumber},
        {"RAM_DEPTH", "1e3", nullptr, notNumber},
        {"RAM_DEPTH", "99999999999", nullptr, "is outside -2147483648 to 2147483647"},
        {"TMR", "TRUE", "true", ""},
        {"TMR", "true", "true", ""},
        {"TMR", "1", "true", ""},
        {"TMR", "False", "false", ""},
        {"TMR", "0", "false", ""},
        {"TMR", "yes", nullptr, notFlag},
        {"TMR", "", nullptr, notFlag},
        {"MODE", "External", "0", ""},
        {"MODE", "1", "1", ""},
        {"MODE", "internal", nullptr, notMode},
        {"MODE", "2", nullptr, notMode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = \"" + c.value + "\"");
        ShuttleTgi store = Reading({{c.name, c.value, "p1"}, {"NOTE", " 2k", "p9"}});
        const std::vector<std::string> named = ReadHostValuesByKind(store, false, kKinds);
        if (c.kept) {
            EXPECT_TRUE(named.empty());
            EXPECT_EQ(Entries(store), (std::vector<std::string>{std::string(c.name) + "=" + c.kept + "@p1",
                                                                 "NOTE= 2k@p9"}));
        } else {
            EXPECT_EQ(named, (std::vector<std::string>{std::string(c.name) + " = \"" + c.value + "\" " + c.why}));
            EXPECT_EQ(Entries(store), (std::vector<std::string>{"NOTE= 2k@p9"}));
        }
    }
}

// A load takes the first entry of a name: that one is judged, and when it is
// not its kind's every entry of the name goes. A name without a kind stays.
// For the record only its names are judged, by the page's kind where a page
// has one.
TEST_F(HostValuesTest, TheFirstEntryOfANameIsJudgedAndTheRecordsNamesForTheRecord)
{
    ShuttleTgi store = Reading({{"DAT_WIDTH", "016", "p1"},
                                {"RAM_DEPTH", "2k", "p3"},
                                {"RAM_DEPTH", "512", "p7"},
                                {"DAT_WIDTH", "x", "p4"},
                                {"OTHER", "abc", "p8"},
                                {"TMR", "1", "p5"}});
    EXPECT_EQ(ReadHostValuesByKind(store, false, kKinds),
              (std::vector<std::string>{"RAM_DEPTH = \"2k\" is not a decimal integer"}));
    EXPECT_EQ(Entries(store),
              (std::vector<std::string>{"DAT_WIDTH=16@p1", "DAT_WIDTH=x@p4", "OTHER=abc@p8", "TMR=true@p5"}));

    ShuttleTgi record = Reading(
        {{"MODE", "External", "p2"}, {"NOTE", "2k", "p8"}, {"FAMILY", "019", "p6"}, {"RAM_DEPTH", "2k", "p3"}});
    EXPECT_EQ(ReadHostValuesByKind(record, true, kKinds),
              (std::vector<std::string>{"RAM_DEPTH = \"2k\" is not a decimal integer"}));
    EXPECT_EQ(Entries(record), (std::vector<std::string>{"MODE=0@p2", "NOTE=2k@p8", "FAMILY=19@p6"}));
}

// The read-back with the program's own kinds, where no page is up: the
// record's key table judges what the record moves.
TEST_F(HostValuesTest, TheProgramsRecordJudgesTheReadBackWithoutPages)
{
    ShuttleTgi store = Reading({{"RAM_DEPTH", "2k", "p3"},
                                {"DAT_WIDTH", "016", "p1"},
                                {"TMR", "TRUE", "p5"},
                                {"SCRUB_ON", "yes", "p6"},
                                {"NOTE", "2k", "p8"}});
    EXPECT_EQ(ReadHostValuesByKind(store, true),
              (std::vector<std::string>{"RAM_DEPTH = \"2k\" is not a decimal integer",
                                        "SCRUB_ON = \"yes\" is not true, false, 1 or 0"}));
    EXPECT_EQ(Entries(store), (std::vector<std::string>{"DAT_WIDTH=16@p1", "TMR=true@p5", "NOTE=2k@p8"}));
}

// What the start-up could not read: the values the host did not give, then
// those not of their kind; or the list itself.
TEST_F(HostValuesTest, TheStartUpReadingNamesWhatItCouldNotRead)
{
    ShuttleTgi read = Reading({{"DAT_WIDTH", "16", "p1"}, {"RAM_DEPTH", "2k", "p3"}, {"TMR", "1", "p5"}});
    read.mUnread = {"MODE"};
    TakeHostReading(read, kKinds);
    EXPECT_EQ(Entries(read), (std::vector<std::string>{"DAT_WIDTH=16@p1", "TMR=true@p5"}));
    EXPECT_EQ(UnreadHostParameters(), "values of MODE, RAM_DEPTH");
    EXPECT_EQ(HostValuesNotReadable(), (std::vector<std::string>{"RAM_DEPTH = \"2k\" is not a decimal integer"}));
    EXPECT_FALSE(HostListUnread());

    ShuttleTgi whole = Reading({{"DAT_WIDTH", "16", "p1"}});
    TakeHostReading(whole, kKinds);
    EXPECT_EQ(UnreadHostParameters(), "");
    EXPECT_TRUE(HostValuesNotReadable().empty());

    ShuttleTgi noList;
    noList.mbListUnread = true;
    TakeHostReading(noList, kKinds);
    EXPECT_EQ(UnreadHostParameters(), "parameter list");
    EXPECT_TRUE(HostListUnread());
}

// The start-up read DAT_WIDTH as "016" and TMR as "1", got RAM_DEPTH as "2k"
// (not read) and no MODE; a push right after it would send the page's
// values below. A value read and not changed or set since goes back as the
// host's own text; one not read goes only when changed or set since; the
// program's FAMILY always goes.
TEST_F(HostValuesTest, APushSendsOnlyWhatTheHostGaveOrWasChangedOrSetSince)
{
    const std::vector<std::pair<std::string, std::string>> afterReading = {
        {"DAT_WIDTH", "16"}, {"TMR", "true"}, {"RAM_DEPTH", "1024"}, {"MODE", "1"}, {"FAMILY", "19"}};
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> changes;
        std::vector<std::string> set;
        bool setByTheProgram;
        std::vector<std::string> pushed;
    } cases[] = {
        {"nothing changed", {}, {}, false, {"DAT_WIDTH=016", "TMR=1", "FAMILY=19"}},
        {"values changed",
         {{"DAT_WIDTH", "32"}, {"RAM_DEPTH", "512"}, {"MODE", "0"}},
         {},
         false,
         {"DAT_WIDTH=32", "TMR=1", "RAM_DEPTH=512", "MODE=0", "FAMILY=19"}},
        {"set to what they held",
         {},
         {"TMR", "RAM_DEPTH", "MODE"},
         false,
         {"DAT_WIDTH=016", "TMR=true", "RAM_DEPTH=1024", "MODE=1", "FAMILY=19"}},
        {"written by the program", {}, {"TMR", "RAM_DEPTH", "MODE"}, true, {"DAT_WIDTH=016", "TMR=1", "FAMILY=19"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetHostValues();
        ShuttleTgi read = Reading({{"DAT_WIDTH", "016", "p1"}, {"TMR", "1", "p5"}, {"RAM_DEPTH", "2k", "p3"}});
        TakeHostReading(read, kKinds);
        ShuttleStrings pushedAfterReading;
        Save(pushedAfterReading, afterReading);
        RememberValuesAfterHostReading(pushedAfterReading);
        if (c.setByTheProgram) {
            const ProgramWritesPages writing;
            NoteHostValuesSet(c.set);
        } else {
            NoteHostValuesSet(c.set);
        }
        std::vector<std::pair<std::string, std::string>> now = afterReading;
        for (auto& entry : now)
            for (const auto& change : c.changes)
                if (entry.first == change.first)
                    entry.second = change.second;
        ShuttleTgi store;
        Save(store, now);
        ChoosePushedValues(store, {"FAMILY"});
        EXPECT_EQ(Values(store), c.pushed);
    }
}

// The push goes by id: a name nobody changed goes back to each of its ids
// as the host's own text for it; a changed one, or one the page holds
// otherwise than the host (a value its rules force off as it took it),
// goes to every id of its name as the page holds it.
TEST_F(HostValuesTest, APushGivesEachIdItsOwnValueUnlessThePageChangedIt)
{
    const std::vector<std::pair<std::string, std::string>> page = {
        {"DAT_WIDTH", "16"}, {"TMR", "true"}, {"FAMILY", "19"}};
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> atTheReading;  // the page's values then
        std::vector<std::pair<std::string, std::string>> now;
        std::vector<std::string> pushed;
    } cases[] = {
        {"nothing changed", page, page, {"DAT_WIDTH=16@p2", "DAT_WIDTH=24@p9", "TMR=1@p5", "FAMILY=19@-1"}},
        {"the width changed",
         page,
         {{"DAT_WIDTH", "32"}, {"TMR", "true"}, {"FAMILY", "19"}},
         {"DAT_WIDTH=32@-1", "TMR=1@p5", "FAMILY=19@-1"}},
        {"triple redundancy forced off",
         {{"DAT_WIDTH", "16"}, {"TMR", "false"}, {"FAMILY", "19"}},
         {{"DAT_WIDTH", "16"}, {"TMR", "false"}, {"FAMILY", "19"}},
         {"DAT_WIDTH=16@p2", "DAT_WIDTH=24@p9", "TMR=false@-1", "FAMILY=19@-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetHostValues();
        ShuttleTgi read = Reading({{"DAT_WIDTH", "16", "p2"}, {"TMR", "1", "p5"}, {"DAT_WIDTH", "24", "p9"}});
        TakeHostReading(read, kKinds);
        ShuttleStrings atTheReading;
        Save(atTheReading, c.atTheReading);
        RememberValuesAfterHostReading(atTheReading);
        ShuttleTgi store;
        Save(store, c.now);
        ChoosePushedValues(store, {"FAMILY"});
        EXPECT_EQ(Entries(store), c.pushed);
    }
}

// Without a host read at start-up the push store is left as it is.
TEST_F(HostValuesTest, WithoutAReadingThePushIsLeftAsItIs)
{
    ShuttleTgi store;
    Save(store, {{"DAT_WIDTH", "16"}, {"MODE", "1"}});
    ChoosePushedValues(store, {"FAMILY"});
    EXPECT_EQ(Values(store), (std::vector<std::string>{"DAT_WIDTH=16", "MODE=1"}));
}

// After a push, each value is compared by its kind with what the host
// confirmed for that id; a difference names both and the push no longer
// counts as confirmed. A parameter no record moves is compared as well, by
// its page's kind, and a value that is not its kind's is a difference.
TEST_F(HostValuesTest, TheReadBackIsComparedByKindWithWhatTheHostConfirmed)
{
    const struct {
        const char* name;
        const char* confirmed;
        const char* held;
        const char* line;  // nullptr: none
    } cases[] = {
        {"DAT_WIDTH", "32", "16", "The host confirmed DAT_WIDTH = 32 but holds 16"},
        {"DAT_WIDTH", "32", "32", nullptr},
        {"RAM_DEPTH", "016", "16", nullptr},
        {"RAM_DEPTH", "16", "016", nullptr},
        {"RAM_DEPTH", "1024", "512", "The host confirmed RAM_DEPTH = 1024 but holds 512"},
        // Not of its kind: the read-back itself names it.
        {"RAM_DEPTH", "1024", "2k", nullptr},
        {"TMR", "TRUE", "true", nullptr},
        {"TMR", "1", "TRUE", nullptr},
        {"TMR", "true", "0", "The host confirmed TMR = true but holds 0"},
        // The page's choice reads the record's number.
        {"MODE", "External", "0", nullptr},
        {"MODE", "Internal", "0", "The host confirmed MODE = Internal but holds 0"},
        // No record key: the page's kind, and nothing else names a text
        // that is not its kind's.
        {"testbench", "User", "1", nullptr},
        {"testbench", "1", "0", "The host confirmed testbench = 1 but holds 0"},
        {"testbench", "1", "yes", "The host confirmed testbench = 1 but holds yes"},
        {"NOTE", "a", "a", nullptr},
        {"NOTE", "a", "A", "The host confirmed NOTE = a but holds A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " confirmed " + c.confirmed + ", holds " + c.held);
        ForgetHostValues();
        NoteHostConfirmed({{c.name, c.confirmed}}, {"p1"});
        NotePushOutcome(true);
        const std::vector<std::string> lines = HostValuesNotHeld(Reading({{c.name, c.held, "p1"}}), kKinds);
        EXPECT_EQ(lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>());
        EXPECT_EQ(HostHoldsAConfirmedPush(), c.line == nullptr);
    }
}

// What is compared: each id the host confirmed, whatever its name (the
// family the program decides too, a name no record moves), the second of a
// name too, with what it confirmed for that id. A later entry not of its
// kind is held when it is the text sent (the first is left to the
// read-back's own check).
TEST_F(HostValuesTest, TheReadBackComparesEveryConfirmedId)
{
    NoteHostConfirmed({{"DAT_WIDTH", "32"},
                       {"DAT_WIDTH", "24"},
                       {"DAT_WIDTH", "24"},
                       {"FAMILY", "19"},
                       {"NOTE", "a"},
                       {"RAM_DEPTH", "8"},
                       {"RAM_DEPTH", "2k"}},
                      {"p1", "p4", "p5", "p6", "p8", "p3", "p7"});
    const ShuttleTgi readBack = Reading({{"DAT_WIDTH", "32", "p1"},
                                         {"DAT_WIDTH", "16", "p4"},
                                         {"DAT_WIDTH", "x", "p5"},
                                         {"FAMILY", "12", "p6"},
                                         {"NOTE", "b", "p8"},
                                         {"RAM_DEPTH", "16", "p9"},
                                         {"RAM_DEPTH", "2k", "p7"}});
    EXPECT_EQ(HostValuesNotHeld(readBack, kKinds),
              (std::vector<std::string>{"The host confirmed DAT_WIDTH = 24 but holds 16",
                                        "The host confirmed DAT_WIDTH = 24 but holds x",
                                        "The host confirmed FAMILY = 19 but holds 12",
                                        "The host confirmed NOTE = a but holds b"}));
}

// The Progress pane's notices, as plain lines.
class NoticeCapture : public ProgressLog {
public:
    NoticeCapture() { gProgressWindow = this; }
    ~NoticeCapture() override { gProgressWindow = nullptr; }
    void AppendKeepScroll(const std::string& html) override
    {
        std::string line = html;
        if (line.rfind("<br>", 0) == 0)
            line.erase(0, 4);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// The host after the run's push: it holds what the run sent.
TgiPeerHost PushedHost()
{
    return InstanceHost({{"p1", "DAT_WIDTH", "32"},
                         {"p2", "MODE", "1"},
                         {"p3", "RAM_DEPTH", "2048"},
                         {"p5", "TMR", "false"},
                         {"p7", "RAM_DEPTH", "2048"}});
}

// The start-up read RAM_DEPTH as two ids of their own values; the run then
// changed both and DAT_WIDTH, left TMR as it was, and set MODE, which the
// start-up did not read.
void RunChangedTheHost(const std::string& url)
{
    SetRunArgs({"-url", url, "-DesignName", "D", "-InstanceName", "I"});
    ShuttleTgi read = Reading({{"DAT_WIDTH", "16", "p1"},
                               {"RAM_DEPTH", "1024", "p3"},
                               {"TMR", "false", "p5"},
                               {"RAM_DEPTH", "512", "p7"}});
    TakeHostReading(read, kKinds);
    NoteHostTook({{"DAT_WIDTH", "32"}, {"RAM_DEPTH", "2048"}, {"TMR", "false"}, {"RAM_DEPTH", "2048"}},
                 {"p1", "p3", "p5", "p7"});
    NoteHostTook({{"MODE", "1"}}, {"p2"});
}

// Each id gets back its own start value, in the host's order; a value the
// run did not change is not sent; one the start-up did not read cannot be
// set back, and says so.
TEST_F(HostValuesTest, TheSetBackGivesEachIdItsOwnStartValue)
{
    TgiPeer peer(0, PushedHost());
    ASSERT_TRUE(peer.Started());
    RunChangedTheHost(peer.Url());
    NoticeCapture notices;
    const std::vector<std::string> unsettled = SetBackHostValues();
    DeleteTgiClient();

    std::vector<std::string> sets;
    for (const std::string& call : Calls(peer.Requests()))
        if (call.rfind("setValue(", 0) == 0)
            sets.push_back(call);
    EXPECT_EQ(sets, (std::vector<std::string>{"setValue(p1, 16)", "setValue(p3, 1024)", "setValue(p7, 512)"}));
    const std::string notSetBack = "The host's values this run changed could not be set back: MODE (not read at start)";
    EXPECT_EQ(unsettled, (std::vector<std::string>{notSetBack}));
    EXPECT_EQ(notices.lines,
              (std::vector<std::string>{
                  "The host's values this run changed were set back: DAT_WIDTH = 16, RAM_DEPTH = 1024, RAM_DEPTH = 512",
                  notSetBack}));
    // Once set back, there is nothing left to set back.
    EXPECT_TRUE(SetBackHostValues().empty());
}

// A run that changed nothing on the host sends it nothing.
TEST_F(HostValuesTest, NothingChangedNothingSetBack)
{
    TgiPeer peer(0, PushedHost());
    ASSERT_TRUE(peer.Started());
    SetRunArgs({"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});
    ShuttleTgi read = Reading({{"DAT_WIDTH", "32", "p1"}});
    TakeHostReading(read, kKinds);
    NoteHostTook({{"DAT_WIDTH", "32"}}, {"p1"});
    NoticeCapture notices;
    EXPECT_TRUE(SetBackHostValues().empty());
    DeleteTgiClient();
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_TRUE(notices.lines.empty());
}

// What could not be set back, and why: each reason its own line, after the
// failed exchanges the set-back met ("{url}" is the peer's address).
TEST_F(HostValuesTest, WhatCouldNotBeSetBackSaysWhy)
{
    const std::string cannot = "The host's values this run changed could not be set back: ";
    const std::string mode = cannot + "MODE (not read at start)";
    const std::string failed = "Host exchange failed: ";
    const struct {
        const char* what;
        void (*host)(TgiPeerHost& host);
        std::vector<std::string> unsettled;
    } cases[] = {
        {"refused",
         [](TgiPeerHost& host) { host.readOnly = {"p3"}; },
         {mode, cannot + "RAM_DEPTH = 1024 (refused by the host)"}},
        {"no longer listed",
         [](TgiPeerHost& host) { host.params.pop_back(); },
         {mode, cannot + "RAM_DEPTH = 512 (no longer in the host's parameter list)"}},
        {"named otherwise",
         [](TgiPeerHost& host) { host.params[0][1] = "WIDTH"; },
         {mode, cannot + "DAT_WIDTH = 16 (named otherwise by the host now)"}},
        {"answer lost",
         [](TgiPeerHost& host) { host.opBehaviours = {{"lose", "setValue@2"}}; },
         {failed + "setValue with {url}: connection closed without an answer",
          "The host did not confirm setting back RAM_DEPTH = 1024; it may hold it now", mode}},
        {"list lost",
         [](TgiPeerHost& host) { host.opBehaviours = {{"lose", "getComponentModelParameterIDs"}}; },
         {failed + "getComponentModelParameterIDs with {url}: connection closed without an answer", mode,
          cannot + "DAT_WIDTH = 16, RAM_DEPTH = 1024, RAM_DEPTH = 512 (the host's parameter list could not be "
                   "read, as getComponentModelParameterIDs failed)"}},
        {"name read failed",
         [](TgiPeerHost& host) { host.opBehaviours = {{"fault", "getValueAttribute@5"}}; },
         {failed + "getValueAttribute with {url}: SOAP fault \"refused\"", mode,
          cannot + "RAM_DEPTH = 512 (its name on the host could not be read, as getValueAttribute failed)"}},
        // Every exchange the set-back met is named, the one that followed the first too.
        {"a name read failed, then a read-back lost",
         [](TgiPeerHost& host) {
             host.opBehaviours = {{"fault", "getValueAttribute@5"}, {"lose", "getValue@1"}};
         },
         {failed + "getValueAttribute with {url}: SOAP fault \"refused\"",
          failed + "getValue with {url}: connection closed without an answer",
          "The host confirmed setting back DAT_WIDTH = 16, but what it holds now could not be read back", mode,
          cannot + "RAM_DEPTH = 512 (its name on the host could not be read, as getValueAttribute failed)"}},
        // The read-back after the set-back: what the host confirmed and does not hold.
        {"confirmed, another value stored",
         [](TgiPeerHost& host) { host.storedAs = {{"p3", "4096"}}; },
         {"The host confirmed setting back RAM_DEPTH = 1024 but may hold RAM_DEPTH = 4096 now", mode}},
        {"the lookup silent",
         [](TgiPeerHost& host) { host.opBehaviours = {{"stall", "getComponentInstanceID"}}; },
         {failed + "getComponentInstanceID with {url}: no answer within 0.3 s", mode,
          cannot + "DAT_WIDTH = 16, RAM_DEPTH = 1024, RAM_DEPTH = 512 (getComponentInstanceID failed: no answer "
                   "within 0.3 s)"}},
    };
    const ScopedEnv limits(kTgiTestLimitsVariable, "1000,300,900");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetHostValues();
        TgiPeerHost host = PushedHost();
        c.host(host);
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        RunChangedTheHost(peer.Url());
        std::vector<std::string> unsettled = c.unsettled;
        for (std::string& line : unsettled)
            if (line.find("{url}") != std::string::npos)
                line.replace(line.find("{url}"), 5, peer.Url());
        NoticeCapture notices;
        EXPECT_EQ(SetBackHostValues(), unsettled);
        EndConversation();
        peer.Requests();
    }
}

}  // namespace
