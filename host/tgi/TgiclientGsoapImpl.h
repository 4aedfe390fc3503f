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
// it is sent. An address that is not http:// is never spoken to at all.
#pragma once

#include "host/tgi/Tgiclient.h"

#include <map>
#include <string>
#include <vector>

struct soap;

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
    TgiTimeLimits mLimits;
    // Set by a refused connection or a time-out (see the top of this file),
    // and from the start for an address that is not http://.
    bool mbHostGone = false;
    bool mbEnded = false;
    std::vector<TgiFailure> mFailures;
};

// Whether the client can speak to the address: "http://" (in any case)
// and something after it.
bool TgiIsHttpAddress(const std::string& url);

// A client with the limits of the run.
Tgiclient* NewTgiclientGsoapImpl(const std::string& url);

int TgiclientGsoapImplVersion();

// Options given as "-key value" pairs after the program path; a key whose
// next argument starts with "-" gets the empty text, and the first
// occurrence of a key wins.
typedef std::map<std::string, std::string> ArgMap;
ArgMap ArgMapParse(int argc, const char* const* argv);
std::string ArgMapGet(const ArgMap& map, const std::string& key);
