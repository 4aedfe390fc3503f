/*
 * Defines the client parts that are not TGI operations: the run's client pointer, an empty default
 * failure list, iteration over SOAP string arrays, and the text helpers for integer conversion,
 * splitting and VLNV ids.
 */
#include "host/tgi/Tgiclient.h"

#include "soapStub.h"

#include <climits>
#include <ostream>

Tgiclient* gTgiClient = nullptr;

const std::vector<TgiFailure>& Tgiclient::Failures() const
{
    // A function-local static, so the reference stays valid after the call returns.
    static const std::vector<TgiFailure> none;
    return none;
}

const std::string& TgiStringList::Iterator::operator*() const
{
    static const std::string empty;
    return *mpItem ? **mpItem : empty;
}

TgiStringList::Iterator TgiStringList::begin() const
{
    return Iterator(mpArray ? mpArray->__ptr : nullptr);
}

TgiStringList::Iterator TgiStringList::end() const
{
    return Iterator(mpArray && mpArray->__ptr ? mpArray->__ptr + mpArray->__size : nullptr);
}

int TgiStringToInt(const std::string& text)
{
    if (text.empty())
        return INT_MAX;
    std::string::size_type i = text.find_first_not_of(" \t\n\v\f\r");
    // Blanks alone give 0, whereas the empty text gives INT_MAX.
    if (i == std::string::npos)
        return 0;
    bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    // Read on past the int range only far enough to know where to clamp.
    long long value = 0;
    // The loop stops once value passes INT_MAX + 1, so it stays far inside long long.
    // "-2147483648" reads 2147483648, which negates to exactly INT_MIN, while "99999999999" clamps
    // to INT_MAX.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= INT_MAX + 1LL; ++i)
        value = value * 10 + (text[i] - '0');
    if (negative)
        value = -value;
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void TgiSplit(const std::string& text, const std::string& delimiters, std::vector<std::string>& list)
{
    std::string::size_type start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        std::string::size_type stop = text.find_first_of(delimiters, start);
        list.push_back(text.substr(start, stop - start));
        // Each run of delimiters is skipped whole, so "a,,b" split on "," gives "a" and "b".
        start = stop == std::string::npos ? stop : text.find_first_not_of(delimiters, stop);
    }
}

void WriteVlnvId(std::ostream& out, const Vlnv& vlnv)
{
    out << vlnv.GetVendor() << ':' << vlnv.GetLibrary() << ':' << vlnv.GetName() << ':' << vlnv.GetVersion() << ':';
}

std::vector<std::string> StringListToVector(const TgiStringList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}
