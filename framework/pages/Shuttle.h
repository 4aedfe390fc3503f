// Shuttles move named values between program variables and their text
// forms. One sequence of typed transfers describes a set of parameters once;
// the direction flag decides whether it saves them into a store or loads
// them from it, and the subclass's Exchange decides which store that is.
#pragma once

#include "framework/pages/ValueRef.h"

class wxString;

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class wxArrayString;

class Shuttle {
public:
    Shuttle() = default;
    virtual ~Shuttle() = default;

    virtual bool TransferBoolAsInt(const std::string& name, int& value, const int& defaultValue);
    virtual bool TransferBool(const std::string& name, bool& value, const bool& defaultValue);
    virtual bool TransferYesNo(const std::string& name, bool& value, const bool& defaultValue);
    virtual bool TransferFloat(const std::string& name, float& value, const float& defaultValue);
    virtual bool TransferDouble(const std::string& name, double& value, const double& defaultValue);
    virtual bool TransferInt(const std::string& name, int& value, const int& defaultValue);
    virtual bool TransferInt64(const std::string& name, std::int64_t& value, const std::int64_t& defaultValue);
    virtual bool TransferString(const std::string& name, std::string& value, const std::string& defaultValue);
    // capacity counts the terminator.
    virtual bool TransferCharBuffer(const std::string& name, char* buffer, int capacity,
                                    const std::string& defaultValue);
    virtual bool TransferIntChoice(const std::string& name, int& value, const int& defaultValue,
                                   const std::vector<int>& validValues);
    virtual bool TransferEnumArray(const std::string& name, int& index, int count, const std::string* texts);
    virtual bool TransferEnum(const std::string& name, int& index, const int& defaultIndex,
                              const std::vector<std::string>& choices);
    virtual bool TransferValueRef(const std::string& name, ValueRef& ref);
    // TransferEnum over the GUI library's string list that generated pages
    // keep their choice values in.
    bool TransferEnum(const std::string& name, int& index, const int& defaultIndex, const wxArrayString& choices);

    // Connects msValue with the store under the name; true when the store
    // took (save) or gave (load) the value.
    virtual bool Exchange(const std::string& name);

    // TransferString over the GUI library's string that generated pages
    // keep their texts in; the store holds the UTF-8 bytes.
    bool TransferString(const std::string& name, wxString& value, const wxString& defaultValue);

    bool mbToVariable = false;
    std::string msValue;
    // The (name, text) of each flag a load met that was neither true nor
    // false (in any case) nor 1 or 0; the flag kept its default.
    std::vector<std::pair<std::string, std::string>> mNotFlags;

private:
    // The common pattern: a load starts from the default and parses the
    // stored text (an empty one only when parseEmpty); a save formats.
    template <class T, class Parse, class Format>
    bool Move(const std::string& name, T& value, const T& defaultValue, bool parseEmpty, Parse parse, Format format);
};

// The id of a stored entry no host gave (a page's value, one SetValue adds).
inline constexpr char kNoShuttleId[] = "-1";

// Three parallel lists in memory; names may repeat, a load finds the first.
class ShuttleStrings : public Shuttle {
public:
    ~ShuttleStrings() override = default;

    bool Exchange(const std::string& name) override;

    void SetValue(const std::string& name, const std::string& value);
    std::string GetValue(const std::string& name) const;
    bool Holds(const std::string& name) const { return IndexOf(name) >= 0; }
    // One "%-25s : %-25s : %-10s" line per entry, to the debug trace.
    void Dump() const;
    std::string DumpText() const;

    std::vector<std::string> mNames;
    std::vector<std::string> mIds;
    std::vector<std::string> mValues;
    std::string msCurrentId = kNoShuttleId;

private:
    int IndexOf(const std::string& name) const;
};

// A line of " name=value" words; values cannot hold a blank.
class ShuttleParamLine : public Shuttle {
public:
    bool Exchange(const std::string& name) override;

    std::string msLine;
};

// A single name/value pair.
class ShuttleNamedValue : public Shuttle {
public:
    bool Exchange(const std::string& name) override;

    std::string msName;
    std::string msStoredValue;
};

// Where the two conversion failures of a transfer are reported. The
// default writes to stderr while the main window is hidden or absent, so a
// batch run never blocks on a box, and shows a modal box otherwise.
using ConversionReport = void (*)(const std::string& caption, const std::string& message);
void SetConversionReport(ConversionReport report);
ConversionReport DefaultConversionReport();
