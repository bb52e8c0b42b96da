#!/usr/bin/env bash
# Puts the seven Tajawal weights into DEST (default: build/fonts). The npm package is pinned and its
# tarball checked against a known SHA-256 before anything is extracted; a cache under
# ${XDG_CACHE_HOME:-~/.cache}/ledgora keeps the tarball so later builds work offline.
set -euo pipefail
dest=${1:?usage: fetch-fonts.sh DEST}
pkg="@expo-google-fonts/tajawal"
version="0.4.1"
sha256="b92887c940e5148b599dbe703d3c71ab5a1224088ab81b4daa6cde2c4d200dec"
weights=(200ExtraLight 300Light 400Regular 500Medium 700Bold 800ExtraBold 900Black)

have_all() {
  for w in "${weights[@]}"; do [ -s "$dest/Tajawal_$w.ttf" ] || return 1; done
}
have_all && exit 0

cache="${XDG_CACHE_HOME:-$HOME/.cache}/ledgora"
tarball="$cache/expo-google-fonts-tajawal-$version.tgz"
mkdir -p "$cache" "$dest"
if [ ! -s "$tarball" ] || ! echo "$sha256  $tarball" | sha256sum -c --status; then
  command -v npm >/dev/null || { echo "fetch-fonts: npm is missing (run scripts/install-deps.sh)" >&2; exit 1; }
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent "$pkg@$version" >/dev/null)
  mv "$tmp"/expo-google-fonts-tajawal-"$version".tgz "$tarball"
fi
if ! echo "$sha256  $tarball" | sha256sum -c --status; then
  echo "fetch-fonts: checksum mismatch for $tarball" >&2
  rm -f "$tarball"
  exit 1
fi
for w in "${weights[@]}"; do
  tar -xzf "$tarball" -O "package/$w/Tajawal_$w.ttf" > "$dest/Tajawal_$w.ttf"
done
tar -xzf "$tarball" -O package/LICENSE_FONT > "$dest/OFL.txt"
have_all
