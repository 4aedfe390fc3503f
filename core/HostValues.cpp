#include "core/HostValues.h"

#include "core/GenerationFlow.h"
#include "core/HostFailures.h"
#include "host/shuttle/ShuttleTgi.h"

#include <algorithm>
#include <map>

namespace {

struct HostReading {
    bool done = false;
    bool listUnread = false;
    // Parameter name -> the host's own text, for every value read whole.
    std::map<std::string, std::string> values;
    std::vector<std::string> unread;
    std::vector<std::pair<std::string, std::string>> notFlags;
    // What a push would have sent right after the reading.
    std::map<std::string, std::string> pushedAfterReading;
};

HostReading gReading;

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

bool IsNoFlag(const std::string& name)
{
    return std::any_of(gReading.notFlags.begin(), gReading.notFlags.end(),
                       [&](const std::pair<std::string, std::string>& entry) { return entry.first == name; });
}

}  // namespace

void RememberHostReading(const ShuttleTgi& read)
{
    gReading = HostReading();
    gReading.done = true;
    gReading.listUnread = read.mbListUnread;
    gReading.unread = read.mUnread;
    gReading.notFlags = read.mNotFlags;
    for (std::size_t i = 0; i < read.mNames.size(); ++i)
        gReading.values.emplace(read.mNames[i], read.mValues[i]);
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

bool HostWasRead() { return gReading.done; }

bool HostListUnread() { return gReading.done && gReading.listUnread; }

std::string UnreadHostParameters()
{
    if (gReading.listUnread)
        return "parameter list";
    return gReading.unread.empty() ? std::string() : "values of " + Joined(gReading.unread);
}

std::string HostValuesThatAreNoFlags()
{
    std::vector<std::string> texts;
    for (const auto& entry : gReading.notFlags)
        texts.push_back(entry.first + " = \"" + entry.second + "\"");
    return Joined(texts);
}

void ChoosePushedValues(ShuttleTgi& store, const std::vector<std::string>& given)
{
    if (!gReading.done)
        return;
    ShuttleTgi chosen;
    for (std::size_t i = 0; i < store.mNames.size(); ++i) {
        const std::string& name = store.mNames[i];
        const std::string& value = store.mValues[i];
        const auto after = gReading.pushedAfterReading.find(name);
        const bool changed = after == gReading.pushedAfterReading.end() || after->second != value;
        const auto read = gReading.values.find(name);
        const bool readWhole = read != gReading.values.end() && !IsNoFlag(name);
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

void NoteHostTook(const std::vector<std::pair<std::string, std::string>>& taken)
{
    if (!gReading.done)
        return;
    for (const auto& [name, value] : taken) {
        const auto read = gReading.values.find(name);
        if (read == gReading.values.end()) {
            if (!Contains(gChangedUnknown, name))
                gChangedUnknown.push_back(name);
        } else if (read->second != value) {
            gChanged.emplace(name, read->second);
        }
    }
}

void SetBackHostValues()
{
    if (gChanged.empty() && gChangedUnknown.empty())
        return;
    ShuttleTgi store;
    for (const auto& [name, value] : gChanged)
        store.SetValue(name, value);
    store.mbToVariable = true;
    std::vector<std::pair<std::string, std::string>> taken;
    store.WriteToHost(&taken);
    ReportNewHostFailures();
    std::vector<std::string> setBack;
    std::vector<std::string> notSetBack;
    for (const std::string& name : gChangedUnknown)
        notSetBack.push_back(name + " (not read at start)");
    for (const auto& [name, value] : gChanged) {
        const bool took = std::any_of(taken.begin(), taken.end(),
                                      [&](const std::pair<std::string, std::string>& t) { return t.first == name; });
        (took ? setBack : notSetBack).push_back(name + " = " + value);
    }
    if (!setBack.empty())
        ReportNotice("The host's values this run changed were set back: " + Joined(setBack));
    if (!notSetBack.empty())
        ReportNotice("The host's values this run changed could not be set back: " + Joined(notSetBack));
    gChanged.clear();
    gChangedUnknown.clear();
}
