#!/usr/bin/env bash
# Runs the Emacs tests (emacs --batch with ERT) with a home and a private directory of their own.
#   run_emacs.sh LEXIVET_CLI
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export LEXIVET_CLI="$1" HOME="$scratch" XDG_DATA_HOME="$scratch/data"
# Emacs's default dictionary is the program's default language: American English, not the
# locale's.
unset LEXIVET_TEAM LEXIVET_LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
cd "$scratch"
exec emacs --batch -Q -L "$here" -l ert -l "$here/emacs_test.el" -f ert-run-tests-batch-and-exit
