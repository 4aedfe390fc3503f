// Formats the emitters keep in tables. The compiler checks a literal
// format's conversions against the values that fill it, but not a format
// read from a table: each table lists its rows here with the kinds of the
// values its printer fills them with, so that a test holds the two against
// each other.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

struct TableFormat {
    std::string table;     // where the row is kept
    const char* format;
    std::string values;    // the kind of each value, in order (ValueKind)
    bool literal = false;  // printed as it is, not as a format
};

// 'i' int, 'l' long, 'L' long long, 's' text, 'f' double; '?' anything else.
template <class T>
constexpr char ValueKind()
{
    if constexpr (std::is_same_v<T, int>)
        return 'i';
    else if constexpr (std::is_same_v<T, long>)
        return 'l';
    else if constexpr (std::is_same_v<T, long long>)
        return 'L';
    else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
        return 's';
    else if constexpr (std::is_same_v<T, double>)
        return 'f';
    else
        return '?';
}

template <class... T>
std::string ValueKinds(T...)
{
    return std::string{ValueKind<T>()...};
}

// Every table-kept format of the stand-alone files, the RAM-generator
// requests, the monitor's field dump and the encoder's and decoder's XOR
// texts.
std::vector<TableFormat> StandAloneTableFormats();
std::vector<TableFormat> RamRequestTableFormats();
std::vector<TableFormat> FieldDumpTableFormats();
std::vector<TableFormat> EncoderTableFormats();
std::vector<TableFormat> DecoderTableFormats();
