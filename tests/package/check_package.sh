#!/usr/bin/env bash
# Builds the Debian package from a built release tree, unpacks it into a temporary root (never
# a real install) and checks what a player gets: the listed files, the installed binary's
# --version and a headless run from its installed path, the desktop entry and the metainfo
# against the tools software centres use, and the package against lintian.
# usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/lumora_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one lumora_*.deb, found: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

listing=$(dpkg-deb -c "$deb")
app_id=io.github.lumora.Lumora
for path in ./usr/games/lumora ./usr/share/applications/lumora.desktop \
  ./usr/share/icons/hicolor/48x48/apps/lumora.png ./usr/share/icons/hicolor/128x128/apps/lumora.png \
  ./usr/share/icons/hicolor/256x256/apps/lumora.png ./usr/share/metainfo/$app_id.metainfo.xml \
  ./usr/share/doc/lumora/copyright ./usr/share/doc/lumora/changelog.gz ./usr/share/man/man6/lumora.6.gz; do
  grep -q " $path\$" <<<"$listing" || fail "the package lacks $path"
done
# The binary is executable by everyone, and the fonts come from Debian, never from the package.
grep -q '^-rwxr-xr-x root/root .* ./usr/games/lumora$' <<<"$listing" || fail "/usr/games/lumora is not rwxr-xr-x root/root"
! grep -qi '\.\(ttf\|otf\)$' <<<"$listing" || fail "the package carries font files"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for dep in libsdl2 libopenal libsqlite3 libfreetype libharfbuzz libbullet "fonts-noto-core | fonts-dejavu-core"; do
  grep -qF "$dep" <<<"$depends" || fail "Depends lacks $dep"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"

root=$work/root
dpkg-deb -x "$deb" "$root"
# The installed icons are the sizes their folders say.
for size in 48 128 256; do
  header=$(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/${size}x${size}/apps/lumora.png" | tr -s ' ')
  want=$(printf ' 0 0 %d %d 0 0 %d %d' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))
  [ "$header" = "$want" ] || fail "the ${size}x${size} icon is not ${size} pixels square (header:$header)"
done

version=$("$root/usr/games/lumora" --version)
echo "installed: $version"
[[ $version =~ ^lumora\ [0-9]+\.[0-9]+\.[0-9]+\ \(([0-9a-f]{7,}(-dirty)?|unknown)\)$ ]] || fail "bad --version line: $version"
[ "$version" = "$("$build/lumora" --version)" ] || fail "the installed binary is not the one built"

mkdir "$work/data"
ALSOFT_DRIVERS=null "$root/usr/games/lumora" --headless --frames 60 --data-dir "$work/data" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the installed game's headless run failed"; }
[ -s "$work/data/settings.db" ] || fail "the headless run left no save"

desktop-file-validate "$root/usr/share/applications/lumora.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
# Debian's own checks of a package: no error and no warning (info tags are in the README).
lintian_rc=0
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_rc=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_rc" -eq 0 ] || fail "lintian found errors or warnings"
echo "check_package: the package is whole"
