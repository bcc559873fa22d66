#!/usr/bin/env bash
# `cmake --install` of the build the program comes from, into a scratch prefix: exactly the
# program, the menu entry, the icons in the icon theme, the software-centre metadata, the manual
# page and the licences go in, and each of them passes the desktop's own validators.
set -u
program=$1
build=$(dirname "$program")
stage=$(mktemp -d /tmp/nebulark-pkg-install.XXXXXX)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli identify convert compare groff readelf rsvg-convert; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (packages desktop-file-utils, appstream, imagemagick, groff-base, binutils, librsvg2-bin)"
done

app_id=${NEBULARK_APP_ID:?the build passes the app id}
small_icon_sizes=(16 22 24)
icon_sizes=(32 48 64 128 256)
prefix=$stage/usr
cmake --install "$build" --prefix "$prefix" >"$stage/install.log" 2>&1 || { cat "$stage/install.log"; fail "cmake --install failed"; }

# Nothing more and nothing less: a stray file (a test library, a header) would be a fault too.
expected=$(
  echo bin/nebulark
  echo share/applications/$app_id.desktop
  for s in "${small_icon_sizes[@]}" "${icon_sizes[@]}"; do echo "share/icons/hicolor/${s}x$s/apps/nebulark.png"; done
  echo share/icons/hicolor/scalable/apps/nebulark.svg
  echo share/man/man6/nebulark.6.gz
  echo share/metainfo/$app_id.metainfo.xml
  echo share/doc/nebulark/LICENSE
  echo share/doc/nebulark/font-license
)
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$actual" = "$(sort <<<"$expected")" ] ||
  fail "installed files differ from the expected list:"$'\n'"$(diff <(sort <<<"$expected") <(echo "$actual"))"
echo "ok: installed exactly the $(wc -l <<<"$actual") expected files"

# The program is the one that was built, and needs nothing from the build tree.
[ -x "$prefix/bin/nebulark" ] || fail "bin/nebulark is not executable"
cmp -s "$program" "$prefix/bin/nebulark" || fail "bin/nebulark is not the program that was built"
if readelf -d "$prefix/bin/nebulark" | grep -E 'R(UN)?PATH' | grep -qF "$(cd "$build" && pwd)"; then
  fail "bin/nebulark looks for libraries in the build tree"
fi

desktop=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ -x "$prefix/bin/$(key Exec | cut -d' ' -f1)" ] || fail "the menu entry starts '$(key Exec)', which is not in bin/"
[ "$(key Icon)" = nebulark ] || fail "the menu entry names the icon '$(key Icon)', not nebulark"
key Categories | grep -q '^Game;' || fail "the menu entry is not in the Game category: $(key Categories)"
# The desktop ties the game's window to the entry by the window's class, which is the entry's name.
[ "$(key StartupWMClass)" = "$app_id" ] || fail "the menu entry's StartupWMClass is '$(key StartupWMClass)', not $app_id"
echo "ok: the menu entry validates and starts bin/$(key Exec) with the icon $(key Icon) and the window class $app_id"

# validate-tree also checks that the metadata's launchable and icon exist in the installed tree.
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$stage/as.log" 2>&1 ||
  { cat "$stage/as.log"; fail "appstreamcli validate rejects the metainfo"; }
appstreamcli validate-tree --no-net "$prefix" >"$stage/as.log" 2>&1 ||
  { cat "$stage/as.log"; fail "appstreamcli validate-tree rejects the installed tree"; }
# Pedantic too: not even a hint.
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$stage/as.log" 2>&1
hints=$(grep -E '^[EWIP]: ' "$stage/as.log")
[ -z "$hints" ] || fail "appstreamcli validate --pedantic reports:"$'\n'"$hints"
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for element in "<release version=\"$version\"" "<project_license>MIT</project_license>" "<content_rating type=\"oars-1.1\">" \
  "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "<binary>nebulark</binary>"; do
  grep -qF "$element" "$metainfo" || fail "the metainfo lacks $element"
done
echo "ok: the metainfo validates, alone, pedantically and with the installed tree, and gives the licence, the content rating, release $version, the menu entry and the program"

# Every size is a true PNG of that size with a transparent corner and an opaque disc, and every
# size is the same drawing: each one scaled to 32 px matches the 32 px icon closely.
icon() { echo "$prefix/share/icons/hicolor/$1x$1/apps/nebulark.png"; }
# rms A B GREY [SIZE]: the root-mean-square difference, in thousandths, of two pictures laid on
# grey, the way the desktop shows them, A scaled to SIZE (32) px.
rms() {
  convert "$1" -resize "${4:-32}x${4:-32}" -background "$3" -alpha remove -alpha off "$stage/a.png" &&
    convert "$2" -background "$3" -alpha remove -alpha off "$stage/b.png" &&
    compare -metric RMSE "$stage/a.png" "$stage/b.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' |
    awk '{ printf "%d", $1 * 1000 + 0.5 }'
}
for s in "${icon_sizes[@]}"; do
  read -r format w h alpha <<<"$(identify -format '%m %w %h %A\n' "$(icon "$s")" 2>/dev/null | head -1)"
  [ "$format $w $h" = "PNG $s $s" ] || fail "the ${s}x$s icon is '$format $w x $h'"
  [[ "$alpha" =~ ^(True|Blend)$ ]] || fail "the ${s}x$s icon has no alpha channel"
  corner=$(convert "$(icon "$s")" -format '%[fx:round(255*p{0,0}.a)]' info:)
  centre=$(convert "$(icon "$s")" -format "%[fx:round(255*p{$((s / 2)),$((s / 2))}.a)]" info:)
  [ "$corner $centre" = "0 255" ] || fail "the ${s}x$s icon's corner/centre alpha is $corner/$centre, expected 0/255"
  difference=$(rms "$(icon "$s")" "$(icon 32)" gray50)
  [ "${difference:-1000}" -le 60 ] || fail "the ${s}x$s icon scaled to 32 px differs from the 32 px one (RMS ${difference:-?}/1000)"
done
# The small sizes are drawn for their size: the same disc, clear at the corners, with a star of
# solid gold, and not the large drawing shrunk (whose thin arms and outline blur together).
for s in "${small_icon_sizes[@]}"; do
  difference=$(rms "$(icon 256)" "$(icon "$s")" gray50 "$s")
  [ "${difference:-0}" -ge 80 ] || fail "the ${s}x$s icon is the large drawing shrunk (RMS ${difference:-?}/1000 from it)"
  read -r format w h <<<"$(identify -format '%m %w %h\n' "$(icon "$s")" 2>/dev/null | head -1)"
  [ "$format $w $h" = "PNG $s $s" ] || fail "the ${s}x$s icon is '$format $w x $h'"
  read -r corner r g b a <<<"$(convert "$(icon "$s")" -format \
    "%[fx:round(255*p{0,0}.a)] %[fx:round(255*p{$((s / 2)),$((s * 13 / 32))}.r)] %[fx:round(255*p{$((s / 2)),$((s * 13 / 32))}.g)] %[fx:round(255*p{$((s / 2)),$((s * 13 / 32))}.b)] %[fx:round(255*p{$((s / 2)),$((s * 13 / 32))}.a)]" info:)"
  [ "$corner" = 0 ] && [ "$a" = 255 ] && [ "$r" -ge 230 ] && [ "$g" -ge 200 ] && [ "$b" -le 120 ] ||
    fail "the ${s}x$s icon is not the small drawing: corner alpha $corner, the star's heart $r,$g,$b,$a"
done
# The scalable icon is the same drawing as the pictures: rendered at 256 px it matches that size.
rsvg-convert -w 256 -h 256 "$prefix/share/icons/hicolor/scalable/apps/nebulark.svg" -o "$stage/svg.png" ||
  fail "rsvg-convert cannot render the scalable icon"
convert "$stage/svg.png" -background gray50 -alpha remove -alpha off "$stage/a.png"
convert "$(icon 256)" -background gray50 -alpha remove -alpha off "$stage/b.png"
difference=$(compare -metric RMSE "$stage/a.png" "$stage/b.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' |
  awk '{ printf "%d", $1 * 1000 + 0.5 }')
[ "${difference:-1000}" -le 20 ] || fail "the scalable icon differs from the 256 px one (RMS ${difference:-?}/1000)"
# The 32 px icon is the window's own, which the program carries in 16 colours blended onto grey.
window_icon=$build/media/out/files/icon.gif
[ -f "$window_icon" ] || fail "the window's icon $window_icon was not built"
difference=$(rms "$(icon 32)" "$window_icon" 'rgb(96,96,96)')
[ "${difference:-1000}" -le 60 ] || fail "the 32 px desktop icon differs from the window's icon (RMS ${difference:-?}/1000)"
echo "ok: icons ${icon_sizes[*]} px are the window icon's drawing, ${small_icon_sizes[*]} px its small drawing, and the scalable one the same as 256 px"

manual=$prefix/share/man/man6/nebulark.6.gz
gzip -t "$manual" || fail "the manual page is not a valid gzip file"
warnings=$(zcat "$manual" | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
zcat "$manual" | grep -q '^\.TH NEBULARK 6 ' || fail "the manual page is not NEBULARK in section 6"
zcat "$manual" | grep -q "Nebulark $version" || fail "the manual page does not carry version $version"
echo "ok: the manual page nebulark(6) is compressed and formats without warnings"
