#!/usr/bin/env bash
# help_in_manual.sh PROGRAM PAGE: every option, positional and subcommand that PROGRAM's --help
# lists (each subcommand's --help too) appears in its manual page, a subcommand in a line of
# the synopsis of its own, so the page cannot fall behind the program.
set -euo pipefail
program=$1
page=$2
# shellcheck source=help_names.sh
source "$(dirname "$0")/help_names.sh"

# The page as a reader sees it, on lines long enough that nothing wraps or is hyphenated.
text=$(groff -man -Tascii -rHY=0 -rLL=1000n -P-cbou "$page")
synopsis=$(sed -n '/^SYNOPSIS/,/^[A-Z]/p' <<<"$text" | tr -s ' ' | sed 's/^ //')
name=$(basename "$program")

# A name stands alone: --team is not found in --teams, nor -v in --verbose.
stands() { grep -qE -- "(^|[^-[:alnum:]])$1(\$|[^-[:alnum:]])" <<<"$text"; }

missing=0
while IFS=$'\t' read -r kind item path; do
  command="$name${path:+ $path}"
  case $kind in
    subcommand)
      grep -qE "^$command $item( |\$)" <<<"$synopsis" \
        || { echo "no synopsis line for: $command $item"; missing=1; }
      ;;
    option | positional)
      stands "$item" || { echo "not in $page: $command $item"; missing=1; }
      ;;
  esac
done < <(help_names "$program")
exit $missing
