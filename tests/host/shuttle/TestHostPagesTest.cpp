// The test host's parameter list comes from the registered pages, once per
// run; pushes and reads then loop back through its store.
#include "framework/pages/BasePage.h"
#include "support/TraceCapture.h"
#include "tests/host/shuttle/ShuttleTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

namespace {

// A page whose parameters are plain texts, registered on construction as
// the parameter pages are.
class ParamPage : public BasePage {
public:
    ParamPage(wxWindow* parent, std::vector<std::pair<std::string, std::string>> params) : mParams(std::move(params))
    {
        Create(parent);
        RegisterPage();
    }

    void TransferParameters(Shuttle& shuttle) override
    {
        for (auto& param : mParams)
            shuttle.TransferString(param.first, param.second, "");
    }

    std::vector<std::pair<std::string, std::string>> mParams;
};

std::vector<std::string> Items(const TgiStringList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

class TestHostPagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRun();
        frame = new wxFrame(nullptr, wxID_ANY, "pages");
    }
    void TearDown() override
    {
        delete frame;  // takes the pages, which leave the registry
        ResetRun();
    }

    // What the generation flow pushes: the pages' parameters and FAMILY.
    static void PushPages()
    {
        ShuttleTgi push;
        for (int i = 0; i < gPageCount; ++i)
            gPages[i]->TransferParameters(push);
        Save(push, {{"FAMILY", "12"}});
        push.WriteToHost();
    }

    static std::vector<std::string> ReadBack()
    {
        ShuttleTgi read;
        read.ReadFromHost();
        return Entries(read);
    }

    wxFrame* frame = nullptr;
};

TEST_F(TestHostPagesTest, TheListIsBuiltFromThePagesInRegistryOrderAtTheFirstRequestOnly)
{
    auto* core = new ParamPage(frame, {{"DAT_WIDTH", "16"}, {"RAM_DEPTH", "1024"}});
    new ParamPage(frame, {{"TMR", "true"}});
    ShuttleTgi().Connect();
    EXPECT_FALSE(gTgiTestIdList.IsBuilt());

    const TgiStringList first = gTgiClient->getComponentModelParameterIDs("any", "any");
    EXPECT_EQ(Items(first), (std::vector<std::string>{"Id0", "Id1", "Id2"}));
    EXPECT_EQ(Entries(gTgiTestStore),
              (std::vector<std::string>{"DAT_WIDTH=16@Id0", "RAM_DEPTH=1024@Id1", "TMR=true@Id2"}));

    // Neither a changed page nor a new one publishes again.
    core->mParams[0].second = "32";
    new ParamPage(frame, {{"URAM", "1"}});
    const TgiStringList second = gTgiClient->getComponentModelParameterIDs("", "");
    EXPECT_EQ(second.mpArray, first.mpArray);
    EXPECT_EQ(Items(second), (std::vector<std::string>{"Id0", "Id1", "Id2"}));
    EXPECT_EQ(Entries(gTgiTestStore),
              (std::vector<std::string>{"DAT_WIDTH=16@Id0", "RAM_DEPTH=1024@Id1", "TMR=true@Id2"}));
}

TEST_F(TestHostPagesTest, AnEmptyRegistryAtTheFirstRequestLeavesTheListEmptyForGood)
{
    ShuttleTgi().Connect();
    EXPECT_TRUE(Items(gTgiClient->getComponentModelParameterIDs("", "")).empty());
    EXPECT_TRUE(gTgiTestIdList.IsBuilt());

    new ParamPage(frame, {{"DAT_WIDTH", "16"}});
    EXPECT_TRUE(Items(gTgiClient->getComponentModelParameterIDs("", "")).empty());
    PushPages();
    EXPECT_TRUE(ReadBack().empty());
    EXPECT_TRUE(gTgiTestStore.mNames.empty());
}

TEST_F(TestHostPagesTest, WithoutAHostPushesAndReadsLoopBackThroughTheStore)
{
    SetRunArgs({});
    auto* core = new ParamPage(frame, {{"DAT_WIDTH", "16"}, {"RAM_DEPTH", "1024"}, {"TMR", "true"}});
    TraceCapture trace({kTgiTraceMask});

    // The first push builds the list; FAMILY, held by no page, is not in it.
    PushPages();
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"DAT_WIDTH=16@Id0", "RAM_DEPTH=1024@Id1", "TMR=true@Id2"}));

    // Later pushes overwrite the values; the list does not follow the pages.
    core->mParams[0].second = "32";
    core->mParams.emplace_back("URAM", "1");
    PushPages();
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"DAT_WIDTH=32@Id0", "RAM_DEPTH=1024@Id1", "TMR=true@Id2"}));
    EXPECT_TRUE(trace.lines.empty());
}

}  // namespace
