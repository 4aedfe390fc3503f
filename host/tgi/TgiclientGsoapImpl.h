// The TGI client that talks to the host over SOAP (plain HTTP). Its
// constructor opens the conversation (TGI init) and EndConversation, or else
// its destructor, closes it (TGI end); in between, each operation is one
// request. Every reply stays in the client's SOAP context until the client
// is destroyed, which keeps the list results valid without copies.
//
// When the host counts as gone: only after a refused connection or no
// answer within the limit, the two cases where asking again would cost
// another wait. From then on every operation answers at once with its
// no-answer value and end is not sent, so a dead host costs the run one
// time-out, not one per operation. After a SOAP Fault, a closed connection
// or a reply not understood the host may still take the next request, and
// it is sent. Replies are read strictly: one without the element its
// operation returns is not understood, and so is a RAM generator's reply
// whose status is empty. An address that is not http://, names
// no host or a port outside 1 to 65535 is never spoken to at all.
#pragma once

#include "host/tgi/Tgiclient.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct soap;
struct TgiSocketCalls;

extern const std::string gTgiApiVersion;

// How long the client waits for the host. A host that accepts the
// connection and then says nothing must not hold the program for good.
constexpr int kTgiConnectSeconds = 10;
// Of silence while a request goes out or its reply comes in, and for the
// whole reply, so that a host trickling it in gives up as well.
constexpr int kTgiSilenceSeconds = 60;
// The reply to hvkTGIExtinvokeGenerator: the host runs its RAM generator
// inside that call.
constexpr int kTgiGeneratorSeconds = 600;

// The limits one client applies, in milliseconds.
struct TgiTimeLimits {
    int connectMs = kTgiConnectSeconds * 1000;
    int silenceMs = kTgiSilenceSeconds * 1000;
    int generatorMs = kTgiGeneratorSeconds * 1000;
};

// For tests of the whole program, which cannot wait a minute for a silent
// host: the environment variable holds "connect,silence,generator" in
// milliseconds, three positive integers; anything else leaves the limits
// above.
extern const char* const kTgiTestLimitsVariable;
TgiTimeLimits TgiTimeLimitsOfRun();

class TgiclientGsoapImpl : public Tgiclient {
public:
    explicit TgiclientGsoapImpl(const std::string& url, const TgiTimeLimits& limits = TgiTimeLimits());
    ~TgiclientGsoapImpl() override;
    TgiclientGsoapImpl(const TgiclientGsoapImpl&) = delete;
    TgiclientGsoapImpl& operator=(const TgiclientGsoapImpl&) = delete;

    TGI_STANDARD_OPERATIONS(TGI_DECLARE_OVERRIDE)
    TGI_EXTENSION_OPERATIONS(TGI_DECLARE_OVERRIDE)

    const std::vector<TgiFailure>& Failures() const override { return mFailures; }
    void EndConversation() override;

private:
    // Sends each request and keeps the record below.
    friend class TgiExchange;

    struct soap* mpSoap;
    std::string msEndpoint;
    // The endpoint as messages name it: without a user name or password.
    std::string msShownEndpoint;
    TgiTimeLimits mLimits;
    // Set by a refused connection or a time-out (see the top of this file),
    // and from the start for an address the client cannot speak to.
    bool mbHostGone = false;
    bool mbEnded = false;
    std::vector<TgiFailure> mFailures;
    // The bytes of the last reply, and the runtime's own socket calls,
    // which the client's wrap to keep them and to stop waiting when the
    // run is stopped from outside.
    std::string msReply;
    std::unique_ptr<TgiSocketCalls> mpCalls;
};

// While one lives, a run stopped from outside (StopSignals.h) may still ask
// the host to set back what it changed and to end the conversation, each
// exchange within the time the end has left (StopEndMsLeft); every other
// exchange of a stopped run is not sent, and one under way as the signal
// comes ends at once, as "stopped".
class TgiStoppedRunEnd {
public:
    TgiStoppedRunEnd();
    ~TgiStoppedRunEnd();
    TgiStoppedRunEnd(const TgiStoppedRunEnd&) = delete;
    TgiStoppedRunEnd& operator=(const TgiStoppedRunEnd&) = delete;
};

// Why the client cannot speak to the address, or "" when it can: it must
// start with "http://" (in any case) and name a host, and a port, when it
// gives one, is a number from 1 to 65535 in decimal digits. The reason
// names the address as TgiShownUrl shows it.
std::string TgiAddressFault(const std::string& url);
// The address without the "user:password@" of its authority: what messages show.
std::string TgiShownUrl(const std::string& url);

// Told as each exchange with a real host begins and ends, so that the
// program can show that it waits and for what (the operation, and the
// longest the reply may take in milliseconds). Either may be null.
struct TgiWaitHooks {
    void (*begin)(const char* operation, int replyMs) = nullptr;
    void (*end)() = nullptr;
};
void SetTgiWaitHooks(const TgiWaitHooks& hooks);

// Calls the hooks around one exchange.
class TgiWaitScope {
public:
    TgiWaitScope(const char* operation, int replyMs);
    ~TgiWaitScope();
    TgiWaitScope(const TgiWaitScope&) = delete;
    TgiWaitScope& operator=(const TgiWaitScope&) = delete;
};

// A client with the limits of the run.
Tgiclient* NewTgiclientGsoapImpl(const std::string& url);

int TgiclientGsoapImplVersion();

// Options given as "-key value" pairs after the program path; a key whose
// next argument starts with "-" gets the empty text, and the first
// occurrence of a key wins.
typedef std::map<std::string, std::string> ArgMap;
ArgMap ArgMapParse(int argc, const char* const* argv);
std::string ArgMapGet(const ArgMap& map, const std::string& key);
