// The host's values as the start-up read them, and what a run may send back:
// a value the program neither read from the host nor was given (by a
// script, a values file or the page) never goes to the host, and the values
// a run that did not succeed changed on the host are set back.
#pragma once

#include <string>
#include <utility>
#include <vector>

class ShuttleTgi;

// Keeps what the start-up read from the host (the store after the pages
// loaded from it, so that its flags that were none are known).
void RememberHostReading(const ShuttleTgi& read);
// Keeps what a push would send right after the start-up read, before any
// script: a later push that sends something else was given it.
void RememberValuesAfterHostReading();
// Whether a host was read at start-up, and whether its parameter list was not.
bool HostWasRead();
bool HostListUnread();

// What the start-up could not read from the host, to follow "The host's"
// in a message: "values of RAM_DEPTH, TMR" (by id where the host did not
// give the name), or "parameter list"; "" when every value was read.
std::string UnreadHostParameters();
// The host's flags that read as neither true nor false, as
// `TMR = "maybe"`, joined; "".
std::string HostValuesThatAreNoFlags();

// Makes the push store send only what may go to the host: a value read at
// start and not changed since goes back as the host's own text; a value not
// read (or no flag) goes only when it changed since the reading. `given`
// names store entries no page holds that the program decides.
void ChoosePushedValues(ShuttleTgi& store, const std::vector<std::string>& given);
// Notes the values the host took, so a run that does not succeed can set
// back those it changed.
void NoteHostTook(const std::vector<std::pair<std::string, std::string>>& taken);
// Sets back on the host, from what the start-up read, every value this run
// changed on it, and says so (or what could not be set back). Nothing when
// the run changed nothing.
void SetBackHostValues();
