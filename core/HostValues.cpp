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
    // And for every value the host gave, whatever its kind: what a set-back
    // puts back.
    std::map<std::string, std::string> texts;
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

// Parameter name -> the host's text before this run changed it; and the
// parameters the run changed without knowing what the host held before.
std::map<std::string, std::string> gChanged;
std::vector<std::string> gChangedUnknown;

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : ", ") + text;
    return joined;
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

std::vector<std::string> ReadHostValuesByKind(ShuttleStrings& store, bool recordFields)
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
        if (recordFields && !RecordFieldShape(name, shape))
            continue;
        if (!PageParameterShape(name, shape) && !recordFields)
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

void TakeHostReading(ShuttleTgi& read)
{
    gReading = HostReading();
    gReading.done = true;
    gReading.listUnread = read.mbListUnread;
    gReading.unread = read.mUnread;
    for (std::size_t i = 0; i < read.mNames.size(); ++i)
        gReading.values.emplace(read.mNames[i], read.mValues[i]);
    gReading.texts = gReading.values;
    const std::vector<std::string> before = read.mNames;
    gReading.notReadable = ReadHostValuesByKind(read, false);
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
    for (std::size_t i = 0; i < store.mNames.size(); ++i)
        gReading.pushedAfterReading.emplace(store.mNames[i], store.mValues[i]);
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

std::string HostValuesNotSent(const ShuttleStrings& pushed, const std::vector<std::string>& sent)
{
    if (!gReading.done)
        return std::string();
    std::vector<std::string> lacking;
    for (const std::string& name : pushed.mNames) {
        const bool listed = gReading.values.count(name) != 0 || Contains(gReading.unread, name);
        if (listed && !Contains(sent, name) && !Contains(lacking, name))
            lacking.push_back(name);
    }
    return Joined(lacking);
}

void NoteHostTook(const std::vector<std::pair<std::string, std::string>>& taken)
{
    if (!gReading.done)
        return;
    for (const auto& [name, value] : taken) {
        const auto read = gReading.texts.find(name);
        if (read == gReading.texts.end()) {
            if (!Contains(gChangedUnknown, name))
                gChangedUnknown.push_back(name);
        } else if (read->second != value) {
            gChanged.emplace(name, read->second);
        }
    }
}

void NotePushOutcome(bool confirmed) { gPushConfirmed = confirmed; }

bool HostHoldsAConfirmedPush() { return gPushConfirmed; }

bool HostValuesToSetBack() { return !gChanged.empty() || !gChangedUnknown.empty(); }

std::vector<std::string> SetBackHostValues()
{
    if (gChanged.empty() && gChangedUnknown.empty())
        return {};
    ShuttleTgi store;
    for (const auto& [name, value] : gChanged)
        store.SetValue(name, value);
    store.mbToVariable = true;
    // Named after the run's cause, which stays its last line.
    HostFailuresAsNotices failures;
    store.Connect();
    const std::size_t failuresBefore = gTgiClient ? gTgiClient->Failures().size() : 0;
    const std::vector<std::pair<std::string, std::string>> taken = store.WriteToHost().taken;
    // A host that stopped answering earlier is not asked: nothing names why.
    bool hostGone = false;
    for (std::size_t i = failuresBefore; gTgiClient && i < gTgiClient->Failures().size(); ++i)
        hostGone = hostGone || gTgiClient->Failures()[i].kind == TgiFailureKind::NotSent;
    ReportNewHostFailures();
    std::vector<std::string> setBack;
    std::vector<std::string> notSetBack;
    for (const std::string& name : gChangedUnknown)
        notSetBack.push_back(name + " (not read at start)");
    for (const auto& [name, value] : gChanged) {
        const bool took = std::any_of(taken.begin(), taken.end(),
                                      [&](const std::pair<std::string, std::string>& t) { return t.first == name; });
        (took ? setBack : notSetBack).push_back(name + " = " + ShownText(value));
    }
    if (!setBack.empty())
        ReportNotice("The host's values this run changed were set back: " + Joined(setBack));
    std::vector<std::string> unsettled = failures.texts;
    if (!notSetBack.empty()) {
        unsettled.push_back("The host's values this run changed could not be set back: " + Joined(notSetBack) +
                            (hostGone ? " (the host no longer answers)" : ""));
        ReportNotice(unsettled.back());
    }
    gChanged.clear();
    gChangedUnknown.clear();
    return notSetBack.empty() ? std::vector<std::string>() : unsettled;
}
