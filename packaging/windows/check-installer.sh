#!/usr/bin/env bash
# Builds the Windows installer and zip with CPack and checks them as a user on Windows meets
# them: both hold the same program folder, exactly the files the program loads; the
# installer installs silently into a private Wine prefix with its Start-menu shortcut; the
# installed program, started on Qt's real Windows platform on a private X display, shows its
# main window «Падение напряжения» with the Windows Vista style and ends through its «Выход»
# menu item, chosen with real key presses; the uninstaller leaves nothing of it behind.
# Usage: check-installer.sh CPackConfig.cmake WORK_DIR VERSION SOURCE_DIR WINE64 WINESERVER
set -euo pipefail

config="$1"
work="$2"
version="$3"
source_dir="$4"
wine="$5"
wineserver="$6"
title="Падение напряжения"
folder="Линотрон"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The program folder: the program, Qt's DLLs and plug-ins that it loads, the MinGW-w64 runtime,
# the narrow face of the results, and their licences.
expected="Qt6Core.dll
Qt6Gui.dll
Qt6PrintSupport.dll
Qt6Widgets.dll
fonts/PTN57F.ttf
fonts/PTN77F.ttf
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
licenses/GPL-3.0-only.txt
licenses/MinGW-w64-GCC-runtime.txt
licenses/MinGW-w64-winpthreads.txt
licenses/PT-Sans-Narrow-OFL.txt
licenses/Qt-LGPL-3.0-only.txt
linotron.exe
platforms/qwindows.dll
styles/qwindowsvistastyle.dll"
if [[ -f "$source_dir/COPYING" ]]; then
    expected="$(printf '%s\nCOPYING.txt\n' "$expected" | LC_ALL=C sort)"
fi
files_in() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

rm -rf "$work"
mkdir -p "$work"
cpack -G "NSIS;ZIP" --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack could not make the installer and the zip"
}
setup="$work/out/linotron-$version-win64-setup.exe"
zip="$work/out/linotron-$version-win64.zip"
[[ -f "$setup" ]] || fail "no $(basename "$setup"): $(ls "$work/out")"
[[ -f "$zip" ]] || fail "no $(basename "$zip"): $(ls "$work/out")"
echo "installer: $setup ($(stat -c %s "$setup") bytes)"
echo "zip: $zip ($(stat -c %s "$zip") bytes)"

# The zip unpacks into one folder holding exactly the program folder.
mkdir -p "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
unpacked="$work/zip/linotron-$version-win64"
[[ -d "$unpacked" ]] || fail "the zip does not unpack into linotron-$version-win64/"
actual="$(files_in "$unpacked")"
[[ "$actual" == "$expected" ]] || {
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the zip holds other files than the program folder"
}

# A windowed 64-bit program with the icon in every size, and a 64-bit installer.
objdump="x86_64-w64-mingw32-objdump"
grep -q 'file format pei-x86-64' <<<"$("$objdump" -f "$unpacked/linotron.exe")" ||
    fail "linotron.exe is not 64-bit"
grep -q '^Subsystem.*(Windows GUI)' <<<"$("$objdump" -p "$unpacked/linotron.exe")" ||
    fail "linotron.exe is not a windowed program"
grep -q 'file format pei-x86-64' <<<"$("$objdump" -f "$setup")" || fail "the installer is not 64-bit"
wrestool -x -t 14 "$unpacked/linotron.exe" >"$work/icon.ico" 2>/dev/null || fail "linotron.exe has no icon"
sizes="$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')"
[[ "$sizes" == "16 24 32 48 64 128 256 " ]] || fail "the icon's sizes are $sizes"

# A private Wine prefix and X display; whatever happens, both end with this script.
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer when the prefix is made
export LC_ALL=ru_RU.UTF-8
export CUPS_SERVER=/nonexistent/linotron-wine.sock # no printer of this machine's
# Qt's settings reach a Windows program only as WINEQT_ variables: none are passed on.
while IFS= read -r name; do
    unset "$name"
done < <(compgen -e | grep '^WINEQT_' || true)
unset WINEPATH WAYLAND_DISPLAY
xvfb_pid=""
program_pid=""
finish() {
    [[ -z "$program_pid" ]] || kill "$program_pid" 2>/dev/null || true
    timeout 30 "$wineserver" -k 2>/dev/null || true
    [[ -z "$xvfb_pid" ]] || kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

timeout 300 "$wine" wineboot --init >"$work/wineboot.log" 2>&1 || fail "Wine could not make its prefix"
timeout 300 "$wine" "$setup" /S >"$work/setup.log" 2>&1 || fail "the silent install failed"
timeout 120 "$wineserver" --wait || true

installed="$WINEPREFIX/drive_c/Program Files/$folder"
[[ -d "$installed" ]] || fail "nothing installed in C:\\Program Files\\$folder"
actual="$(files_in "$installed")"
[[ "$actual" == "$(printf '%s\nUninstall.exe\n' "$expected" | LC_ALL=C sort)" ]] || {
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the installed folder holds other files than the program folder and the uninstaller"
}
diff -r --exclude=Uninstall.exe "$unpacked" "$installed" >&2 || fail "the zip and the installer differ"
shortcut="$(find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/$folder/$folder.lnk")"
[[ -n "$shortcut" ]] || fail "no Start-menu shortcut $folder\\$folder.lnk"
grep -q 'linotron\.exe$' <<<"$(strings -e l "$shortcut")" || fail "the shortcut does not start linotron.exe"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Linotron'
timeout 60 "$wine" reg query "$key" /v UninstallString >/dev/null 2>&1 || fail "no uninstall entry $key"

# The installed copy on its own: no Qt or runtime of this build on Wine's path. Wine's log of
# loaded DLLs shows where the plug-ins came from.
WINEDEBUG=+loaddll timeout 120 "$wine" "C:\\Program Files\\$folder\\linotron.exe" \
    >"$work/program.log" 2>&1 &
program_pid=$!
window=""
for _ in $(seq 240); do
    window="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)"
    [[ -n "$window" ]] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing «$title»"
    sleep 0.5
done
[[ -n "$window" ]] || fail "no window «$title» appeared"
echo "window «$title»: $(xdotool getwindowgeometry "$window" | tr '\n' ' ')"
# Wine writes each backslash of a path twice and a letter beyond ASCII as \ and 4 hex digits.
wine_folder=""
for ((i = 0; i < ${#folder}; i++)); do
    printf -v code '%d' "'${folder:i:1}"
    printf -v letter '\\%04x' "$code"
    ((code < 128)) && letter="${folder:i:1}"
    wine_folder+="$letter"
done
for plugin in 'platforms\\qwindows.dll' 'styles\\qwindowsvistastyle.dll'; do
    grep -qF "Loaded L\"C:\\\\Program Files\\\\$wine_folder\\\\$plugin\"" "$work/program.log" ||
        fail "the program did not load $plugin from its folder"
done

# «Выход» is the menu bar's last item: Alt enters the menu bar at its first, Left wraps round
# to the last, Enter chooses it. The keys go through the X server, as a user's would.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool key --delay 200 alt Left
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before «Выход» was chosen"
xdotool key Return
status=0
for _ in $(seq 60); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.5
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "the program did not end through «Выход»"
fi
wait "$program_pid" || status=$?
program_pid=""
((status == 0)) || fail "the program ended with status $status"
echo "the installed program showed «$title» and ended through «Выход»"

# The uninstaller runs a copy of itself and returns at once; Wine's server ends with it.
timeout 120 "$wine" "C:\\Program Files\\$folder\\Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
    fail "the silent uninstall failed"
timeout 120 "$wineserver" --wait || true
[[ ! -e "$installed" ]] || fail "left after uninstalling: $(files_in "$installed" | tr '\n' ' ')"
[[ -z "$(find "$WINEPREFIX/drive_c" -name "$folder.lnk")" ]] || fail "the shortcut is left"
! timeout 60 "$wine" reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry is left"

echo "windows_package_installs: installer and zip hold the program folder; it installs, runs and uninstalls under Wine"
