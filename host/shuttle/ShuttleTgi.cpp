#include "host/shuttle/ShuttleTgi.h"

#include "framework/app/TheFrame.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Utilities.h"
#include "host/shuttle/TgiClientTestImpl.h"
#include "host/tgi/TgiclientGsoapImpl.h"

#include <wx/log.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

std::string gTgiUrl;
std::string gTgiDesignName;
std::string gTgiInstanceName;

const char* const kTgiTraceMask = "tgi";

namespace {

// Reaches only the test host, which ignores it.
const char* const kDefaultEndpoint = "http://127.0.0.1:8080/";

const char* const kNameAttribute = "spirit:name";

// The failures after which a request may have reached the host: its answer
// was lost on the way back, came garbled, never came, or the run was
// stopped before it came.
const TgiFailureKind kAnswerLost[] = {TgiFailureKind::NotUnderstood, TgiFailureKind::Closed, TgiFailureKind::Silent,
                                     TgiFailureKind::Stopped};

// The component of the configured instance, as the host names it.
std::string InstanceComponentId()
{
    const std::string instanceId = gTgiClient->getComponentInstanceID(gTgiDesignName, gTgiInstanceName);
    return gTgiClient->getComponentInstanceComponentID(instanceId);
}

}  // namespace

ShuttleTgi::~ShuttleTgi() = default;

void ShuttleTgi::Connect()
{
    if (gTgiClient)
        return;
    gTgiUrl = kDefaultEndpoint;
    gTgiDesignName = "MyDesign";
    gTgiInstanceName = "MyInstance";
    const std::string url = CommandLine::Param("url");
    if (url.empty()) {
        gTgiClient = NewTgiClientTestImpl(gTgiUrl);
        return;
    }
    gTgiUrl = url;
    gTgiDesignName = CommandLine::Param("DesignName");
    gTgiInstanceName = CommandLine::Param("InstanceName");
    gTgiClient = NewTgiclientGsoapImpl(gTgiUrl);
}

void ShuttleTgi::ReadFromHost()
{
    Connect();
    if (!gTgiClient)
        return;
    const std::size_t failuresBefore = gTgiClient->Failures().size();
    const std::string componentId = InstanceComponentId();
    // Without its own component the list below would be some other one's, or none.
    if (gTgiClient->Failures().size() != failuresBefore) {
        mbListUnread = true;
        return;
    }
    ReadParameters(componentId);
}

void ShuttleTgi::ReadParameters(const std::string& componentId)
{
    Connect();
    if (!gTgiClient)
        return;
    // The items stay valid while the client lives; each id is copied before
    // the calls that use it.
    const std::size_t listFailuresBefore = gTgiClient->Failures().size();
    const TgiStringList ids = gTgiClient->getComponentModelParameterIDs(componentId, "");
    if (gTgiClient->Failures().size() != listFailuresBefore)
        mbListUnread = true;
    for (const std::string& item : ids) {
        const std::string id = item;
        mbToVariable = false;
        msCurrentId = id;
        std::size_t failuresBefore = gTgiClient->Failures().size();
        const std::string name = gTgiClient->getValueAttribute(id, kNameAttribute);
        const bool named = gTgiClient->Failures().size() == failuresBefore;
        failuresBefore = gTgiClient->Failures().size();
        msValue = gTgiClient->getValue(id);
        // The no-answer text is no value: stored, it would reach a page as
        // 0 or as a choice nobody made. The failed exchange is reported.
        if (!named) {
            mUnread.push_back("the parameter with id \"" + ShownText(id) + "\"");
            continue;
        }
        if (gTgiClient->Failures().size() != failuresBefore) {
            mUnread.push_back(name);
            continue;
        }
        Exchange(name);
    }
}

ShuttleTgi::Written ShuttleTgi::WriteToHost()
{
    Written written;
    Connect();
    if (!gTgiClient)
        return written;
    const std::size_t listFailuresBefore = gTgiClient->Failures().size();
    const TgiStringList ids = gTgiClient->getComponentModelParameterIDs(InstanceComponentId(), "");
    if (gTgiClient->Failures().size() != listFailuresBefore)
        written.listFailure = gTgiClient->Failures()[listFailuresBefore];
    for (const std::string& item : ids) {
        const std::string id = item;
        written.listed.push_back(id);
        mbToVariable = true;
        msCurrentId = id;
        const std::size_t nameFailuresBefore = gTgiClient->Failures().size();
        const std::string name = gTgiClient->getValueAttribute(id, kNameAttribute);
        if (gTgiClient->Failures().size() != nameFailuresBefore)
            written.unnamed.emplace_back(id, gTgiClient->Failures()[nameFailuresBefore]);
        // A found entry leaves its own id in msCurrentId; the host's id is
        // the one to set.
        const bool found = mbById ? ExchangeById(id, name) : Exchange(name);
        if (!found) {
            wxLogTrace(kTgiTraceMask, "No Value for [%s]", wxString::FromUTF8(name));
            continue;
        }
        if (std::find(written.sent.begin(), written.sent.end(), name) == written.sent.end())
            written.sent.push_back(name);
        const std::size_t failuresBefore = gTgiClient->Failures().size();
        if (gTgiClient->setValue(id, msValue)) {
            written.taken.emplace_back(name, msValue);
            written.takenIds.push_back(id);
            continue;
        }
        // The host refused the value when it answered false or with a
        // Fault; a false that was no answer at all is the exchange's own
        // failure, and one whose request reached the host may have been
        // taken all the same.
        const bool answered = gTgiClient->Failures().size() == failuresBefore;
        const TgiFailureKind kind = answered ? TgiFailureKind::Fault : gTgiClient->Failures().back().kind;
        if (kind == TgiFailureKind::Fault) {
            written.refused.emplace_back(name, msValue);
            written.refusedIds.push_back(id);
        } else if (std::find(std::begin(kAnswerLost), std::end(kAnswerLost), kind) != std::end(kAnswerLost)) {
            written.unconfirmed.emplace_back(name, msValue);
            written.unconfirmedIds.push_back(id);
        }
    }
    return written;
}

std::vector<std::optional<std::string>> ShuttleTgi::ReadValuesById(const std::vector<std::string>& ids)
{
    Connect();
    if (!gTgiClient)
        return std::vector<std::optional<std::string>>(ids.size());
    std::vector<std::optional<std::string>> held;
    for (const std::string& id : ids) {
        const std::size_t failuresBefore = gTgiClient->Failures().size();
        std::string value = gTgiClient->getValue(id);
        // The no-answer text is no value.
        if (gTgiClient->Failures().size() == failuresBefore)
            held.emplace_back(std::move(value));
        else
            held.emplace_back();
    }
    return held;
}

bool ShuttleTgi::ExchangeById(const std::string& id, const std::string& name)
{
    if (name.empty())
        return false;
    const std::size_t none = mIds.size();
    std::size_t ofTheName = none;
    for (std::size_t i = 0; i < mIds.size(); ++i) {
        if (mNames[i] != name)
            continue;
        if (mIds[i] == id) {
            msValue = mValues[i];
            return true;
        }
        if (ofTheName == none && mIds[i] == kNoShuttleId)
            ofTheName = i;
    }
    if (ofTheName == none)
        return false;
    msValue = mValues[ofTheName];
    return true;
}

std::string ShuttleTgi::GetVlnvPath()
{
    Connect();
    if (!gTgiClient)
        return std::string();
    std::string path;
    for (const std::string& item : gTgiClient->getComponentVLNV(InstanceComponentId()))
        path += item + "\\";
    return path;
}

void ShuttleTgi::PublishToTestHost()
{
    // Copies first, so that publishing the test store itself keeps its entries.
    const std::vector<std::string> names = mNames;
    const std::vector<std::string> values = mValues;
    gTgiTestStore.mNames.clear();
    gTgiTestStore.mIds.clear();
    gTgiTestStore.mValues.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        char id[24];
        std::snprintf(id, sizeof id, "Id%i", static_cast<int>(i));
        gTgiTestStore.mNames.push_back(names[i]);
        gTgiTestStore.mIds.push_back(id);
        gTgiTestStore.mValues.push_back(values[i]);
    }
}

void DeleteTgiClient()
{
    if (!gTgiClient)
        return;
    delete gTgiClient;
    gTgiClient = nullptr;
}

void ShuttleTgiModuleHook(TheFrame*, int phase)
{
    if (phase == PhaseDestroy)
        DeleteTgiClient();
}
