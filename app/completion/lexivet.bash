# Bash completion for lexivet, the desktop host: its options, the installed languages' tags
# after --language, and directories for the workspace and the directories it takes.

# The tags that `lexivet-cli languages` lists: the lexivet-cli beside the program being
# completed when it is named by a path (a build tree's), else the one on the PATH.
_lexivet_languages() {
  local cli=lexivet-cli
  [[ $1 == */* ]] && cli=${1%/*}/lexivet-cli
  "$cli" languages 2>/dev/null | cut -f1
}

_lexivet() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  case $prev in
    --language)
      mapfile -t COMPREPLY < <(compgen -W "$(_lexivet_languages "${COMP_WORDS[0]}")" -- "$cur")
      return
      ;;
    --full-height | --team) return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--checker --language --private --full-height --team
      --help --version' -- "$cur")
  else
    # The workspace, and the values of --checker and --private, are directories.
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
  fi
}

complete -F _lexivet lexivet
