#!/bin/sh
# scripts/check-weak-globals on two small programs: a weak stand-in of a
# shared cell fails it and is named; the cell defined once passes.
# check-weak-globals.sh SCRIPT COMPILER
script="$1"
compiler="${2:-c++}"
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
cat > "$work/weak.cpp" <<'CODE'
#include <cstdint>
__attribute__((weak)) int32_t setMenuFlag = 0;
struct Screen { virtual ~Screen() = default; };
int main() { Screen *screen = new Screen; delete screen; return setMenuFlag; }
CODE
sed 's/__attribute__((weak)) //' "$work/weak.cpp" > "$work/owned.cpp"
"$compiler" -o "$work/weak" "$work/weak.cpp" && "$compiler" -o "$work/owned" "$work/owned.cpp" || exit 2
out=$(sh "$script" "$work/weak")
if [ $? -ne 1 ] || ! echo "$out" | grep -q '^setMenuFlag$'; then
    echo "a weak setMenuFlag was not found:"
    echo "$out"
    exit 1
fi
if ! sh "$script" "$work/owned"; then
    echo "a cell defined once failed the check"
    exit 1
fi
