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
    // Parameter name -> the value the page took from the host (the name's
    // first entry), as the page keeps it, for every value read whole.
    std::map<std::string, std::string> values;
    // The host's id -> its parameter's name and text, for every value the
    // host gave, whatever its kind: what a set-back puts back into that id,
    // and what a push sends it while nobody changed its parameter.
    std::map<std::string, std::pair<std::string, std::string>> byId;
    // Those ids in the host's order.
    std::vector<std::string> ids;
    std::vector<std::string> unread;
    // What the host gave that is not its parameter's kind, as named.
    std::vector<std::string> notReadable;
    // What a push would have sent right after the reading.
    std::map<std::string, std::string> pushedAfterReading;
    // The parameters a script or the user set since.
    std::set<std::string> setSince;
    // The record's keys the host lacked that a notice named.
    std::set<std::string> namedLacking;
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
        if (gReading.byId.emplace(read.mIds[i], std::make_pair(read.mNames[i], read.mValues[i])).second)
            gReading.ids.push_back(read.mIds[i]);
    }
    const std::vector<std::string> before = read.mNames;
    gReading.notReadable = ReadHostValuesByKind(read, false, kinds);
    for (std::size_t i = 0; i < read.mNames.size(); ++i)
        gReading.values.emplace(read.mNames[i], read.mValues[i]);
    for (const std::string& name : before) {
        if (Contains(read.mNames, name) || Contains(gReading.unread, name))
            continue;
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
    const auto choose = [&chosen](const std::string& name, const std::string& value, const std::string& id) {
        chosen.mNames.push_back(name);
        chosen.mValues.push_back(value);
        chosen.mIds.push_back(id);
    };
    for (std::size_t i = 0; i < store.mNames.size(); ++i) {
        const std::string& name = store.mNames[i];
        const std::string& value = store.mValues[i];
        const auto after = gReading.pushedAfterReading.find(name);
        const auto read = gReading.values.find(name);
        const bool readWhole = read != gReading.values.end();
        // A page that holds the host's value otherwise changed it as it took
        // it (a value its rules force, such as triple redundancy in a family
        // without it): the host is to hold what the page and the core do.
        const bool changed = after == gReading.pushedAfterReading.end() || after->second != value ||
                             gReading.setSince.count(name) != 0 || (readWhole && read->second != value);
        if (!changed && !Contains(given, name)) {
            // Each id of the name gets back the host's own text for it (a
            // flag it wrote as 1 stays 1); a value not read is not sent.
            if (readWhole)
                for (const std::string& id : gReading.ids)
                    if (gReading.byId[id].first == name)
                        choose(name, gReading.byId[id].second, id);
            continue;
        }
        // Decided by the program, or changed: every id of the name gets it.
        choose(name, value, store.mIds[i]);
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
// `what` is what it could not read; an exchange that got no answer is
// named with why ("getComponentInstanceID failed: no answer within 3.5
// s"), and a host that had stopped answering by the exchange it stopped at.
std::string FailedExchangeReason(const TgiFailure& failure, const std::string& what)
{
    // Without an answer in time (or once the run was stopped) the host
    // may well hold a list: the silence is the cause.
    if (failure.kind == TgiFailureKind::Silent || failure.kind == TgiFailureKind::Refused ||
        failure.kind == TgiFailureKind::Stopped)
        return failure.operation + " failed: " + failure.why;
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

namespace {

// Whether the host holds `sent` as `held`, compared by the kind of the
// parameter `name` (the page's where a page has it, which knows a
// choice's items, else the record's): "016" is 16, "TRUE" true. A name of
// neither, or a held text that is not its kind's, is compared as text.
bool HeldAsSent(const std::string& name, const std::string& sent, const std::string& held,
                const HostValueKinds& kinds)
{
    ParameterShape shape;
    const bool inRecord = kinds.record(name, shape);
    if (!kinds.page(name, shape) && !inRecord)
        return sent == held;
    std::string why;
    const std::optional<std::string> heldRead = ReadParameterValue(shape, held, why);
    const std::optional<std::string> sentRead = ReadParameterValue(shape, sent, why);
    if (!heldRead)
        return sent == held;
    return (sentRead ? *sentRead : sent) == *heldRead;
}

std::string NotHeldLine(const IdValue& confirmed, const std::string& held)
{
    return "The host confirmed " + confirmed.name + " = " + ShownText(confirmed.value) + " but holds " +
           ShownText(held);
}

// A value a write set, read back: what the host holds now under its id
// (none when the read failed).
struct ReadBackValue {
    IdValue sent;
    std::optional<std::string> held;
};

// Reads back, by id, each of the values a write set and keeps those the
// host does not hold as sent, or whose read failed.
std::vector<ReadBackValue> ValuesNotKept(const std::vector<IdValue>& sent, const HostValueKinds& kinds)
{
    std::vector<std::string> ids;
    for (const IdValue& value : sent)
        ids.push_back(value.id);
    const std::vector<std::optional<std::string>> held = ShuttleTgi().ReadValuesById(ids);
    std::vector<ReadBackValue> notKept;
    for (std::size_t i = 0; i < sent.size(); ++i)
        if (!held[i] || !HeldAsSent(sent[i].name, sent[i].value, *held[i], kinds))
            notKept.push_back({sent[i], held[i]});
    return notKept;
}

}  // namespace

std::vector<std::string> HostValuesNotHeld(const ShuttleStrings& readBack, const HostValueKinds& kinds)
{
    std::vector<std::string> lines;
    std::set<std::string> judged;
    for (std::size_t i = 0; i < readBack.mNames.size(); ++i) {
        const std::string& name = readBack.mNames[i];
        // The record takes the first entry of a name, and the read-back's
        // own reading names it when it is not its kind's; every id is held
        // to what it was sent all the same.
        const bool first = judged.insert(name).second;
        const IdValue* confirmed = FindId(gConfirmed, readBack.mIds[i]);
        if (!confirmed)
            continue;
        ParameterShape shape;
        if (first && kinds.record(name, shape)) {
            kinds.page(name, shape);
            std::string why;
            if (!ReadParameterValue(shape, readBack.mValues[i], why))
                continue;
        }
        if (!HeldAsSent(name, confirmed->value, readBack.mValues[i], kinds)) {
            lines.push_back(NotHeldLine(*confirmed, readBack.mValues[i]));
            NoteHostTook({{name, readBack.mValues[i]}}, {readBack.mIds[i]});
        }
    }
    if (!lines.empty())
        gPushConfirmed = false;
    return lines;
}

std::vector<std::string> ReadBackConfirmedPush(const HostValueKinds& kinds)
{
    std::vector<std::string> lines;
    for (const ReadBackValue& value : ValuesNotKept(gConfirmed, kinds)) {
        gPushConfirmed = false;
        // A read that failed is named as the exchange it was.
        if (value.held) {
            lines.push_back(NotHeldLine(value.sent, *value.held));
            NoteHostTook({{value.sent.name, *value.held}}, {value.sent.id});
        }
    }
    return lines;
}

void NotePushOutcome(bool confirmed) { gPushConfirmed = confirmed; }

bool HostHeld(const std::string& name)
{
    for (const auto& [id, read] : gReading.byId)
        if (read.first == name)
            return true;
    const auto taken = [&name](const IdValue& value) { return value.name == name; };
    return Contains(gReading.unread, name) || std::any_of(gConfirmed.begin(), gConfirmed.end(), taken);
}

std::vector<std::string> LackingKeysToName(const std::vector<std::string>& keys)
{
    std::vector<std::string> named;
    for (const std::string& key : keys)
        if (gReading.namedLacking.insert(key).second)
            named.push_back(key);
    return named;
}

bool HostHoldsAConfirmedPush() { return gPushConfirmed; }

bool HostValuesToSetBack() { return !gChanged.empty() || !gChangedUnknown.empty(); }

std::vector<std::string> SetBackHostValues(const HostValueKinds& kinds)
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
    // What the host confirmed is read back: a value it does not hold now
    // (a request of the run that came late, a host that keeps another) is
    // not set back.
    std::vector<IdValue> confirmed;
    for (const IdValue& changed : gChanged)
        if (Contains(written.takenIds, changed.id))
            confirmed.push_back(changed);
    const std::vector<ReadBackValue> notKept = ValuesNotKept(confirmed, kinds);
    ReportNewHostFailures();
    std::vector<std::string> setBack;
    std::vector<std::string> notKeptLines;
    std::vector<std::string> notReadBack;
    for (const ReadBackValue& value : notKept) {
        const std::string text = value.sent.name + " = " + ShownText(value.sent.value);
        if (value.held)
            notKeptLines.push_back("The host confirmed setting back " + text + " but may hold " + value.sent.name +
                                   " = " + ShownText(*value.held) + " now");
        else
            notReadBack.push_back(text);
    }
    // Reason -> what it kept from being set back, in the order met.
    std::vector<std::pair<std::string, std::vector<std::string>>> notSetBack;
    std::vector<std::string> unconfirmed;
    for (const IdValue& changed : gChangedUnknown)
        AddToGroup(notSetBack, "not read at start", changed.name);
    for (const IdValue& changed : gChanged) {
        const std::string text = changed.name + " = " + ShownText(changed.value);
        if (Contains(written.takenIds, changed.id)) {
            const bool kept = std::none_of(notKept.begin(), notKept.end(),
                                           [&](const ReadBackValue& value) { return value.sent.id == changed.id; });
            if (kept)
                setBack.push_back(text);
        } else if (Contains(written.unconfirmedIds, changed.id))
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
    for (const std::string& line : notKeptLines) {
        unsettled.push_back(line);
        ReportNotice(line);
    }
    if (!notReadBack.empty()) {
        unsettled.push_back("The host confirmed setting back " + Joined(notReadBack) +
                            ", but what it holds now could not be read back");
        ReportNotice(unsettled.back());
    }
    for (const auto& [reason, texts] : notSetBack) {
        unsettled.push_back("The host's values this run changed could not be set back: " + Joined(texts) + " (" +
                            reason + ")");
        ReportNotice(unsettled.back());
    }
    gChanged.clear();
    gChangedUnknown.clear();
    const bool settled = notSetBack.empty() && unconfirmed.empty() && notKept.empty();
    return settled ? std::vector<std::string>() : unsettled;
}

void ForgetHostValues()
{
    gReading = HostReading();
    gPushConfirmed = false;
    gChanged.clear();
    gChangedUnknown.clear();
    gConfirmed.clear();
}
