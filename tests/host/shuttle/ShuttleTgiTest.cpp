// The host parameter shuttle against the independent peer playing a host,
// and its connection handling.
#include "host/shuttle/ShuttleTgi.h"
#include "host/shuttle/TgiClientTestImpl.h"
#include "host/tgi/TgiclientGsoapImpl.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"
#include "tests/host/shuttle/ShuttleTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The configured instance "I" of design "D": component "comp" with five
// model parameters, two of them with the same name and one differing from
// a stored name only in case.
TgiPeerHost WidthHost()
{
    return InstanceHost({{"m1", "DAT_WIDTH", "8"},
                         {"m2", "dat_width", "8"},
                         {"m3", "RAM_DEPTH", "256"},
                         {"m4", "DAT_WIDTH", "8"},
                         {"m5", "TMR", "false"}});
}

class ShuttleTgiTest : public testing::Test {
protected:
    void SetUp() override { ResetRun(); }
    void TearDown() override { ResetRun(); }
};

TEST_F(ShuttleTgiTest, WriteSetsEveryHostParameterWhoseNameIsStoredWithTheHostsId)
{
    TgiPeer peer(0, WidthHost());
    ASSERT_TRUE(peer.Started());
    SetRunArgs({"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});
    TraceCapture trace({kTgiTraceMask});
    {
        ShuttleTgi store;
        Save(store, {{"DAT_WIDTH", "16"}, {"RAM_DEPTH", "1024"}, {"DAT_WIDTH", "32"}, {"FAMILY", "12"}});
        store.WriteToHost();
    }
    DeleteTgiClient();

    std::vector<PeerRequest> requests = peer.Requests();
    ExpectWellFormed(requests);
    // The first stored DAT_WIDTH goes to both host parameters of that name;
    // FAMILY, which the host does not list, is never sent.
    EXPECT_EQ(Calls(requests), (std::vector<std::string>{
                                   "init(1.4, fail, )",
                                   "getComponentInstanceID(D, I)",
                                   "getComponentInstanceComponentID(inst)",
                                   "getComponentModelParameterIDs(comp, )",
                                   "getValueAttribute(m1, spirit:name)",
                                   "setValue(m1, 16)",
                                   "getValueAttribute(m2, spirit:name)",
                                   "getValueAttribute(m3, spirit:name)",
                                   "setValue(m3, 1024)",
                                   "getValueAttribute(m4, spirit:name)",
                                   "setValue(m4, 16)",
                                   "getValueAttribute(m5, spirit:name)",
                                   "end(, )",
                               }));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"tgi: No Value for [dat_width]", "tgi: No Value for [TMR]"}));
}

// A write by id gives each host parameter the entry of its own id and name
// (two of one name each their own value, an id the host does not list or
// one it names otherwise nothing), or else the entry of its name without a
// host's id, and hands back the ids it reached and those whose names could
// not be read, with the failed exchange.
TEST_F(ShuttleTgiTest, WriteByIdGivesEachParameterItsOwnValue)
{
    TgiPeerHost host = WidthHost();
    host.opBehaviours = {{"fault", "getValueAttribute@5"}};
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    SetRunArgs({"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});
    ShuttleTgi store;
    const struct {
        const char* id;
        const char* name;
        const char* value;
    } entries[] = {{"m4", "DAT_WIDTH", "32"},       {kNoShuttleId, "DAT_WIDTH", "99"}, {"m1", "DAT_WIDTH", "16"},
                   {"m2", "DAT_WIDTH", "7"},        {"m9", "RAM_DEPTH", "2048"},     {kNoShuttleId, "RAM_DEPTH", "1024"},
                   {kNoShuttleId, "TMR", "true"}};
    for (const auto& entry : entries) {
        store.mIds.push_back(entry.id);
        store.mNames.push_back(entry.name);
        store.mValues.push_back(entry.value);
    }
    store.mbToVariable = true;
    store.mbById = true;
    const ShuttleTgi::Written written = store.WriteToHost();
    DeleteTgiClient();

    std::vector<std::string> sets;
    for (const std::string& call : Calls(peer.Requests()))
        if (call.rfind("setValue(", 0) == 0)
            sets.push_back(call);
    EXPECT_EQ(sets, (std::vector<std::string>{"setValue(m1, 16)", "setValue(m3, 1024)", "setValue(m4, 32)"}));
    EXPECT_EQ(written.takenIds, (std::vector<std::string>{"m1", "m3", "m4"}));
    EXPECT_EQ(written.listed, (std::vector<std::string>{"m1", "m2", "m3", "m4", "m5"}));
    EXPECT_TRUE(written.listFailure.operation.empty());
    ASSERT_EQ(written.unnamed.size(), 1u);
    EXPECT_EQ(written.unnamed[0].first, "m5");
    EXPECT_EQ(written.unnamed[0].second.operation, "getValueAttribute");
}

// A value the host answers with false or with a Fault is handed back as
// refused, so the caller can tell a push the host took from one it did not;
// one whose request reached the host but whose answer was lost, garbled or
// never came is handed back as unconfirmed (the host may hold it); one that
// never went out is neither. Every name a setValue was due for is sent.
TEST_F(ShuttleTgiTest, WriteHandsBackWhatBecameOfEachValue)
{
    ScopedEnv limits(kTgiTestLimitsVariable, "1000,300,900");
    typedef std::vector<std::pair<std::string, std::string>> Pairs;
    const Pairs all = {{"DAT_WIDTH", "16"}, {"RAM_DEPTH", "1024"}, {"DAT_WIDTH", "16"}};
    const struct {
        const char* what;
        std::vector<std::string> readOnly;
        std::vector<std::pair<std::string, std::string>> behaviours;
        Pairs taken, refused, unconfirmed;
        const char* depthAfter;  // as read back; null: the host no longer answers
    } cases[] = {
        {"takes them all", {}, {}, all, {}, {}, "RAM_DEPTH=1024@m3"},
        {"answers false for one", {"m3"}, {}, {{"DAT_WIDTH", "16"}, {"DAT_WIDTH", "16"}}, {{"RAM_DEPTH", "1024"}},
         {}, "RAM_DEPTH=256@m3"},
        {"faults every setValue", {}, {{"fault", "setValue"}}, {}, all, {}, "RAM_DEPTH=256@m3"},
        {"takes the depth and loses its answer", {}, {{"lose", "setValue@2+"}}, {{"DAT_WIDTH", "16"}}, {},
         {{"RAM_DEPTH", "1024"}, {"DAT_WIDTH", "16"}}, "RAM_DEPTH=1024@m3"},
        {"garbles every answer", {}, {{"garbage", "setValue"}}, {}, {}, all, "RAM_DEPTH=256@m3"},
        {"hangs up on every setValue", {}, {{"hangup", "setValue"}}, {}, {}, all, "RAM_DEPTH=256@m3"},
        {"silent on setValue", {}, {{"stall", "setValue"}}, {}, {}, {{"DAT_WIDTH", "16"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetRun();
        TgiPeerHost host = WidthHost();
        host.readOnly = c.readOnly;
        host.opBehaviours = c.behaviours;
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        SetRunArgs({"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});
        ShuttleTgi push;
        Save(push, {{"DAT_WIDTH", "16"}, {"RAM_DEPTH", "1024"}, {"FAMILY", "12"}});
        const ShuttleTgi::Written written = push.WriteToHost();
        EXPECT_EQ(written.taken, c.taken);
        EXPECT_EQ(written.refused, c.refused);
        EXPECT_EQ(written.unconfirmed, c.unconfirmed);
        // After a silence nothing more is due to go out.
        const std::vector<std::string> sent = {"DAT_WIDTH", "RAM_DEPTH"};
        EXPECT_EQ(written.sent, std::vector<std::string>(sent.begin(), sent.begin() + (c.depthAfter ? 2 : 1)));
        ShuttleTgi back;
        back.ReadFromHost();
        if (c.depthAfter) {
            ASSERT_EQ(back.mNames.size(), 5u);
            EXPECT_EQ(Entries(back)[2], c.depthAfter);
        } else {
            EXPECT_TRUE(back.mNames.empty());
        }
        DeleteTgiClient();
        // A request the peer hung up on was never read.
        for (const PeerRequest& request : peer.Requests())
            EXPECT_TRUE(request.check == "ok" || request.check == "hung up") << request.op;
    }
}

TEST_F(ShuttleTgiTest, AValueTheHostDidNotGiveIsLeftOutOfTheRead)
{
    ScopedEnv limits(kTgiTestLimitsVariable, "1000,300,900");
    const struct {
        const char* behaviour;
        const char* op;
    } cases[] = {
        {"fault", "getValue"},
        {"garbage", "getValue"},
        {"fault", "getValueAttribute"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.behaviour) + " " + c.op);
        ResetRun();
        TgiPeerHost host = WidthHost();
        host.opBehaviours = {{c.behaviour, c.op}};
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        SetRunArgs({"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});
        ShuttleTgi store;
        store.ReadFromHost();
        // Every read failed: nothing the host did not say stands in the store.
        EXPECT_TRUE(store.mNames.empty()) << Entries(store).size();
        DeleteTgiClient();
    }
}

TEST_F(ShuttleTgiTest, ReadAppendsNameValueAndHostIdAndALoadFindsTheFirstCopy)
{
    TgiPeerHost host = WidthHost();
    host.params = {{"m1", "DAT_WIDTH", "8"}, {"m2", "RAM_DEPTH", "256"}, {"m3", "TMR", "true"}};
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    SetRunArgs({"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});

    ShuttleTgi store;
    store.ReadFromHost();
    EXPECT_EQ(Entries(store), (std::vector<std::string>{"DAT_WIDTH=8@m1", "RAM_DEPTH=256@m2", "TMR=true@m3"}));

    // A push changes the host; reading again appends the new values after the old.
    ShuttleTgi push;
    Save(push, {{"DAT_WIDTH", "16"}});
    push.WriteToHost();
    store.ReadFromHost();
    EXPECT_EQ(Entries(store), (std::vector<std::string>{"DAT_WIDTH=8@m1", "RAM_DEPTH=256@m2", "TMR=true@m3",
                                                        "DAT_WIDTH=16@m1", "RAM_DEPTH=256@m2", "TMR=true@m3"}));

    store.mbToVariable = true;
    int width = 0;
    store.TransferInt("DAT_WIDTH", width, 0);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(store.msCurrentId, "m1");

    DeleteTgiClient();
    ExpectWellFormed(peer.Requests());
}

TEST_F(ShuttleTgiTest, ReadParametersOfAnotherComponentAppendsItsParameters)
{
    TgiPeer peer(0, WidthHost());
    ASSERT_TRUE(peer.Started());
    SetRunArgs({"-url", peer.Url()});

    ShuttleTgi store;
    Save(store, {{"KEPT", "1"}});
    store.ReadParameters("comp");
    store.ReadParameters("unknown");
    EXPECT_EQ(Entries(store), (std::vector<std::string>{"KEPT=1@-1", "DAT_WIDTH=8@m1", "dat_width=8@m2",
                                                        "RAM_DEPTH=256@m3", "DAT_WIDTH=8@m4", "TMR=false@m5"}));
    DeleteTgiClient();
    ExpectWellFormed(peer.Requests());
}

TEST_F(ShuttleTgiTest, AbsentNamesReachTheHostEmptyAndAnUnknownInstanceGivesNothing)
{
    TgiPeer peer(0, WidthHost());
    ASSERT_TRUE(peer.Started());
    SetRunArgs({"-url", peer.Url(), "-InstanceName", "I"});
    ShuttleTgi store;
    store.ReadFromHost();
    Save(store, {{"DAT_WIDTH", "16"}});
    store.WriteToHost();
    EXPECT_EQ(Entries(store), std::vector<std::string>{"DAT_WIDTH=16@-1"});
    EXPECT_EQ(gTgiDesignName, "");
    EXPECT_EQ(gTgiInstanceName, "I");
    DeleteTgiClient();

    // Without its instance the read asks for no parameter list: any it got
    // would be no list of this instance's.
    EXPECT_TRUE(store.mbListUnread);
    std::vector<PeerRequest> requests = peer.Requests();
    ExpectWellFormed(requests);
    const std::vector<std::string> lookup = {"getComponentInstanceID(, I)", "getComponentInstanceComponentID()"};
    std::vector<std::string> expected = {"init(1.4, fail, )"};
    expected.insert(expected.end(), lookup.begin(), lookup.end());
    expected.insert(expected.end(), lookup.begin(), lookup.end());
    expected.push_back("getComponentModelParameterIDs(, )");
    expected.push_back("end(, )");
    EXPECT_EQ(Calls(requests), expected);
}

TEST_F(ShuttleTgiTest, VlnvPathPutsABackslashAfterEveryItem)
{
    const struct {
        std::vector<std::string> vlnv;
        const char* path;
    } cases[] = {
        {{"a", "b", "c", "d"}, "a\\b\\c\\d\\"},
        {{"x"}, "x\\"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TgiPeerHost host = WidthHost();
        host.componentVlnv = c.vlnv;
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        SetRunArgs({"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});
        EXPECT_EQ(ShuttleTgi().GetVlnvPath(), c.path);
        DeleteTgiClient();
        std::vector<PeerRequest> requests = peer.Requests();
        ExpectWellFormed(requests);
        EXPECT_EQ(Calls(requests), (std::vector<std::string>{"init(1.4, fail, )", "getComponentInstanceID(D, I)",
                                                             "getComponentInstanceComponentID(inst)",
                                                             "getComponentVLNV(comp)", "end(, )"}));
    }
}

TEST_F(ShuttleTgiTest, WithoutUrlTheTestHostServesAndTheCommandLineNamesAreNotRead)
{
    SetRunArgs({"-DesignName", "D", "-InstanceName", "I"});
    ShuttleTgi().Connect();
    EXPECT_NE(dynamic_cast<TgiClientTestImpl*>(gTgiClient), nullptr);
    EXPECT_EQ(gTgiDesignName, "MyDesign");
    EXPECT_EQ(gTgiInstanceName, "MyInstance");
    EXPECT_FALSE(gTgiUrl.empty());

    // A later url does not replace the client.
    Tgiclient* first = gTgiClient;
    CommandLine::SetParam("url", "http://127.0.0.1:1/");
    ShuttleTgi().Connect();
    EXPECT_EQ(gTgiClient, first);
    EXPECT_EQ(gTgiDesignName, "MyDesign");
}

TEST_F(ShuttleTgiTest, WithUrlOneInitForTheRunAndOneEndHoweverOftenItIsDeleted)
{
    TgiPeer peer(0, WidthHost());
    ASSERT_TRUE(peer.Started());
    SetRunArgs({"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});
    ShuttleTgi().Connect();
    EXPECT_NE(dynamic_cast<TgiclientGsoapImpl*>(gTgiClient), nullptr);
    EXPECT_EQ(gTgiUrl, peer.Url());
    EXPECT_EQ(gTgiDesignName, "D");
    EXPECT_EQ(gTgiInstanceName, "I");

    Tgiclient* first = gTgiClient;
    CommandLine::SetParam("url", "http://127.0.0.1:1/");
    CommandLine::SetParam("DesignName", "other");
    ShuttleTgi().Connect();
    EXPECT_EQ(gTgiClient, first);
    EXPECT_EQ(gTgiUrl, peer.Url());
    EXPECT_EQ(gTgiDesignName, "D");

    DeleteTgiClient();
    EXPECT_EQ(gTgiClient, nullptr);
    DeleteTgiClient();
    ShuttleTgiModuleHook(nullptr, PhaseDestroy);

    std::vector<PeerRequest> requests = peer.Requests();
    ExpectWellFormed(requests);
    EXPECT_EQ(Calls(requests), (std::vector<std::string>{"init(1.4, fail, )", "end(, )"}));
}

TEST_F(ShuttleTgiTest, OnlyTheDestroyPhaseEndsTheConnection)
{
    SetRunArgs({});
    ShuttleTgi().Connect();
    for (int phase : {PhaseFileMenu, PhaseTestMenu, PhaseHelpMenu, PhasePages, PhaseBeforeMenus, PhaseBeforeShow,
                      PhaseStartUp, PhaseCheck}) {
        ShuttleTgiModuleHook(nullptr, phase);
        EXPECT_NE(gTgiClient, nullptr) << "phase " << phase;
    }
    ShuttleTgiModuleHook(nullptr, PhaseDestroy);
    EXPECT_EQ(gTgiClient, nullptr);
}

TEST_F(ShuttleTgiTest, PublishingReplacesTheTestStoreWithIdsFromId0)
{
    Save(gTgiTestStore, {{"OLD", "x"}});
    ShuttleTgi store;
    store.msCurrentId = "m9";
    Save(store, {{"DAT_WIDTH", "16"}, {"RAM_DEPTH", "1024"}, {"DAT_WIDTH", "32"}});
    store.PublishToTestHost();
    EXPECT_EQ(Entries(gTgiTestStore),
              (std::vector<std::string>{"DAT_WIDTH=16@Id0", "RAM_DEPTH=1024@Id1", "DAT_WIDTH=32@Id2"}));
    // The publishing store keeps its own ids.
    EXPECT_EQ(store.mIds, (std::vector<std::string>{"m9", "m9", "m9"}));
}

}  // namespace
