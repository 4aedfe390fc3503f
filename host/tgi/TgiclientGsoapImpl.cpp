#include "host/tgi/TgiclientGsoapImpl.h"

#include "framework/base/StopSignals.h"
#include "framework/base/Utilities.h"

#include "soapH.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <sstream>

#include <poll.h>

const std::string gTgiApiVersion = "1.4";

const char* const kTgiTestLimitsVariable = "ZERULKAN_TEST_TGI_LIMITS_MS";

namespace {

const std::string& Wire(struct soap*, const std::string& text) { return text; }
bool Wire(struct soap*, bool value) { return value; }
ns2__failureMode Wire(struct soap*, ns2__failureMode mode) { return mode; }

// A list argument becomes an encoded array owned by the context.
soapStringArrayType* Wire(struct soap* soap, const std::vector<std::string>& items)
{
    soapStringArrayType* array = soap_new_soapStringArrayType(soap);
    array->__size = static_cast<int>(items.size());
    // Never null, even for no items: the runtime writes the arrayType (with
    // its count 0) only for an array that has an item block.
    array->__ptr = static_cast<std::string**>(soap_malloc(soap, (items.size() + 1) * sizeof(std::string*)));
    for (std::size_t i = 0; i < items.size(); ++i) {
        array->__ptr[i] = soap_new_std__string(soap);
        *array->__ptr[i] = items[i];
    }
    return array;
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        c = AsciiLower(c);
    return text;
}

// The runtime's time-out fields: positive for seconds, negative for
// microseconds.
int RuntimeTimeout(int ms) { return ms % 1000 == 0 ? ms / 1000 : -1000 * ms; }

// "60 s", "0.3 s": whole seconds where the limit has them.
std::string Seconds(int ms)
{
    std::string text = std::to_string(ms / 1000);
    int fraction = ms % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text + " s";
}

// A limit counts as reached a little before it, for clocks that disagree.
bool Reached(long long elapsedMs, int limitMs) { return elapsedMs * 20 >= limitMs * 19LL; }

std::string Text(const char* const* text) { return text && *text ? *text : ""; }

// Whether the reply's response element holds no element at all.
bool ResponseIsEmpty(const std::string& reply)
{
    const std::size_t body = reply.find("Body");
    const std::size_t response = reply.find("Response", body == std::string::npos ? 0 : body);
    if (response == std::string::npos)
        return false;
    const std::size_t open = reply.find('>', response);
    if (open == std::string::npos || reply[open - 1] == '/')
        return open != std::string::npos;
    const std::size_t next = reply.find('<', open);
    return next != std::string::npos && next + 1 < reply.size() && reply[next + 1] == '/';
}

}  // namespace

// The runtime's own socket calls, and what the exchange under way asks of them.
struct TgiSocketCalls {
    std::string* reply = nullptr;
    SOAP_SOCKET (*open)(struct soap*, const char*, const char*, int) = nullptr;
    int (*send)(struct soap*, const char*, std::size_t) = nullptr;
    std::size_t (*recv)(struct soap*, char*, std::size_t) = nullptr;
    // The exchange ends as soon as the run is stopped from outside (else,
    // one of the stopped run's end, once the end's time is over)...
    bool cutByStop = false;
    // ...and it did, or the end's time was over.
    bool stopped = false;
    bool outOfTime = false;
    // The runtime reads the reply only once the whole request is out.
    bool requestOut = false;
};

namespace {

int gStoppedRunEnds = 0;

// A connection attempt lasts at most this long while a stop may end it;
// one the host has not taken by then is made again, until its limit.
constexpr int kConnectSliceMs = 900;

// Milliseconds of a runtime time-out field; -1 for none.
int RuntimeMs(int timeout) { return timeout > 0 ? timeout * 1000 : timeout < 0 ? -timeout / 1000 : -1; }

long long MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

enum class Readiness { Ready, TimedOut, Stopped, OutOfTime };

// Waits up to `ms` (-1: no limit) for the socket to be ready for `events`.
// A stop signal ends the wait when `cutByStop`; otherwise (the end of a
// stopped run) it leaves the wait the time the end has left.
Readiness AwaitSocket(int socket, short events, int ms, bool cutByStop)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const bool stopped = StopSignal() != 0;
        if (stopped && cutByStop)
            return Readiness::Stopped;
        long long left = ms < 0 ? -1 : std::max(0LL, ms - MsSince(start));
        const bool endsFirst = stopped && (left < 0 || StopEndMsLeft() < left);
        if (endsFirst)
            left = StopEndMsLeft();
        // Once stopped, the descriptor stays readable: it is watched only before.
        pollfd watched[2] = {{socket, events, 0}, {StopSignalFd(), POLLIN, 0}};
        const int count = !stopped && watched[1].fd >= 0 ? 2 : 1;
        const int ready = ::poll(watched, count, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (count == 2 && watched[1].revents != 0)
            continue;
        // An error is the runtime's to meet, on its own call.
        if (ready != 0)
            return Readiness::Ready;
        return endsFirst ? Readiness::OutOfTime : Readiness::TimedOut;
    }
}

TgiSocketCalls& CallsOf(struct soap* soap) { return *static_cast<TgiSocketCalls*>(soap->user); }

// The wait before the runtime's own call reads or writes: false, with what
// the exchange is to tell noted, when the socket did not get ready.
bool SocketReady(struct soap* soap, short events, int timeout)
{
    TgiSocketCalls& calls = CallsOf(soap);
    if (!soap_valid_socket(soap->socket))
        return true;
    const Readiness ready = AwaitSocket(soap->socket, events, RuntimeMs(timeout), calls.cutByStop);
    if (ready == Readiness::Ready)
        return true;
    calls.stopped = ready == Readiness::Stopped;
    calls.outOfTime = ready == Readiness::OutOfTime;
    soap->errnum = 0;
    return false;
}

// The runtime's wait for a connection does not end on a stop: it is made in
// slices, each a new attempt, so that a stop ends it within a slice. A
// host that takes the connection at once sees one attempt, as before.
SOAP_SOCKET StoppableOpen(struct soap* soap, const char* endpoint, const char* host, int port)
{
    TgiSocketCalls& calls = CallsOf(soap);
    if (!calls.cutByStop)
        return calls.open(soap, endpoint, host, port);
    const int limit = soap->connect_timeout;
    const int limitMs = RuntimeMs(limit);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (StopSignal() != 0) {
            calls.stopped = true;
            soap_set_sender_error(soap, "Stopped", "the run was stopped", SOAP_TCP_ERROR);
            return SOAP_INVALID_SOCKET;
        }
        const long long left = limitMs < 0 ? kConnectSliceMs : limitMs - MsSince(start);
        const int slice = static_cast<int>(std::max(1LL, std::min<long long>(left, kConnectSliceMs)));
        soap->connect_timeout = RuntimeTimeout(slice);
        soap->error = SOAP_OK;
        const auto attempt = std::chrono::steady_clock::now();
        const SOAP_SOCKET socket = calls.open(soap, endpoint, host, port);
        soap->connect_timeout = limit;
        const bool timedOut = !soap_valid_socket(socket) && Reached(MsSince(attempt), slice);
        if (!timedOut || (limitMs >= 0 && Reached(MsSince(start), limitMs)))
            return socket;
    }
}

// Each gives on a wait cut short what the runtime's own gives on silence.
int StoppableSend(struct soap* soap, const char* data, std::size_t length)
{
    if (!SocketReady(soap, POLLOUT, soap->send_timeout))
        return SOAP_EOF;
    return CallsOf(soap).send(soap, data, length);
}

// Keeps every byte of a reply as it comes in, for what the runtime does not tell.
std::size_t StoppableRecv(struct soap* soap, char* buffer, std::size_t length)
{
    TgiSocketCalls& calls = CallsOf(soap);
    calls.requestOut = true;
    if (!SocketReady(soap, POLLIN, soap->recv_timeout))
        return 0;
    const std::size_t got = calls.recv(soap, buffer, length);
    calls.reply->append(buffer, got);
    return got;
}

}  // namespace

TgiStoppedRunEnd::TgiStoppedRunEnd() { ++gStoppedRunEnds; }

TgiStoppedRunEnd::~TgiStoppedRunEnd() { --gStoppedRunEnds; }

// One request: the limits for its operation, the send itself unless the
// host has stopped answering, and what the outcome says about the host.
class TgiExchange {
public:
    TgiExchange(TgiclientGsoapImpl& client, const char* operation, int replyMs)
        : mClient(client), mpOperation(operation), mLimits(client.mLimits), miReplyMs(replyMs)
    {
    }
    TgiExchange(TgiclientGsoapImpl& client, const char* operation)
        : TgiExchange(client, operation, client.mLimits.silenceMs)
    {
    }

    // The runtime resets the holder once the request is out and fills it
    // from the reply; a request that is not sent leaves the holder's start
    // value.
    template <typename Holder, typename Call, typename... Args>
    int Send(Holder& holder, Call call, const Args&... args)
    {
        struct soap* soap = mClient.mpSoap;
        if (mClient.mbHostGone)
            return NotSent("not sent");
        // A stopped run asks the host only what its end needs, and within
        // the time the end has.
        const int stop = StopSignal();
        const bool ending = stop != 0 && gStoppedRunEnds > 0;
        if (stop != 0 && !ending)
            return NotSent(std::string("not sent: the run was stopped by ") + StopSignalName(stop));
        if (ending) {
            const int left = StopEndMsLeft();
            if (left <= 0) {
                mClient.mbHostGone = true;
                return NotSent("not sent: the stopped run had no time left for it");
            }
            mLimits.connectMs = std::min(mLimits.connectMs, left);
            mLimits.silenceMs = std::min(mLimits.silenceMs, left);
            miReplyMs = std::min(miReplyMs, left);
        }
        TgiSocketCalls& calls = *mClient.mpCalls;
        calls.cutByStop = gStoppedRunEnds == 0;
        calls.stopped = false;
        calls.outOfTime = false;
        calls.requestOut = false;
        const TgiTimeLimits& limits = mLimits;
        soap->connect_timeout = RuntimeTimeout(limits.connectMs);
        soap->send_timeout = RuntimeTimeout(limits.silenceMs);
        soap->recv_timeout = RuntimeTimeout(miReplyMs);
        // The runtime keeps the total in whole seconds only.
        soap->transfer_timeout = (miReplyMs + 999) / 1000;
        const auto start = std::chrono::steady_clock::now();
        const TgiWaitScope wait(mpOperation, miReplyMs);
        mClient.msReply.clear();
        const int code = call(soap, mClient.msEndpoint.c_str(), "", Wire(soap, args)..., holder);
        mbAnswered = code == SOAP_OK;
        if (code != SOAP_OK)
            Record(code, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                start).count());
        return code;
    }

    // The answers that arrive whole and still name nothing: the run asked
    // for its own instance and its component, so an empty ID is no answer.
    template <typename Result, typename... Args>
    void CheckAnswer(const Result&, const Args&...)
    {
    }
    void CheckAnswer(const std::string& result, const std::string& designID, const std::string& instanceName)
    {
        if (mbAnswered && result.empty() && std::string(mpOperation) == "getComponentInstanceID")
            Decline("the host knows no instance \"" + ShownText(instanceName) + "\" in design \"" + ShownText(designID) +
                    "\"");
    }
    void CheckAnswer(const std::string& result, const std::string& instanceID)
    {
        if (mbAnswered && result.empty() && std::string(mpOperation) == "getComponentInstanceComponentID")
            Decline("the host knows no component of instance \"" + ShownText(instanceID) + "\"");
    }

    template <typename Call, typename... Args>
    std::string CallText(Call call, const Args&... args)
    {
        std::string holder;
        Send(holder, call, args...);
        return holder;
    }

    template <typename Call, typename... Args>
    std::string CallEndianness(Call call, const Args&... args)
    {
        std::string holder = "little";
        Send(holder, call, args...);
        return holder;
    }

    template <typename Call, typename... Args>
    int CallInt(Call call, const Args&... args)
    {
        return TgiStringToInt(CallText(call, args...));
    }

    // The host answers with the data type's name; the interface has an
    // integer, so it reports whether the host named one (1) or not (0).
    template <typename Call, typename... Args>
    int CallDataType(Call call, const Args&... args)
    {
        return CallText(call, args...).empty() ? 0 : 1;
    }

    template <typename Call, typename... Args>
    bool CallBool(Call call, const Args&... args)
    {
        bool holder = false;
        Send(holder, call, args...);
        return holder;
    }

    template <typename Call, typename... Args>
    TgiStringList CallList(Call call, const Args&... args)
    {
        soapStringArrayType* holder = soap_new_soapStringArrayType(mClient.mpSoap);
        // The runtime leaves an absent array as it leaves an empty one: the
        // reply itself tells them apart.
        if (Send(holder, call, args...) == SOAP_OK && holder->__size <= 0 && ResponseIsEmpty(mClient.msReply))
            Record(SOAP_OCCURS, 0);
        return holder->__ptr && holder->__size > 0 ? TgiStringList(holder) : TgiStringList();
    }

    int NotSent(const std::string& why)
    {
        mClient.mFailures.push_back(TgiFailure{mpOperation, mClient.msShownEndpoint, why, TgiFailureKind::NotSent});
        return SOAP_EOF;
    }

    // An answer that arrived whole but says nothing the operation returns:
    // the RAM generator's empty status is neither success nor failure.
    void CheckStatus(const std::string& status)
    {
        if (mbAnswered && status.empty())
            mClient.mFailures.push_back(TgiFailure{mpOperation, mClient.msShownEndpoint,
                                                   "reply to " + std::string(mpOperation) + " holds an empty status",
                                                   TgiFailureKind::NotUnderstood});
    }

    // An answer that arrived whole but gives the run nothing.
    void Decline(const std::string& why)
    {
        mClient.mFailures.push_back(TgiFailure{mpOperation, mClient.msShownEndpoint, why, TgiFailureKind::Declined});
    }

private:
    void Record(int code, long long elapsedMs)
    {
        TgiFailure failure{mpOperation, mClient.msShownEndpoint, std::string(), TgiFailureKind::NotUnderstood};
        failure.why = Why(code, elapsedMs, failure.kind);
        failure.requestOut = mClient.mpCalls->requestOut;
        // Only these two would make the next request wait as long again.
        if (failure.kind == TgiFailureKind::Refused || failure.kind == TgiFailureKind::Silent)
            mClient.mbHostGone = true;
        mClient.mFailures.push_back(failure);
    }

    std::string Why(int code, long long elapsedMs, TgiFailureKind& kind) const
    {
        struct soap* soap = mClient.mpSoap;
        const TgiTimeLimits& limits = mLimits;
        if (mClient.mpCalls->stopped) {
            kind = TgiFailureKind::Stopped;
            return std::string("the run was stopped by ") + StopSignalName(StopSignal()) + " before the host answered";
        }
        if (mClient.mpCalls->outOfTime) {
            kind = TgiFailureKind::Silent;
            // The time a stopped run's end had left for this exchange.
            return "no answer within " + Seconds(miReplyMs);
        }
        if (soap_soap_error_check(code)) {
            kind = TgiFailureKind::Fault;
            return "SOAP fault \"" + ShownText(Text(soap_faultstring(soap))) + "\"";
        }
        // Read strictly, a reply without the element its operation returns
        // (or with it under another name) ends on one of these two.
        if ((code == SOAP_OCCURS || code == SOAP_TAG_MISMATCH) && !Reached(elapsedMs, limits.silenceMs)) {
            kind = TgiFailureKind::NotUnderstood;
            return "reply to " + std::string(mpOperation) + " holds no value";
        }
        if (soap_xml_error_check(code) && !Reached(elapsedMs, limits.silenceMs)) {
            kind = TgiFailureKind::NotUnderstood;
            return "reply not understood";
        }
        if (code == SOAP_TCP_ERROR && soap->errnum == ECONNREFUSED) {
            kind = TgiFailureKind::Refused;
            return "connection refused";
        }
        if (code == SOAP_TCP_ERROR && Reached(elapsedMs, limits.connectMs)) {
            kind = TgiFailureKind::Silent;
            return "no answer within " + Seconds(limits.connectMs);
        }
        if (code == SOAP_TCP_ERROR) {
            kind = TgiFailureKind::CannotConnect;
            return "cannot connect: " + Text(soap_faultstring(soap));
        }
        // A silent host ends the send or the receive; one that trickles its
        // reply ends on the total, whatever code that leaves.
        kind = TgiFailureKind::Silent;
        if (Reached(elapsedMs, miReplyMs))
            return "no answer within " + Seconds(miReplyMs);
        if (Reached(elapsedMs, limits.silenceMs))
            return "no answer within " + Seconds(limits.silenceMs);
        if (code == SOAP_EOF) {
            kind = TgiFailureKind::Closed;
            return "connection closed without an answer";
        }
        kind = TgiFailureKind::NotUnderstood;
        if (code >= 100 && code < 600 && code != 200)
            return "reply not understood (HTTP " + std::to_string(code) + ")";
        return "reply not understood";
    }

    TgiclientGsoapImpl& mClient;
    const char* mpOperation;
    // The client's limits; for the end of a stopped run, no longer than it has.
    TgiTimeLimits mLimits;
    int miReplyMs;
    bool mbAnswered = false;
};

TgiTimeLimits TgiTimeLimitsOfRun()
{
    TgiTimeLimits limits;
    const char* text = std::getenv(kTgiTestLimitsVariable);
    if (!text)
        return limits;
    int values[3];
    for (int& value : values) {
        char* end = nullptr;
        const long number = std::strtol(text, &end, 10);
        if (end == text || number <= 0 || number > INT_MAX / 1000 || (*end != ',' && *end != '\0'))
            return TgiTimeLimits();
        value = static_cast<int>(number);
        text = *end == ',' ? end + 1 : end;
    }
    if (*text != '\0')
        return TgiTimeLimits();
    limits.connectMs = values[0];
    limits.silenceMs = values[1];
    limits.generatorMs = values[2];
    return limits;
}

TgiclientGsoapImpl::TgiclientGsoapImpl(const std::string& url, const TgiTimeLimits& limits)
    : mpSoap(nullptr), msEndpoint(url), msShownEndpoint(TgiShownUrl(url)), mLimits(limits)
{
    // Texts are UTF-8 bytes throughout the program: pass them through as they are.
    // Replies are read strictly, so one that lacks the element its operation
    // returns is no answer rather than an empty one.
    mpSoap = soap_new1(SOAP_C_UTFSTRING);
    soap_set_imode(mpSoap, SOAP_XML_STRICT);
    mpCalls = std::make_unique<TgiSocketCalls>();
    mpCalls->reply = &msReply;
    mpCalls->open = mpSoap->fopen;
    mpCalls->send = mpSoap->fsend;
    mpCalls->recv = mpSoap->frecv;
    mpSoap->user = mpCalls.get();
    mpSoap->fopen = &StoppableOpen;
    mpSoap->fsend = &StoppableSend;
    mpSoap->frecv = &StoppableRecv;
#ifdef MSG_NOSIGNAL
    // A host that hangs up while a request is being written would otherwise
    // end the whole program with SIGPIPE; the write fails like any other.
    mpSoap->socket_flags = MSG_NOSIGNAL;
#endif
    // Nothing would be sent, and what the runtime makes of such an address
    // ("reply not understood", an https attempt) would name the wrong fault.
    const std::string fault = TgiAddressFault(url);
    if (!fault.empty()) {
        mbHostGone = true;
        mFailures.push_back(TgiFailure{"init", msShownEndpoint, fault, TgiFailureKind::NotHttp});
        return;
    }
    bool status = false;
    TgiExchange init(*this, "init");
    if (init.Send(status, soap_call_ns2__init, gTgiApiVersion, ns2__failureMode__fail, std::string()) == SOAP_OK &&
        !status)
        init.Decline("the host declined the conversation");
}

TgiclientGsoapImpl::~TgiclientGsoapImpl()
{
    EndConversation();
    soap_destroy(mpSoap);
    soap_end(mpSoap);
    soap_free(mpSoap);
}

void TgiclientGsoapImpl::EndConversation()
{
    if (mbEnded)
        return;
    mbEnded = true;
    // A client that never spoke to the host has nothing to end.
    if (!mFailures.empty() && mFailures.front().kind == TgiFailureKind::NotHttp)
        return;
    std::string status;
    TgiExchange(*this, "end").Send(status, soap_call_ns2__end, std::string(), std::string());
}

namespace {

// Where a user part of the address may begin: after "://", or at the very
// start of an address without it (a user part may hold a colon, so
// "user:secret@host" is no scheme).
std::size_t UserPartStart(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    return scheme == std::string::npos ? 0 : scheme + 3;
}

// Where the user part ends: its last "@" (npos without one). A password
// may hold "/", "?" or "#", so the first of them does not end it here:
// whatever the address's form, nothing before that "@" is ever shown.
std::size_t UserPartEnd(const std::string& url)
{
    const std::size_t at = url.rfind('@');
    return at != std::string::npos && at >= UserPartStart(url) ? at : std::string::npos;
}

}  // namespace

std::string TgiShownUrl(const std::string& url)
{
    const std::size_t at = UserPartEnd(url);
    if (at == std::string::npos)
        return url;
    return url.substr(0, UserPartStart(url)) + url.substr(at + 1);
}

std::string TgiAddressFault(const std::string& url)
{
    const std::string shown = "url \"" + ShownText(TgiShownUrl(url)) + "\"";
    const std::string scheme = "http://";
    if (url.size() < scheme.size() || LowerAscii(url.substr(0, scheme.size())) != scheme)
        return shown + " is not an http:// address";
    std::size_t from = scheme.size();
    if (const std::size_t at = UserPartEnd(url); at != std::string::npos) {
        // Read as the address's own syntax reads it, such a user part would
        // end early and name another host; the user can percent-encode them.
        if (url.find_first_of("/?#@", from) < at)
            return shown + " has a user part (before its last \"@\") that holds \"/\", \"?\", \"#\" or "
                           "another \"@\": write them percent-encoded (%2F, %3F, %23, %40)";
        from = at + 1;
    }
    const std::size_t to = std::min(url.find_first_of("/?#", from), url.size());
    std::string host = url.substr(from, to - from);
    std::string port;
    // The last colon outside an IPv6 address's brackets starts the port.
    const std::size_t bracket = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    const bool hasPort = colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    if (hasPort) {
        port = host.substr(colon + 1);
        host.erase(colon);
    }
    if (host.empty() || host == "[]")
        return shown + " names no host";
    if (hasPort) {
        bool digits = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
        const long number = digits ? std::strtol(port.c_str(), nullptr, 10) : 0;
        if (number < 1 || number > 65535)
            return shown + " has the port \"" + ShownText(port) + "\", not a number from 1 to 65535";
    }
    return std::string();
}

namespace {

TgiWaitHooks gWaitHooks;

}  // namespace

void SetTgiWaitHooks(const TgiWaitHooks& hooks) { gWaitHooks = hooks; }

TgiWaitScope::TgiWaitScope(const char* operation, int replyMs)
{
    if (gWaitHooks.begin)
        gWaitHooks.begin(operation, replyMs);
}

TgiWaitScope::~TgiWaitScope()
{
    if (gWaitHooks.end)
        gWaitHooks.end();
}

#define TGI_UNPAREN(...) __VA_ARGS__
#define TGI_DEFINE_STANDARD(kind, name, params, args) \
    TGI_RESULT_##kind TgiclientGsoapImpl::name params \
    { \
        TgiExchange exchange(*this, __func__); \
        TGI_RESULT_##kind result = exchange.Call##kind(soap_call_ns2__##name, TGI_UNPAREN args); \
        exchange.CheckAnswer(result, TGI_UNPAREN args); \
        return result; \
    }
TGI_STANDARD_OPERATIONS(TGI_DEFINE_STANDARD)
#undef TGI_DEFINE_STANDARD

// Reports the exchange itself: 0 when the host answered, the integer
// no-answer value when it did not. The reply's own text says nothing more.
int TgiclientGsoapImpl::hvkTGIExtaddFile(const std::string& fileName, const std::string& filePath, const std::string& fileSet)
{
    std::string ignored;
    return TgiExchange(*this, __func__).Send(ignored, soap_call_ns4__hvkTGIExtaddFile, fileName, filePath, fileSet) ==
                   SOAP_OK
               ? 0
               : INT_MAX;
}

GeneratorResult TgiclientGsoapImpl::hvkTGIExtinvokeGenerator(const Vlnv& vlnvID, const std::vector<std::pair<std::string, std::string>>& params)
{
    std::ostringstream vlnvText;
    WriteVlnvId(vlnvText, vlnvID);
    std::string paramsText;
    for (const auto& param : params)
        paramsText += param.first + ";" + param.second + ";";

    GeneratorResult result;
    TgiExchange exchange(*this, __func__, mLimits.generatorMs);
    result.msMessage = exchange.CallText(soap_call_ns4__hvkTGIExtinvokeGenerator, vlnvText.str(), paramsText);
    exchange.CheckStatus(result.msMessage);
    std::string lower = LowerAscii(result.msMessage);
    result.miStatus = lower.compare(0, 7, "warning") == 0 ? 2 : lower.compare(0, 5, "error") == 0 ? 3 : 1;
    return result;
}

std::string TgiclientGsoapImpl::hvkTGIExtGetPortTiedAttribute(const std::string& port_id)
{
    return TgiExchange(*this, __func__).CallText(soap_call_ns4__hvkTGIExtGetPortTiedAttribute, port_id);
}

// These two report the exchange itself, not the reply's text.
bool TgiclientGsoapImpl::hvkTGIExtRenameTopLevelPort(const std::string& port_id, const std::string& sName)
{
    std::string ignored;
    return TgiExchange(*this, __func__).Send(ignored, soap_call_ns4__hvkTGIExtRenameTopLevelPort, port_id, sName) ==
           SOAP_OK;
}

bool TgiclientGsoapImpl::hvkTGIExtRemoveTopLevelPort(const std::string& port_id)
{
    std::string ignored;
    return TgiExchange(*this, __func__).Send(ignored, soap_call_ns4__hvkTGIExtRemoveTopLevelPort, port_id) == SOAP_OK;
}

std::string TgiclientGsoapImpl::hvkTGIExtGetConnAdHocConnectionId(const std::string& port_id)
{
    return TgiExchange(*this, __func__).CallText(soap_call_ns4__hvkTGIExtGetConnAdHocConnectionId, port_id);
}

bool TgiclientGsoapImpl::hvkTGIExtGetInstanceControl(const std::string& component_id, const std::string& sControlType)
{
    return TgiExchange(*this, __func__)
               .CallText(soap_call_ns4__hvkTGIExtGetInstanceControl, component_id, sControlType) == "true";
}

bool TgiclientGsoapImpl::hvkTGIExtSetInstanceControl(const std::string& component_id, const std::string& sControlType, bool bValue)
{
    return TgiExchange(*this, __func__)
               .CallText(soap_call_ns4__hvkTGIExtSetInstanceControl, component_id, sControlType, bValue) == "true";
}

// The host answers with one ";"-separated text; the client hands it out as
// a list like any other, kept in the context.
TgiStringList TgiclientGsoapImpl::hvkTGIExtGetSubsystemInstanceIds(const std::string& instance_id)
{
    std::vector<std::string> items;
    TgiSplit(TgiExchange(*this, __func__).CallText(soap_call_ns4__hvkTGIExtGetSubsystemInstanceIds, instance_id), ";",
             items);
    return TgiStringList(Wire(mpSoap, items));
}

bool TgiclientGsoapImpl::hvkTGIExtReconcileInstance(const std::string& instance_id)
{
    return TgiExchange(*this, __func__).CallText(soap_call_ns4__hvkTGIExtReconcileInstance, instance_id) ==
           "true";
}

Tgiclient* NewTgiclientGsoapImpl(const std::string& url)
{
    return new TgiclientGsoapImpl(url, TgiTimeLimitsOfRun());
}

int TgiclientGsoapImplVersion()
{
    return 301;
}

ArgMap ArgMapParse(int argc, const char* const* argv)
{
    ArgMap map;
    for (int i = 1; i < argc; ++i) {
        std::string key = argv[i];
        key.erase(0, key.find_first_not_of('-'));
        std::string value;
        if (i + 1 < argc && argv[i + 1][0] != '-')
            value = argv[++i];
        map.emplace(key, value);
    }
    return map;
}

std::string ArgMapGet(const ArgMap& map, const std::string& key)
{
    ArgMap::const_iterator found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}
