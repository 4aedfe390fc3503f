#!/bin/bash
# The layering check must catch what it is there for: copies of the tree with
# one planted violation each must fail, the untouched copy must pass.
#
#   planted_violation.sh CHECKER SOURCE_ROOT LINKS_FILE OBJECTS_FILE NM CXX
set -u
checker=$1
root=$2
links=$3
objects=$4
nm=$5
cxx=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    for d in framework ecc_hdl host core codegen program; do
        [ -d "$root/$d" ] && cp -r "$root/$d" "$work/tree/"
    done
    cp "$links" "$work/links.txt"
    cp "$objects" "$work/objects.txt"
}

expect() {  # expect STATUS WHAT
    python3 "$checker" "$work/tree" "$work/links.txt" "$work/objects.txt" "$nm" >"$work/out" 2>&1
    status=$?
    if [ "$status" -ne "$1" ]; then
        echo "FAIL: $2: exit $status, expected $1"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

# plant_object LIBRARY NAME SOURCE: compiles SOURCE and counts its object
# among LIBRARY's.
plant_object() {
    printf '%s\n' "$3" | $cxx -std=c++17 -c -x c++ - -o "$work/$2.o" || exit 2
    sed -i "s|^\($1\t.*\)$|\1;$work/$2.o|" "$work/objects.txt"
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
echo '#include "program/ModuleHooks.h"' >>"$work/tree/framework/app/TheApp.cpp"
expect 1 "the application including the program's module list"

fresh_copy
echo '#include "core/Anything.h"' >>"$work/tree/program/ModuleHooks.cpp"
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

# The frame calling the program's module list, which only the program defines.
module_list_user='#include <vector>
class TheFrame;
typedef void (*ModuleHook)(TheFrame*, int);
const std::vector<ModuleHook>& ProgramModules();
int HookCount() { return static_cast<int>(ProgramModules().size()); }'

fresh_copy
plant_object framework_app module_list_user "$module_list_user"
expect 1 "the application needing the program's module list"

fresh_copy
plant_object zerulkan_modules module_list_user "$module_list_user"
expect 0 "the program needing its own module list"

# A symbol of the core's die-size rule: the core may need it, the page code
# generator beside it may not, and neither may the bottom of the stack.
die_size_user='void UpdateDieSizeFlag();
void Planted() { UpdateDieSizeFlag(); }'

fresh_copy
plant_object core_script die_size_user "$die_size_user"
expect 0 "the script library needing a symbol of its own folder"

fresh_copy
plant_object codegen die_size_user "$die_size_user"
expect 1 "the page code generator needing a symbol of the core beside it"

fresh_copy
plant_object framework_base die_size_user "$die_size_user"
expect 1 "the base needing a symbol of the core"

[ "$failures" -eq 0 ] && echo "every planted violation was caught"
exit $((failures > 0))
