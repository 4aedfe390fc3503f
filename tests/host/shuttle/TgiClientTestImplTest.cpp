// The in-process test host: fixed answers by result kind, the exceptions,
// and the model-parameter operations over its own store.
#include "host/shuttle/TgiClientTestImpl.h"
#include "support/TraceCapture.h"
#include "tests/host/shuttle/ShuttleTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <type_traits>

namespace {

// Sample<T> supplies one fixed argument per parameter type. The primary template is declared but
// never defined, so an operation whose parameter type lacks a specialization here fails to link
// rather than run.
template <typename T>
T Sample();
template <>
std::string Sample<std::string>() { return "Id0"; }
template <>
bool Sample<bool>() { return true; }
template <>
std::vector<std::string> Sample<std::vector<std::string>>() { return {"a", "b"}; }
template <>
Vlnv Sample<Vlnv>() { return Vlnv("v", "l", "n", "1"); }
template <>
std::vector<std::pair<std::string, std::string>> Sample<std::vector<std::pair<std::string, std::string>>>()
{
    return {{"GENFILE", "x.gen"}};
}

// Invoke calls any Tgiclient member through its pointer, building each argument from Sample of the
// parameter's decayed type, so a const std::string& parameter receives "Id0".
template <typename R, typename... P>
R Invoke(Tgiclient& client, R (Tgiclient::*op)(P...))
{
    return (client.*op)(Sample<std::decay_t<P>>()...);
}

// Describe renders each result type as the text the expectation maps hold; strings are quoted, so
// an empty answer reads as "\"\"".
std::string Describe(const std::string& text) { return "\"" + text + "\""; }
std::string Describe(int value) { return std::to_string(value); }
std::string Describe(bool value) { return value ? "true" : "false"; }
// Every item is followed by a comma, so {"a", "b"} gives "[a,b,]" and an empty list gives "[]".
std::string Describe(const TgiStringList& list)
{
    std::string text = "[";
    for (const std::string& item : list)
        text += item + ",";
    return text + "]";
}
// A status of 1 with an empty message reads as status 1 "".
std::string Describe(const GeneratorResult& result)
{
    return "status " + std::to_string(result.miStatus) + " " + Describe(result.msMessage);
}

class TgiClientTestImplTest : public testing::Test {
protected:
    void SetUp() override { ResetRun(); }
    void TearDown() override { ResetRun(); }
};

TEST_F(TgiClientTestImplTest, EveryOperationAnswersWithItsKindsValueSaveTheExceptions)
{
    // byKind gives the expected text for each result kind named in the operation tables; the
    // exceptions map below overrides it by operation name.
    const std::map<std::string, std::string> byKind = {
        {"Text", "\"\""}, {"Endianness", "\"\""}, {"Int", "999"}, {"DataType", "999"}, {"Bool", "false"},
        {"List", "[]"},
    };
    // With an empty store and no pages the store-backed operations give
    // their empty answers too.
    const std::map<std::string, std::string> exceptions = {
        {"getAddressSpaceRange", "\"address\""},
        {"getModelParameterDataType", "1"},
        {"hvkTGIExtinvokeGenerator", "status 1 \"\""},
    };

    std::unique_ptr<Tgiclient> client(NewTgiClientTestImpl("http://ignored/"));
    int swept = 0;
// The two table macros expand TGI_SWEEP once per operation, and each expansion counts the
// operation and compares its answer with its exception or else its kind's value. The count must
// come to 132, so any change in the tables' length fails the test.
#define TGI_SWEEP(kind, name, params, args) \
    { \
        ++swept; \
        const auto found = exceptions.find(#name); \
        const std::string expected = found != exceptions.end() ? found->second : byKind.at(#kind); \
        EXPECT_EQ(Describe(Invoke(*client, &Tgiclient::name)), expected) << #name; \
    }
    TGI_STANDARD_OPERATIONS(TGI_SWEEP)
    TGI_EXTENSION_OPERATIONS(TGI_SWEEP)
#undef TGI_SWEEP
    EXPECT_EQ(swept, 132);

    // A few by name, as the rest of the program relies on them.
    EXPECT_EQ(client->getAddressSpaceWidth("x"), 999);
    EXPECT_FALSE(client->getBridgeIsOpaque("x"));
    EXPECT_EQ(client->getComponentPortIDs("x").mpArray, nullptr);
    // hvkTGIExtaddFile answers with the Int kind's 999 and, as checked next, adds nothing to the
    // store.
    EXPECT_EQ(client->hvkTGIExtaddFile("CXF", "/out/u1ZERULKAN.cxf", ""), 999);
    // The generator does not exist here: nothing was written.
    EXPECT_EQ(gTgiTestStore.mNames.size(), 0u);
}

TEST_F(TgiClientTestImplTest, ModelParametersComeFromTheStoreByExactId)
{
    ShuttleTgi pages;
    // Publishing gives the entries the ids Id0, Id1 and Id2 in store order, which the lookups
    // below rely on.
    Save(pages, {{"DAT_WIDTH", "16"}, {"RAM_DEPTH", "1024"}, {"TMR", "true"}});
    pages.PublishToTestHost();
    TgiClientTestImpl client("");
    EXPECT_EQ(client.mpStore, &gTgiTestStore);

    // The attribute is ignored: spirit:id and even an empty attribute still answer with the name.
    for (const char* attribute : {"spirit:name", "spirit:id", ""})
        EXPECT_EQ(client.getValueAttribute("Id1", attribute), "RAM_DEPTH") << attribute;
    EXPECT_EQ(client.getValue("Id1"), "1024");

    const struct {
        const char* id;
        bool known;
    } ids[] = {{"Id3", false}, {"id0", false}, {"Id0 ", false}, {"", false}, {"Id2", true}};
    for (const auto& c : ids) {
        SCOPED_TRACE(c.id);
        const std::vector<std::string> before = Entries(gTgiTestStore);
        // setValue returns true only for a known id; for a miss, the store must be left untouched,
        // which is checked below.
        EXPECT_EQ(client.setValue(c.id, "7"), c.known);
        EXPECT_EQ(client.getValue(c.id), c.known ? "7" : "");
        EXPECT_EQ(client.getValueAttribute(c.id, "spirit:name"), c.known ? "TMR" : "");
        if (!c.known) {
            EXPECT_EQ(Entries(gTgiTestStore), before);
        }
    }
    // Only Id2 changed, since every other id in the loop missed.
    EXPECT_EQ(Entries(gTgiTestStore), (std::vector<std::string>{"DAT_WIDTH=16@Id0", "RAM_DEPTH=1024@Id1", "TMR=7@Id2"}));
}

TEST_F(TgiClientTestImplTest, TheStoreOutlivesTheClientAndTheLogCommandDumpsIt)
{
    ShuttleTgi pages;
    Save(pages, {{"DAT_WIDTH", "16"}, {"A_RATHER_LONG_PARAMETER_NAME", "a value that is long enough"}});
    pages.PublishToTestHost();
    SetRunArgs({});
    ShuttleTgi().Connect();
    // This write goes through the client, but the value lands in gTgiTestStore, which stays after
    // DeleteTgiClient.
    gTgiClient->setValue("Id0", "24");
    DeleteTgiClient();
    EXPECT_EQ(gTgiClient, nullptr);

    TraceCapture trace({"shuttle"});
    LogTgiData();
    // Names and values are padded to a fixed column width; longer texts run past it uncut,
    // shifting the later columns.
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{
                  "shuttle: DAT_WIDTH                 : 24                        : Id0       ",
                  "shuttle: A_RATHER_LONG_PARAMETER_NAME : a value that is long enough : Id1       ",
              }));

    // An empty store writes no line at all.
    ResetTgiTestHost();
    trace.lines.clear();
    LogTgiData();
    EXPECT_TRUE(trace.lines.empty());
}

TEST(TgiClientTestImplVersionTest, IsTheTestHostsNumber)
{
    EXPECT_EQ(TgiClientTestImplVersion(), 1234);
}

}  // namespace
