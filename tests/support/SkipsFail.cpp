#include "support/SkipsFail.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The end of a case reaches the listeners last to first, so this one,
// appended after the result printer, turns the skip into a failure before
// the printer reports the case: no skip line is printed.
class SkippedCaseFails : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override
    {
        if (info.result()->Skipped())
            ADD_FAILURE() << "skipped, although every test must run here";
    }
};

}  // namespace

void FailSkippedCasesWhereAllMustRun()
{
    const char* mustRun = std::getenv("ZERULKAN_TESTS_MUST_RUN");
    if (mustRun && *mustRun)
        testing::UnitTest::GetInstance()->listeners().Append(new SkippedCaseFails);
}
