#include "core/CoreRules.h"

#include "core/FamilyTables.h"
#include "ecc_hdl/Hsiao.h"
#include "ecc_hdl/Pipeline.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Utilities.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <iterator>

int gDieSizeFlag = 0;

namespace {

// Integers only: the C library prints them the same in every locale. A
// message is as long as its values make it.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    return text;
}

// The depth rule by width and RAM type: its message, filled with the word
// for the device and the depth, and the controls it marks. Each message is
// formatted where it is written, so the compiler checks its conversions.
struct DepthRule {
    bool validWidth;
    bool micro;
    std::string (*message)(const char* word, std::int64_t depth);
    RuleMarks ids;
};

const DepthRule kDepthRules[] = {
    {true, true,
     [](const char* word, std::int64_t depth) {
         return Format("For this %s, when using Micro URAM, maximum depth for this width is %" PRId64, word, depth);
     },
     {CoreId::RamDepth, CoreId::DatWidth, CoreId::Uram}},
    {true, false,
     [](const char* word, std::int64_t depth) {
         return Format("For this %s, maximum depth for this width is %" PRId64, word, depth);
     },
     {CoreId::RamDepth, CoreId::DatWidth}},
    {false, true,
     [](const char* word, std::int64_t depth) {
         return Format("For this %s, when using Micro URAM, maximum depth is %" PRId64, word, depth);
     },
     {CoreId::RamDepth, CoreId::Uram}},
    {false, false,
     [](const char* word, std::int64_t depth) { return Format("For this %s, maximum depth is %" PRId64, word, depth); },
     {CoreId::RamDepth}},
};

const DepthRule& DepthRuleFor(bool validWidth, bool micro)
{
    for (const DepthRule& rule : kDepthRules)
        if (rule.validWidth == validWidth && rule.micro == micro)
            return rule;
    return kDepthRules[std::size(kDepthRules) - 1];
}

enum class EnabledWhen { Internal, InternalAndScrubbing };

struct Enabling {
    int id;
    EnabledWhen when;
};

const Enabling kEnabling[] = {
    {CoreId::WrbkOn, EnabledWhen::InternalAndScrubbing},
    {CoreId::ScrubAmin, EnabledWhen::InternalAndScrubbing},
    {CoreId::DivWdth, EnabledWhen::InternalAndScrubbing},
    {CoreId::ScrubAmax, EnabledWhen::InternalAndScrubbing},
    {CoreId::TmoutSet, EnabledWhen::InternalAndScrubbing},
    {CoreId::RamDepth, EnabledWhen::Internal},
    {CoreId::ScrubOn, EnabledWhen::Internal},
    {CoreId::InitRam, EnabledWhen::InternalAndScrubbing},
    {CoreId::RamPipe, EnabledWhen::Internal},
    {CoreId::Uram, EnabledWhen::Internal},
};

// The dies whose generated core takes no die-size figure.
const char* const kDiesWithoutDieSize[] = {"VHEL2000D", "VHEL250S"};

constexpr int kMinRefreshClocksPerWord = 10;
constexpr std::int64_t kScientificFrom = 100000;

}  // namespace

std::int64_t CodedWidth64(int k) { return std::int64_t{k} + ParityBitCount(k); }

std::int64_t RefreshPeriod(int timeOut, int divider)
{
    if (divider >= 0)
        return std::int64_t{timeOut} * (std::int64_t{1} << std::min(divider, 31));
    // 2 to a negative power is a fraction: the period shrinks, never shifts
    // by a negative count. Past 31 halvings nothing of a 32-bit value is left.
    const std::int64_t halvings = -std::int64_t{divider};
    return halvings > 31 ? 0 : std::int64_t{timeOut} / (std::int64_t{1} << halvings);
}

std::string LatencyText(int cycles) { return Format("%i Clock %s", cycles, cycles == 1 ? "cycle" : "cycles"); }

std::string RefreshText(std::int64_t period)
{
    if (period < kScientificFrom)
        return Format("%" PRId64 "  Read Clocks", period);
    // "%4.2E" of the period as a float, without the C library's locale.
    const double value = static_cast<float>(period);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 2);
    std::string text(buffer, result.ptr);
    return AsciiUpper(text) + "  Read Clocks";
}

bool CoreValues::HoldsNoNumber(int id) const
{
    return std::find(noNumber.begin(), noNumber.end(), id) != noNumber.end();
}

WidthTexts DeriveWidthTexts(int family, const CoreValues& values)
{
    const int width = values.miDAT_WIDTH;
    WidthTexts texts;
    if (values.HoldsNoNumber(CoreId::DatWidth))
        return {kNotWorkedOut, kNotWorkedOut, kNotWorkedOut};
    texts.encodedWidth = Format("%" PRId64, CodedWidth64(width));
    texts.encLatency = LatencyText(EncoderLatency(family, values.miUSER_ENC_PIPE, width));
    texts.decLatency = LatencyText(DecoderLatency(family, values.miUSER_DEC_PIPE, width));
    return texts;
}

CrossCheck CheckCrossRules(const CoreValues& v)
{
    CrossCheck check;
    const bool internal = v.midMODE == 1;
    const bool scrub = internal && v.mbSCRUB_ON;

    const bool noDepth = v.HoldsNoNumber(CoreId::RamDepth);
    const bool noWidth = v.HoldsNoNumber(CoreId::DatWidth);
    const bool noAddresses = v.HoldsNoNumber(CoreId::ScrubAmin) || v.HoldsNoNumber(CoreId::ScrubAmax);
    const bool noPeriod = v.HoldsNoNumber(CoreId::TmoutSet) || v.HoldsNoNumber(CoreId::DivWdth);

    check.calls.push_back({v.miSCRUB_AMAX < v.miRAM_DEPTH || !scrub || noDepth ||
                               v.HoldsNoNumber(CoreId::ScrubAmax),
                           {CoreId::RamDepth, CoreId::ScrubAmax},
                           "End address must be less than depth in word"});

    // Marks the depth rule may name take part even when it does not run, so
    // a message it left there earlier is cleared.
    const bool microFamily = IsMicroRamFamily();
    check.calls.push_back({true, {CoreId::RamDepth}, ""});
    check.calls.push_back({true, {CoreId::DatWidth}, ""});
    if (microFamily)
        check.calls.push_back({true, {CoreId::Uram}, ""});

    const bool micro = microFamily && v.miURAM != 0;
    const std::int64_t bits = micro ? DieUramBits() : DieLsramBits();
    const char* word = IsFamily12() || IsFamily15_16_22() ? "family" : "die";

    if (internal) {
        const bool validWidth = HasHsiaoMatrix(v.miDAT_WIDTH);
        const std::string family = CommandLine::Param("FamilyInteger");
        std::int64_t maxDepth = bits / CodedWidth64(4);
        if (validWidth)
            maxDepth = family == "26" || family == "27" ? bits : bits / CodedWidth64(v.miDAT_WIDTH);
        const DepthRule& rule = DepthRuleFor(validWidth, micro);
        check.maxDepth = noWidth ? kNotWorkedOut : Format("%" PRId64, maxDepth);
        check.calls.push_back(
            {maxDepth >= v.miRAM_DEPTH || noWidth || noDepth, rule.ids, rule.message(word, maxDepth)});
    }

    if (scrub) {
        check.calls.push_back({v.miSCRUB_AMIN < v.miSCRUB_AMAX || noAddresses,
                               {CoreId::ScrubAmax, CoreId::ScrubAmin},
                               "End Address must be greater than Start Address"});
        const std::int64_t minPeriod =
            (std::int64_t{v.miSCRUB_AMAX} - v.miSCRUB_AMIN + 1) * kMinRefreshClocksPerWord;
        // A negative period is shown as it is: the marks name the boxes at fault.
        check.minRefresh = noAddresses ? kNotWorkedOut : Format("%" PRId64 "  Read Clocks", minPeriod);
        check.refresh = "bad divider";
        if (v.miDIV_WDTH < 32 || noPeriod) {
            const std::int64_t period = RefreshPeriod(v.miTMOUT_SET, v.miDIV_WDTH);
            // With the addresses the wrong way round only the order rule reports.
            const bool ok = period > minPeriod || v.miSCRUB_AMAX < v.miSCRUB_AMIN || noAddresses || noPeriod;
            check.refresh = noPeriod ? kNotWorkedOut : RefreshText(period);
            check.calls.push_back(
                {ok,
                 {CoreId::TmoutSet, CoreId::DivWdth},
                 Format("Refresh Period of at least %" PRId64 " needed to scrub this much data", minPeriod)});
        }
    }

    check.tmrOff = IsFamily25() || IsFamily12();
    return check;
}

bool InitRamForcedOff(const CoreValues& values) { return values.miMODE != 0 || !values.mbSCRUB_ON; }

std::vector<EnableState> ControlEnabling(const CoreValues& values)
{
    const bool internal = values.midMODE == 1;
    const bool scrub = internal && values.mbSCRUB_ON;
    std::vector<EnableState> states;
    for (const Enabling& entry : kEnabling)
        states.push_back({entry.id, entry.when == EnabledWhen::Internal ? internal : scrub});
    return states;
}

void UpdateDieSizeFlag()
{
    const std::string die = CommandLine::Param("Die");
    if (die.empty())
        return;
    const bool none = std::find(std::begin(kDiesWithoutDieSize), std::end(kDiesWithoutDieSize), die) !=
                      std::end(kDiesWithoutDieSize);
    gDieSizeFlag = none ? 0 : 1;
}
