#!/usr/bin/env bash
# completion_test.sh LEXIVET_CLI COMPLETION [LEXIVET LEXIVET_COMPLETION]: the bash completion
# offers what the programs take, in a shell that sources it as bash-completion would.
set -euo pipefail
# The completions are asked for in a scratch directory of known files.
arguments=()
for argument in "$@"; do arguments+=("$(realpath "$argument")"); done
set -- "${arguments[@]}"
cli=$1
# shellcheck source=/dev/null
source "$2"
# shellcheck source=help_names.sh
source "$(dirname "$0")/help_names.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/notes" "$scratch/tables"
touch "$scratch/letter.txt" "$scratch/customers.db"
cd "$scratch"

failures=0
# complete FUNCTION WORD... : the sorted COMPREPLY for the last word, one a line.
complete_words() {
  local function=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$function"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

# expect FUNCTION "WORD..." "WORDS OFFERED": the last word of the line is the one completed.
expect() {
  local function=$1 expected
  read -ra line <<<"$2"
  [[ $2 == *' ' ]] && line+=('')
  expected=$(tr ' ' '\n' <<<"$3" | sed '/^$/d' | sort)
  local got
  got=$(complete_words "$function" "${line[@]}" | sed '/^$/d')
  if [[ $got != "$expected" ]]; then
    echo "completing '$2': expected [$(tr '\n' ' ' <<<"$expected")], got [$(tr '\n' ' ' <<<"$got")]"
    failures=1
  fi
}

languages=$("$cli" languages 2>/dev/null | cut -f1 | tr '\n' ' ')

expect _lexivet_cli "$cli d" 'dict'
expect _lexivet_cli "$cli " 'check dict languages pipe play suggest team'
expect _lexivet_cli "$cli --v" '--version'
expect _lexivet_cli "$cli dict " 'add build list lookup remove'
expect _lexivet_cli "$cli dict l" 'list lookup'
expect _lexivet_cli "$cli check --la" '--language'
expect _lexivet_cli "$cli check --format " 'json positions words'
expect _lexivet_cli "$cli check --format p" 'positions'
# A value is no subcommand: "dict" here is a directory, and the command is still check.
expect _lexivet_cli "$cli check --checker dict --f" '--field --format'
expect _lexivet_cli "$cli dict lookup --checker notes --l" '--language'
expect _lexivet_cli "$cli dict add --l" ''
expect _lexivet_cli "$cli suggest --language " "$languages"
expect _lexivet_cli "$cli pipe --lang " "$languages"
expect _lexivet_cli "$cli play -" '--checker --dictionaries --help --language --team --verbose'
expect _lexivet_cli "$cli check " 'customers.db letter.txt notes tables'
expect _lexivet_cli "$cli check --table " 'customers.db notes tables'
expect _lexivet_cli "$cli play --checker " 'notes tables'
expect _lexivet_cli "$cli dict build --out t" 'tables'
expect _lexivet_cli "$cli dict lookup paris " ''
expect _lexivet_cli "$cli team " 'pull push'
expect _lexivet_cli "$cli team push " 'notes tables'
expect _lexivet_cli "$cli team pull notes --" '--help --team'

# Every long option that a --help lists, the completion offers after its command (the short
# ones, -h and -v, only stand beside their long names).
while IFS=$'\t' read -r kind name path; do
  [[ $kind == option && $name == --* ]] || continue
  read -ra words <<<"$path"
  complete_words _lexivet_cli "$cli" "${words[@]}" "$name" | grep -qxF -- "$name" \
    || { echo "not offered: lexivet-cli${path:+ $path} $name"; failures=1; }
done < <(help_names "$cli")

if [[ $# -ge 4 ]]; then
  gui=$3
  # shellcheck source=/dev/null
  source "$4"
  expect _lexivet "$gui --ver" '--version'
  expect _lexivet "$gui --f" '--full-height'
  expect _lexivet "$gui " 'notes tables'
  expect _lexivet "$gui --language " "$languages"
  expect _lexivet "$gui --full-height " ''
  while IFS=$'\t' read -r kind name _; do
    [[ $kind == option && $name == --* ]] || continue
    complete_words _lexivet "$gui" "$name" | grep -qxF -- "$name" \
      || { echo "not offered: lexivet $name"; failures=1; }
  done < <(help_names "$gui")
fi
exit $failures
