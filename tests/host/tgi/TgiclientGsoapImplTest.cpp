#include "host/tgi/TgiclientGsoapImpl.h"
#include "tests/host/tgi/TgiPeer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <type_traits>

namespace {

// What the peer answers in its normal mode.
const std::string kReplyText = "r\xc3\xa9ponse \xe2\x9c\x93";
const std::vector<std::string> kReplyItems = {"a", "\xc3\xbc", "c"};

// Arguments the sweep sends: a non-ASCII path must reach the host unchanged.
const std::string kPath = "/home/jos\xc3\xa9/out/";

std::vector<std::string> Items(const TgiStringList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

template <typename T>
T Sample();
template <>
std::string Sample<std::string>() { return kPath; }
template <>
bool Sample<bool>() { return true; }
template <>
std::vector<std::string> Sample<std::vector<std::string>>() { return {"a", "b"}; }

template <typename R, typename... P>
R Invoke(Tgiclient& client, R (Tgiclient::*op)(P...))
{
    return (client.*op)(Sample<std::decay_t<P>>()...);
}

void ExpectText(const char* op, const std::string& result) { EXPECT_EQ(result, kReplyText) << op; }
void ExpectEndianness(const char* op, const std::string& result) { ExpectText(op, result); }
void ExpectInt(const char* op, int result) { EXPECT_EQ(result, 42) << op; }
void ExpectDataType(const char* op, int result) { EXPECT_EQ(result, 1) << op; }
void ExpectBool(const char* op, bool result) { EXPECT_TRUE(result) << op; }
void ExpectList(const char* op, const TgiStringList& result) { EXPECT_EQ(Items(result), kReplyItems) << op; }

void ExpectSampleArguments(const PeerRequest& request)
{
    for (const auto& arg : request.args) {
        const std::string& v = arg.second;
        EXPECT_TRUE(v == kPath || v == "true" || v == "xsd:string[2]|a|b") << request.op << " " << arg.first << "=" << v;
    }
}

TEST(TgiclientGsoapImplTest, EveryStandardOperationSpeaksTheHostsMessages)
{
    std::vector<std::string> names;
#define TGI_NAME(kind, name, params, args) names.push_back(#name);
    TGI_STANDARD_OPERATIONS(TGI_NAME)
#undef TGI_NAME
    TgiPeer peer(static_cast<int>(names.size()) + 3);
    ASSERT_TRUE(peer.Started());
    {
        TgiclientGsoapImpl client(peer.Url());
        TgiStringList first = client.getComponentVLNV(kPath);
#define TGI_SWEEP(kind, name, params, args) Expect##kind(#name, Invoke(client, &Tgiclient::name));
        TGI_STANDARD_OPERATIONS(TGI_SWEEP)
#undef TGI_SWEEP
        // Earlier list results stay valid while the client lives.
        EXPECT_EQ(Items(first), kReplyItems);
    }
    names.insert(names.begin(), "getComponentVLNV");

    std::vector<PeerRequest> requests = peer.Requests();
    ASSERT_EQ(requests.size(), names.size() + 2);
    EXPECT_EQ(requests.front().op, "init");
    EXPECT_EQ(requests.front().Arg("apiVersion"), "1.4");
    EXPECT_EQ(requests.front().Arg("failureMode"), "fail");
    EXPECT_EQ(requests.front().Arg("message"), "");
    EXPECT_EQ(requests.back().op, "end");
    EXPECT_EQ(requests.back().Arg("gen_status"), "");
    EXPECT_EQ(requests.back().Arg("message"), "");
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const PeerRequest& r = requests[i];
        EXPECT_EQ(r.check, "ok") << r.op;
        EXPECT_EQ(r.ns, "urn:spirit:tgi") << r.op;
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.action, "\"\"");
        EXPECT_EQ(r.path, "/");
        if (i > 0 && i + 1 < requests.size()) {
            EXPECT_EQ(r.op, names[i - 1]);
            ExpectSampleArguments(r);
        }
    }
}

TEST(TgiclientGsoapImplTest, ArgumentsOnTheWire)
{
    TgiPeer peer(7, "normal", "true");
    ASSERT_TRUE(peer.Started());
    {
        TgiclientGsoapImpl client(peer.Url());
        client.getDesignID(false);
        client.addComponentInstance("d", {}, "i", "", "");
        EXPECT_EQ(client.hvkTGIExtaddFile("CXF", kPath + "u1ZERULKAN.cxf", ""), 0);
        client.hvkTGIExtinvokeGenerator(Vlnv("Havik", "Plomtrax", "hvkgeno", "1.0"),
                                        {{"GENFILE", kPath + "hvkram.gen"}, {"DESDIR", kPath}});
        client.hvkTGIExtinvokeGenerator(Vlnv("", "", "", ""), {});
    }
    std::vector<PeerRequest> r = peer.Requests();
    ASSERT_EQ(r.size(), 7u);
    for (const PeerRequest& request : r)
        EXPECT_EQ(request.check, "ok") << request.op;
    EXPECT_EQ(r[1].Arg("top"), "false");
    EXPECT_EQ(r[2].Arg("vlnvValue"), "xsd:string[0]");
    EXPECT_EQ(r[3].ns, "Hvkext");
    EXPECT_EQ(r[3].args, (std::vector<std::pair<std::string, std::string>>{
                             {"fileName", "CXF"}, {"filePath", kPath + "u1ZERULKAN.cxf"}, {"fileSet", ""}}));
    EXPECT_EQ(r[4].Arg("vlnvID"), "Havik:Plomtrax:hvkgeno:1.0:");
    EXPECT_EQ(r[4].Arg("params"), "GENFILE;" + kPath + "hvkram.gen;DESDIR;" + kPath + ";");
    EXPECT_EQ(r[5].Arg("vlnvID"), "::::");
    EXPECT_EQ(r[5].Arg("params"), "");
}

TEST(TgiclientGsoapImplTest, ExtensionOperationsSendTheirArgumentsInOrder)
{
    TgiPeer peer(10, "normal", "true");
    ASSERT_TRUE(peer.Started());
    {
        TgiclientGsoapImpl client(peer.Url());
        EXPECT_EQ(client.hvkTGIExtGetPortTiedAttribute("p1"), "true");
        EXPECT_TRUE(client.hvkTGIExtRenameTopLevelPort("p1", "n"));
        EXPECT_TRUE(client.hvkTGIExtRemoveTopLevelPort("p1"));
        EXPECT_EQ(client.hvkTGIExtGetConnAdHocConnectionId("p1"), "true");
        EXPECT_TRUE(client.hvkTGIExtGetInstanceControl("c1", "lock"));
        EXPECT_TRUE(client.hvkTGIExtSetInstanceControl("c1", "lock", false));
        EXPECT_EQ(Items(client.hvkTGIExtGetSubsystemInstanceIds("i1")), std::vector<std::string>{"true"});
        EXPECT_TRUE(client.hvkTGIExtReconcileInstance("i1"));
    }
    typedef std::vector<std::pair<std::string, std::string>> Args;
    const Args expected[] = {
        {{"port-id", "p1"}},
        {{"port-id", "p1"}, {"sName", "n"}},
        {{"port-id", "p1"}},
        {{"port-id", "p1"}},
        {{"component-id", "c1"}, {"sControlType", "lock"}},
        {{"component-id", "c1"}, {"sControlType", "lock"}, {"bValue", "false"}},
        {{"instance-id", "i1"}},
        {{"instance-id", "i1"}},
    };
    std::vector<PeerRequest> r = peer.Requests();
    ASSERT_EQ(r.size(), 10u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(r[i + 1].check, "ok") << r[i + 1].op;
        EXPECT_EQ(r[i + 1].ns, "Hvkext");
        EXPECT_EQ(r[i + 1].args, expected[i]) << r[i + 1].op;
    }
}

// The reply child's text decides the generator status, the "true"
// comparisons and the split list; a missing child counts as the empty text,
// and the generator's empty status is a reply not understood.
TEST(TgiclientGsoapImplTest, ExtensionReplyTextRules)
{
    const struct {
        const char* text; // null: the reply has no child
        int status;
        bool control;
        std::vector<std::string> ids;
    } cases[] = {
        {"Warning: depth reduced", 2, false, {"Warning: depth reduced"}},
        {"ERROR", 3, false, {"ERROR"}},
        {"errors found", 3, false, {"errors found"}},
        {"warn", 1, false, {"warn"}},
        {" error", 1, false, {" error"}},
        {"Error and warning", 3, false, {"Error and warning"}},
        {"", 1, false, {}},
        {nullptr, 1, false, {}},
        {"true", 1, true, {"true"}},
        {"TRUE", 1, false, {"TRUE"}},
        {"true ", 1, false, {"true "}},
        {"a;b;;c;", 1, false, {"a", "b", "c"}},
        {";;;", 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no child)");
        TgiPeer peer(8, c.text ? "normal" : "missing", c.text ? c.text : "");
        ASSERT_TRUE(peer.Started());
        TgiclientGsoapImpl client(peer.Url());
        const std::size_t failuresBefore = client.Failures().size();
        GeneratorResult result = client.hvkTGIExtinvokeGenerator(Vlnv("Havik", "Plomtrax", "hvkgeno", "1.0"), {});
        // No status, or an empty one, is no answer of the generator.
        const std::string failed =
            client.Failures().size() == failuresBefore ? "" : client.Failures()[failuresBefore].why;
        EXPECT_EQ(failed, !c.text ? "reply to hvkTGIExtinvokeGenerator holds no value"
                          : *c.text ? ""
                                    : "reply to hvkTGIExtinvokeGenerator holds an empty status");
        EXPECT_EQ(result.miStatus, c.status);
        EXPECT_EQ(result.msMessage, c.text ? c.text : "");
        EXPECT_EQ(client.hvkTGIExtGetInstanceControl("c", "t"), c.control);
        EXPECT_EQ(client.hvkTGIExtSetInstanceControl("c", "t", true), c.control);
        EXPECT_EQ(client.hvkTGIExtReconcileInstance("i"), c.control);
        TgiStringList ids = client.hvkTGIExtGetSubsystemInstanceIds("i");
        EXPECT_NE(ids.mpArray, nullptr);
        EXPECT_EQ(Items(ids), c.ids);
        EXPECT_EQ(client.hvkTGIExtGetPortTiedAttribute("p"), c.text ? c.text : "");
    }
}

// A port on loopback where nothing listens.
int ClosedPort()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// A host that answers init with a Fault, a reply that is not understood or
// an HTTP error may take the next request, so every later request is still
// sent; where nobody takes the connection, every later request is left
// unsent.
TEST(TgiclientGsoapImplTest, FailedExchangesGiveTheNoAnswerValues)
{
    const struct {
        const char* mode; // null: nothing listens
        const char* endianness;
        bool exchangeCompletes; // the reply was read without error
        int requests;           // what the peer sees
    } cases[] = {
        {"fault", "", false, 14},
        {"notfound", "", false, 14},
        {"garbage", "", false, 14},
        // A reply without the element its operation returns is no answer.
        {"missing", "", false, 14},
        {"misnamed", "", false, 14},
        {nullptr, "little", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "closed port");
        std::unique_ptr<TgiPeer> peer;
        std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
        if (c.mode) {
            peer.reset(new TgiPeer(c.requests, c.mode));
            ASSERT_TRUE(peer->Started());
            url = peer->Url();
        }
        {
            TgiclientGsoapImpl client(url);
            EXPECT_EQ(client.getComponentInstanceID("d", "i"), "");
            EXPECT_EQ(client.getWarningCount("me"), INT_MAX);
            EXPECT_FALSE(client.setValue("id", "1"));
            TgiStringList ids = client.getComponentModelParameterIDs("c", "");
            EXPECT_EQ(ids.begin(), ids.end());
            EXPECT_EQ(client.getAddressBlockEndianness("b"), c.endianness);
            EXPECT_EQ(client.getModelParameterDataType("p"), 0);
            EXPECT_EQ(client.hvkTGIExtRenameTopLevelPort("p", "n"), c.exchangeCompletes);
            EXPECT_EQ(client.hvkTGIExtRemoveTopLevelPort("p"), c.exchangeCompletes);
            GeneratorResult result = client.hvkTGIExtinvokeGenerator(Vlnv("V", "L", "N", "1"), {{"GENFILE", "f"}});
            EXPECT_EQ(result.miStatus, 1);
            EXPECT_EQ(result.msMessage, "");
            EXPECT_FALSE(client.hvkTGIExtGetInstanceControl("c", "t"));
            EXPECT_EQ(Items(client.hvkTGIExtGetSubsystemInstanceIds("i")), std::vector<std::string>{});
            EXPECT_EQ(client.hvkTGIExtaddFile("CXF", "f", ""), c.exchangeCompletes ? 0 : INT_MAX);
        }
        if (peer) {
            std::vector<PeerRequest> requests = peer->Requests();
            ASSERT_EQ(requests.size(), static_cast<std::size_t>(c.requests));
            EXPECT_EQ(requests.front().op, "init");
            if (c.requests > 1) {
                EXPECT_EQ(requests.back().op, "end");
            }
        }
    }
}

// Answers that arrive whole and still give the run nothing are failed
// exchanges: an init the host declines, and an empty ID where the run asked
// for its own instance or component. The next request still goes out.
TEST(TgiclientGsoapImplTest, DeclinedInitAndEmptyIdsAreFailedExchanges)
{
    TgiPeer peer(0, "normal", "false");
    ASSERT_TRUE(peer.Started());
    {
        TgiclientGsoapImpl client(peer.Url());
        ASSERT_EQ(client.Failures().size(), 1u);
        EXPECT_EQ(client.Failures()[0].operation, "init");
        EXPECT_EQ(client.Failures()[0].why, "the host declined the conversation");
        EXPECT_EQ(client.Failures()[0].kind, TgiFailureKind::Declined);
        client.getComponentInstanceID("d", "i");
        EXPECT_EQ(client.Failures().size(), 1u) << "a text that is not empty names an instance";
    }
    TgiPeer empty(0, "normal",
                  std::vector<std::string>{"--empty-op", "getComponentInstanceID", "--empty-op",
                                           "getComponentInstanceComponentID"});
    ASSERT_TRUE(empty.Started());
    TgiclientGsoapImpl client(empty.Url());
    // The names come from the command line and the host: quoted as written.
    EXPECT_EQ(client.getComponentInstanceID("top", "core\\1"), "");
    EXPECT_EQ(client.getComponentInstanceComponentID("inst\"1"), "");
    EXPECT_EQ(client.getValue("p1"), kReplyText);
    const std::vector<TgiFailure>& failures = client.Failures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].why, "the host knows no instance \"core\\x5C1\" in design \"top\"");
    EXPECT_EQ(failures[1].why, "the host knows no component of instance \"inst\\x221\"");
    EXPECT_EQ(failures[1].kind, TgiFailureKind::Declined);
}

// A host that drops the connection while a long request is still being sent
// must not end the program.
TEST(TgiclientGsoapImplTest, AHostThatHangsUpMidRequestGivesNoAnswer)
{
    TgiPeer peer(2, "normal", {"--hangup-op", "getValue"});
    ASSERT_TRUE(peer.Started());
    {
        TgiclientGsoapImpl client(peer.Url());
        EXPECT_EQ(client.getValue(std::string(8 << 20, 'x')), "");
    }
    std::vector<PeerRequest> requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].op, "getValue");
    EXPECT_EQ(requests[1].check, "hung up");
}

// Limits short enough that a silent host costs a test moments: connect,
// silence, generator reply.
const TgiTimeLimits kShortLimits = {1000, 300, 900};

long long MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// A loopback port whose listen queue is full: the system drops further
// connection requests, so a connect waits for an answer that never comes.
class FullQueuePort {
public:
    FullQueuePort()
    {
        mListener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(mListener, 0);
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        for (int& filler : mFillers) {
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ~FullQueuePort()
    {
        for (int filler : mFillers)
            close(filler);
        close(mListener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }

private:
    int mListener = -1;
    int mFillers[4] = {};
    int mPort = 0;
};

// Each way a host can fail an exchange, with its kind: only a refused
// connection or no answer within the limit leave the host gone, so that
// every later operation answers at once with its no-answer value and
// nothing more reaches the host; after any other failure the later requests
// are sent.
TEST(TgiclientGsoapImplTest, EachFailedExchangeIsKeptAndOnlyADeadHostIsAskedNoMore)
{
    enum Later { Answered, FailToo, NotSent };
    const struct {
        const char* what;
        const char* mode;  // the peer's mode; "closed" and "full": no peer, a port that refuses or never accepts
        std::vector<std::string> options;
        const char* operation;  // fails first
        const char* why;
        long long atLeastMs, belowMs;  // the failing exchange's time
        TgiFailureKind kind;
        // The request went out whole: the host may have acted on it.
        bool out;
        Later later;  // what the five later operations meet
    } cases[] = {
        {"silent on getValue", "normal", {"--stall-op", "getValue"}, "getValue", "no answer within 0.3 s", 300, 900,
         TgiFailureKind::Silent, true, NotSent},
        {"silent while the RAM generator runs", "normal", {"--stall-op", "hvkTGIExtinvokeGenerator"},
         "hvkTGIExtinvokeGenerator", "no answer within 0.9 s", 900, 1500, TgiFailureKind::Silent, true,
         NotSent},
        // The runtime measures a whole reply in seconds.
        {"trickling its reply", "normal", {"--trickle-op", "getValue"}, "getValue", "no answer within 0.3 s", 900,
         2600, TgiFailureKind::Silent, true, NotSent},
        {"garbage for getValue", "normal", {"--garbage-op", "getValue"}, "getValue", "reply not understood", 0, 1000,
         TgiFailureKind::NotUnderstood, true, Answered},
        {"hanging up on getValue", "normal", {"--hangup-op", "getValue"}, "getValue",
         "connection closed without an answer", 0, 1000, TgiFailureKind::Closed, true, Answered},
        {"not the service", "notfound", {}, "init", "reply not understood (HTTP 404)", 0, 1000,
         TgiFailureKind::NotUnderstood, true, FailToo},
        {"nothing listens", "closed", {}, "init", "connection refused", 0, 1000, TgiFailureKind::Refused, false,
         NotSent},
        {"never accepts", "full", {}, "init", "no answer within 1 s", 1000, 1600, TgiFailureKind::Silent, false,
         NotSent},
        {"a Fault for getValue", "normal", {"--fault-op", "getValue"}, "getValue", "SOAP fault \"refused\"", 0, 1000,
         TgiFailureKind::Fault, true, Answered},
        {"an init status that is no boolean", "normal", {"--text", "maybe"}, "init", "reply not understood", 0, 1000,
         TgiFailureKind::NotUnderstood, true, Answered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TgiPeer> peer;
        std::unique_ptr<FullQueuePort> full;
        std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
        if (std::string(c.mode) == "full") {
            full.reset(new FullQueuePort());
            url = full->Url();
        } else if (std::string(c.mode) != "closed") {
            peer.reset(new TgiPeer(0, c.mode, c.options));
            ASSERT_TRUE(peer->Started());
            url = peer->Url();
        }
        {
            auto start = std::chrono::steady_clock::now();
            TgiclientGsoapImpl client(url, kShortLimits);
            const std::string operation = c.operation;
            if (operation == "getValue") {
                start = std::chrono::steady_clock::now();
                EXPECT_EQ(client.getValue("x"), "");
            } else if (operation == "hvkTGIExtinvokeGenerator") {
                start = std::chrono::steady_clock::now();
                EXPECT_EQ(client.hvkTGIExtinvokeGenerator(Vlnv("V", "L", "N", "1"), {}).msMessage, "");
            }
            const long long failedMs = MsSince(start);
            EXPECT_GE(failedMs, c.atLeastMs);
            EXPECT_LT(failedMs, c.belowMs);
            EXPECT_EQ(client.Failures().size(), 1u);

            start = std::chrono::steady_clock::now();
            const bool set = client.setValue("id", "1");
            const std::vector<std::string> ids = Items(client.getComponentModelParameterIDs("c", ""));
            const GeneratorResult generated = client.hvkTGIExtinvokeGenerator(Vlnv("V", "L", "N", "1"), {});
            const int announced = client.hvkTGIExtaddFile("CXF", "f", "");
            const std::string endianness = client.getAddressBlockEndianness("b");
            if (c.later == Answered) {
                EXPECT_TRUE(set);
                EXPECT_EQ(ids, kReplyItems);
                EXPECT_NE(generated.msMessage, "");
                EXPECT_EQ(announced, 0);
                EXPECT_EQ(endianness, kReplyText);
                EXPECT_EQ(client.Failures().size(), 1u);
            } else {
                if (c.later == NotSent) {
                    EXPECT_LT(MsSince(start), 100);
                }
                EXPECT_FALSE(set);
                EXPECT_EQ(ids, std::vector<std::string>{});
                EXPECT_EQ(generated.miStatus, 1);
                EXPECT_EQ(generated.msMessage, "");
                EXPECT_EQ(announced, INT_MAX);
                // A request that went out leaves the holder the runtime reset.
                EXPECT_EQ(endianness, c.later == NotSent ? "little" : "");
                EXPECT_EQ(client.Failures().size(), 6u);
            }

            const std::vector<TgiFailure>& failures = client.Failures();
            ASSERT_FALSE(failures.empty());
            EXPECT_EQ(failures[0].operation, c.operation);
            EXPECT_EQ(failures[0].endpoint, url);
            EXPECT_EQ(failures[0].why, c.why);
            EXPECT_EQ(failures[0].kind, c.kind);
            EXPECT_EQ(failures[0].requestOut, c.out);
            for (std::size_t i = 1; i < failures.size(); ++i) {
                EXPECT_EQ(failures[i].kind == TgiFailureKind::NotSent, c.later == NotSent) << failures[i].operation;
                EXPECT_EQ(failures[i].requestOut, c.later != NotSent) << failures[i].operation;
            }
        }
        if (peer) {
            std::vector<std::string> ops;
            for (const PeerRequest& request : peer->Requests())
                ops.push_back(request.op);
            std::vector<std::string> sent = {"init"};
            if (std::string(c.operation) != "init")
                sent.push_back(c.operation);
            if (c.later != NotSent)
                sent.insert(sent.end(), {"setValue", "getComponentModelParameterIDs", "hvkTGIExtinvokeGenerator",
                                         "hvkTGIExtaddFile", "getAddressBlockEndianness", "end"});
            EXPECT_EQ(ops, sent);
        }
    }
}

// Only http:// addresses with a host and, where given, a port from 1 to
// 65535 are spoken to (the scheme in any case): any other is named as such,
// without the password it may hold, and nothing, not even init or end, is
// sent to it (nor to the port a port beyond 65535 would wrap to).
TEST(TgiclientGsoapImplTest, AnAddressThatIsNotHttpIsNamedAndNeverSpokenTo)
{
    TgiPeer peer(0, "normal");
    ASSERT_TRUE(peer.Started());
    const std::string hostPort = peer.Url().substr(std::string("http://").size());
    // A listener on the port a port beyond 65535 would wrap to: nothing may reach it.
    const int wrapped = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(wrapped, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(wrapped, 4), 0);
    getsockname(wrapped, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string beyond = std::to_string(ntohs(address.sin_port) + 65536);
    const std::string notHttp = "is not an http:// address";
    const std::string badPort = "not a number from 1 to 65535";
    const std::string userPart = "has a user part (before its last \"@\") that holds \"/\", \"?\", \"#\" or "
                                 "another \"@\": write them percent-encoded (%2F, %3F, %23, %40)";
    const struct {
        std::string url;
        bool spoken;
        std::string why; // after the address as shown
        std::string shown;
    } cases[] = {
        {"https://" + hostPort, false, notHttp, ""},
        {"ftp://" + hostPort, false, notHttp, ""},
        {hostPort, false, notHttp, ""},
        {"http:/" + hostPort, false, notHttp, ""},
        {" " + peer.Url(), false, notHttp, ""},
        {"http://", false, "names no host", ""},
        {"http://:8080/", false, "names no host", ""},
        {"http://u:secret@:8080/", false, "names no host", "http://:8080/"},
        {"http://127.0.0.1:" + beyond + "/", false, "has the port \"" + beyond + "\", " + badPort, ""},
        {"http://127.0.0.1:99999/", false, "has the port \"99999\", " + badPort, ""},
        {"http://127.0.0.1:65536/", false, "has the port \"65536\", " + badPort, ""},
        {"http://127.0.0.1:0/", false, "has the port \"0\", " + badPort, ""},
        {"http://127.0.0.1:abc/", false, "has the port \"abc\", " + badPort, ""},
        {"http://127.0.0.1:-1/", false, "has the port \"-1\", " + badPort, ""},
        {"http://127.0.0.1:/", false, "has the port \"\", " + badPort, ""},
        {"http://user:pw@127.0.0.1:99999/", false, "has the port \"99999\", " + badPort,
         "http://127.0.0.1:99999/"},
        // A password holding what would end the user part early is refused
        // with it hidden, and so is one holding another "@"; without "://"
        // everything up to the last "@" is hidden as well.
        {"http://user:se#cret@127.0.0.1:1/", false, userPart, "http://127.0.0.1:1/"},
        {"http://user:se/cret@127.0.0.1:1/", false, userPart, "http://127.0.0.1:1/"},
        {"http://user:se?cret@127.0.0.1:1/", false, userPart, "http://127.0.0.1:1/"},
        {"http://user:se@cret@" + hostPort, false, userPart, "http://" + hostPort},
        {"http://us/er:secret@" + hostPort, false, userPart, "http://" + hostPort},
        {"user:secret@127.0.0.1:1", false, notHttp, "127.0.0.1:1"},
        {"ftp://user:se#cret@127.0.0.1:1/", false, notHttp, "ftp://127.0.0.1:1/"},
        {"http://user:secret@" + hostPort, true, "", "http://" + hostPort},
        {"HTTP://" + hostPort, true, "", ""},
        {peer.Url().substr(0, peer.Url().size() - 1), true, "", ""},
    };
    int spoken = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string shown = c.shown.empty() ? c.url : c.shown;
        EXPECT_EQ(TgiShownUrl(c.url), shown);
        TgiclientGsoapImpl client(c.url, kShortLimits);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(client.getValue("x"), c.spoken ? kReplyText : "");
        if (c.spoken) {
            ++spoken;
            EXPECT_TRUE(client.Failures().empty());
            continue;
        }
        EXPECT_LT(MsSince(start), 100);
        const std::vector<TgiFailure>& failures = client.Failures();
        ASSERT_EQ(failures.size(), 2u);
        EXPECT_EQ(failures[0].operation, "init");
        EXPECT_EQ(failures[0].why, "url \"" + shown + "\" " + c.why);
        // No message shows a password.
        for (const TgiFailure& failure : failures)
            EXPECT_EQ((failure.why + failure.endpoint).find("secret"), std::string::npos);
        EXPECT_EQ(failures[0].kind, TgiFailureKind::NotHttp);
        EXPECT_EQ(failures[1].kind, TgiFailureKind::NotSent);
        client.EndConversation();
        EXPECT_EQ(client.Failures().size(), 2u);
    }
    std::vector<std::string> ops;
    for (const PeerRequest& request : peer.Requests())
        ops.push_back(request.op);
    std::vector<std::string> expected;
    for (int i = 0; i < spoken; ++i)
        expected.insert(expected.end(), {"init", "getValue", "end"});
    EXPECT_EQ(ops, expected);
    EXPECT_EQ(accept(wrapped, nullptr, nullptr), -1) << "a request reached the wrapped port";
    close(wrapped);
}

// An address the client will not speak to is named as written: a control
// character or a quote in it cannot end or colour the line that names it.
TEST(TgiclientGsoapImplTest, AnAddressItRefusesIsQuotedAsWritten)
{
    const struct {
        std::string url;
        std::string why;
    } cases[] = {
        {"ht\x1b[7mtp://x/", "url \"ht\\x1B[7mtp://x/\" is not an http:// address"},
        {"http://127.0.0.1:1\x1b[7m/", "url \"http://127.0.0.1:1\\x1B[7m/\" has the port \"1\\x1B[7m\", not a number "
                                      "from 1 to 65535"},
        {"http://u:se\ncret@\"h\":x/", "url \"http://\\x22h\\x22:x/\" has the port \"x\", not a number from 1 "
                                       "to 65535"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TgiAddressFault(c.url), c.why) << c.url;
}

// The limits the program's clients take: the built-in ones, unless the
// tests' variable holds three positive numbers of milliseconds.
TEST(TgiclientGsoapImplTest, TheRunsLimitsComeFromTheTestsVariableOnlyWhenItIsWhole)
{
    const TgiTimeLimits builtIn;
    const struct {
        const char* value;  // null: unset
        int connectMs, silenceMs, generatorMs;
    } cases[] = {
        {nullptr, builtIn.connectMs, builtIn.silenceMs, builtIn.generatorMs},
        {"500,300,900", 500, 300, 900},
        {"500,300", builtIn.connectMs, builtIn.silenceMs, builtIn.generatorMs},
        {"500,300,900,1", builtIn.connectMs, builtIn.silenceMs, builtIn.generatorMs},
        {"500,0,900", builtIn.connectMs, builtIn.silenceMs, builtIn.generatorMs},
        {"500,-3,900", builtIn.connectMs, builtIn.silenceMs, builtIn.generatorMs},
        {"500,300,900s", builtIn.connectMs, builtIn.silenceMs, builtIn.generatorMs},
        {"", builtIn.connectMs, builtIn.silenceMs, builtIn.generatorMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        ScopedEnv variable(kTgiTestLimitsVariable, c.value);
        const TgiTimeLimits limits = TgiTimeLimitsOfRun();
        EXPECT_EQ(limits.connectMs, c.connectMs);
        EXPECT_EQ(limits.silenceMs, c.silenceMs);
        EXPECT_EQ(limits.generatorMs, c.generatorMs);
    }
}

TEST(TgiclientGsoapImplTest, ArrayRepliesWithoutValuesReadAsEmptyTexts)
{
    const struct {
        const char* mode;
        std::vector<std::string> items;
    } cases[] = {
        {"nil", {"a", "", "c"}},
        {"short", {"a", "b", "", ""}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TgiPeer peer(3, c.mode);
        ASSERT_TRUE(peer.Started());
        TgiclientGsoapImpl client(peer.Url());
        EXPECT_EQ(Items(client.getComponentInstanceVLNV("i")), c.items);
    }
}

TEST(TgiclientGsoapImplTest, VersionAndFactory)
{
    EXPECT_EQ(TgiclientGsoapImplVersion(), 301);
    EXPECT_EQ(gTgiApiVersion, "1.4");
    TgiPeer peer(2);
    ASSERT_TRUE(peer.Started());
    delete NewTgiclientGsoapImpl(peer.Url());
    std::vector<PeerRequest> requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].op, "init");
    EXPECT_EQ(requests[1].op, "end");
}

TEST(TgiclientGsoapImplTest, ArgumentMap)
{
    const struct {
        std::vector<const char*> args;
        std::vector<std::pair<std::string, std::string>> expected;
    } cases[] = {
        {{"-a", "x", "-b", "-c", "y"}, {{"a", "x"}, {"b", ""}, {"c", "y"}}},
        {{"--name", "v"}, {{"name", "v"}}},
        {{"-a", "1", "-a", "2"}, {{"a", "1"}}},
        {{"x", "y"}, {{"x", "y"}}},
        {{"-z"}, {{"z", ""}}},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"program"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ArgMap map = ArgMapParse(static_cast<int>(argv.size()), argv.data());
        std::vector<std::pair<std::string, std::string>> pairs(map.begin(), map.end());
        EXPECT_EQ(pairs, c.expected) << c.args[0];
    }
    ArgMap map = ArgMapParse(3, std::vector<const char*>{"p", "-Key", "v"}.data());
    EXPECT_EQ(ArgMapGet(map, "Key"), "v");
    EXPECT_EQ(ArgMapGet(map, "key"), "");
}

// The peer's host mode, as later whole-program runs rely on it: the
// instance and its component are found by name and id, values can be set and
// read back, and ids it does not hold get a host's empty answers.
TEST(TgiclientGsoapImplTest, PeerHostModeAnswersFromItsTable)
{
    TgiPeerHost host;
    host.design = "D";
    host.instance = "I";
    host.instanceId = "inst";
    host.component = "comp";
    host.params = {{"m1", "DAT_WIDTH", "8"}, {"m2", "TMR", "false"}};
    host.instanceVlnv = {"Havik", "ip", "ZERULKAN", "1.0"};
    host.componentVlnv = {"Havik", "lib", "core", "2.0"};
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    {
        TgiclientGsoapImpl client(peer.Url());
        EXPECT_EQ(client.getComponentInstanceID("D", "I"), "inst");
        EXPECT_EQ(client.getComponentInstanceID("D", "i"), "");
        EXPECT_EQ(client.getComponentInstanceComponentID("inst"), "comp");
        EXPECT_EQ(client.getComponentInstanceComponentID("other"), "");
        EXPECT_EQ(Items(client.getComponentInstanceVLNV("inst")), host.instanceVlnv);
        EXPECT_EQ(Items(client.getComponentVLNV("comp")), host.componentVlnv);
        EXPECT_EQ(client.getComponentVLNV("inst").mpArray, nullptr);
        EXPECT_EQ(Items(client.getComponentModelParameterIDs("comp", "")), (std::vector<std::string>{"m1", "m2"}));
        EXPECT_EQ(client.getComponentModelParameterIDs("", "").mpArray, nullptr);
        EXPECT_EQ(client.getValueAttribute("m2", "spirit:name"), "TMR");
        EXPECT_EQ(client.getValueAttribute("m2", "spirit:id"), "");
        EXPECT_TRUE(client.setValue("m1", "16"));
        EXPECT_EQ(client.getValue("m1"), "16");
        EXPECT_FALSE(client.setValue("m3", "1"));
        EXPECT_EQ(client.getValue("m3"), "");
    }
    for (const PeerRequest& request : peer.Requests())
        EXPECT_EQ(request.check, "ok") << request.op;
}

// The peer's two options for whole-program tests: one operation refused with
// a Fault while the rest answer, and the RAM generator that writes the module
// a request names where the request says.
TEST(TgiclientGsoapImplTest, PeerCanRefuseOneOperationAndPlayTheRamGenerator)
{
    TempDir dir;
    ScopedEnv out("ZK_PEER_OUT", dir.Path().c_str());
    const std::string check = "DESDIR:" + dir.Path() + "/drc\nDESIGN:hvkram\nFAM:Orvalin2\nOUTFORMAT:Verilog\n";
    const std::string normal = "DESIGN:top_hvkram\nFAM:Quillion\nOUTFORMAT:VHDL\n WWIDTH:13\n";
    const struct {
        const char* request;       // written to the file "r.gen", null for none
        std::string genFile, desDir;
        const char* module;        // expected under the folder, null for none
        const char* text;
    } cases[] = {
        {check.c_str(), dir / "r.gen", dir.Path(), "drc/hvkram.v", "module hvkram;\nendmodule\n"},
        {normal.c_str(), dir / "r.gen", dir.Path(), "top_hvkram.vhd", "entity top_hvkram is\nend entity;\n"},
        {normal.c_str(), "$ZK_PEER_OUT\\r.gen", "${ZK_PEER_OUT}\\sub", "sub/top_hvkram.vhd", nullptr},
        {"FAM:Quillion\n", dir / "r.gen", dir.Path(), nullptr, nullptr},
        {nullptr, dir / "r.gen", dir.Path(), nullptr, nullptr},
    };
    TgiPeerHost host;
    host.design = "D";
    host.instance = "I";
    host.instanceId = "inst";
    host.ramGenerator = true;
    host.faultOps = {"hvkTGIExtaddFile"};
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    {
        TgiclientGsoapImpl client(peer.Url());
        EXPECT_EQ(client.hvkTGIExtaddFile("CXF", "f", ""), INT_MAX);
        EXPECT_EQ(client.getComponentInstanceID("D", "I"), "inst");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.request ? c.request : "no request");
            std::filesystem::remove_all(dir / "drc");
            std::filesystem::remove_all(dir / "sub");
            std::filesystem::remove(dir / "top_hvkram.vhd");
            std::filesystem::remove(dir / "r.gen");
            if (c.request)
                WriteWholeFile(dir / "r.gen", c.request);
            client.hvkTGIExtinvokeGenerator(Vlnv("Havik", "Plomtrax", "hvkgeno", "1.0"),
                                            {{"GENFILE", c.genFile}, {"DESDIR", c.desDir}});
            std::vector<std::string> written;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
                if (entry.is_regular_file() && entry.path().filename() != "r.gen")
                    written.push_back(entry.path().lexically_relative(dir.Path()).string());
            EXPECT_EQ(written, c.module ? std::vector<std::string>{c.module} : std::vector<std::string>{});
            if (c.module && c.text) {
                EXPECT_EQ(ReadWholeFile(dir / c.module), c.text);
            }
        }
    }
    for (const PeerRequest& request : peer.Requests())
        EXPECT_EQ(request.check, "ok") << request.op;
}

} // namespace
