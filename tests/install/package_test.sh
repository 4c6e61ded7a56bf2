#!/usr/bin/env bash
# The Debian package: what it depends on, what it installs, and that the
# installed program, run from a folder outside the tree, prints the sample
# exactly as the program in the build folder does.
#   package_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack could not make the package"; }
debs=("$work"/package/listwright_*_amd64.deb)
[[ -f ${debs[0]} ]] || fail "no listwright_<version>_amd64.deb in $(ls "$work/package")"
deb=${debs[0]}

# Found by dpkg-shlibdeps from what the program and its module link, plus
# the fonts it prints with.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libcairo2 libcups2 libfontconfig1 libgtk-3-0 libc6 fonts-urw-base35; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

# A throw-away root holds what installing would put on the machine.
root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/listwright usr/lib/listwright/listwright-gtk.so \
    usr/share/man/man1/listwright.1.gz \
    usr/share/bash-completion/completions/listwright usr/share/doc/listwright/README.md \
    usr/share/doc/listwright/copyright; do
    [[ -e $root/$file ]] || fail "the package does not install /$file"
done
# The copyright file names the licence and holds its whole text in its
# stanza, as Debian's format has it: indented, empty lines as " .".
copyright=$root/usr/share/doc/listwright/copyright
grep -qx "License: Expat" "$copyright" || fail "the copyright file names no licence"
diff <(sed -n '/^License: Expat$/,/^$/p' "$copyright" | tail -n +2 |
    sed -e '/^$/d' -e 's/^ //' -e 's/^\.$//') \
    "$source/LICENSE" || fail "the copyright file does not hold LICENSE"
manual=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/listwright.1.gz" 2>/dev/null)
for heading in NAME SYNOPSIS "EXIT STATUS" ENVIRONMENT LPDEST PAPERSIZE COLORMODE= OUTPUT= PRINTER=; do
    [[ $manual == *"$heading"* ]] || fail "the manual page lacks $heading"
done
# The IDE's argument line reads as it is typed: on one line, no word hyphenated.
[[ $manual == *'Arguments:   "%FILE" CURSOR=%CURSOR SELECTION=%SELECTION MAGNIFICATION=6 COLORMODE=IDEONWHITE'* ]] ||
    fail "the manual page breaks the IDE's argument line"

# The sample, printed by both programs in folders of their own.
run_sample() {
    local program=$1 folder=$2
    mkdir -p "$folder"
    cp "$source/examples/sample.pb" "$source/examples/PureBasic.prefs" "$folder/"
    (cd "$folder" && HOME=$folder PAPERSIZE=a4 "$program" sample.pb CURSOR=62 PAGEBREAKS=1 \
        MAGNIFICATION=6.25 COLORMODE=IDE OUTPUT=sample.pdf) ||
        fail "$program could not print the sample"
}
run_sample "$root/usr/bin/listwright" "$work/installed"
run_sample "$build/listwright" "$work/built"

# The same pages, fonts and text; only the time of printing may differ.
describe() {
    local pdf=$1
    pdfinfo "$pdf" | grep -E '^(Pages|Page size|Title):'
    pdffonts "$pdf" | tail -n +3 | sed -E 's/^[A-Z]{6}\+//' | awk '{print $1, $2}'
    pdftotext -layout "$pdf" - |
        sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/DATE/'
}
diff <(describe "$work/built/sample.pdf") <(describe "$work/installed/sample.pdf") ||
    fail "the installed program prints the sample differently"

# The installed program finds its dialogs' module in lib/listwright/.
errors=$(cd "$work/installed" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/installed" \
    "$root/usr/bin/listwright" sample.pb REQUESTER=1 2>&1 >/dev/null || true)
[[ $errors != *"module cannot be loaded"* ]] || fail "the installed program misses its module: $errors"
[[ $errors == *"print dialog cannot be shown"* ]] || fail "unexpected: $errors"

echo "package: $(basename "$deb") installs a working program"
