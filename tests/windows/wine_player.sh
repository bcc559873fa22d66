#!/usr/bin/env bash
# The Windows build as a Windows player gets it, run under Wine on an X server of its own with a
# window manager, driven by real X input only. The installer puts the game, its licences, a
# Start-menu and a desktop shortcut and an Add/Remove Programs entry in place; the installed game
# opens its 762 x 585 window titled "Nebulark" and plays a whole game with the same screenshot
# probes as the Linux player test, and END GAME plays the farewell sound (SDL's disk audio driver)
# and ends with status 0. The same game unpacked from the zip hands the store address to the
# desktop's opener intact, and after MUTE ends in silence. While a game runs, the installer and the
# uninstaller refuse: run silently, they change nothing (the installer ends with status 2); run by
# the player, the uninstaller says so, and once the game is closed its Retry goes on to remove it
# all. The installer's last page starts the game. Nothing of Wine reaches the real home folder.
# Usage: wine_player.sh BUILD_DIR PRINT_LAYOUT_EXE INSTALLER ZIP STORE_ADDRESS
#        (exit status 77: skipped, a tool is missing)
set -u
build=$1 print_layout=$2 installer=${3:-} zip=${4:-} expected=${5:-}
for tool in wine wineboot wineserver openbox identify unzip wrestool x86_64-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: needs $tool (./test.sh installs it)"; exit 77; }
done
# The wine command is there without a Wine that runs 64-bit programs when only wine32 is installed.
wine --version >/dev/null 2>&1 || { echo "skipped: wine cannot run here (install wine64)"; exit 77; }
[ -f "$installer" ] || { echo "FAIL: no installer '$installer' (build it: scripts/build-windows.sh)"; exit 1; }
[ -f "$zip" ] || { echo "FAIL: no zip '$zip' (build it: scripts/build-windows.sh)"; exit 1; }

# What Explorer shows of the program: a windowed program (no console comes up with it), its icon
# in the shell's four sizes, its version.
program=$build/nebulark.exe
x86_64-w64-mingw32-objdump -p "$program" | grep -q '^Subsystem.*(Windows GUI)' || { echo "FAIL: nebulark.exe is not a windowed program"; exit 1; }
sizes=$(wrestool -x -t14 "$program" | identify -format '%wx%h ' ico:- 2>/dev/null)
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 256x256 " ] || { echo "FAIL: nebulark.exe's icon has the sizes [$sizes]"; exit 1; }
version=$(wrestool -x --raw -t16 "$program" | strings -el | grep -A1 -x ProductVersion | tail -1)
[ -n "$version" ] && [[ "$(basename "$zip")" == *"-$version-"* ]] || { echo "FAIL: nebulark.exe's version [$version] is not the zip's"; exit 1; }
echo "ok: nebulark.exe is a windowed program with its icon at 16, 24, 32, 48, 64 and 256 px and version $version"
# Its manifest: its name and version, the player's own rights, Windows 10 and 11, each monitor's DPI.
manifest=$(wrestool -x --raw -t24 -n1 "$program" | tr -s ' \n' ' ')
for wanted in "name=\"${NEBULARK_APP_ID:?the build passes the app id}\" version=\"$version.0\"" 'level="asInvoker"' \
  'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' '>PerMonitorV2, PerMonitor<' '>true/pm<'; do
  grep -qF "$wanted" <<<"$manifest" || { echo "FAIL: nebulark.exe's manifest lacks $wanted"; exit 1; }
done
echo "ok: nebulark.exe's manifest names it and its version, runs it as the player, for Windows 10 and 11, at each monitor's DPI"

# A fresh Windows for this run alone, made before any display is up (wineboot needs none); no
# offer to download Wine's .NET and browser engines. It goes when the test ends. Wine also writes
# menu entries, icons and caches for the desktop into the home folder: its menu builder is
# switched off, and the home folder and the desktop's data folders are the test's own.
scratch=$(mktemp -d /tmp/nebulark-wine.XXXXXX)
real_home=$HOME
touch "$scratch/started"
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share XDG_CONFIG_HOME=$scratch/home/.config \
  XDG_CACHE_HOME=$scratch/home/.cache
mkdir -p "$HOME"
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive_c=$WINEPREFIX/drive_c
window_manager=
stop_wine() {
  [ -n "$window_manager" ] && { kill "$window_manager" 2>/dev/null; wait "$window_manager" 2>/dev/null; }
  wineserver -k 2>/dev/null
  rm -rf "$scratch"
}
trap stop_wine EXIT
# Now and then Wine fails to make a fresh prefix within a second ("could not load kernel32.dll",
# once in dozens of runs, and not again on the same machine): a second prefix is made before the
# test gives up.
make_prefix() { env -u DISPLAY wineboot -i >"$scratch/wineboot.log" 2>&1 && wineserver -w; }
if ! make_prefix; then
  cat "$scratch/wineboot.log"
  echo "wineboot could not make a prefix; making another"
  wineserver -k 2>/dev/null
  export WINEPREFIX=$scratch/prefix-again
  drive_c=$WINEPREFIX/drive_c
  make_prefix || { cat "$scratch/wineboot.log"; echo "FAIL: wineboot could not make a prefix"; exit 1; }
fi
# The layout as the Windows build itself prints it (Windows ends its lines with CR LF).
wine "$print_layout" 2>/dev/null | tr -d '\r' >"$scratch/layout"
printf '#!/bin/sh\nexec cat "%s"\n' "$scratch/layout" >"$scratch/print_layout"
chmod +x "$scratch/print_layout"
export NEBULARK_LAYOUT=$scratch/print_layout

# An X server of the test's own, and a window manager on it: Wine keeps its own frame off the
# window only when one runs.
source "$(dirname "$0")/../program/window_helpers.bash"
trap 'stop_wine; cleanup' EXIT
openbox >"$scratch/openbox.log" 2>&1 &
window_manager=$!
deadline=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  [ "$SECONDS" -ge "$deadline" ] && fail "the window manager did not start"
  sleep 0.05
done
source "$(dirname "$0")/../program/player_probes.bash"

# wine_program EXE: a program for start_program that runs EXE under Wine as the same process
# (so its pid owns the window, and its exit status is the Windows program's).
wine_program() {
  printf '#!/bin/sh\nexec wine "%s"\n' "$1" >"$work/run-$2"
  chmod +x "$work/run-$2"
  echo "$work/run-$2"
}
# wine_stderr_clean: the program wrote nothing to stderr but the disk audio driver's notice.
wine_stderr_clean() { ! grep -qv 'disk i/o audio driver\|Writing to file' "$work/stderr"; }
# sound_span RAW: sets $first (first frame that is not silent, 0 when all are) and $span (frames
# from it to the last one that is not silent), read as the Linux leaving test reads them: the
# device is 16-bit mono, and it writes nothing while no sound plays, so whatever is not silent
# beyond the start sound's length is a later sound.
sound_span() {
  read -r first last < <(od -An -v -t d2 -w2 "$1" |
    awk '$1 != 0 { if (!first) first = NR; last = NR } END { print first + 0, last + 0 }')
  span=$(( last - first + 1 ))
}
start_frames=33450  # the start sound: 1.517 s at 22050 Hz

# 1. The installer, run silently as a package manager would: every default part, the desktop
#    shortcut included, in C:\Program Files\Nebulark.
wine "$installer" /S >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "the installer failed"; }
wineserver -w
home="$drive_c/Program Files/Nebulark"
installed_files=$(cd "$home" 2>/dev/null && find . -type f | sed 's|^\./||' | sort)
for file in nebulark.exe Uninstall.exe LICENSE.txt font-license.txt licenses/libsdl2.txt licenses/freetype.txt; do
  grep -qxF "$file" <<<"$installed_files" || fail "the installer did not put $file in C:\\Program Files\\Nebulark:"$'\n'"$installed_files"
done
grep -q 'SIL OPEN FONT LICENSE' "$home/font-license.txt" || fail "font-license.txt is not the font's licence"
cmp -s "$home/nebulark.exe" <(unzip -p "$zip" '*/nebulark.exe') || fail "the installed nebulark.exe differs from the zip's"
for link in "ProgramData/Microsoft/Windows/Start Menu/Programs/Nebulark.lnk" "users/Public/Desktop/Nebulark.lnk"; do
  [ -f "$drive_c/$link" ] || fail "the installer made no shortcut C:\\$link"
done
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Nebulark'
wine reg query "$uninstall_key" >"$scratch/key" 2>/dev/null || fail "no Add/Remove Programs entry $uninstall_key"
for value in DisplayName DisplayVersion UninstallString DisplayIcon; do
  grep -q "^ *$value " "$scratch/key" || fail "the Add/Remove Programs entry has no $value:"$'\n'"$(cat "$scratch/key")"
done
grep -q 'UninstallString .*C:\\Program Files\\Nebulark\\Uninstall.exe' "$scratch/key" ||
  fail "the entry's UninstallString is not the installed uninstaller:"$'\n'"$(cat "$scratch/key")"
echo "ok: the installer put in the game, its licences, both shortcuts and the Add/Remove Programs entry"

# prefix_program_runs PATTERN: a process of this test's Wine runs a program whose command line
# matches PATTERN (other tests' Wine processes on the machine do not count).
prefix_program_runs() {
  local p
  for p in $(pgrep -f "$1"); do
    { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}
# wait_for_prefix_program PATTERN: waits until no such process runs.
wait_for_prefix_program() {
  local deadline=$((SECONDS + 60))
  while prefix_program_runs "$1"; do
    [ "$SECONDS" -ge "$deadline" ] && fail "a program matching $1 was still running after 60 s"
    sleep 0.1
  done
}
# The copy of itself that the uninstaller runs, from a folder of its own in the temporary folder.
uninstaller_copy='\\~nsu[^\\]*\.tmp\\'
# installed_state: the installed files with their contents, and the Add/Remove Programs entry.
installed_state() {
  (cd "$home" 2>/dev/null && find . -type f -exec md5sum {} + | sort)
  wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r'
}

# 2. The installed game, played to the end of a whole game by real clicks.
# The disk driver writes in real time here: SDL 2.26's getenv on Windows returns one shared buffer,
# so setting SDL_DISKAUDIODELAY too would turn the file name into the delay's value.
start_program "$(wine_program "$home/nebulark.exe" installed)" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/installed.raw"
read -r x_width x_height < <(xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
[ "$x_width x $x_height" = "$window_width x $window_height" ] ||
  fail "the window is $x_width x $x_height, not $window_width x $window_height"
echo "ok: the installed game opened its $window_width x $window_height window titled Nebulark"
# While it runs, the installer and the uninstaller, run silently as a package manager would, stop
# and change nothing. (The uninstaller returns at once: the copy it runs is waited for.)
before=$(installed_state)
wine "$installer" /S >"$scratch/reinstall.log" 2>&1
status=$?
[ "$status" -eq 2 ] || fail "the installer run while the game runs ended with status $status, not 2"
wine "$home/Uninstall.exe" /S >"$scratch/uninstall-running.log" 2>&1 || fail "the uninstaller could not start"
wait_for_prefix_program "$uninstaller_copy"
[ "$(installed_state)" = "$before" ] || fail "the installer or the uninstaller changed the game while it ran:"$'\n'"$(diff <(echo "$before") <(installed_state))"
still_running || fail "the game ended while the installer and the uninstaller ran"
echo "ok: while the game runs, the installer (status 2) and the uninstaller, run silently, leave it as it is"
play_whole_game
press "$end_game_x" "$end_game_y"
wait_for_end 15
[ "$status" -eq 0 ] || fail "END GAME ended the program with status $status"
wine_stderr_clean || fail "the program wrote to stderr"
sound_span "$work/installed.raw"
[ "$first" -gt 0 ] || fail "no sound reached SDL's disk audio driver"
[ "$span" -gt $(( start_frames + 256 )) ] || fail "nothing played after the start sound (sound spans $span frames)"
echo "ok: END GAME played the farewell sound and ended the installed game with status 0"

# 3. The game from the zip: the store button hands the address to the desktop's opener (Wine's
#    browser shim runs the first xdg-open on PATH) as one argument, '&'s intact, and the game goes
#    on; after MUTE, clicked before the store button, END GAME ends it in silence.
unzip -q "$zip" -d "$work/zip" || fail "cannot unpack $zip"
unpacked=$(find "$work/zip" -name nebulark.exe)
[ -n "$unpacked" ] || fail "the zip holds no nebulark.exe"
[ -f "$(dirname "$unpacked")/font-license.txt" ] || fail "the zip has no font-license.txt beside nebulark.exe"
grep -qaF "$expected" "$unpacked" || fail "nebulark.exe does not hold the store address [$expected]"
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<'SH'
#!/bin/sh
{ echo "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } >>"$OPENER_DIR/opener.log"
SH
chmod +x "$work/bin/xdg-open"
start_program "$(wine_program "$unpacked" unpacked)" OPENER_DIR="$work" PATH="$work/bin:$PATH" \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/unpacked.raw"
settle unpacked drawn unpacked
# MUTE first, and END GAME only once the opener has run: the two clicks are far apart in time, as
# a player's are, and not a millisecond apart while Wine is still starting the opener.
press "$mute_x" "$mute_y"
press "$buy_now_x" "$buy_now_y"
for _ in $(seq 100); do [ -s "$work/opener.log" ] && break; sleep 0.1; done
[ -s "$work/opener.log" ] || fail "the store button ran no opener"
printf '1\n%s\n' "$expected" | cmp -s - "$work/opener.log" ||
  { echo "opener got:"; cat "$work/opener.log"; fail "expected exactly one argument: $expected"; }
still_running || fail "the program ended after the store button"
echo "ok: the store button handed [$expected] to the opener; the game went on"
press "$end_game_x" "$end_game_y"
wait_for_end 15
[ "$status" -eq 0 ] || fail "END GAME after MUTE ended the program with status $status"
wine_stderr_clean || fail "the program wrote to stderr"
sound_span "$work/unpacked.raw"
[ "$span" -le "$start_frames" ] || fail "something played after MUTE (sound spans $span frames)"
echo "ok: the game from the zip ended in silence after MUTE, with status 0"

# 4. The uninstaller as the player runs it, from Add/Remove Programs, while the game runs: it shows
#    its message, a small box, and removes nothing; once the game has ended, Retry goes on to its
#    pages (confirm, uninstall, close), each answered with its default button.
start_program "$(wine_program "$unpacked" unpacked-again)"
before=$(installed_state)
wine "$home/Uninstall.exe" >"$scratch/uninstall.log" 2>&1 &
uninstaller_windows() { xdotool search --onlyvisible --name '^Nebulark .* Uninstall *$' 2>/dev/null; }
window_width_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ { print $2 }'; }
deadline=$((SECONDS + 30))
until box=$(uninstaller_windows | head -1) && [ -n "$box" ]; do
  [ "$SECONDS" -ge "$deadline" ] && fail "the uninstaller showed nothing while the game ran"
  sleep 0.1
done
box_width=$(window_width_of "$box")
[ "${box_width:-1000}" -lt 450 ] || fail "the uninstaller showed a window $box_width px wide, not its small message box"
still_running || fail "the game ended while the uninstaller's message was up"
[ "$(installed_state)" = "$before" ] || fail "the uninstaller changed the game while its message was up"
close_box
wait_for_end 15
# The uninstaller's pages, each answered with Return, until it has gone (the copy it runs too).
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  window=$(uninstaller_windows | head -1)
  [ -z "$window" ] && ! prefix_program_runs "$uninstaller_copy" && break
  [ -n "$window" ] && xdotool windowactivate --sync "$window" key Return 2>/dev/null
  sleep 0.5
done
wait_for_prefix_program "$uninstaller_copy"
[ ! -e "$home" ] || fail "the uninstaller left C:\\Program Files\\Nebulark:"$'\n'"$(cd "$home" && find .)"
for link in "ProgramData/Microsoft/Windows/Start Menu/Programs/Nebulark.lnk" "users/Public/Desktop/Nebulark.lnk"; do
  [ ! -e "$drive_c/$link" ] || fail "the uninstaller left the shortcut C:\\$link"
done
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstaller left the Add/Remove Programs entry"
echo "ok: the uninstaller refused with its message while the game ran, and after Retry removed the game, its shortcuts and its entry"

# 5. The installer as the player runs it: every page answered with its default button, up to the
#    last one, whose ticked box starts the game (through the desktop's shell, so not with the
#    installer's administrator rights).
SDL_AUDIODRIVER=dummy wine "$installer" >"$scratch/install-shown.log" 2>&1 &
game=
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  game=$(xdotool search --onlyvisible --name '^Nebulark$' 2>/dev/null | head -1)
  [ -n "$game" ] && break
  window=$(xdotool search --onlyvisible --name '^Nebulark .* Setup *$' 2>/dev/null | head -1)
  [ -n "$window" ] && xdotool windowactivate --sync "$window" key Return 2>/dev/null
  sleep 0.5
done
[ -n "$game" ] || fail "the installer's last page did not start the game"
[ -f "$home/nebulark.exe" ] || fail "the installer run page by page did not install the game"
echo "ok: the installer, run page by page, installed the game and its last page started it"
wineserver -k

# What Wine writes for the desktop (menu entries, icons, folders, caches) stayed in the test's own
# home folder: no file in the real one's folders for them, written since the test began, names this
# test's Wine. (Each menu entry Wine writes starts its program with the WINEPREFIX it came from; other
# Wine users on the machine write there too, so their files do not count.)
places=()
for place in .local/share .config .cache Desktop; do [ -d "$real_home/$place" ] && places+=("$real_home/$place"); done
left=$([ ${#places[@]} -gt 0 ] && find "${places[@]}" -path "$real_home/.cache/nebulark" -prune -o \
  -type f -newer "$scratch/started" -size -1M -print0 2>/dev/null | xargs -0 -r grep -lsF "$WINEPREFIX")
[ -n "$(find "$HOME" -path "$HOME/.cache/openbox" -prune -o -type f -print)" ] &&
  fail "Wine wrote into the test's home folder, as it would into the real one: $(find "$HOME" -type f | head -5)"
[ -z "$left" ] || fail "Wine wrote into the real home folder:"$'\n'"$left"
echo "ok: nothing of Wine in the real home folder"
