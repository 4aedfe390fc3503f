// A typed reference to one program variable, so that one code path per
// control kind serves texts, scaled integers, doubles and flags alike.
#pragma once

#include <cstdint>
#include <string>

// Text <-> number rules shared by the references and the shuttles. They
// always work in the C locale, whatever locale the GUI toolkit installed.

// Leading white space, an optional sign and decimal digits up to the first
// other character; no digits give 0. Values beyond the range clamp to it.
int IntegerRule(const std::string& text);
std::int64_t IntegerRule64(const std::string& text);
// The longest leading decimal floating-point number; none gives 0.0.
double NumberRule(const std::string& text);
// "%g" and "%f" of the value.
std::string FormatG(double value);
std::string FormatF(double value);
// Truncated toward zero and clamped to the int range.
int TruncToInt(double value);

enum ValueRefType { RefNone = 0, RefString = 1, RefInt = 2, RefDouble = 3, RefBool = 4 };

class ValueRef {
public:
    ValueRef() { Clear(); }
    explicit ValueRef(std::string& value) { Clear(); mpString = &value; miType = RefString; }
    explicit ValueRef(int& value, int scale = 1) : miScale(scale) { Clear(); mpInt = &value; miType = RefInt; }
    explicit ValueRef(double& value) { Clear(); mpDouble = &value; miType = RefDouble; }
    explicit ValueRef(bool& value) { Clear(); mpBool = &value; miType = RefBool; }

    bool IsString() const { return miType == RefString; }
    void Clear();

    bool SameValue(const ValueRef& other) const;
    void CopyValueFrom(const ValueRef& other);

    std::string AsText() const;
    int AsInt() const;
    double AsDouble() const;
    bool AsBool() const;

    void FromText(const std::string& text);
    // Whether FromText would read the text whole: for a number, a decimal
    // number (an integer for an unscaled int, within its range) with nothing
    // but white space (blanks, tabs, line ends) around it; any text for the other kinds. A text a user is
    // still typing ("", "4a", "-") is not one.
    bool ReadsWhole(const std::string& text) const;
    // Whether the text is an integer, white space around it, that does not
    // fit the int an unscaled int reference holds.
    bool BeyondRange(const std::string& text) const;
    // Whether the text reads whole as the value the reference holds now.
    bool Shows(const std::string& text) const;
    void FromInt(int value);
    void FromDouble(double value);
    void FromBool(bool value);

    int miType = RefNone;
    std::string* mpString = nullptr;
    int* mpInt = nullptr;
    int miScale = 1;
    double* mpDouble = nullptr;
    bool* mpBool = nullptr;
};
