// What the core configuration page derives from its values and which of its
// cross-parameter rules fail: plain functions over the page's values and the
// options, so that they are checked without a window. The page only copies
// the texts into its members and hands the rule calls to its marks.
//
// Products that can leave the 32-bit range (the refresh periods, the RAM
// bits and the depth they allow, the coded width of an extreme width) are
// computed and printed in 64 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The page's control ids that the rules and the enabling name.
namespace CoreId {
constexpr int Mode = 2201;
constexpr int DatWidth = 2202;
constexpr int RamDepth = 2204;
constexpr int Tmr = 2206;
constexpr int ScrubOn = 2214;
constexpr int WrbkOn = 2215;
constexpr int ScrubAmin = 2218;
constexpr int DivWdth = 2219;
constexpr int ScrubAmax = 2220;
constexpr int TmoutSet = 2221;
constexpr int Uram = 2222;
constexpr int InitRam = 2223;
constexpr int RamPipe = 2224;
}  // namespace CoreId

// The page's values the derivation and the rules read, named as its members.
struct CoreValues {
    int miMODE = 0;
    int midMODE = 1;
    int miDAT_WIDTH = 8;
    int miRAM_DEPTH = 256;
    int miUSER_ENC_PIPE = 0;
    int miUSER_DEC_PIPE = 0;
    bool mbSCRUB_ON = true;
    int miSCRUB_AMIN = 0;
    int miDIV_WDTH = 10;
    int miSCRUB_AMAX = 255;
    int miTMOUT_SET = 1000;
    int miURAM = 0;
    // The number boxes (by CoreId) that hold a text that is no number: their
    // member keeps the number before, which is not the one the user sees.
    std::vector<int> noNumber;
    bool HoldsNoNumber(int id) const;
};

// What a derived text shows when it cannot be worked out: one of the
// numbers it comes from is not there, or the period it would give is
// negative, which no period is.
constexpr char kNotWorkedOut[] = "-";

// Coded width and actual latencies for the family code, as the page shows them.
struct WidthTexts {
    std::string encodedWidth;
    std::string encLatency;
    std::string decLatency;
};
WidthTexts DeriveWidthTexts(int family, const CoreValues& values);

// The controls whose marks a rule call reaches: one, two or three, as the
// page has a mark setter for each of those. A call naming none or more
// does not compile, so none is dropped unmarked.
class RuleMarks {
public:
    constexpr RuleMarks(int id) : mIds{id, 0, 0}, mCount(1) {}
    constexpr RuleMarks(int first, int second) : mIds{first, second, 0}, mCount(2) {}
    constexpr RuleMarks(int first, int second, int third) : mIds{first, second, third}, mCount(3) {}

    std::size_t size() const { return mCount; }
    int operator[](std::size_t i) const { return mIds[i]; }
    const int* begin() const { return mIds; }
    const int* end() const { return mIds + mCount; }

private:
    int mIds[3];
    std::size_t mCount;
};

// One call of a page rule: its result, the controls whose marks it
// reaches, and its message. A passing call with an empty message only lets
// a mark take part in the validation.
struct RuleCall {
    bool ok = true;
    RuleMarks ids;
    std::string message;
};

// The cross-parameter rules. A text is set only where a rule computed it;
// the page keeps its current text otherwise. A rule that reads a box
// holding no number passes: the box's own mark says what is wrong, and the
// number its member kept would blame the other boxes for a value no one
// sees.
struct CrossCheck {
    std::optional<std::string> maxDepth;
    std::optional<std::string> minRefresh;
    std::optional<std::string> refresh;
    bool tmrOff = false;              // triple redundancy is forced off (and its box disabled)
    std::vector<RuleCall> calls;      // in the order the page makes them
};
CrossCheck CheckCrossRules(const CoreValues& values);

// "Initialize RAM with 0" is forced off for an external RAM block or
// without the scrubber.
bool InitRamForcedOff(const CoreValues& values);

struct EnableState {
    int id;
    bool enabled;
};
// The enabling of the RAM-block and scrubber controls, in the page's order.
std::vector<EnableState> ControlEnabling(const CoreValues& values);

// k plus its parity bits, without overflow for any int k.
std::int64_t CodedWidth64(int k);
// timeOut x 2^divider in 64 bits; a negative divider divides (toward zero).
std::int64_t RefreshPeriod(int timeOut, int divider);
// "%i Clock cycle(s)".
std::string LatencyText(int cycles);
// "%i  Read Clocks" below 100000, "%4.2E  Read Clocks" of the value as a float from there up.
std::string RefreshText(std::int64_t period);

// The die-size figure handed on with the generated core: 0 for the dies
// that take none, 1 for every other die; unchanged without a die.
extern int gDieSizeFlag;
void UpdateDieSizeFlag();
