# The properties every GoogleTest case's ctest entry gets besides its label.
#
# The discovery counts a case that calls GTEST_SKIP() as skipped (its output
# holds "[  SKIPPED ]"), and ctest reports a skipped entry as a passed run.
# Where every test must run (ZERULKAN_REQUIRE_TEST_TOOLS) the entry tells
# the test program so, and the program fails such a case instead
# (support/SkipsFail.h). A disabled case ("DISABLED_") stays a disabled
# entry; ctest_entries_cannot_pass_by_skipping fails on it and names it
# (support/check_labels.py).
set(ZERULKAN_GTEST_PROPERTIES "")
if(ZERULKAN_REQUIRE_TEST_TOOLS)
  set(ZERULKAN_GTEST_PROPERTIES ENVIRONMENT ZERULKAN_TESTS_MUST_RUN=1)
endif()
