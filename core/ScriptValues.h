// What a SET may give a page parameter, and which keys a SET can mean at all.
// A value is read whole or not at all: a page that took "4O96" as 4 would
// build a core nobody asked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

// How a page keeps one parameter, as far as a script's value is concerned.
struct ParameterShape {
    enum Kind {
        Number,  // a decimal integer
        Flag,    // "true" or "false" in any case, 1 or 0
        Choice,  // one of the items, or the text the page keeps for one
        Free,    // any text
    };
    Kind kind = Free;
    // A choice's item texts as the control shows them; empty when unknown.
    std::vector<std::string> items;
    // What the page keeps for each item: its index, or the value a keyed
    // choice stores ("1" for Internal). Parallel to `items` when both are known.
    std::vector<std::string> values;
};

// The texts in order with ", " between each two, as messages list names
// and values: an empty text keeps its place (", B"), so none goes unseen.
std::string Joined(const std::vector<std::string>& texts);

// The text the page reads for `value`, or nothing with the reason in `why`
// ("is not a decimal integer", ...), to follow the quoted value in a message.
std::optional<std::string> ReadParameterValue(const ParameterShape& shape, const std::string& value,
                                              std::string& why);

class Shuttle;

// The shape of the page parameter of this key (compared with case), as a
// SET reads its value; false when no page has one. Other values that come
// from outside, such as the host's, are read by it the same way.
bool PageParameterShape(const std::string& key, ParameterShape& shape);
// The shape `transfer` gives the key when it moves it through a shuttle
// (a record's transfer, say); false when it does not move the key.
bool TransferShape(void (*transfer)(Shuttle&), const std::string& key, ParameterShape& shape);
