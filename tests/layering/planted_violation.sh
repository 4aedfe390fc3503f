#!/bin/bash
# The layering check must catch what it is there for: copies of the tree with
# one planted violation each must fail, the untouched copy must pass.
#
#   planted_violation.sh CHECKER SOURCE_ROOT LINKS_FILE
set -u
checker=$1
root=$2
links=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    for d in framework ecc_hdl host core codegen; do
        [ -d "$root/$d" ] && cp -r "$root/$d" "$work/tree/"
    done
    cp "$links" "$work/links.txt"
}

expect() {  # expect STATUS WHAT
    python3 "$checker" "$work/tree" "$work/links.txt" >"$work/out" 2>&1
    status=$?
    if [ "$status" -ne "$1" ]; then
        echo "FAIL: $2: exit $status, expected $1"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

fresh_copy
expect 0 "the untouched tree"

fresh_copy
echo '#include <wx/string.h>' >>"$work/tree/ecc_hdl/EdacConfig.h"
expect 1 "a GUI header in the emitters"

fresh_copy
echo '#include "framework/pages/Shuttle.h"' >>"$work/tree/framework/base/Utilities.h"
expect 1 "the base including a header from above"

fresh_copy
echo '#include "framework/app/TheFrame.h"' >>"$work/tree/framework/pages/BasePage.h"
expect 1 "the pages including the application"

fresh_copy
echo '#include "core/Anything.h"' >>"$work/tree/framework/app/TheFrame.cpp"
expect 1 "the application including the core"

fresh_copy
echo '#include "core/Anything.h"' >>"$work/tree/framework/app/ModuleHooks.cpp"
expect 0 "the program's module list including the core"

fresh_copy
sed -i 's/^\(framework\/pages\tframework_pages\t\)/\1framework_app;/' "$work/links.txt"
expect 1 "the pages linking the application"

fresh_copy
sed -i 's/^\(host\/spirit\thost_spirit\t\)/\1wx;/' "$work/links.txt"
expect 1 "the component file linking the GUI library"

fresh_copy
printf 'newfolder\tnewlib\tframework_base\n' >>"$work/links.txt"
expect 1 "a library without a level"

[ "$failures" -eq 0 ] && echo "every planted violation was caught"
exit $((failures > 0))
