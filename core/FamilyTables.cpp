/*
 * Answers family questions by reading FamilyInteger afresh on every call, so the answers follow
 * the option at once, while gFamilyCode changes only when RefreshFamilyCode runs. RAM and die
 * sizes come from table rows fetched by a key prefix plus the die name, with fixed fallbacks when
 * a row is empty. Die bits are widened to 64 bits before they are multiplied by 1024.
 */
#include "core/FamilyTables.h"

#include "framework/base/CommandLine.h"
#include "framework/pages/ValueRef.h"

#include <algorithm>
#include <iterator>

int gFamilyCode = 12;

namespace {

const int kFamilies15_16_22[] = {15, 16, 22};
const int kMicroRamFamilies[] = {19, 24, 25, 26, 27};

// Without a die the page assumes the 288 Kbit of family 12.
constexpr std::int64_t kBitsWithoutDie = 288 * 1024;
constexpr int kDefaultLsramKbit = 4248;
constexpr int kDefaultUramKbit = 240;

// Out-of-range texts clamp to the int range, so a figure of any size is safe.
int FamilyOption() { return IntegerRule(CommandLine::Param("FamilyInteger")); }

template <std::size_t N>
bool FamilyIn(const int (&families)[N])
{
    const int family = FamilyOption();
    return std::find(std::begin(families), std::end(families), family) != std::end(families);
}

// The integer of a table row, or the fallback when the die has none.
int TableValue(const std::string& key, int fallback)
{
    const std::string text = CommandLine::FuzzyParam(key);
    return text.empty() ? fallback : IntegerRule(text);
}

}  // namespace

void RefreshFamilyCode()
{
    // Reset first, so that an option emptied after an earlier call keeps no stale code and falls
    // back to 12.
    gFamilyCode = 12;
    const std::string family = CommandLine::Param("FamilyInteger");
    if (!family.empty())
        gFamilyCode = IntegerRule(family);
}

bool IsFamily12() { return FamilyOption() == 12; }
bool IsFamily15_16_22() { return FamilyIn(kFamilies15_16_22); }
bool IsMicroRamFamily() { return FamilyIn(kMicroRamFamilies); }
bool IsFamily25() { return FamilyOption() == 25; }
bool IsFamily26() { return FamilyOption() == 26; }

int LsramSizeKbit(const std::string& die)
{
    if (IsFamily15_16_22())
        return 144;
    if (IsFamily12())
        return 288;
    return TableValue("LSRAM_SIZE_" + die, kDefaultLsramKbit);
}

int UramSizeKbit(const std::string& die)
{
    // Outside these families a URAM row is never read, even when the table holds one.
    if (!IsMicroRamFamily())
        return kDefaultUramKbit;
    return TableValue("URAM_SIZE_" + die, kDefaultUramKbit);
}

// The fallback of -1 tells a missing row apart from a die whose figure is 0.
int DieSizeOfDie(const std::string& die) { return TableValue("DIE_SIZE_" + die, -1); }

int DieSizeOfName(const char* name) { return DieSizeOfDie(name ? name : ""); }

std::int64_t DieLsramBits()
{
    const std::string die = CommandLine::Param("Die");
    // Widened before the multiply: a row of 3000000 Kbit gives 3072000000 bits, which is past the
    // int range.
    return die.empty() ? kBitsWithoutDie : std::int64_t{LsramSizeKbit(die)} * 1024;
}

std::int64_t DieUramBits()
{
    const std::string die = CommandLine::Param("Die");
    return die.empty() ? kBitsWithoutDie : std::int64_t{UramSizeKbit(die)} * 1024;
}
