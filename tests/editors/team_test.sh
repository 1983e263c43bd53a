#!/usr/bin/env bash
# A word saved in Emacs and one added through Enchant, with LEXIVET_TEAM naming the team server,
# are in the team dictionary at once: dict lookup --team finds them and a checker played with
# --team passes them. LEXIVET_TEST_TEAM names a role that may create databases; without it the
# test is skipped (77).
#   team_test.sh LEXIVET_CLI MODULE ENCHANT_MODULE_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cli="$1" module="$2" folder="$3"
[ -n "${LEXIVET_TEST_TEAM:-}" ] || { echo "no team server: LEXIVET_TEST_TEAM is not set"; exit 77; }
db="lexivet_editors_$$_$RANDOM"
scratch="$(mktemp -d)"
cleanup() {
  psql -X -q "$LEXIVET_TEST_TEAM" -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)" || true
  rm -rf "$scratch"
}
trap cleanup EXIT
psql -X -q -v ON_ERROR_STOP=1 "$LEXIVET_TEST_TEAM" -c "CREATE DATABASE \"$db\""
# A later keyword wins over the same one before it.
export LEXIVET_TEAM="$LEXIVET_TEST_TEAM dbname=$db"
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" ENCHANT_CONFIG_DIR="$scratch/enchant"
export LEXIVET_CLI="$cli"
mkdir -p "$ENCHANT_CONFIG_DIR"
cp "$here/enchant.ordering" "$ENCHANT_CONFIG_DIR/"
cd "$scratch"

marked="$(emacs --batch -Q -L "$here" -l lexivet-test --eval \
  '(progn (lexivet-test-use-lexivet)
          (princ (lexivet-test-save-word "Zorblemacs and wrold." "Zorblemacs")))')"
status=0
printf '*Zorblench\n' | "$here/with_enchant.sh" "$module" "$folder" enchant-2 -a -d en_US \
  >/dev/null || status=$?
[ "$status" -ne 77 ] || exit 77
[ "$status" -eq 0 ]

found="$("$cli" dict lookup Zorblemacs Zorblench)"
echo "Emacs marks after saving: $marked; dict lookup --team: $(tr '\n' ' ' <<<"$found")"
[ "$marked" = "(wrold)" ]
[ "$found" = "$(printf 'FOUND:  Zorblemacs\nFOUND:  Zorblench')" ]
# The file's own private directory holds no custom words: only the team's can pass them.
"$cli" play --team "$LEXIVET_TEAM" "$here/team_words.scn"
