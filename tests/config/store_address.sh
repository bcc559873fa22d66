#!/usr/bin/env bash
# The storeAddress setting is checked when the build is configured: plain web addresses pass, and
# anything that could turn into compiler arguments or code, or is no address at all, stops it.
# Usage: store_address.sh CMAKE CHECKER
set -u
cmake=$1 checker=$2
failed=0
check() {  # accept|refuse VALUE
  local out
  out=$("$cmake" "-DstoreAddress=$2" -P "$checker" 2>&1)
  local status=$?
  case $1 in
    accept) [ "$status" -eq 0 ] || { echo "FAIL: refused [$2]: $out"; failed=1; } ;;
    refuse)
      if [ "$status" -eq 0 ]; then echo "FAIL: accepted [$2]"; failed=1
      elif ! grep -q 'storeAddress must be' <<<"$out"; then echo "FAIL: [$2] stopped without saying why: $out"; failed=1
      fi ;;
  esac
}
check accept 'http://store.example.com/cgi-bin/directlink.pl/vers=dr&pid=268003&cid=28338'
check accept 'https://shop.example.org:8443/a/b?c=d&e=f#top'
check accept 'http://localhost'
check accept "https://x.example/it's(1)*!\$,%20~"
check refuse ''
check refuse 'store.example.com/cgi-bin/directlink.pl'
check refuse 'ftp://store.example.com/'
check refuse 'javascript:alert(1)'
check refuse 'http:///no/host'
check refuse 'http://x/ y'
check refuse 'http://x/a;-fplugin=/tmp/evil.so'
check refuse 'http://x/"+std::string(3,'"'A'"')+"'
check refuse 'http://x/a\b'
check refuse "http://x/a$(printf '\t')b"
check refuse "http://x/a$(printf '\nb')"
check refuse 'http://x/<script>'
check refuse '-fplugin=/tmp/evil.so'
[ "$failed" -eq 0 ] && echo "ok: every setting accepted or refused as it should be"
exit "$failed"
