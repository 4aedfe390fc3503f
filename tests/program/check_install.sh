#!/bin/sh
# `cmake --install` as a packager runs it: into a fresh prefix, and into a
# staged root (DESTDIR), the program and its two mode links are installed
# and all three are in the manifest the same way, under the prefix; into a
# prefix where a link cannot be made (a folder holds its name) the install
# fails.
#
#     check_install.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

prefix=$scratch/good
if ! "$cmake" --install "$build" --prefix "$prefix" >"$scratch/log" 2>&1; then
    fail "the install into a fresh prefix failed: $(cat "$scratch/log")"
fi
for name in ZERULKANGenerator ZERULKANValidator; do
    [ "$(readlink "$prefix/bin/$name")" = zerulkan ] || fail "$name is not a relative link to zerulkan"
done
for name in zerulkan ZERULKANGenerator ZERULKANValidator; do
    grep -qx "$prefix/bin/$name" "$build/install_manifest.txt" ||
        fail "the manifest lacks $name: $(cat "$build/install_manifest.txt")"
done

# Staged: the files go under the staged root, the manifest names them
# where they will be once the tree is moved into place.
stage=$scratch/stage
prefix=/opt/zerulkan
if ! DESTDIR=$stage "$cmake" --install "$build" --prefix "$prefix" >"$scratch/log" 2>&1; then
    fail "the staged install failed: $(cat "$scratch/log")"
fi
for name in zerulkan ZERULKANGenerator ZERULKANValidator; do
    [ -e "$stage$prefix/bin/$name" ] || fail "the staged tree lacks $name"
    grep -qx "$prefix/bin/$name" "$build/install_manifest.txt" ||
        fail "the manifest of the staged install lacks $prefix/bin/$name: $(cat "$build/install_manifest.txt")"
done

prefix=$scratch/blocked
mkdir -p "$prefix/bin/ZERULKANValidator/inside"
if "$cmake" --install "$build" --prefix "$prefix" >"$scratch/log" 2>&1; then
    fail "the install exits 0 although the link ZERULKANValidator could not be made"
fi
# CMake wraps its error text into lines of its own.
tr -s ' \n' '  ' <"$scratch/log" | grep -q "The mode link $prefix/bin/ZERULKANValidator could not be made" ||
    fail "the failure names the link: $(cat "$scratch/log")"

[ $failed = 0 ] && echo "install: passed"
exit $failed
