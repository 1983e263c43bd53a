# shellcheck shell=bash
# Sourced: walks a program's --help and each subcommand's, and prints one line for every name
# it lists, KIND, NAME and PATH separated by tabs: KIND is option, positional or subcommand, and
# PATH the subcommands that lead there ("dict lookup"; empty for the program itself).

help_names() {
  local program=$1
  shift
  local section='' line first name
  local -a names subcommands=()
  while IFS= read -r line; do
    if [[ $line =~ ^([A-Za-z]+):$ ]]; then
      section=${BASH_REMATCH[1]}
      continue
    fi
    # An entry starts two spaces in; its description's continuation lines start further in.
    [[ $line =~ ^\ \ ([^ ]+) ]] || continue
    first=${BASH_REMATCH[1]}
    case $section in
      Options)
        IFS=, read -ra names <<<"$first"
        for name in "${names[@]}"; do printf 'option\t%s\t%s\n' "$name" "$*"; done
        ;;
      Positionals) printf 'positional\t%s\t%s\n' "$first" "$*" ;;
      Subcommands) subcommands+=("$first") ;;
    esac
  done < <("$program" "$@" --help)
  for name in "${subcommands[@]}"; do
    printf 'subcommand\t%s\t%s\n' "$name" "$*"
    help_names "$program" "$@" "$name"
  done
}
