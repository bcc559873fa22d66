#!/usr/bin/env bash
# The Debian package made the Debian way (scripts/build-deb.sh: dpkg-buildpackage and debhelper,
# from a copy of the sources in the build tree): lintian --pedantic finds no error or warning in
# it, nor a missing hardening flag; its control fields, version and changelog agree with the
# build; it holds exactly the expected files, the program in /usr/games, stripped, answering
# --version; its copyright file is machine-readable and gives the game's and the font's licences;
# and Depends names the package of every library the program loads directly.
set -u
program=$1
build=$(cd "$(dirname "$program")" && pwd)
source_root=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
stage=$(mktemp -d /tmp/nebulark-pkg-deb.XXXXXX)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in dpkg-buildpackage dh lintian dpkg-deb readelf ldd; do
  command -v "$tool" >/dev/null || { echo "skipped: needs $tool (./test.sh installs dpkg-dev, debhelper and lintian)"; exit 77; }
done

app_id=${NEBULARK_APP_ID:?the build passes the app id}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
start=$(date +%s)
"$source_root/scripts/build-deb.sh" "$build" >"$stage/build.log" 2>&1 || { cat "$stage/build.log"; fail "scripts/build-deb.sh failed"; }
echo "scripts/build-deb.sh took $(( $(date +%s) - start )) s"
deb=$build/deb/nebulark_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); the package build made: $(ls "$build/deb")"
[ ! -e "$build/deb/nebulark-$version" ] || fail "the copy of the sources was left in $build/deb"

lintian --pedantic -I "$deb" >"$stage/lintian" 2>&1
echo "lintian --pedantic -I $(basename "$deb"):"
grep -v 'running with root privileges' "$stage/lintian" | sed 's/^/  /'
grep -qE '^[EW]: ' "$stage/lintian" && fail "lintian reports errors or warnings"
grep -q 'hardening-no-' "$stage/lintian" && fail "the program lacks a hardening flag"
echo "ok: lintian --pedantic reports no error, no warning and no missing hardening flag"

field() { dpkg-deb -f "$deb" "$1"; }
changelog_version=$(dpkg-parsechangelog -l "$source_root/debian/changelog" -S Version)
[ "$changelog_version" = "$version" ] || fail "debian/changelog is at $changelog_version, the build at $version"
for expected in "Package nebulark" "Version $version" "Architecture $arch" "Section games" "Priority optional"; do
  [ "$(field "${expected%% *}")" = "${expected#* }" ] ||
    fail "${expected%% *} is '$(field "${expected%% *}")', expected '${expected#* }'"
done
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'Name <address>': $(field Maintainer)"
[ "$(field Description | wc -l)" -ge 3 ] || fail "the description has no long text: $(field Description)"
[[ "$(field Built-Using)" =~ ^fonts-league-spartan\ \(=\ [^\)]+\)$ ]] ||
  fail "Built-Using does not name the built-in font's package: $(field Built-Using)"
# Without a libdecor plugin the window has no title bar or close button on a Wayland desktop.
grep -qw 'libdecor-0-plugin-1-cairo' <<<"$(field Recommends)" || fail "Recommends lacks libdecor-0-plugin-1-cairo: $(field Recommends)"
echo "ok: $(basename "$deb"): Package, Version (the changelog's too), Architecture, Section, Priority, Maintainer, Description, Built-Using, Recommends"

# The files (directories left out) with their modes and owners, in the package's own listing.
expected=$(
  echo "-rwxr-xr-x root/root ./usr/games/nebulark"
  echo "-rw-r--r-- root/root ./usr/share/applications/$app_id.desktop"
  for s in 16 22 24 32 48 64 128 256; do echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/${s}x$s/apps/nebulark.png"; done
  echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/nebulark.svg"
  echo "-rw-r--r-- root/root ./usr/share/man/man6/nebulark.6.gz"
  echo "-rw-r--r-- root/root ./usr/share/metainfo/$app_id.metainfo.xml"
  echo "-rw-r--r-- root/root ./usr/share/lintian/overrides/nebulark"
  for f in changelog.gz copyright font-license.gz; do echo "-rw-r--r-- root/root ./usr/share/doc/nebulark/$f"; done
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort)
[ "$actual" = "$(sort <<<"$expected")" ] ||
  fail "the package's files differ from the expected list:"$'\n'"$(diff <(sort <<<"$expected") <(echo "$actual"))"
echo "ok: the package holds exactly the $(wc -l <<<"$actual") expected files"

dpkg-deb -x "$deb" "$stage/root"
packaged=$stage/root/usr/games/nebulark
readelf -S "$packaged" | grep -q '\.debug_info' && fail "the packaged program is not stripped"
[ "$("$packaged" --version)" = "nebulark $version" ] || fail "the packaged program says it is '$("$packaged" --version)'"
echo "ok: the packaged program is stripped ($(stat -c %s "$packaged") bytes) and is version $version"

copyright=$stage/root/usr/share/doc/nebulark/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
for license in MIT OFL-1.1; do
  grep -qx "License: $license" "$copyright" || fail "the copyright file gives no $license licence"
done
echo "ok: the copyright file is machine-readable and gives the MIT and OFL-1.1 licences"

# Every library the program names must come from a package in Depends, and nothing for building.
depends=$(field Depends)
echo "Depends: $depends"
# The package names alone, one a line, alternatives included.
depends_names=$(tr ',|' '\n' <<<"$depends" | sed 's/^ *//; s/[ (:].*//' | grep .)
named() { grep -qxF "$1" <<<"$depends_names"; }
for p in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libjpeg62-turbo; do
  named "$p" || fail "Depends lacks $p"
done
grep -q -- '-dev$' <<<"$depends_names" && fail "Depends names a development package"
owner() {  # the package that holds a library file, looked up under both halves of a merged /usr
  local path=$1 real
  real=$(readlink -f "$path")
  for candidate in "$path" "/usr$path" "${path#/usr}" "$real" "/usr$real" "${real#/usr}"; do
    dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1 | grep . && return
  done
}
for library in $(readelf -d "$packaged" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p'); do
  path=$(ldd "$packaged" | awk -v l="$library" '$1 == l { print $3 }')
  [ -n "$path" ] || fail "the system lacks $library, which the program needs"
  package=$(owner "$path")
  [ -n "$package" ] || fail "no installed package holds $path ($library)"
  named "$package" || fail "Depends lacks $package, which holds $library"
done
echo "ok: Depends names the package of every library the program loads directly"
