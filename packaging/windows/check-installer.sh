#!/usr/bin/env bash
# Builds the Windows installer and zip with CPack and checks them as a user on Windows meets
# them: both hold the same program folder, exactly the files the program loads; the installer
# speaks only Russian, declines the name where Russian needs it and carries version information,
# as its uninstaller does; it installs silently into a private Wine prefix (Wine's fonts and
# user's folders of its own) with its Start-menu shortcut, its uninstall entry and the line
# files' type; the installed program, started through the shortcut on Qt's real Windows
# platform on a private X display, shows its main window «Падение напряжения» with the Windows
# Vista style in Wine's «MS Sans Serif» and Tahoma, saves a line through the system's file
# dialog and ends through its «Выход» menu item, chosen with real key presses; while it runs,
# neither the uninstaller nor the installer changes anything; a line file started as a document
# opens in it; the installer run again by hand asks in Russian whether to uninstall the
# installed version, leaves it as it was when cancelled then, and starts the program from its
# last page; the uninstaller leaves nothing of it behind, on the Windows side or in this
# machine's menus, and keeps the Start-menu folder that was there before.
# Usage: check-installer.sh CPackConfig.cmake WORK_DIR VERSION SOURCE_DIR WINE64 WINESERVER CONTACT
set -euo pipefail

config="$1"
work="$2"
version="$3"
source_dir="$4"
wine="$5"
wineserver="$6"
contact="$7"
title="Падение напряжения"
folder="Линотрон"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The program folder: the program and its printing module, Qt's DLLs and plug-ins that it loads, the MinGW-w64 runtime,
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
linotron-printing.dll
linotron.exe
platforms/qwindows.dll
styles/qwindowsvistastyle.dll
translations/qtbase_ru.qm"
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

# Version information for Explorer's properties: the product, the publisher and the version.
version_info() { # EXE: its version strings (UTF-16 in the resource), one a line
    wrestool -x --raw -t 16 "$1" 2>/dev/null | iconv -c -f UTF-16LE -t UTF-8 | LC_ALL=C tr '[:cntrl:]' '\n'
}
check_version_info() { # EXE
    local info
    info="$(version_info "$1")"
    for value in ProductName Линотрон CompanyName "Линотрон developers" ProductVersion "$version"; do
        grep -qxF "$value" <<<"$info" || fail "$(basename "$1") has no «$value» in its version information: $info"
    done
}
check_version_info "$setup"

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

# Every text of the installer and the uninstaller in Russian. CPack's script, as makensis reads
# it (its macros and names expanded), loads only the Russian language, and every text it gives
# itself has Russian letters (a Cyrillic letter's UTF-8 starts with the byte D0 or D1) or is one
# of the language's own.
nsi="$work/out/_CPack_Packages/win64/NSIS/project.nsi"
[[ -f "$nsi" ]] || fail "CPack left no installer script $nsi"
makensis -PPO "$nsi" >"$work/installer.nsi" 2>"$work/makensis.log" ||
    fail "makensis cannot read $nsi: $(cat "$work/makensis.log")"
languages="$(sed -n 's/^LoadLanguageFile .*[\\/]\([^\\/]*\)\.nlf"$/\1/p' "$work/installer.nsi" | tr '\n' ' ')"
[[ "$languages" == "Russian " ]] || fail "the installer's languages are $languages"
texts='^[[:space:]]*(MessageBox|DetailPrint|Caption|UninstallCaption|BrandingText|CreateShortCut)[[:space:]]'
# shellcheck disable=SC2016 # NSIS's $(…)
english="$(grep -E "$texts" "$work/installer.nsi" | LC_ALL=C grep -v $'[\xd0\xd1]' |
    grep -v -e '"\$([A-Za-z_^.]*)"' -e '^Caption " "$' || true)"
[[ -z "$english" ]] || fail "texts of the installer not in Russian: $english"
# The shortcut starts the program at the folder's top, and so does the last page, its choice
# «Запустить Линотрон» checked.
# shellcheck disable=SC2016 # NSIS's $INSTDIR, not the shell's
grep -qxF 'CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Линотрон.lnk" "$INSTDIR\linotron.exe"' \
    "$work/installer.nsi" ||
    fail "the shortcut's target is not \$INSTDIR\\linotron.exe: $(grep CreateShortCut "$work/installer.nsi")"
# shellcheck disable=SC2016
grep -A 3 '^nsDialogs::CreateControl BUTTON .* "Запустить Линотрон"$' "$work/installer.nsi" |
    grep -qxF 'SendMessage $mui.FinishPage.Run 0x00F1 1 0' ||
    fail "the last page has no checked «Запустить Линотрон»"
# shellcheck disable=SC2016
grep -qxF 'Exec "$\"$INSTDIR\linotron.exe$\""' "$work/installer.nsi" ||
    fail "the last page does not start linotron.exe"

# The name declined where Russian needs the genitive, and the GPL's page going on with «Далее»:
# it asks for no acceptance.
for text in 'Вас приветствует мастер установки Линотрона' 'Установка Линотрона выполнена.' \
    'Завершение работы мастера установки Линотрона' 'отменить установку Линотрона?' \
    'Завершение работы мастера удаления Линотрона'; do
    grep -qF "$text" "$work/installer.nsi" || fail "the installer does not say «$text»"
done
# shellcheck disable=SC2016 # NSIS's $(…)
grep -q '^LicenseText ".*«Далее».*" "\$(^NextBtn)"$' "$work/installer.nsi" ||
    fail "the licence page's button is not «Далее»: $(grep '^LicenseText' "$work/installer.nsi")"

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
# No Mono or Gecko installer when the prefix is made, and no menu entries, icons or file types of
# Wine's menu builder in this machine's menus: those of the user, had it run, would go to
# private folders that stay empty.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export XDG_DATA_HOME="$work/xdg-data"
export XDG_CONFIG_HOME="$work/xdg-config"
export LC_ALL=ru_RU.UTF-8
export CUPS_SERVER=/nonexistent/linotron-wine.sock # no printer of this machine's
# Qt's settings reach a Windows program only as WINEQT_ variables: none are passed on.
while IFS= read -r name; do
    unset "$name"
done < <(compgen -e | grep '^WINEQT_' || true)
unset WINEPATH WAYLAND_DISPLAY
xvfb_pid=""
program_pid=""
setup_pid=""
finish() {
    [[ -z "$program_pid" ]] || kill "$program_pid" 2>/dev/null || true
    [[ -z "$setup_pid" ]] || kill "$setup_pid" 2>/dev/null || true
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
display="$(cat "$work/display")"
export DISPLAY=":$display"
# The pointer rests in a corner, away from every window, as with a user's hands on the keys.
xdotool mousemove 0 0

timeout 300 "$wine" wineboot --init >"$work/wineboot.log" 2>&1 || fail "Wine could not make its prefix"
"$source_dir/packaging/windows/wine-prefix.sh" "$WINEPREFIX"
# An empty Start-menu folder of the shortcuts' name, there before the installer: it stays.
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
[[ -d "$start_menu" ]] || fail "Wine's prefix has no $start_menu"
mkdir "$start_menu/$folder"
timeout 300 "$wine" "$setup" /S >"$work/setup.log" 2>&1 || fail "the silent install failed"
timeout 120 "$wineserver" --wait || true

installed="$WINEPREFIX/drive_c/Program Files/$folder"
[[ -d "$installed" ]] || fail "nothing installed in C:\\Program Files\\$folder"
installed_files() {
    local actual
    actual="$(files_in "$installed")"
    [[ "$actual" == "$(printf '%s\nUninstall.exe\n' "$expected" | LC_ALL=C sort)" ]] || {
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        fail "the installed folder holds other files than the program folder and the uninstaller"
    }
}
installed_files
check_version_info "$installed/Uninstall.exe"
diff -r --exclude=Uninstall.exe "$unpacked" "$installed" >&2 || fail "the zip and the installer differ"
shortcut="$(find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/$folder/$folder.lnk")"
[[ -n "$shortcut" ]] || fail "no Start-menu shortcut $folder\\$folder.lnk"
grep -q 'linotron\.exe$' <<<"$(strings -e l "$shortcut")" || fail "the shortcut does not start linotron.exe"

# Wine's `reg query` writes in the console's code page, 866 under Russian settings.
reg_query() { timeout 60 "$wine" reg query "$@" 2>/dev/null | iconv -f CP866 -t UTF-8 | tr -d '\r' || true; }
# The value NAME of KEY, or with no NAME its default value.
reg_value() {
    local options=(/ve)
    [[ -z "$2" ]] || options=(/v "$2")
    reg_query "$1" "${options[@]}" | sed -n 's/^    .*    REG_[A-Z_]*    //p'
}
# The uninstall entry of «Программы и компоненты», and the line files' type with the program as
# their opener, registered for the whole machine.
program="C:\\Program Files\\$folder\\linotron.exe"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Linotron'
type_key='HKLM\Software\Classes\Linotron.Line'
while IFS='|' read -r key name value; do
    actual="$(reg_value "$key" "$name")"
    [[ "$actual" == "$value" ]] || fail "$key ${name:-(default)} is «$actual», not «$value»"
done <<EOF
$uninstall_key|DisplayName|$folder $version
$uninstall_key|DisplayVersion|$version
$uninstall_key|Publisher|Линотрон developers
$uninstall_key|Contact|$contact
$uninstall_key|DisplayIcon|$program
$uninstall_key|UninstallString|"C:\\Program Files\\$folder\\Uninstall.exe"
HKLM\\Software\\Classes\\.linotron||Linotron.Line
$type_key||Линия Линотрона
$type_key\\DefaultIcon||$program,0
$type_key\\shell\\open\\command||"$program" "%1"
EOF
# The installed size in KiB: what the folder's files hold, each rounded up to a whole KiB.
size="$(find "$installed" -type f -printf '%s\n' | awk '{ s += int(($1 + 1023) / 1024) } END { print s }')"
estimated="$(reg_value "$uninstall_key" EstimatedSize)"
if [[ "$estimated" != 0x* ]] || ((estimated != size)); then
    fail "the uninstall entry's EstimatedSize is «$estimated», the folder holds $size KiB"
fi

visible_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
        printf '«%s» ' "$(xdotool getwindowname "$id" 2>/dev/null || true)"
    done
}
# Waits for the visible window TITLE; PID, when given, is the program's, which must not end first.
window=""
wait_for_window() {
    window=""
    for _ in $(seq 240); do
        window="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
        [[ -n "$window" ]] && break
        [[ -z "${2:-}" ]] || kill -0 "$2" 2>/dev/null || fail "the program ended before showing «$1»"
        sleep 0.5
    done
    [[ -n "$window" ]] || fail "no window «$1» appeared; the visible ones: $(visible_windows)"
    echo "window «$1»: $(xdotool getwindowgeometry "$window" | tr '\n' ' ')"
}
# Ends the program of the window TITLE through «Выход», the menu bar's last item: Alt enters
# the menu bar at its first, Left wraps round to the last, Enter chooses it. The keys go through
# the X server, as a user's would. A program started here (program_pid) must end with status 0.
quit_through_menu() {
    local status=0
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 0.5
    xdotool key --delay 200 alt Left
    sleep 1
    [[ -z "$program_pid" ]] || kill -0 "$program_pid" 2>/dev/null ||
        fail "the program ended before «Выход» was chosen"
    xdotool key Return
    for _ in $(seq 60); do
        [[ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]] || break
        sleep 0.5
    done
    [[ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]] ||
        fail "the program did not end through «Выход»"
    if [[ -n "$program_pid" ]]; then
        wait "$program_pid" || status=$?
        program_pid=""
        ((status == 0)) || fail "the program ended with status $status"
    fi
}
# Wine writes a letter beyond ASCII as \ and 4 hex digits, and a line break as \n.
wine_text() {
    local text="$1" out="" letter code i
    for ((i = 0; i < ${#text}; i++)); do
        letter="${text:i:1}"
        printf -v code '%d' "'$letter"
        if ((code == 10)); then
            letter='\n'
        elif ((code >= 128)); then
            printf -v letter '\\%04x' "$code"
        fi
        out+="$letter"
    done
    printf '%s' "$out"
}

# Waits until Wine's trace of message boxes in LOG shows a box saying TEXT.
wait_for_box() { # LOG TEXT
    local text
    text="$(wine_text "$2")"
    for _ in $(seq 120); do
        grep -a 'msgbox' "$1" | grep -qF "L\"${text:0:200}" && return 0
        sleep 0.5
    done
    fail "no box «$2» appeared: $(grep -a msgbox "$1")"
}
# The installed copy on its own, started through its shortcut as from the Start menu: no Qt or
# runtime of this build on Wine's path. Wine's log of loaded DLLs shows where the plug-ins came
# from. (`start` returns once a shortcut's program is started, so this one's status is not seen.)
WINEDEBUG=+loaddll,+font,+commdlg timeout 120 "$wine" start /unix "$shortcut" >"$work/program.log" 2>&1 ||
    fail "Wine could not start the shortcut: $(cat "$work/program.log")"
wait_for_window "$title"
wine_folder="$(wine_text "$folder")"
for plugin in 'platforms\\qwindows.dll' 'styles\\qwindowsvistastyle.dll'; do
    grep -qF "Loaded L\"C:\\\\Program Files\\\\$wine_folder\\\\$plugin\"" "$work/program.log" ||
        fail "the program did not load $plugin from its folder"
done
# Drawn in the faces a user on Windows sees, from Wine's fonts given to the prefix: «MS Sans Serif»
# as the bitmap with Cyrillic letters, Qt's own texts (menus, boxes) in Tahoma.
for face in 'L"MS Sans Serif Regular" (L"\\??\\C:\\windows\\fonts\\sserifer.fon"' \
    'L"Tahoma" (L"\\??\\C:\\windows\\fonts\\tahoma.ttf"'; do
    grep -qF "select_font Chosen: $face" "$work/program.log" ||
        fail "the program was not drawn in $face: $(grep -a 'select_font Chosen' "$work/program.log" | sort | uniq -c | sort -rn | head -n 5)"
done

# The system's file dialog (Wine's, through Qt's Windows platform), driven as a user does: «Сохранить
# как…» (Ctrl+Shift+S) opens it in the documents folder, a name typed without the extension
# and Enter save the line there with the line files' extension.
documents="$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -name Documents | head -n1)"
[[ -d "$documents" ]] || fail "Wine's prefix has no documents folder"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool key ctrl+shift+s
wait_for_window "Сохранить линию"
# The dialog fills its folder view after it shows; the name field has the focus.
sleep 3
xdotool type --delay 100 "saved-line"
sleep 1
xdotool key Return
for _ in $(seq 60); do
    [[ -f "$documents/saved-line.linotron" ]] && break
    sleep 0.5
done
[[ -f "$documents/saved-line.linotron" ]] ||
    fail "the file dialog did not save saved-line.linotron in $documents: $(ls "$documents")"
wait_for_window "saved-line.linotron — $title"
grep -q 'trace:commdlg:' "$work/program.log" || fail "the file dialog was not the system's (no call of comdlg32)"

# While the program runs, neither the uninstaller nor the installer changes anything: silently
# they end, the program's folder, shortcut and uninstall entry as they were, the installer with
# a failure. (The uninstaller returns at once, leaving the work to a copy of itself, Un.exe in a
# temporary folder, which is waited for; its status is not seen.)
timeout 120 "$wine" "C:\\Program Files\\$folder\\Uninstall.exe" /S >"$work/uninstall-running.log" 2>&1 ||
    fail "the uninstaller did not start"
uninstaller_running() { # the copy of this prefix's, not another test's
    local pid
    for pid in $(pgrep -f 'nsu[^ ]*\.tmp.Un\.exe' || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
    done
    return 1
}
for _ in $(seq 240); do
    uninstaller_running || break
    sleep 0.5
done
if uninstaller_running; then fail "the uninstaller did not end while the program ran"; fi
installed_files
[[ -n "$(reg_value "$uninstall_key" DisplayName)" ]] || fail "the uninstaller removed the uninstall entry while the program ran"
status=0
timeout 300 "$wine" "$setup" /S >"$work/setup-running.log" 2>&1 || status=$?
((status != 0)) || fail "the installer did not fail while the program ran"
installed_files
[[ -f "$shortcut" ]] || fail "the installer removed the shortcut while the program ran"
# By hand, the uninstaller asks to close the program: «Удалить» on its first page, then the
# question with «Повтор» (Enter, the default: asked again while the program runs) and «Отмена»
# (Escape), which ends it.
program_window="$window"
WINEDEBUG=-all,+msgbox timeout 120 "$wine" "C:\\Program Files\\$folder\\Uninstall.exe" \
    >"$work/uninstall-by-hand.log" 2>&1 || fail "the uninstaller did not start"
wait_for_window "Удаление Линотрона"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Return
running="Линотрон запущен.

Закройте его и нажмите «Повтор»."
# The box is the uninstaller's newest window, over its page: the keys go to it.
focus_newest() { # TITLE
    local id
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n1 || true)"
    [[ -z "$id" ]] || xdotool windowfocus --sync "$id" 2>/dev/null || true
}
wait_for_box "$work/uninstall-by-hand.log" "$running"
focus_newest "Удаление Линотрона"
xdotool key Return
for _ in $(seq 120); do
    (($(grep -a msgbox "$work/uninstall-by-hand.log" | grep -cF "L\"$(wine_text "Линотрон запущен.")") >= 2)) && break
    sleep 0.5
done
(($(grep -a msgbox "$work/uninstall-by-hand.log" | grep -cF "L\"$(wine_text "Линотрон запущен.")") >= 2)) ||
    fail "«Повтор» with the program running did not ask again"
sleep 1
focus_newest "Удаление Линотрона"
xdotool key Escape
for _ in $(seq 240); do
    uninstaller_running || break
    sleep 0.5
done
if uninstaller_running; then fail "the uninstaller by hand did not end after «Отмена»"; fi
installed_files
[[ -f "$shortcut" ]] || fail "the uninstaller by hand removed the shortcut while the program ran"
window="$program_window"
quit_through_menu "saved-line.linotron — $title"
echo "the installed program, started through its shortcut, showed «$title» in Wine's fonts, saved a line through the system's file dialog and ended through «Выход»; meanwhile neither the uninstaller nor the installer changed anything"

# A line file started as a document, as by a double click in Explorer, opens in the program
# (here `start` ends with it).
cp "$source_dir/docs/example.linotron" "$work/line.linotron"
timeout 120 "$wine" start /wait /unix "$work/line.linotron" >"$work/document.log" 2>&1 &
program_pid=$!
wait_for_window "line.linotron — $title" "$program_pid"
quit_through_menu "line.linotron — $title"
echo "line.linotron, started as a document, opened in the installed program"

# The installer run by hand and cancelled after «Да» to the question whether to uninstall the
# installed version: Escape on its first page, «Да» to whether to cancel. The installed version
# is untouched: it is removed only once the installation is confirmed.
WINEDEBUG=-all,+msgbox timeout 300 "$wine" "$setup" >"$work/setup-cancelled.log" 2>&1 &
setup_pid=$!
wait_for_box "$work/setup-cancelled.log" "Линотрон уже установлен."
xdotool key Return
sleep 2
wait_for_window "Установка Линотрона"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
wait_for_box "$work/setup-cancelled.log" "Вы действительно хотите отменить установку Линотрона?"
xdotool key Return
status=0
wait "$setup_pid" || status=$?
setup_pid=""
timeout 120 "$wineserver" --wait || true
installed_files
[[ -f "$shortcut" ]] || fail "the cancelled installer removed the shortcut"
[[ "$(reg_value "$uninstall_key" DisplayName)" == "$folder $version" ]] ||
    fail "the cancelled installer removed the uninstall entry"
[[ "$(reg_value "$type_key" "")" == "Линия Линотрона" ]] || fail "the cancelled installer removed the file type"
echo "the installer cancelled after «Да» to uninstalling the installed version left it as it was"

# The installer run again by hand, each of its windows answered with Enter, its default button:
# the question whether to uninstall the installed version («Да»), then «Далее», «Далее» (the GPL),
# «Далее», «Установить», and on the last page «Готово» with «Запустить Линотрон» checked, which
# starts the program. Wine's trace of message boxes gives the question as the user reads it.
WINEDEBUG=-all,+msgbox timeout 300 "$wine" "$setup" >"$work/setup-by-hand.log" 2>&1 &
setup_pid=$!
window=""
for _ in $(seq 120); do
    window="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)"
    [[ -n "$window" ]] && break
    page="$(xdotool search --onlyvisible --name '^Установка Линотрона' 2>/dev/null | head -n1 || true)"
    if [[ -n "$page" ]]; then
        # The title a page keeps once it has shown (NSIS titles a page as it changes to it, and
        # the page then sets its own, so a moment's title may still be NSIS's).
        page_title="$(xdotool getwindowname "$page" 2>/dev/null || true)"
        if [[ -n "$page_title" && "$page_title" != "Установка Линотрона" ]]; then
            sleep 1
            page_title="$(xdotool getwindowname "$page" 2>/dev/null || true)"
        fi
        [[ -z "$page_title" || "$page_title" == "Установка Линотрона" ]] ||
            fail "an installer's window is titled «$page_title», not «Установка Линотрона»"
        xdotool windowfocus --sync "$page" 2>/dev/null || true
        xdotool key Return
    fi
    sleep 1
done
[[ -n "$window" ]] || fail "the installer's last page did not start the program"
question="$(wine_text "Линотрон уже установлен.

Удалить прежнюю версию перед установкой новой?")"
grep -a 'msgbox' "$work/setup-by-hand.log" | grep -qF "L\"${question:0:200}" ||
    fail "the installer did not ask in Russian whether to uninstall the installed version: $(grep -a msgbox "$work/setup-by-hand.log")"
quit_through_menu "$title"
status=0
wait "$setup_pid" || status=$?
setup_pid=""
((status == 0)) || fail "the installer run by hand ended with status $status"
timeout 120 "$wineserver" --wait || true
installed_files
echo "the installer run by hand asked in Russian, installed again and started the program from its last page"

# The uninstaller runs a copy of itself and returns at once; Wine's server ends with it.
timeout 120 "$wine" "C:\\Program Files\\$folder\\Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
    fail "the silent uninstall failed"
timeout 120 "$wineserver" --wait || true
[[ ! -e "$installed" ]] || fail "left after uninstalling: $(files_in "$installed" | tr '\n' ' ')"
left="$(find "$WINEPREFIX/drive_c" -name "*$folder*" ! -path "$start_menu/$folder" | tr '\n' ' ')"
[[ -z "$left" ]] || fail "the shortcuts are left: $left"
# The Start-menu folder that was there before the installer stays, as empty as it was.
[[ -d "$start_menu/$folder" ]] || fail "the uninstaller removed the Start-menu folder it did not make"
[[ -z "$(ls -A "$start_menu/$folder")" ]] || fail "left in the Start-menu folder: $(ls -A "$start_menu/$folder")"
left="$(reg_query 'HKLM\Software' /s | grep -i -E 'linotron|линотрон' || true)"
[[ -z "$left" ]] || fail "left in the registry: $left"
left="$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -type f 2>/dev/null | tr '\n' ' ' || true)"
[[ -z "$left" ]] || fail "Wine's menu builder wrote this machine's menus: $left"

echo "windows_package_installs: installer and zip hold the program folder; it installs, runs, opens line files, reinstalls and uninstalls under Wine, all in Russian"
