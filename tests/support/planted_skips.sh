#!/bin/bash
# Where every test must run, a GoogleTest case that skips and one that is
# disabled must each fail the test run, and the guard must name the entries
# that could pass without running. A small project of one test program gets
# the entries' properties and its main the way this project's tests do
# (GtestEntries.cmake, TestMain.cpp) and the guard as an entry of its own; each case plants
# one fault and expects the run to fail naming it, the untouched program to
# pass.
#
#   planted_skips.sh SUPPORT_DIR CMAKE CTEST CXX PYTHON
set -u
support=$1
cmake=$2
ctest=$3
cxx=$4
python=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

cat >"$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(planted CXX)
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
include($support/GtestEntries.cmake)
add_executable(cases cases.cpp $support/TestMain.cpp $support/SkipsFail.cpp)
target_include_directories(cases PRIVATE $support/..)
target_link_libraries(cases PRIVATE GTest::gtest)
gtest_discover_tests(cases DISCOVERY_MODE PRE_TEST TEST_PREFIX cases.
                     PROPERTIES LABELS unit \${ZERULKAN_GTEST_PROPERTIES})
add_test(NAME guard COMMAND $python $support/check_labels.py $ctest \${PROJECT_BINARY_DIR} --no-skips)
set_tests_properties(guard PROPERTIES LABELS unit)
CMAKE

configure() {  # configure REQUIRE_TEST_TOOLS
    rm -rf "$work/build"
    : >"$work/cases.cpp"
    "$cmake" -S "$work" -B "$work/build" -DCMAKE_CXX_COMPILER="$cxx" -DZERULKAN_REQUIRE_TEST_TOOLS="$1" \
        >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 2; }
}

# expect STATUS WHAT CASE_BODIES EXPECTED_TEXT...: builds the program of the
# cases, runs ctest and expects its status and each text in its output.
expect() {
    local status=$1 what=$2 cases=$3
    shift 3
    printf '#include <gtest/gtest.h>\nTEST(Planted, Passes) { EXPECT_EQ(1 + 1, 2); }\n%s\n' "$cases" >"$work/cases.cpp"
    "$cmake" --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 2; }
    "$ctest" --test-dir "$work/build" --output-on-failure >"$work/out" 2>&1
    local got=$?
    local wrong=""
    [ "$got" -eq "$status" ] || wrong="exit $got, expected $status"
    for text in "$@"; do
        grep -qF -- "$text" "$work/out" || wrong="$wrong; no \"$text\""
    done
    if [ -n "$wrong" ]; then
        echo "FAIL: $what: $wrong"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

skips='TEST(Planted, Skips) { GTEST_SKIP() << "not here"; }'
disabled='TEST(Planted, DISABLED_Waits) { EXPECT_EQ(1 + 1, 2); }'

configure ON
expect 0 "the untouched program" ""
expect 8 "a case that calls GTEST_SKIP()" "$skips" "cases.Planted.Skips (Failed)"
expect 8 "a disabled case" "$disabled" \
    "FAIL: the entry cases.Planted.Waits is disabled" "guard (Failed)"

# A build that counts the skip line as a skip (as the discovery does by
# itself): the guard names every case, not only the one that skips.
configure OFF
expect 8 "entries that count a GTEST_SKIP() as a skip" "" \
    "FAIL: the entry cases.Planted.Passes counts a GTEST_SKIP() as a skip" "guard (Failed)"

exit $((failures > 0))
