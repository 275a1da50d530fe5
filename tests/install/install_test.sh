#!/usr/bin/env bash
# Installs the build into a fresh prefix, as `make install PREFIX=...` does, and checks what a
# Linux desktop needs from it: the programs, kezconv's manual page and, with the window, the
# menu entry and the icon in its sizes. Then the installed kezconv converts a picture, away
# from the build folder.
#   install_test.sh BUILD_DIR WITH_VIEWER
# WITH_VIEWER is 1 when the build has the window (kezview), 0 when it has kezconv only.
set -euo pipefail
build=$(cd "$1" && pwd)
with_viewer=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/kez-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" > "$work/install.log" ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

[ -x "$prefix/bin/kezconv" ] || fail "bin/kezconv is not installed as a program"

# The manual page: the page of kezconv, with the options of its --help.
man=$prefix/share/man/man1/kezconv.1
if [ -s "$man" ]; then
    grep -qE '^\.TH KEZCONV "?1"? ' "$man" || fail "kezconv.1 has no title line for kezconv(1)"
    grep -q '^kezconv \\- ' "$man" || fail "kezconv.1 has no NAME line"
    grep -q 'list\\-formats' "$man" || fail "kezconv.1 does not describe --list-formats"
else
    fail "share/man/man1/kezconv.1 is missing (help2man makes it at build time)"
fi

if [ "$with_viewer" = 1 ]; then
    [ -x "$prefix/bin/kezview" ] || fail "bin/kezview is not installed as a program"

    icons=$prefix/share/icons/hicolor
    [ -s "$icons/scalable/apps/kezsviewer.svg" ] || fail "the SVG icon is missing"
    # Each PNG icon has the size of its folder: width and height are the big-endian 32-bit
    # numbers at 16 and 20 of the file, in the header chunk that follows the signature.
    for size in 48 256; do
        png=$icons/${size}x${size}/apps/kezsviewer.png
        if [ ! -s "$png" ]; then
            fail "the $size px icon is missing (rsvg-convert makes it at build time)"
            continue
        fi
        read -r -a header <<< "$(od -An -tu1 -w24 -N24 "$png")"
        width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
        height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
        [ "${header[1]}${header[2]}${header[3]}" = 807871 ] || fail "$png is not a PNG file"
        [ "$width x $height" = "$size x $size" ] ||
            fail "the $size px icon is $width x $height"
    done

    # The menu entry: valid for the desktop tools (which report some errors with status 0),
    # with the program and the icon installed, and every MIME type one that the MIME database
    # knows by that name, not by an alias.
    desktop=$prefix/share/applications/kezsviewer.desktop
    if [ -s "$desktop" ]; then
        if ! report=$(desktop-file-validate "$desktop" 2>&1) ||
            grep -qiE 'error|warning' <<< "$report"; then
            fail "desktop-file-validate: $report"
        fi
        entry() { sed -n "s/^$1=//p" "$desktop"; }
        [ "$(entry Exec)" = "kezview %F" ] || fail "Exec is \"$(entry Exec)\""
        [ "$(entry Icon)" = kezsviewer ] || fail "Icon is \"$(entry Icon)\""
        [ "$(entry GenericName)" = "Image Viewer" ] ||
            fail "GenericName is \"$(entry GenericName)\""
        [ "$(entry Categories)" = "Graphics;Viewer;" ] ||
            fail "Categories is \"$(entry Categories)\""
        database=/usr/share/mime/packages/freedesktop.org.xml
        if [ -f "$database" ]; then
            IFS=';' read -r -a types <<< "$(entry MimeType)"
            [ ${#types[@]} -gt 0 ] || fail "MimeType is empty"
            for type in "${types[@]}"; do
                grep -qF "<mime-type type=\"$type\">" "$database" ||
                    fail "MIME type $type is not a type of the shared MIME database"
            done
        else
            echo "SKIP: no shared MIME database at $database, MIME types not checked"
        fi
    else
        fail "share/applications/kezsviewer.desktop is missing"
    fi
fi

# The installed kezconv converts a 2 x 2 BMP (bottom row red, green; top row blue, white) to
# PNG, in a folder of its own; netpbm reads the PNG back with the same pixels.
pictures=$work/pictures
mkdir "$pictures"
{
    printf 'BM\x46\0\0\0\0\0\0\0\x36\0\0\0'
    printf '\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0\x13\x0b\0\0\x13\x0b\0\0'
    printf '\0\0\0\0\0\0\0\0'
    printf '\0\0\xff\0\xff\0\0\0\xff\0\0\xff\xff\xff\0\0'
} > "$pictures/square.bmp"
printf '\0\0\xff\xff\xff\xff\xff\0\0\0\xff\0' > "$work/expected.rgb"
if (cd "$pictures" && "$prefix/bin/kezconv" square.bmp square.png); then
    pngtopnm "$pictures/square.png" | tail -c 12 | cmp -s - "$work/expected.rgb" ||
        fail "the PNG written by the installed kezconv has other pixels than the BMP"
else
    fail "the installed kezconv did not convert square.bmp to PNG"
fi

if [ "$failures" -gt 0 ]; then
    echo "install: $failures check(s) failed"
    exit 1
fi
echo "install: the installed files are in place and the installed kezconv converts"
