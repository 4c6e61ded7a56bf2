#!/usr/bin/env bash
# Bash completion of listwright: what each partly typed command line offers.
#   completion_test.sh COMPLETION_FILE
set -euo pipefail
completion=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files" "$work/tools"
cd "$work/files"
touch demo.pb part.pbi form.pbf notes.txt "with space.pb" Inventory.pbp
mkdir sub
# A scheduler with two destinations, as lpstat -e names them.
printf '#!/bin/sh\nprintf "office\\nlab\\n"\n' > "$work/tools/lpstat"
chmod +x "$work/tools/lpstat"
PATH="$work/tools:$PATH"
source "$completion"

failures=0
# Completes `line` (the cursor at its end) and compares the offers, sorted.
expect() {
    local line=$1 expected=$2
    COMP_LINE=$line
    COMP_POINT=${#line}
    _listwright || true  # it runs without errexit in an interactive shell
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$line'"
        echo "  expected: $expected"
        echo "  got:      $got"
        failures=$((failures + 1))
    fi
}

expect "listwright " "--help |--version |COLORMODE=|CURSOR=|Inventory.pbp |MAGNIFICATION=|MARGINS=|OUTPUT=|PAGEBREAKS=|PRINTER=|REQUESTER=|SELECTION=|demo.pb |form.pbf |part.pbi |sub/|with\\ space.pb "
expect "listwright de" "demo.pb "
expect "listwright demo.pb PA" "PAGEBREAKS="
expect "listwright demo.pb colormode=IDEON" "IDEONWHITE"
expect "listwright demo.pb COLORMODE=" "BLACKONWHITE|IDE|IDEONWHITE"
expect "listwright demo.pb REQUESTER=" "0|1"
expect "listwright demo.pb OUTPUT=no" "notes.txt"
expect "listwright demo.pb OUTPUT=s" "sub"
expect "listwright demo.pb PRINTER=" "lab|office"
expect "listwright demo.pb PRINTER=of" "office"
expect "listwright demo.pb CURSOR=1" ""

if ((failures > 0)); then
    exit 1
fi
echo "completion: all offers as expected"
