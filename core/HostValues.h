// The host's values as the start-up read them, and what a run may send back:
// a value the program neither read from the host nor was given (by a
// script, a values file or the page) never goes to the host, and the values
// a run that did not succeed changed on the host are set back.
#pragma once

#include "core/ScriptValues.h"
#include "host/shuttle/ShuttleTgi.h"

#include <string>
#include <utility>
#include <vector>

// Where a host value's kind comes from, by its parameter's name: the page
// that has the parameter (which knows a choice's items), and the record's
// field for a name the record moves; each is false for a name it lacks.
struct HostValueKinds {
    bool (*page)(const std::string& name, ParameterShape& shape);
    bool (*record)(const std::string& name, ParameterShape& shape);
};
// The program's own: its registered pages and its record's key table.
HostValueKinds ProgramValueKinds();

// Reads the host's values as a script's are read, by the kind of the page
// parameter of their name (with `recordFields`, only the names the record
// moves, by the record's field's kind where no page has one): a number
// whole as a decimal integer, a flag as true or false in any case or 1 or
// 0, a choice as one of its items or indexes.
// A value read whole becomes the text the page keeps; one that is not is
// taken out of the store, every entry of its name, and named as
// `RAM_DEPTH = "2k" is not a decimal integer`, in the store's order.
// Names that neither holds are left as they are.
std::vector<std::string> ReadHostValuesByKind(ShuttleStrings& store, bool recordFields,
                                              const HostValueKinds& kinds = ProgramValueKinds());
// Keeps what the start-up read from the host, and leaves in the store only
// what the pages may load: a value that cannot be read by its kind counts
// as not read.
void TakeHostReading(ShuttleTgi& read, const HostValueKinds& kinds = ProgramValueKinds());
// Keeps what a push would send right after the start-up read, before any
// script: a later push that sends something else was given it. The second
// form is given that store instead of collecting it from the pages.
void RememberValuesAfterHostReading();
void RememberValuesAfterHostReading(const ShuttleStrings& pushed);
// Whether a host was read at start-up and its parameter list was not.
bool HostListUnread();

// What the start-up could not read from the host, to follow "The host's"
// in a message: "values of RAM_DEPTH, TMR" (by id where the host did not
// give the name), or "parameter list"; "" when every value was read.
std::string UnreadHostParameters();
// Of those, the values the host gave that are not their kind's, each as
// ReadHostValuesByKind names it.
const std::vector<std::string>& HostValuesNotReadable();

// Notes the parameters a script (TO_GUI) or the user on the page set after
// the start-up read: whatever value they hold, the user gave it. Nothing
// before the read, nor while the program itself writes the pages.
void NoteHostValuesSet(const std::vector<std::string>& names);
// While one lives, the program writes the pages: their change events are
// not the user's.
class ProgramWritesPages {
public:
    ProgramWritesPages();
    ~ProgramWritesPages();
    ProgramWritesPages(const ProgramWritesPages&) = delete;
    ProgramWritesPages& operator=(const ProgramWritesPages&) = delete;
};

// Makes the push store send only what may go to the host, by the host's
// parameter id (ShuttleTgi::mbById): a value read at start and not changed
// or set since goes back to each id as the host's own text for that id; a
// value not read (or not read whole) goes only when it was changed or set
// since the reading. A value the page holds otherwise than the host, read
// by its kind, counts as changed: the page changed it as it took it.
// Changed values, and those `given` names (store entries no page holds that
// the program decides), go to every id of their name.
void ChoosePushedValues(ShuttleTgi& store, const std::vector<std::string>& given);
// The values of `pushed` (a store ChoosePushedValues chose) whose
// parameters the start-up read found on the host but that the write did not
// send, one line for each reason, naming them: the write's own list left
// them out (or named them otherwise), or the exchange that failed (the
// list, a name read, a host that stopped answering). None when no host was
// read.
std::vector<std::string> HostValuesNotSent(const ShuttleStrings& pushed, const ShuttleTgi::Written& written);
// Notes the values the host took (or may have taken), each with its
// parameter's id, so a run that does not succeed can set back those it
// changed, each id to its own value.
void NoteHostTook(const std::vector<std::pair<std::string, std::string>>& taken, const std::vector<std::string>& ids);
// Notes what the host confirmed in the last push, by id.
void NoteHostConfirmed(const std::vector<std::pair<std::string, std::string>>& taken,
                       const std::vector<std::string>& ids);
// The values of a read-back after the push (the host's whole list) that
// differ from what the host confirmed for their id, compared by their
// parameter's kind ("016" is 16, "TRUE" true; a name no page or record
// has as text), every pushed parameter, record key or not, each id of a
// name: each named ("The host confirmed DAT_WIDTH = 32 but holds 16"), and
// the push then no longer counts as confirmed; the value it holds instead
// is one the run changed there, to be set back. A record key's first value
// not of its kind is left to the read-back's own reading, which names it;
// a later one is held only as the very text sent.
std::vector<std::string> HostValuesNotHeld(const ShuttleStrings& readBack,
                                           const HostValueKinds& kinds = ProgramValueKinds());
// Reads back from the host, by id (getValue), every value it confirmed in
// the last push, and compares each by its kind with what it was sent: the
// lines HostValuesNotHeld gives for those it does not hold. A difference
// or a read that failed (the client's failure, to be reported) leaves the
// push no longer confirmed.
std::vector<std::string> ReadBackConfirmedPush(const HostValueKinds& kinds = ProgramValueKinds());
// Notes whether the last push was confirmed value by value.
void NotePushOutcome(bool confirmed);
// Whether the host had the parameter at start-up (its value read or not)
// or took it in the last push: a read-back must then find it.
bool HostHeld(const std::string& name);
// Of these record keys the host lacks, those not named before in the run:
// a notice names each once, however many generations the run makes.
std::vector<std::string> LackingKeysToName(const std::vector<std::string>& keys);
// Whether the host holds a push it confirmed, the last the run made: every
// other end of the conversation sets back what the run changed.
bool HostHoldsAConfirmedPush();
// Sets back on the host, by its parameter ids, from what the start-up read,
// every value this run changed on it (or may have), reads back what the
// host confirmed and compares it by its kind, and says so as notices, the
// failed exchanges too, so that a run's cause stays its last line: what it
// set back, each value whose answer was lost (the host may hold it now),
// each the host confirmed but does not hold ("The host confirmed setting
// back DAT_WIDTH = 16 but may hold DAT_WIDTH = 32 now") or that could not
// be read back, and what it could not set back with why. Returns, when
// anything may not be set back, the lines that say what and why; empty
// otherwise, and when the run changed nothing.
std::vector<std::string> SetBackHostValues(const HostValueKinds& kinds = ProgramValueKinds());
// Whether the run changed (or may have changed) a value on the host that
// SetBackHostValues would set back.
bool HostValuesToSetBack();

// For tests, which run many cases in one process: forgets the start-up
// read, what the run changed on the host and what it confirmed.
void ForgetHostValues();
