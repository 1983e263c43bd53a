# Bash completion for lexivet-cli: its subcommands, their options, the installed languages' tags
# after --language and file names where a file is expected.

# The tags that `lexivet-cli languages` lists, from the program being completed, so a build
# tree's program offers the build tree's languages.
_lexivet_cli_languages() {
  "$1" languages 2>/dev/null | cut -f1
}

_lexivet_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]}
  local with_value='--checker --private --team --language --dictionaries --out --commonness
    --hunspell --encoding --most --format --suggest --table --field --lang'

  # The command (and dict's or team's subcommand) are the first words that are neither options nor
  # their values.
  local command='' subcommand='' i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ " ${with_value//$'\n'/ } " == *" $word "* ]]; then
      ((i++))
    elif [[ $word != -* ]]; then
      if [[ -z $command ]]; then
        command=$word
      elif [[ ($command == dict || $command == team) && -z $subcommand ]]; then
        subcommand=$word
      fi
    fi
  done

  COMPREPLY=()
  case $prev in
    --checker | --private | --dictionaries | --out | --commonness)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return
      ;;
    --language | --lang)
      mapfile -t COMPREPLY < <(compgen -W "$(_lexivet_cli_languages "$program")" -- "$cur")
      return
      ;;
    --format)
      mapfile -t COMPREPLY < <(compgen -W 'words positions json' -- "$cur")
      return
      ;;
    --hunspell)
      # A dictionary's path without its extension: the .aff files, named so.
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(
        compgen -d -- "$cur"
        compgen -f -X '!*.aff' -- "$cur" | sed 's/\.aff$//'
      )
      return
      ;;
    --table)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur"; compgen -f -X '!*.db' -- "$cur")
      return
      ;;
    --team | --encoding | --most | --suggest | --field)
      return
      ;;
  esac

  local lookup='--checker --private --team --help'
  local options='' words='' files=false
  case $command in
    '') options='--help --version' words='play dict check suggest languages pipe team' ;;
    play) options='--verbose --dictionaries --checker --language --team --help' files=true ;;
    check)
      options="$lookup --language --format --suggest --table --field --ignore-uppercase
        --ignore-numbers --ignore-addresses"
      files=true
      ;;
    suggest) options="$lookup --language --most" ;;
    languages) options='--verbose --help' ;;
    pipe) options="$lookup --language --lang --encoding" ;;
    dict)
      case $subcommand in
        '') options='--help' words='add build list lookup remove' ;;
        add | remove | list) options=$lookup ;;
        lookup) options="$lookup --language" ;;
        build) options='--out --commonness --hunspell --language --encoding --help' files=true ;;
      esac
      ;;
    team)
      case $subcommand in
        '') options='--help' words='pull push' ;;
        push | pull)
          options='--team --help'
          compopt -o filenames 2>/dev/null
          [[ $cur != -* ]] && mapfile -t COMPREPLY < <(compgen -d -- "$cur") && return
          ;;
      esac
      ;;
  esac

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  elif [[ -n $words ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
  elif $files; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

complete -F _lexivet_cli lexivet-cli
