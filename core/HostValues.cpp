#include "core/HostValues.h"

#include "core/GenerationFlow.h"
#include "core/HostFailures.h"
#include "core/ScriptValues.h"
#include "framework/base/Utilities.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/tgi/Tgiclient.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

struct HostReading {
    bool done = false;
    bool listUnread = false;
    // Parameter name -> the host's own text, for every value read whole.
    std::map<std::string, std::string> values;
    // The host's id -> its parameter's name and text, for every value the
    // host gave, whatever its kind: what a set-back puts back into that id.
    std::map<std::string, std::pair<std::string, std::string>> byId;
    std::vector<std::string> unread;
    // What the host gave that is not its parameter's kind, as named.
    std::vector<std::string> notReadable;
    // What a push would have sent right after the reading.
    std::map<std::string, std::string> pushedAfterReading;
    // The parameters a script or the user set since.
    std::set<std::string> setSince;
};

int gProgramWritesPages = 0;

HostReading gReading;

// Whether the last push was confirmed value by value: then the host holds
// what the run meant it to.
bool gPushConfirmed = false;

// A parameter of the host by its id, with its name and a text.
struct IdValue {
    std::string id;
    std::string name;
    std::string value;
};

// The host's parameters this run changed, in the order it changed them,
// each with the text it held before; and those the run changed without
// knowing what the host held before (the value is the run's).
std::vector<IdValue> gChanged;
std::vector<IdValue> gChangedUnknown;

// What the host confirmed in the last push, by id: what the read-back
// must find.
std::vector<IdValue> gConfirmed;

const IdValue* FindId(const std::vector<IdValue>& values, const std::string& id)
{
    for (const IdValue& value : values)
        if (value.id == id)
            return &value;
    return nullptr;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The record's shape of a key, for the read-back: false for a key the
// record does not move.
bool RecordFieldShape(const std::string& key, ParameterShape& shape)
{
    return TransferShape(&TransferRecord, key, shape);
}

}  // namespace

HostValueKinds ProgramValueKinds() { return {PageParameterShape, RecordFieldShape}; }

std::vector<std::string> ReadHostValuesByKind(ShuttleStrings& store, bool recordFields, const HostValueKinds& kinds)
{
    std::vector<std::string> named;
    std::vector<std::string> takenOut;
    std::set<std::string> judged;
    for (std::size_t i = 0; i < store.mNames.size(); ++i) {
        const std::string& name = store.mNames[i];
        // A load takes the first entry of a name; the others reach nothing.
        if (!judged.insert(name).second)
            continue;
        // Into the record only what its key table moves; the page's shape
        // where it has the parameter, which knows a choice's items.
        ParameterShape shape;
        if (recordFields && !kinds.record(name, shape))
            continue;
        if (!kinds.page(name, shape) && !recordFields)
            continue;
        std::string why;
        if (const std::optional<std::string> read = ReadParameterValue(shape, store.mValues[i], why)) {
            store.mValues[i] = *read;
            continue;
        }
        named.push_back(name + " = \"" + ShownText(store.mValues[i], 40) + "\" " + why);
        takenOut.push_back(name);
    }
    ShuttleStrings kept;
    for (std::size_t i = 0; i < store.mNames.size(); ++i) {
        if (Contains(takenOut, store.mNames[i]))
            continue;
        kept.mNames.push_back(store.mNames[i]);
        kept.mValues.push_back(store.mValues[i]);
        kept.mIds.push_back(store.mIds[i]);
    }
    store.mNames = kept.mNames;
    store.mValues = kept.mValues;
    store.mIds = kept.mIds;
    return named;
}

void TakeHostReading(ShuttleTgi& read, const HostValueKinds& kinds)
{
    gReading = HostReading();
    gReading.done = true;
    gReading.listUnread = read.mbListUnread;
    gReading.unread = read.mUnread;
    for (std::size_t i = 0; i < read.mNames.size(); ++i) {
        gReading.values.emplace(read.mNames[i], read.mValues[i]);
        gReading.byId.emplace(read.mIds[i], std::make_pair(read.mNames[i], read.mValues[i]));
    }
    const std::vector<std::string> before = read.mNames;
    gReading.notReadable = ReadHostValuesByKind(read, false, kinds);
    for (const std::string& name : before) {
        if (Contains(read.mNames, name) || Contains(gReading.unread, name))
            continue;
        gReading.values.erase(name);
        gReading.unread.push_back(name);
    }
}

void RememberValuesAfterHostReading()
{
    if (!gReading.done)
        return;
    ShuttleStrings store;
    CollectPushedValues(store);
    RememberValuesAfterHostReading(store);
}

void RememberValuesAfterHostReading(const ShuttleStrings& pushed)
{
    if (!gReading.done)
        return;
    for (std::size_t i = 0; i < pushed.mNames.size(); ++i)
        gReading.pushedAfterReading.emplace(pushed.mNames[i], pushed.mValues[i]);
}

bool HostListUnread() { return gReading.done && gReading.listUnread; }

std::string UnreadHostParameters()
{
    if (gReading.listUnread)
        return "parameter list";
    return gReading.unread.empty() ? std::string() : "values of " + Joined(gReading.unread);
}

const std::vector<std::string>& HostValuesNotReadable() { return gReading.notReadable; }

void ChoosePushedValues(ShuttleTgi& store, const std::vector<std::string>& given)
{
    if (!gReading.done)
        return;
    ShuttleTgi chosen;
    for (std::size_t i = 0; i < store.mNames.size(); ++i) {
        const std::string& name = store.mNames[i];
        const std::string& value = store.mValues[i];
        const auto after = gReading.pushedAfterReading.find(name);
        const bool changed = after == gReading.pushedAfterReading.end() || after->second != value ||
                             gReading.setSince.count(name) != 0;
        const auto read = gReading.values.find(name);
        const bool readWhole = read != gReading.values.end();
        std::string sent = value;
        if (Contains(given, name)) {
            // The program decided it.
        } else if (readWhole && !changed) {
            // The host's own text: a flag it wrote as 1 stays 1.
            sent = read->second;
        } else if (!readWhole && !changed) {
            continue;
        }
        chosen.mNames.push_back(name);
        chosen.mValues.push_back(sent);
        chosen.mIds.push_back(store.mIds[i]);
    }
    store.mNames = chosen.mNames;
    store.mValues = chosen.mValues;
    store.mIds = chosen.mIds;
}

void NoteHostValuesSet(const std::vector<std::string>& names)
{
    if (!gReading.done || gProgramWritesPages > 0)
        return;
    gReading.setSince.insert(names.begin(), names.end());
}

ProgramWritesPages::ProgramWritesPages() { ++gProgramWritesPages; }
ProgramWritesPages::~ProgramWritesPages() { --gProgramWritesPages; }

namespace {

// Why an exchange the write needed left a value unsent or not set back:
// `what` is what it could not read; a host that had stopped answering is
// named by the exchange it stopped at.
std::string FailedExchangeReason(const TgiFailure& failure, const std::string& what)
{
    if (failure.kind != TgiFailureKind::NotSent)
        return what + " could not be read, as " + failure.operation + " failed";
    std::string stoppedAt;
    if (gTgiClient)
        for (const TgiFailure& earlier : gTgiClient->Failures())
            if (earlier.kind == TgiFailureKind::Silent || earlier.kind == TgiFailureKind::Refused)
                stoppedAt = earlier.operation;
    return stoppedAt.empty() ? std::string("the host no longer answers")
                             : "the host stopped answering at " + stoppedAt;
}

// Why the write did not reach the host's parameter `id`: its list, or its
// name, could not be read, or the host no longer lists it, or names it
// otherwise.
std::string WhyNotReached(const ShuttleTgi::Written& written, const std::string& id)
{
    if (!written.listFailure.operation.empty())
        return FailedExchangeReason(written.listFailure, "the host's parameter list");
    for (const auto& [unnamed, failure] : written.unnamed)
        if (unnamed == id)
            return FailedExchangeReason(failure, "its name on the host");
    if (!Contains(written.listed, id))
        return "no longer in the host's parameter list";
    return "named otherwise by the host now";
}

void AddToGroup(std::vector<std::pair<std::string, std::vector<std::string>>>& groups, const std::string& reason,
                const std::string& text)
{
    for (auto& group : groups) {
        if (group.first == reason) {
            group.second.push_back(text);
            return;
        }
    }
    groups.push_back({reason, {text}});
}

}  // namespace

std::vector<std::string> HostValuesNotSent(const ShuttleStrings& pushed, const ShuttleTgi::Written& written)
{
    if (!gReading.done)
        return {};
    // Reason -> the names it left unsent, in the order met.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    std::vector<std::string> lacking;
    for (const std::string& name : pushed.mNames) {
        const bool listed = gReading.values.count(name) != 0 || Contains(gReading.unread, name);
        if (!listed || Contains(written.sent, name) || Contains(lacking, name))
            continue;
        lacking.push_back(name);
        // A failed exchange that kept the name from the write is what left
        // it out; otherwise the write's list did.
        std::string reason;
        if (!written.listFailure.operation.empty())
            reason = FailedExchangeReason(written.listFailure, "the host's parameter list");
        for (const auto& [id, failure] : written.unnamed) {
            const auto read = gReading.byId.find(id);
            if (reason.empty() && (read == gReading.byId.end() || read->second.first == name))
                reason = FailedExchangeReason(failure, "its name on the host");
        }
        AddToGroup(groups, reason, name);
    }
    std::vector<std::string> lines;
    for (const auto& [reason, names] : groups) {
        lines.push_back(reason.empty() ? "The host's parameter list left out " + Joined(names) + ": not sent"
                                       : Joined(names) + " not sent: " + reason);
    }
    return lines;
}

void NoteHostTook(const std::vector<std::pair<std::string, std::string>>& taken, const std::vector<std::string>& ids)
{
    if (!gReading.done)
        return;
    for (std::size_t i = 0; i < taken.size() && i < ids.size(); ++i) {
        const auto& [name, value] = taken[i];
        const std::string& id = ids[i];
        if (FindId(gChanged, id) || FindId(gChangedUnknown, id))
            continue;
        const auto read = gReading.byId.find(id);
        if (read == gReading.byId.end())
            gChangedUnknown.push_back({id, name, value});
        else if (read->second.second != value)
            gChanged.push_back({id, read->second.first, read->second.second});
    }
}

void NoteHostConfirmed(const std::vector<std::pair<std::string, std::string>>& taken,
                       const std::vector<std::string>& ids)
{
    gConfirmed.clear();
    for (std::size_t i = 0; i < taken.size() && i < ids.size(); ++i)
        gConfirmed.push_back({ids[i], taken[i].first, taken[i].second});
}

std::vector<std::string> HostValuesNotHeld(const ShuttleStrings& readBack, const std::vector<std::string>& decided,
                                           const HostValueKinds& kinds)
{
    std::vector<std::string> lines;
    std::set<std::string> judged;
    for (std::size_t i = 0; i < readBack.mNames.size(); ++i) {
        const std::string& name = readBack.mNames[i];
        // The record takes the first entry of a name, and not what the
        // program decides.
        if (!judged.insert(name).second || Contains(decided, name))
            continue;
        ParameterShape shape;
        if (!kinds.record(name, shape))
            continue;
        kinds.page(name, shape);
        const IdValue* confirmed = FindId(gConfirmed, readBack.mIds[i]);
        if (!confirmed)
            continue;
        std::string why;
        const std::optional<std::string> held = ReadParameterValue(shape, readBack.mValues[i], why);
        const std::optional<std::string> sent = ReadParameterValue(shape, confirmed->value, why);
        // A value not of its kind is named as such by the read-back.
        if (!held || (sent ? *sent : confirmed->value) == *held)
            continue;
        lines.push_back("The host confirmed " + name + " = " + ShownText(confirmed->value) + " but holds " +
                        ShownText(readBack.mValues[i]));
    }
    if (!lines.empty())
        gPushConfirmed = false;
    return lines;
}

void NotePushOutcome(bool confirmed) { gPushConfirmed = confirmed; }

bool HostHoldsAConfirmedPush() { return gPushConfirmed; }

bool HostValuesToSetBack() { return !gChanged.empty() || !gChangedUnknown.empty(); }

std::vector<std::string> SetBackHostValues()
{
    if (gChanged.empty() && gChangedUnknown.empty())
        return {};
    ShuttleTgi store;
    store.mbToVariable = false;
    for (const IdValue& changed : gChanged) {
        store.msCurrentId = changed.id;
        store.msValue = changed.value;
        store.Exchange(changed.name);
    }
    store.mbToVariable = true;
    store.mbById = true;
    // Named after the run's cause, which stays its last line.
    HostFailuresAsNotices failures;
    store.Connect();
    const ShuttleTgi::Written written = store.WriteToHost();
    ReportNewHostFailures();
    std::vector<std::string> setBack;
    // Reason -> what it kept from being set back, in the order met.
    std::vector<std::pair<std::string, std::vector<std::string>>> notSetBack;
    std::vector<std::string> unconfirmed;
    for (const IdValue& changed : gChangedUnknown)
        AddToGroup(notSetBack, "not read at start", changed.name);
    for (const IdValue& changed : gChanged) {
        const std::string text = changed.name + " = " + ShownText(changed.value);
        if (Contains(written.takenIds, changed.id))
            setBack.push_back(text);
        else if (Contains(written.unconfirmedIds, changed.id))
            unconfirmed.push_back(text);
        else if (Contains(written.refusedIds, changed.id))
            AddToGroup(notSetBack, "refused by the host", text);
        else
            AddToGroup(notSetBack, WhyNotReached(written, changed.id), text);
    }
    if (!setBack.empty())
        ReportNotice("The host's values this run changed were set back: " + Joined(setBack));
    std::vector<std::string> unsettled = failures.texts;
    if (!unconfirmed.empty()) {
        unsettled.push_back("The host did not confirm setting back " + Joined(unconfirmed) + "; it may hold " +
                            (unconfirmed.size() == 1 ? "it" : "them") + " now");
        ReportNotice(unsettled.back());
    }
    for (const auto& [reason, texts] : notSetBack) {
        unsettled.push_back("The host's values this run changed could not be set back: " + Joined(texts) + " (" +
                            reason + ")");
        ReportNotice(unsettled.back());
    }
    gChanged.clear();
    gChangedUnknown.clear();
    return notSetBack.empty() && unconfirmed.empty() ? std::vector<std::string>() : unsettled;
}

void ForgetHostValues()
{
    gReading = HostReading();
    gPushConfirmed = false;
    gChanged.clear();
    gChangedUnknown.clear();
    gConfirmed.clear();
}
