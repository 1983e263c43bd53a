#!/usr/bin/env bash
# Packs the build tree as scripts/package does, unpacks the package into a scratch root, and runs
# the programs from there: they find their checker directories beside themselves, in a copy that
# cannot be written (as root also mounted read only), and leave it as it was.
# installed_package.sh BUILD_DIR
set -euo pipefail
build="$1"
for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: no $tool (package dpkg-dev): the Debian package cannot be made or unpacked"
    exit 77
  fi
done

scratch="$(mktemp -d)"
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; exit 1; }
debs=("$scratch"/out/lexivet_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single lexivet_VERSION_ARCH.deb" >&2; exit 1; }
deb="${debs[0]}"

fail() { echo "$*" >&2; exit 1; }
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libicu libsqlite3 libpq5 fonts-liberation; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
for field in Maintainer Description Section; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package has no $field"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
share="$root/usr/share/lexivet"
for file in usr/bin/lexivet usr/bin/lexivet-cli usr/share/applications/lexivet.desktop \
            usr/share/icons/hicolor/48x48/apps/lexivet.png usr/share/lexivet/en-US/lexivet.lxf \
            usr/share/lexivet/en-US/words1.db usr/share/lexivet/en-US/suggestions.bin \
            usr/share/man/man1/lexivet.1 usr/share/man/man1/lexivet-cli.1 \
            usr/share/bash-completion/completions/lexivet-cli; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/lexivet.desktop"
fi

(cd "$share" && find . -type f -exec sha256sum {} + | sort) >"$scratch/before"
chmod -R a-w "$share"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" QT_QPA_PLATFORM=offscreen
unset LEXIVET_LANGUAGES_DIR LEXIVET_TEAM
installed() {
  if [ "$(id -u)" -eq 0 ]; then
    unshare --mount sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift &&
                           exec "$@"' sh "$share" "$@"
  else
    "$@"
  fi
}

printf 'The quick brwn fox jumps ovr the lazy dog.\n' >"$scratch/text.txt"
status=0
output="$(installed "$root/usr/bin/lexivet-cli" check "$scratch/text.txt")" || status=$?
[ "$status" -eq 1 ] && [ "$output" = $'brwn\novr' ] \
  || fail "installed lexivet-cli check: exit $status, printed: $output"

languages="$(installed "$root/usr/bin/lexivet-cli" languages)"
[[ "$languages" == *$'en-US\t'* ]] || fail "installed lexivet-cli languages lacks en-US: $languages"
other="$(cut -f1 <<<"$languages" | grep -v '^en-US$' | head -n 1)"
if [ -n "$other" ]; then
  status=0
  installed "$root/usr/bin/lexivet-cli" check --language "$other" "$scratch/text.txt" >/dev/null \
    || status=$?
  [ "$status" -eq 1 ] || fail "installed lexivet-cli check --language $other: exit $status"
fi

# The index files came through packing and unpacking: every language still uses its own, and a
# check says nothing of them.
verbose="$(installed "$root/usr/bin/lexivet-cli" languages --verbose)"
unused="$(grep -v $'\tindexes used$' <<<"$verbose" || true)"
[ -z "$unused" ] || fail "installed indexes not used: $unused"
errors="$(installed "$root/usr/bin/lexivet-cli" check "$scratch/text.txt" 2>&1 >/dev/null)" || true
[ -z "$errors" ] || fail "installed lexivet-cli check said: $errors"

help="$(installed "$root/usr/bin/lexivet" --help)"
[[ "$help" == *"--checker DIR=$share/en-US "* ]] \
  || fail "installed lexivet's default checker directory is not $share/en-US: $help"
installed env LEXIVET_FIRST_PAINT_SINCE="${EPOCHREALTIME/./}" "$root/usr/bin/lexivet" \
  | grep -q '^first paint [0-9.]* ms$' || fail "the installed desktop host did not paint"

(cd "$share" && find . -type f -exec sha256sum {} + | sort) >"$scratch/after"
diff -u "$scratch/before" "$scratch/after" >/dev/null || fail "the installed checker directories were written"
echo "$(basename "$deb"): installed, checked, and its share/lexivet left as it was"
