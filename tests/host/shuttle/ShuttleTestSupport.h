// Helpers of the host shuttle tests: the command line of a run, stores
// written as text, and the peer's requests in a compact form.
#pragma once

#include "framework/app/TheFrame.h"
#include "framework/base/CommandLine.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/shuttle/TgiClientTestImpl.h"
#include "tests/host/tgi/TgiPeer.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// The process arguments of a run, after the program's path; the store is
// built from them at its next use.
inline void SetRunArgs(std::vector<std::string> args)
{
    args.insert(args.begin(), "zerulkan");
    CommandLine::Release();
    CommandLine::SetProcessArgs(args);
}

// Every case starts as a fresh run: no client, an empty test host, no options.
inline void ResetRun()
{
    ResetTgiTestHost();
    CommandLine::Release();
    CommandLine::SetProcessArgs({});
}

// A host whose design D holds the instance I (component comp) with these
// model parameters (id, name, value), as the run's options -DesignName D
// -InstanceName I name it.
inline TgiPeerHost InstanceHost(std::vector<std::array<std::string, 3>> params)
{
    TgiPeerHost host;
    host.design = "D";
    host.instance = "I";
    host.instanceId = "inst";
    host.component = "comp";
    host.params = std::move(params);
    host.instanceVlnv = {"Havik", "ip", "inst", "1"};
    return host;
}

// Saves name=value pairs through the shuttle, as a page's transfer does;
// names may repeat.
inline void Save(ShuttleStrings& store, const std::vector<std::pair<std::string, std::string>>& entries)
{
    store.mbToVariable = false;
    for (const auto& entry : entries) {
        std::string value = entry.second;
        store.TransferString(entry.first, value, "");
    }
}

// "name=value@id" per entry, in store order.
inline std::vector<std::string> Entries(const ShuttleStrings& store)
{
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < store.mNames.size(); ++i)
        entries.push_back(store.mNames[i] + "=" + store.mValues[i] + "@" + store.mIds[i]);
    return entries;
}

// "op(arg, arg)" per request, in order.
inline std::vector<std::string> Calls(const std::vector<PeerRequest>& requests)
{
    std::vector<std::string> calls;
    for (const PeerRequest& request : requests) {
        std::string call = request.op + "(";
        for (std::size_t i = 0; i < request.args.size(); ++i)
            call += (i ? ", " : "") + request.args[i].second;
        calls.push_back(call + ")");
    }
    return calls;
}

// Every request was well formed.
inline void ExpectWellFormed(const std::vector<PeerRequest>& requests)
{
    for (const PeerRequest& request : requests)
        EXPECT_EQ(request.check, "ok") << request.op;
}
