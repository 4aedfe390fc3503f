#pragma once

// Where every test must run (the environment sets ZERULKAN_TESTS_MUST_RUN,
// as the ctest entries of a build with ZERULKAN_REQUIRE_TEST_TOOLS do), a
// case that calls GTEST_SKIP() fails instead: ctest would count its skip
// line as a skip and report the run as passed. Call after InitGoogleTest.
void FailSkippedCasesWhereAllMustRun();
