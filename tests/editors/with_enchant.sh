#!/usr/bin/env bash
# Runs a command with the Lexivet provider in Enchant's module folder beside the providers this
# machine has, as an installed one would be, without touching the machine: the folder is mounted
# over in a mount namespace of the command's own. Exits 77 (skipped) where none can be made.
#   with_enchant.sh MODULE ENCHANT_MODULE_FOLDER COMMAND...
# LEXIVET_TEST_PRELOAD names a library that COMMAND alone loads first: the sanitizers' runtime,
# for a provider built with them, in a program that is not (whose own leaks are not reported).
set -euo pipefail
module="$1" folder="$2"
shift 2
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/modules"
# Copies: a link into the folder would point into the folder mounted over it.
for provider in "$folder"/*.so; do
  [ -e "$provider" ] && cp "$provider" "$scratch/modules/"
done
ln -s "$module" "$scratch/modules/"

# Root makes a mount namespace as it is; anyone else in a user namespace of their own.
namespace=(unshare --mount)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --mount)
if ! "${namespace[@]}" true 2>/dev/null; then
  echo "no mount namespace can be made here: skipped" >&2
  exit 77
fi
if [ -n "${LEXIVET_TEST_PRELOAD:-}" ]; then
  set -- env LD_PRELOAD="$LEXIVET_TEST_PRELOAD" ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$@"
fi
"${namespace[@]}" sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh \
  "$scratch/modules" "$folder" "$@"
