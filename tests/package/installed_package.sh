#!/usr/bin/env bash
# Makes the Debian packages of the build tree as scripts/package does, holds each to lintian and
# to what it must be called, need and hold, unpacks them all into one scratch root, and runs the
# programs from there: they find their checker directories beside themselves, in a copy that
# cannot be written (as root also mounted read only), and leave it as it was.
# installed_package.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in dpkg-deb dpkg-shlibdeps lintian jq; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: no $tool (scripts/setup installs it): the packages cannot be made or checked"
    exit 77
  fi
done

scratch="$(mktemp -d)"
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }
"$here/../../app/debian/make-packages" --quick "$build" "$scratch/out" >"$scratch/make.log" 2>&1 \
  || { cat "$scratch/make.log"; exit 1; }

# The programs, the desktop host, and one package a built language, named by its tag.
version="$(dpkg-parsechangelog -l "$build/debian/changelog" -S Version)"
arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
languages=()
for dir in "$build"/languages/*; do languages+=("$(basename "$dir")"); done
expected=(lexivet-cli lexivet)
enchant=""
if [ -f "$build/enchant/enchant_lexivet.so" ]; then
  enchant=lexivet-enchant
  expected+=("$enchant")
fi
for tag in "${languages[@]}"; do expected+=("lexivet-lang-${tag,,}"); done
made="$(cd "$scratch/out" && ls)"
wanted="$(for package in "${expected[@]}"; do echo "${package}_${version}_${arch}.deb"; done)"
[ "$(sort <<<"$made")" = "$(sort <<<"$wanted")" ] \
  || fail "packages made: $(echo $made); expected: $(echo $wanted)"
deb() { echo "$scratch/out/${1}_${version}_${arch}.deb"; }

# Every install rule belongs to a package: one without a component would be in none.
components="$(grep -rhoE 'CMAKE_INSTALL_COMPONENT STREQUAL "[^"]+"' "$build" \
                --include=cmake_install.cmake | cut -d'"' -f2 | sort -u)"
for component in $components; do
  [[ " ${expected[*]} " == *" $component "* ]] || fail "install component $component is no package"
done

if ! lintian --fail-on error,warning --tag-display-limit 0 "$scratch"/out/*.deb \
       >"$scratch/lintian.log" 2>&1; then
  cat "$scratch/lintian.log"
  fail "lintian finds errors or warnings in the packages"
fi

relation() { dpkg-deb -f "$(deb "$1")" "$2"; }
needs() {  # PACKAGE FIELD TEXT...
  local package="$1" field="$2" value
  value="$(relation "$package" "$field")"
  shift 2
  for needed in "$@"; do
    [[ ", $value" == *", $needed"* ]] || fail "$package: $field lacks $needed: $value"
  done
}
needs lexivet-cli Depends libicu libsqlite3 libpq5
needs lexivet-cli Recommends lexivet-lang-en-us
needs lexivet Depends libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation \
                      "lexivet-cli (= $version)"
[[ "$(relation lexivet-cli Depends)" != *qt* ]] || fail "lexivet-cli needs Qt: $(relation lexivet-cli Depends)"
for package in "${expected[@]}"; do
  for field in Maintainer Description Section; do
    [ -n "$(relation "$package" "$field")" ] || fail "$package has no $field"
  done
done

# What each package holds, by its list of files.
holds() {  # PACKAGE FILE...
  local package="$1" contents
  contents="$(dpkg-deb -c "$(deb "$package")" | awk '{ print substr($6, 2) }')"
  shift
  for file in "$@"; do
    grep -qxF "$file" <<<"$contents" || fail "$package lacks $file"
  done
}
holds lexivet-cli /usr/bin/lexivet-cli /usr/share/man/man1/lexivet-cli.1.gz \
      /usr/share/bash-completion/completions/lexivet-cli
holds lexivet /usr/bin/lexivet /usr/share/applications/lexivet.desktop \
      /usr/share/icons/hicolor/48x48/apps/lexivet.png /usr/share/man/man1/lexivet.1.gz \
      /usr/share/bash-completion/completions/lexivet
if [ -n "$enchant" ]; then
  needs "$enchant" Depends libenchant-2 "lexivet-cli (= $version)"
  holds "$enchant" "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/enchant-2/enchant_lexivet.so"
fi
for tag in "${languages[@]}"; do
  package="lexivet-lang-${tag,,}"
  holds "$package" "/usr/share/lexivet/$tag/lexivet.lxf" "/usr/share/lexivet/$tag/words1.db" \
        "/usr/share/lexivet/$tag/words2.db" "/usr/share/lexivet/$tag/language.json" \
        "/usr/share/lexivet/$tag/panel.png"
  needs "$package" Depends "lexivet-cli (= $version)"
  elsewhere="$(dpkg-deb -c "$(deb "$package")" | awk '{ print substr($6, 2) }' \
               | grep -vE "^/(usr/(share/(lexivet/($tag/.*)?|doc/($package/.*)?)?)?)?$")" || true
  [ -z "$elsewhere" ] || fail "$package holds more than its checker directory: $elsewhere"
done

root="$scratch/root"
for package in "${expected[@]}"; do dpkg -x "$(deb "$package")" "$root"; done
share="$root/usr/share/lexivet"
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

listed="$(installed "$root/usr/bin/lexivet-cli" languages | cut -f1 | sort)"
[ "$listed" = "$(printf '%s\n' "${languages[@]}" | sort)" ] \
  || fail "installed lexivet-cli languages lists $(echo $listed), not $(echo "${languages[@]}")"
other="$(grep -v '^en-US$' <<<"$listed" | head -n 1)" || true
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

# The Enchant provider, put where Enchant looks for providers (in a mount namespace of its own),
# finds the languages installed beside it.
if [ -n "$enchant" ] && command -v enchant-2 >/dev/null; then
  editors="$here/../editors"
  module="$(find "$root" -path '*/enchant-2/enchant_lexivet.so')"
  mkdir -p "$scratch/enchant"
  cp "$editors/enchant.ordering" "$scratch/enchant/"
  status=0
  flagged="$(ENCHANT_CONFIG_DIR="$scratch/enchant" "$editors/with_enchant.sh" "$module" \
    "$(pkg-config --variable=libdir enchant-2)/enchant-2" enchant-2 -l -d en_US \
    <"$scratch/text.txt")" || status=$?
  [ "$status" -eq 77 ] || { [ "$status" -eq 0 ] && [ "$flagged" = $'brwn\novr' ]; } \
    || fail "enchant-2 with the installed provider: exit $status, printed: $flagged"
fi

(cd "$share" && find . -type f -exec sha256sum {} + | sort) >"$scratch/after"
diff -u "$scratch/before" "$scratch/after" >/dev/null || fail "the installed checker directories were written"
echo "${#expected[@]} packages made, lintian-clean, installed and checked; share/lexivet left as it was"
