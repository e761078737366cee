#!/usr/bin/env bash
# What a Windows module of the game carries besides its code, read back with Debian's readers
# of such files: exiftool for the version record, wrestool and icotool for the icon group and
# the manifest, the MinGW resource compiler for what exiftool leaves out, xmllint for the
# manifest's XML.
#   windows_resources.sh game MODULE ICO VERSION   the version record, the manifest and the icon
#   windows_resources.sh icon MODULE ICO           the first icon group is the .ico's images
#   windows_resources.sh program EXE               the program's header: hardening, oldest Windows,
#                                                  no time stamp
# Prints every fault; exits with 1 if there was one.
set -euo pipefail

faults=0
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect WHAT GOT WANT
expect() {
    [ "$2" = "$3" ] || fault "$1: [$2], not [$3]"
}

# field NAME: a tag of the version record as exiftool names it; fails where the record lacks it.
field() {
    grep -q "^$1: \?" "$work/record" || return 1
    sed -n "s/^$1: \?//p" "$work/record" | head -n 1
}

check_version_record() {
    local module=$1 version=$2
    expect "the version record's language" \
        "$(wrestool -l --type=16 --name=1 "$module" | grep -o -- '--language=[0-9]*' || true)" --language=1049
    exiftool -S -n -EXE:all "$module" >"$work/record"
    echo "version record:" && sed -n '/^FileVersionNumber:/,$s/^/  /p' "$work/record"
    expect FileVersionNumber "$(field FileVersionNumber)" "$version"
    expect ProductVersionNumber "$(field ProductVersionNumber)" "$version"
    expect "FileOS (32-bit Windows on NT)" "$(field FileOS)" 262148
    expect "ObjectFileType (an application)" "$(field ObjectFileType)" 1

    # exiftool reads the first string table only and not the translation: the compiler's own
    # reading of the record has both.
    "${WINDRES:-x86_64-w64-mingw32-windres}" -i "$module" -O rc -o "$work/resources.rc"
    expect "the list of string tables" "$(grep -o 'BLOCK "[0-9A-Fa-f]\{8\}"' "$work/resources.rc" | paste -sd ' ')" \
        'BLOCK "041904E3"'
    expect "the translation" "$(grep -o 'VALUE "Translation", .*' "$work/resources.rc")" \
        'VALUE "Translation", 0x419, 1251'

    local name want got
    while IFS='=' read -r name want; do
        if ! got=$(field "$name"); then
            fault "no $name"
        elif [ "$want" = '?' ]; then
            [ -n "$got" ] || fault "$name is empty"
        else
            expect "$name" "$got" "$want"
        fi
    done <<EOF
ProductName=Кубоцвет
FileDescription=Кубоцвет  (цветная линия из 5 квадратов)
FileVersion=$version
ProductVersion=$version
Comments=
CompanyName=?
InternalName=?
OriginalFileName=?
EOF
    [[ $(field OriginalFileName) == *.exe ]] || fault "OriginalFileName names no program file"

    # A system that reads the record in code page 1251 garbles whatever that code page lacks.
    local line
    while IFS= read -r line; do
        iconv -f UTF-8 -t CP1251 <<<"${line#*: }" >/dev/null 2>&1 \
            || fault "${line%%:*} holds a character that code page 1251 lacks: ${line#*: }"
    done <"$work/record"
}

# manifest_says XPATH: the XPath's value in the manifest; namespaces go by local-name().
manifest_says() {
    xmllint --xpath "$1" "$work/manifest.xml"
}

# manifest_has WHAT XPATH
manifest_has() {
    [ "$(manifest_says "boolean($2)")" = true ] || fault "the manifest lacks $1"
}

check_manifest() {
    local module=$1
    wrestool -x --type=24 --name=1 --raw "$module" >"$work/manifest.xml" 2>/dev/null || true
    if [ ! -s "$work/manifest.xml" ]; then
        fault "no manifest (type 24, name 1)"
        return
    fi
    [ "$(head -c 5 "$work/manifest.xml")" = '<?xml' ] || fault "the manifest does not open with an XML declaration"
    if ! xmllint --noout "$work/manifest.xml"; then
        fault "the manifest is no well-formed XML"
        return
    fi
    local root="/*[local-name()='assembly' and namespace-uri()='urn:schemas-microsoft-com:asm.v1']"
    manifest_has "a version 1.0 assembly at its root" "$root[@manifestVersion='1.0']"
    # Exactly these attributes, no others.
    local identity="$root/*[local-name()='dependency']/*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']"
    manifest_has "the dependency on the common controls 6.0.0.0 for any processor and language" \
        "$identity[count(@*)=6 and @type='win32' and @name='Microsoft.Windows.Common-Controls' and @version='6.0.0.0'
                   and @processorArchitecture='*' and @publicKeyToken='6595b64144ccf1df' and @language='*']"
    local settings="$root/*[local-name()='application']/*[local-name()='windowsSettings']"
    manifest_has "the per-monitor DPI awareness that Windows 8.1 and 10 before 1607 read" \
        "$settings/*[local-name()='dpiAware' and namespace-uri()='http://schemas.microsoft.com/SMI/2005/WindowsSettings'
                     and .='true/pm']"
    manifest_has "the per-monitor DPI awareness that Windows 10 reads from 1607 on" \
        "$settings/*[local-name()='dpiAwareness' and namespace-uri()='http://schemas.microsoft.com/SMI/2016/WindowsSettings'
                     and .='PerMonitorV2, PerMonitor']"
    manifest_has "Windows 10 and 11 among the supported systems" \
        "$root/*[local-name()='compatibility' and namespace-uri()='urn:schemas-microsoft-com:compatibility.v1']
              /*[local-name()='application']/*[local-name()='supportedOS' and @Id='{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}']"
    local level="$root/*[local-name()='trustInfo' and namespace-uri()='urn:schemas-microsoft-com:asm.v3']
                 /*[local-name()='security']/*[local-name()='requestedPrivileges']/*[local-name()='requestedExecutionLevel']"
    manifest_has "the request to run with the rights of whoever starts the program, and no more" \
        "$level[@level='asInvoker' and @uiAccess='false']"
    echo "manifest: common controls $(manifest_says "string($identity/@version)"), DPI awareness $(manifest_says "string($settings/*[local-name()='dpiAwareness'])"), execution level $(manifest_says "string($level/@level)")"
}

# check_icon MODULE ICO: the module's first icon group holds the .ico's images, pixel for
# pixel, and no other.
check_icon() {
    local module=$1 ico=$2 group
    group=$(wrestool -l --type=14 "$module" | grep -o -- '--name=[^ ]*' | head -n 1 | cut -d= -f2 || true)
    if [ -z "$group" ]; then
        fault "no icon group in $module"
        return 1
    fi
    wrestool -x --type=14 --name="$group" -o "$work/group.ico" "$module"
    mkdir "$work/carried" "$work/committed"
    icotool -x -o "$work/carried" "$work/group.ico" || fault "icotool cannot read the icon group"
    icotool -x -o "$work/committed" "$ico"
    # The images' file names hold their places in the group, which need not be the .ico's.
    if ! diff <(cd "$work/carried" && sha256sum -- * | cut -d' ' -f1 | sort) \
              <(cd "$work/committed" && sha256sum -- * | cut -d' ' -f1 | sort) >/dev/null; then
        fault "the icon group ($group) holds other images than $ico"
    else
        echo "icon group $group: $(icotool -l "$work/group.ico" | wc -l) images, all of $(basename "$ico")"
    fi
}

# The sizes and colour depths of the game's icon. The group's entries, which Windows chooses
# an image by, must tell of the bitmaps what the bitmaps' own headers tell: the compiler shows
# the entries (width, height, colours, a pad: octal escapes), icotool reads the headers.
check_icon_sizes() {
    local sizes entries width height bits
    sizes=$(icotool -l "$work/group.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=\([0-9]*\).*/\1x\2x\3/p' \
        | sort -n | paste -sd ' ')
    echo "icon images (width x height x bits per pixel): $sizes"
    expect "the icon's images (eleven sizes, 32 pixels in 256 colours, the rest in 32-bit colour)" "$sizes" \
        "16x16x32 20x20x32 22x22x32 24x24x32 32x32x8 40x40x32 48x48x32 60x60x32 64x64x32 96x96x32 128x128x32"
    entries=$(sed -n '/^1 14 /,/^END/s/^ *"\\\([0-7]*\)\\\([0-7]*\)\\[0-7]*\\[0-7]*", *[0-9]*, *\([0-9]*\),.*/\1 \2 \3/p' \
            "$work/resources.rc" \
        | while read -r width height bits; do
            echo "$((8#$width == 0 ? 256 : 8#$width))x$((8#$height == 0 ? 256 : 8#$height))x$bits"
        done | sort -n | paste -sd ' ')
    expect "the icon group's entries" "$entries" "$sizes"
}

# header FIELD: a field of the program's optional header as objdump prints it.
header() {
    sed -n "s/^$1[[:space:]]\+//p" "$work/header" | head -n 1
}

# check_program EXE: what the header tells Windows, and the stack guard inside.
check_program() {
    local exe=$1 flags
    "${OBJDUMP:-x86_64-w64-mingw32-objdump}" -p "$exe" >"$work/header"
    echo "header: subsystem $(header MajorSubsystemVersion).$(header MinorSubsystemVersion)," \
        "system $(header MajorOSystemVersion).$(header MinorOSystemVersion), DllCharacteristics $(header DllCharacteristics)," \
        "time stamp $(header 'Time\/Date')"
    expect "the subsystem version (Windows 10)" "$(header MajorSubsystemVersion).$(header MinorSubsystemVersion)" 10.0
    expect "the system version (Windows 10)" "$(header MajorOSystemVersion).$(header MinorOSystemVersion)" 10.0
    flags=$((16#$(header DllCharacteristics)))
    local flag name
    while read -r flag name; do
        [ $((flags & flag)) -ne 0 ] || fault "DllCharacteristics $(header DllCharacteristics) lacks $name"
    done <<'EOF2'
0x0020 HIGH_ENTROPY_VA
0x0040 DYNAMIC_BASE
0x0100 NX_COMPAT
0x8000 TERMINAL_SERVER_AWARE
EOF2
    # The build's time would make every build's bytes differ.
    expect "the time stamp" "$(header 'Time\/Date')" "Thu Jan  1 00:00:00 1970"
    # The stack guard's handler, linked in from libssp, ends a program whose stack was overrun
    # with this message; a program built without the guard has no handler.
    grep -q -a 'stack smashing detected' "$exe" || fault "no stack guard: the handler of an overrun stack is missing"
}

case "${1-}:$#" in
game:4)
    check_version_record "$2" "$4"
    check_manifest "$2"
    check_icon "$2" "$3" && check_icon_sizes
    ;;
icon:3)
    check_icon "$2" "$3" || true
    ;;
program:2)
    check_program "$2"
    ;;
*)
    sed -n '2,/^set /{/^set /d;s/^# \?//;p}' "$0" >&2
    exit 2
    ;;
esac
[ "$faults" -eq 0 ] && echo "$(basename "$2"): as it should be"
[ "$faults" -eq 0 ]
