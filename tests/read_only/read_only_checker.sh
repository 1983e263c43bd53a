#!/usr/bin/env bash
# Plays a scenario with a copy of the shipped checker directory that cannot be written, and checks
# that the copy is byte for byte as it was. Root ignores file modes, so as root the copy is also
# mounted read only in a mount namespace of this test's own.
# read_only_checker.sh LEXIVET_CLI CHECKER_DIR SCENARIO
set -euo pipefail
cli="$1" shipped="$2" scenario="$3"
scratch="$(mktemp -d)"
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
checker="$scratch/checker"
cp -r "$shipped" "$checker"
(cd "$checker" && find . -type f -exec sha256sum {} + | sort) >"$scratch/before"
chmod -R a-w "$checker"

if [ "$(id -u)" -eq 0 ]; then
  unshare --mount sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" &&
                         exec "$2" play --checker "$1" "$3"' sh "$checker" "$cli" "$scenario"
else
  "$cli" play --checker "$checker" "$scenario"
fi

(cd "$checker" && find . -type f -exec sha256sum {} + | sort) >"$scratch/after"
if ! diff -u "$scratch/before" "$scratch/after"; then
  echo "the checker directory was written" >&2
  exit 1
fi
