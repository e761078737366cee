#!/usr/bin/env bash
# The installer under wine, for the current user or for all users: a silent install writes the
# files, the shortcuts and the entry in the list of installed programs, and nothing else; the
# installed game starts; a silent uninstall takes all of it away again, and nothing else.
#   installer.sh SETUP_EXE KUBOCVET_EXE COPYRIGHT_TXT LICENCE_TXT VERSION current-user|all-users
set -euo pipefail
source "$(dirname "$0")/common.sh"
setup=$1 exe=$2 copyright=$3 licence=$4 version=$5 mode=$6

check_begin "installer-$mode"
check_display

drive=$WINEPREFIX/drive_c
user=$(cd "$drive/users" && ls | grep -vx Public | head -n 1)
# wine links the user's Desktop to the home folder of the machine: here it is a folder of the
# prefix, so that a shortcut stays inside the prefix and is seen there.
if [ -L "$drive/users/$user/Desktop" ]; then
    rm "$drive/users/$user/Desktop"
    mkdir "$drive/users/$user/Desktop"
fi
case $mode in
current-user)
    switch=/CurrentUser
    key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kubocvet'
    other_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kubocvet'
    folder="C:\\users\\$user\\AppData\\Local\\Programs\\Кубоцвет"
    relative_folder="./users/$user/AppData/Local/Programs/Кубоцвет"
    menu="./users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    desktop="./users/$user/Desktop"
    # The user's folder of programs, which a fresh profile lacks, comes and goes with the game.
    made_folders="./users/$user/AppData/Local/Programs"
    ;;
all-users)
    switch=/AllUsers
    key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kubocvet'
    other_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kubocvet'
    folder='C:\Program Files\Кубоцвет'
    relative_folder='./Program Files/Кубоцвет'
    menu='./ProgramData/Microsoft/Windows/Start Menu/Programs'
    desktop='./users/Public/Desktop'
    made_folders=
    ;;
*)
    fail "no such mode: $mode"
    ;;
esac
unix_folder=$drive/${relative_folder#./}
menu_link=$drive/${menu#./}/Кубоцвет.lnk
desktop_link=$drive/${desktop#./}/Кубоцвет.lnk

# The prefix's files, but for the users' Temp folders: the uninstaller runs from a copy of
# itself there, which it can only mark for deletion at the next start of Windows.
files() {
    (cd "$drive" && find . -path './users/*/Temp' -prune -o -print | LC_ALL=C sort)
}

# The registry's own files mention the game nowhere: neither its Latin name nor its Russian
# one, which wine writes as \x escapes of UTF-16.
registry_mentions() {
    wineserver -w
    cat "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" \
        | grep -i -c -e 'kubocvet' -e '\\x41a\\x443\\x431\\x43e\\x446\\x432\\x435\\x442' || true
}

# reg_value NAME: a value of the uninstall entry as regedit writes it ("text" or dword:…).
reg_value() {
    iconv -f UTF-16 -t UTF-8 "$WORK/entry.reg" | tr -d '\r' | sed -n "s/^\"$1\"=//p"
}

expect() {
    local what=$1 got=$2 want=$3
    [ "$got" = "$want" ] || fail "$what is [$got], not [$want]"
}

[ "$(registry_mentions)" -eq 0 ] || fail "the fresh prefix already mentions the game"
files >"$WORK/files-before"

# -- A silent install with the defaults: no desktop shortcut ----------------------------------------
wine "$setup" /S $switch || fail "the silent install ended with exit code $?"
[ -f "$menu_link" ] || fail "no Start-menu shortcut at $menu_link"
[ ! -e "$desktop_link" ] || fail "a desktop shortcut although none was asked for"

# -- Again over it, with the desktop shortcut ---------------------------------------------------------
wine "$setup" /S $switch /DESKTOP || fail "the second silent install ended with exit code $?"
files >"$WORK/files-installed"
comm -13 "$WORK/files-before" "$WORK/files-installed" >"$WORK/files-added"
comm -23 "$WORK/files-before" "$WORK/files-installed" >"$WORK/files-removed"
{
    [ -z "$made_folders" ] || echo "$made_folders"
    printf '%s\n' "$relative_folder" "$relative_folder/COPYING.txt" "$relative_folder/copyright.txt" \
        "$relative_folder/kubocvet.exe" "$relative_folder/uninstall.exe" "$menu/Кубоцвет.lnk" "$desktop/Кубоцвет.lnk"
} >"$WORK/files-expected"
LC_ALL=C sort -o "$WORK/files-expected" "$WORK/files-expected"
diff -u "$WORK/files-expected" "$WORK/files-added" >&2 || fail "the install wrote other files than these (diff above)"
[ ! -s "$WORK/files-removed" ] || fail "the install removed files: $(cat "$WORK/files-removed")"
cmp -s "$exe" "$unix_folder/kubocvet.exe" || fail "the installed kubocvet.exe differs from the built one"
cmp -s "$copyright" "$unix_folder/copyright.txt" || fail "the installed copyright.txt differs from the built one"
cmp -s "$licence" "$unix_folder/COPYING.txt" || fail "the installed COPYING.txt differs from the built one"
echo "installed: $(sed 's/^\.\///' "$WORK/files-added" | paste -sd ';' | sed 's/;/; /g')"

for link in "$menu_link" "$desktop_link"; do
    exiftool -S -n -FileType -WorkingDirectory -IconFileName -IconIndex -LocalBasePath "$link" >"$WORK/link"
    grep -qx 'FileType: LNK' "$WORK/link" || fail "$link is no shell link"
    expect "$(basename "$link") working folder" "$(sed -n 's/^WorkingDirectory: //p' "$WORK/link")" "$folder"
    expect "$(basename "$link") icon" "$(sed -n 's/^IconFileName: //p' "$WORK/link"),$(sed -n 's/^IconIndex: //p' "$WORK/link")" "$folder\\kubocvet.exe,0"
    # The link's path in the code page of the system, which cannot hold Cyrillic under C.
    [[ $(sed -n 's/^LocalBasePath: //p' "$WORK/link") == "${folder%\\*}\\"*'\kubocvet.exe' ]] \
        || fail "$(basename "$link") leads elsewhere: $(cat "$WORK/link")"
done
echo "shortcuts: Start menu and desktop, to $folder\\kubocvet.exe with its icon"

wine reg export "$key" "$WORK/entry.reg" /y >/dev/null 2>&1 || fail "no uninstall entry $key"
expect DisplayName "$(reg_value DisplayName)" '"Кубоцвет"'
expect DisplayVersion "$(reg_value DisplayVersion)" "\"$version\""
expect Publisher "$(reg_value Publisher)" '"Команда «Кубоцвет»"'
# regedit doubles each backslash of a text.
reg_folder=${folder//\\/\\\\}
expect DisplayIcon "$(reg_value DisplayIcon)" "\"$reg_folder\\\\kubocvet.exe,0\""
expect InstallLocation "$(reg_value InstallLocation)" "\"$reg_folder\""
expect UninstallString "$(reg_value UninstallString)" "\"\\\"$reg_folder\\\\uninstall.exe\\\"\""
expect QuietUninstallString "$(reg_value QuietUninstallString)" "\"\\\"$reg_folder\\\\uninstall.exe\\\" /S\""
expect NoModify "$(reg_value NoModify)" dword:00000001
expect NoRepair "$(reg_value NoRepair)" dword:00000001
size=$(reg_value EstimatedSize)
[[ $size == dword:* ]] || fail "EstimatedSize is [$size], no DWORD"
bytes=$(cat "$unix_folder"/* | wc -c)
[ $((16#${size#dword:})) -eq $((bytes / 1024)) ] || fail "EstimatedSize $((16#${size#dword:})) KiB for $bytes bytes"
wine uninstaller --list 2>/dev/null | grep -q '^Kubocvet|||' || fail "wine's list of installed programs lacks the game"
# The other root has no entry: the install went for whom it was asked.
if wine reg export "$other_key" "$WORK/other.reg" /y >/dev/null 2>&1; then
    fail "the install for $mode wrote the entry under $other_key as well"
fi
echo "uninstall entry: $(iconv -f UTF-16 -t UTF-8 "$WORK/entry.reg" | tr -d '\r' | sed -n 's/^"\([A-Za-z]*\)"=.*/\1/p' | paste -sd ' ')"

# -- The installed game ------------------------------------------------------------------------------
shows_its_window "$unix_folder" "the installed game"

# -- The silent uninstall, as the list of installed programs calls it ----------------------------------
wine "$folder\\uninstall.exe" /S || fail "the silent uninstall ended with exit code $?"
# It goes on in its copy in Temp: wait until every program of the prefix has ended.
timeout 60 wineserver -w || fail "the uninstaller did not end within 60 s"
files >"$WORK/files-after"
diff -u "$WORK/files-before" "$WORK/files-after" >&2 || fail "the uninstall left the files above behind, or took others"
if wine reg export "$key" "$WORK/left.reg" /y >/dev/null 2>&1; then
    fail "the uninstall left the key $key"
fi
mentions=$(registry_mentions)
[ "$mentions" -eq 0 ] || fail "the registry still mentions the game $mentions times after the uninstall"
! wine uninstaller --list 2>/dev/null | grep -q Kubocvet || fail "the game is still in the list of installed programs"
echo "uninstalled silently: no file, shortcut or registry entry of the game left"
