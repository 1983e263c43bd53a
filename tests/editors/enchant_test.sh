#!/usr/bin/env bash
# Enchant's own programs with the Lexivet provider: it is listed, wins the languages it has with
# the ordering of docs/editors.md, flags and suggests as lexivet-cli does, and a word added through
# Enchant is in the custom dictionary.
#   enchant_test.sh LEXIVET_CLI MODULE ENCHANT_MODULE_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cli="$1" module="$2" folder="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" ENCHANT_CONFIG_DIR="$scratch/enchant"
unset LEXIVET_TEAM
mkdir -p "$ENCHANT_CONFIG_DIR"

failures=0
expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}
enchant() { "$here/with_enchant.sh" "$module" "$folder" "$@"; }

status=0
providers="$(enchant enchant-lsmod-2)" || status=$?
[ "$status" -ne 77 ] || exit 77
expect "enchant-lsmod-2 lists the provider" "lexivet (Lexivet Provider)" \
  "$(grep '^lexivet ' <<<"$providers")"
# Debian's ordering gives English to Aspell; the lines docs/editors.md gives for
# ~/.config/enchant/enchant.ordering (enchant.ordering here) give it to Lexivet.
dicts="$(enchant enchant-lsmod-2 -list-dicts)"
expect "Debian's ordering gives en_US to another" "" "$(grep '^en_US (lexivet)' <<<"$dicts")"
cp "$here/enchant.ordering" "$ENCHANT_CONFIG_DIR/"
dicts="$(enchant enchant-lsmod-2 -list-dicts)"
expect "the ordering gives en_US to it" "en_US (lexivet)" "$(grep '^en_US ' <<<"$dicts")"
expect "it offers every installed language" \
  "$("$cli" languages | cut -f1 | tr - _ | sed 's/$/ (lexivet)/')" "$(grep '(lexivet)$' <<<"$dicts")"

# Loaded into every program that checks through Enchant, the module brings neither Qt nor,
# without a team server, libpq.
echo hello | LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/loader" enchant enchant-2 -l -d en_US
loaded="$(cat "$scratch"/loader.*)"
expect "the provider is loaded" "yes" "$(grep -q 'file=.*enchant_lexivet.so' <<<"$loaded" && echo yes)"
expect "it loads no libpq and no Qt" "" "$(grep -o 'file=lib\(pq\|Qt\)[^ ]*' <<<"$loaded" | sort -u)"

expect "enchant-2 -l flags what check flags" "$(printf 'Teh\nqiuck\nlettre')" \
  "$(echo "Teh qiuck fox wrote a lettre to the café, didn't it? 'Yes'." | enchant enchant-2 -l -d en_US)"
suggested="$(echo qiuck | enchant enchant-2 -a -d en_US | sed -n 2p)"
expect "enchant-2 -a suggests what suggest does" \
  "& qiuck 10 0: $("$cli" suggest --most 10 qiuck)" "$suggested"
if "$cli" languages | grep -q '^de-DE'; then
  expect "enchant-2 -l -d de_DE" "Wgen" \
    "$(echo "Die Straße ist schön, der Wgen auch." | enchant enchant-2 -l -d de_DE)"
  # Enchant asks for the bare language when it has no dictionary of the country.
  expect "de is German (Germany)" "de (lexivet)" "$(enchant enchant-lsmod-2 -lang de)"
fi

printf '*Zorblench\nZorblench\n' | enchant enchant-2 -a -d en_US >/dev/null
expect "a word added through Enchant is in the custom dictionary" "FOUND:  Zorblench" \
  "$("$cli" dict lookup Zorblench)"
[ "$failures" -eq 0 ]
