#!/usr/bin/env bash
# renders_cleanly.sh PAGE...: man renders each page, with groff's warnings on, without a word on
# its error output.
set -euo pipefail
status=0
for page in "$@"; do
  errors=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l -Tutf8 "$page" 2>&1 >/dev/null) || {
    echo "man -l $page failed: $errors"
    status=1
    continue
  }
  [[ -z $errors ]] || { echo "man -l $page: $errors"; status=1; }
  groff -man -ww -z "$page" 2>&1 | sed "s|^|groff $page: |" | grep . && status=1
done
exit $status
