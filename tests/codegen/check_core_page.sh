#!/bin/bash
# The committed core page is the generator's output for the committed
# description plus the one-line patch: regenerate it into a scratch folder,
# patch, and compare byte for byte.
#
#   check_core_page.sh GEN_PAGE SOURCE_ROOT
set -u
gen_page=$1
root=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$gen_page" "$root/core/Zerulkan.Yaml" "$scratch" >/dev/null || { echo "FAIL: gen_page failed"; exit 1; }
patch -s -F0 --no-backup-if-mismatch "$scratch/ZerulkanPage.cpp" <"$root/core/ZerulkanPage.patch" ||
    { echo "FAIL: core/ZerulkanPage.patch does not apply to the generated page"; exit 1; }
status=0
for file in ZerulkanPage.cpp ZerulkanPage.h; do
    if ! cmp -s "$root/core/$file" "$scratch/$file"; then
        echo "FAIL: core/$file is not the generated page (committed, then generated):"
        diff -u "$root/core/$file" "$scratch/$file" | head -60
        status=1
    fi
done
[ $status = 0 ] && echo "core page regenerates to its committed source"
exit $status
