#!/bin/bash
# gen_page as a developer meets it: the default paths, and every failure
# ending with a message that names the file, a nonzero exit and the old
# page files left as they were.
#
#   check_gen_page.sh GEN_PAGE SOURCE_ROOT
set -u
gen_page=$1
root=$2
templates=$(dirname "$gen_page")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A copy of the program with its templates, without them, with a folder for
# its header template, and with a FIFO for its implementation template (a
# FIFO opened for reading would wait for a writer for ever).
mkdir -p "$scratch/bin" "$scratch/bare" "$scratch/Src" "$scratch/work" "$scratch/out" "$scratch/folder" \
    "$scratch/fifo"
cp "$gen_page" "$scratch/bin/gen_page"
cp "$templates/TemplatePage.cpp" "$templates/TemplatePage.h" "$scratch/bin/"
cp "$gen_page" "$scratch/bare/gen_page"
cp "$gen_page" "$templates/TemplatePage.cpp" "$scratch/folder/"
mkdir "$scratch/folder/TemplatePage.h"
cp "$gen_page" "$templates/TemplatePage.h" "$scratch/fifo/"
mkfifo "$scratch/fifo/TemplatePage.cpp"
mkfifo "$scratch/description.fifo"
cp "$root/core/Zerulkan.Yaml" "$scratch/Src/Zerulkan.Yaml"

# Without arguments: "../Src/Zerulkan.Yaml" from the working folder, the
# page beside the program.
(cd "$scratch/work" && "$scratch/bin/gen_page" >/dev/null) || fail "default paths: exit $?"
grep -q "class ZerulkanPage : public BasePage" "$scratch/bin/ZerulkanPage.h" 2>/dev/null ||
    fail "default paths: no page header beside the program"
grep -q "S.StartStatic( \"User Data\", 0 );" "$scratch/bin/ZerulkanPage.cpp" 2>/dev/null ||
    fail "default paths: no page beside the program"

printf 'Page\nBox\n  A\n    b\n\n   c\n' >"$scratch/bad.Yaml"
printf 'not a folder' >"$scratch/file"

# name | program | arguments | text the message must hold
while IFS='|' read -r name program args expected; do
    printf 'old implementation' >"$scratch/out/ZerulkanPage.cpp"
    printf 'old header' >"$scratch/out/ZerulkanPage.h"
    # shellcheck disable=SC2086
    message=$(cd "$scratch/work" && timeout 20 "$scratch/$program/gen_page" $args 2>&1 >/dev/null)
    code=$?
    [ $code != 0 ] || fail "$name: exit 0"
    case "$message" in
    *"$expected"*) ;;
    *) fail "$name: message \"$message\" does not hold \"$expected\"" ;;
    esac
    [ "$(cat "$scratch/out/ZerulkanPage.cpp")" = "old implementation" ] || fail "$name: implementation changed"
    [ "$(cat "$scratch/out/ZerulkanPage.h")" = "old header" ] || fail "$name: header changed"
    [ -z "$(ls "$scratch/out" | grep -v '^ZerulkanPage\.[ch]p*$')" ] || fail "$name: left $(ls "$scratch/out")"
done <<CASES
missing description|bin|$scratch/none.Yaml $scratch/out|$scratch/none.Yaml: cannot be read
bad indent|bin|$scratch/bad.Yaml $scratch/out|$scratch/bad.Yaml:6: indented by 3, which matches no enclosing indentation (0, 2 or 4)
missing templates|bare|$scratch/Src/Zerulkan.Yaml $scratch/out|$scratch/bare/TemplatePage.cpp: cannot be read
unwritable output|bin|$scratch/Src/Zerulkan.Yaml $scratch/file/out|$scratch/file/out/ZerulkanPage.cpp: cannot be written
too many arguments|bin|a b c|usage: gen_page [description [output-folder]]
a folder as the description|bin|$scratch/Src $scratch/out|$scratch/Src: not a regular file
a FIFO as the description|bin|$scratch/description.fifo $scratch/out|$scratch/description.fifo: not a regular file
a device as the description|bin|/dev/zero $scratch/out|/dev/zero: not a regular file
a folder as a template|folder|$scratch/Src/Zerulkan.Yaml $scratch/out|$scratch/folder/TemplatePage.h: not a regular file
a FIFO as a template|fifo|$scratch/Src/Zerulkan.Yaml $scratch/out|$scratch/fifo/TemplatePage.cpp: not a regular file
CASES

# The header cannot take the place of a folder: the implementation, already
# renamed into place, is put back, so the old pair stays whole.
mkdir -p "$scratch/pair/ZerulkanPage.h/inside"
printf 'old implementation' >"$scratch/pair/ZerulkanPage.cpp"
message=$("$scratch/bin/gen_page" "$scratch/Src/Zerulkan.Yaml" "$scratch/pair" 2>&1 >/dev/null) &&
    fail "header folder: exit 0"
[ "$message" = "gen_page: $scratch/pair/ZerulkanPage.h: cannot be written" ] ||
    fail "header folder: message \"$message\""
[ "$(cat "$scratch/pair/ZerulkanPage.cpp")" = "old implementation" ] || fail "header folder: implementation changed"
[ "$(ls "$scratch/pair")" = "$(printf 'ZerulkanPage.cpp\nZerulkanPage.h')" ] || fail "header folder: left $(ls "$scratch/pair")"
[ -d "$scratch/pair/ZerulkanPage.h/inside" ] || fail "header folder: the folder changed"

# Names beside the page that a run might once have used for itself are not
# its own: a link planted there is not written through, a folder there
# stays. The page files are the generated ones, not links.
mkdir -p "$scratch/planted" "$scratch/outside"
for name in ZerulkanPage.cpp.new ZerulkanPage.h.new ZerulkanPage.cpp.old; do
    printf 'outside %s' "$name" >"$scratch/outside/$name"
    ln -s "$scratch/outside/$name" "$scratch/planted/$name"
    mkdir -p "$scratch/planted/folder/$name"
done
printf 'old implementation' >"$scratch/planted/ZerulkanPage.cpp"
printf 'old header' >"$scratch/planted/ZerulkanPage.h"
for out in "$scratch/planted" "$scratch/planted/folder"; do
    "$scratch/bin/gen_page" "$scratch/Src/Zerulkan.Yaml" "$out" >/dev/null 2>&1 || fail "planted names in $out: exit $?"
    for file in ZerulkanPage.cpp ZerulkanPage.h; do
        [ -f "$out/$file" ] && [ ! -L "$out/$file" ] || fail "planted names in $out: $file is not a file of its own"
        grep -q ZerulkanPage "$out/$file" || fail "planted names in $out: $file is not the page"
    done
    for name in ZerulkanPage.cpp.new ZerulkanPage.h.new ZerulkanPage.cpp.old; do
        [ -L "$out/$name" ] || [ -d "$out/$name" ] || fail "planted names in $out: $name is gone"
        [ "$(cat "$scratch/outside/$name")" = "outside $name" ] || fail "planted names in $out: $name written through"
    done
    [ "$(ls -A "$out" | grep -cv '^ZerulkanPage\.\(cpp\|h\)\(\.new\|\.old\)*$\|^folder$')" = 0 ] ||
        fail "planted names in $out: left $(ls -A "$out")"
done

# A run that fails leaves no output folder it made: refused before it is
# made, or removed again when writing fails.
printf 'Page\nBox\n  a.b\n    Prompt\n    Number\nend\n' >"$scratch/refused.Yaml"
while IFS='|' read -r name program description expected; do
    message=$("$scratch/$program/gen_page" "$description" "$scratch/new/deeper/out" 2>&1 >/dev/null) &&
        fail "$name into a new folder: exit 0"
    case "$message" in
    *"$expected"*) ;;
    *) fail "$name into a new folder: message \"$message\" does not hold \"$expected\"" ;;
    esac
    [ ! -e "$scratch/new" ] || fail "$name into a new folder: left $(find "$scratch/new")"
    rm -rf "$scratch/new"
done <<CASES
a refused description|bin|$scratch/refused.Yaml|$scratch/refused.Yaml:3: item name "a.b" is not a C++ identifier
missing templates|bare|$scratch/Src/Zerulkan.Yaml|$scratch/bare/TemplatePage.cpp: cannot be read
CASES

[ $failures = 0 ] && echo "all checks passed"
exit $((failures > 0))
