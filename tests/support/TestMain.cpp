// Test entry for binaries that need no display.
#include "support/SkipsFail.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    FailSkippedCasesWhereAllMustRun();
    return RUN_ALL_TESTS();
}
