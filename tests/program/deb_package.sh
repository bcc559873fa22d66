#!/usr/bin/env bash
# The Debian package that cpack makes from the build the program comes from: its name, its
# control fields, exactly the installed files with their modes, a stripped program, and a Depends
# line that names the package of every library the program loads directly.
set -u
program=$1
build=$(dirname "$program")
stage=$(mktemp -d /tmp/nebulark-pkg-deb.XXXXXX)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack dpkg-deb dpkg readelf ldd; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

app_id=io.github.nebulark.Nebulark
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
start=$(date +%s%N)
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$stage" >"$stage/cpack.log" 2>&1 ||
  { cat "$stage/cpack.log"; fail "cpack failed"; }
echo "cpack took $(( ($(date +%s%N) - start) / 1000000 )) ms"
deb=$stage/nebulark_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$stage")"

field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package nebulark" "Version $version" "Architecture $arch" "Section games" "Priority optional"; do
  [ "$(field "${expected%% *}")" = "${expected#* }" ] ||
    fail "${expected%% *} is '$(field "${expected%% *}")', expected '${expected#* }'"
done
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'Name <address>': $(field Maintainer)"
[ "$(field Description | wc -l)" -ge 3 ] || fail "the description has no long text: $(field Description)"
awk 'length > 80' <(field Description) | grep -q . && fail "a description line is longer than 80 characters"
echo "ok: $(basename "$deb"): Package, Version, Architecture, Section, Priority, Maintainer, Description"

# The files (directories left out) with their modes and owners, in the package's own listing.
expected=$(
  echo "-rwxr-xr-x root/root ./usr/bin/nebulark"
  echo "-rw-r--r-- root/root ./usr/share/applications/$app_id.desktop"
  for s in 128 256 32 48 64; do echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/${s}x$s/apps/nebulark.png"; done
  echo "-rw-r--r-- root/root ./usr/share/man/man6/nebulark.6.gz"
  echo "-rw-r--r-- root/root ./usr/share/metainfo/$app_id.metainfo.xml"
  echo "-rw-r--r-- root/root ./usr/share/doc/nebulark/font-license"
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort)
[ "$actual" = "$(sort <<<"$expected")" ] ||
  fail "the package's files differ from the expected list:"$'\n'"$(diff <(sort <<<"$expected") <(echo "$actual"))"
echo "ok: the package holds exactly the $(wc -l <<<"$actual") expected files"

dpkg-deb -x "$deb" "$stage/root"
packaged=$stage/root/usr/bin/nebulark
readelf -S "$packaged" | grep -q '\.debug_info' && fail "the packaged program is not stripped"
echo "ok: the packaged program is stripped ($(stat -c %s "$packaged") bytes against $(stat -c %s "$program") built)"

# Every library the program names must come from a package in Depends, and nothing for building.
depends=$(field Depends)
echo "Depends: $depends"
# The package names alone, one a line, alternatives included.
depends_names=$(tr ',|' '\n' <<<"$depends" | sed 's/^ *//; s/[ (:].*//' | grep .)
named() { grep -qxF "$1" <<<"$depends_names"; }
for p in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libgif7; do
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
