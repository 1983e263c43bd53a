#!/usr/bin/env bash
# Builds a checker directory through app/dictionary_command.cmake, the rule the build uses, with
# Ninja and with Unix Makefiles, then builds it again over the first (where Unix Makefiles may
# touch the step's outputs after the first one once it has run), touches those as it would, and
# asks lexivet-cli whether the index files are used, as a program installed from either tree
# would.
# dictionary_step_generators.sh LEXIVET_CLI SOURCE_DIR
set -euo pipefail
cli="$1"
source_dir="$2"
for tool in ninja make; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: no $tool: that generator cannot be tried"
    exit 77
  fi
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

printf '%s\n' hello world Paris receive relieve interdenominationalism >"$scratch/words"
mkdir "$scratch/graded"
printf '%s\n' hello world receive >"$scratch/graded/words.10"
mkdir "$scratch/project"
cat >"$scratch/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(dictionary_step NONE)
include("$source_dir/app/dictionary_command.cmake")
lexivet_dictionary_command(files
  PROGRAM "$cli" DIRECTORY \${PROJECT_BINARY_DIR}/languages/en-US COMMONNESS
  ARGS "$scratch/words" --language en-US --commonness "$scratch/graded"
  DEPENDS "$scratch/words"
  COMMENT "Building the dictionaries")
add_custom_target(dictionaries ALL DEPENDS \${files})
CMAKE
printf 'helo world\n' >"$scratch/text.txt"

for generator in Ninja "Unix Makefiles"; do
  build="$scratch/build-${generator// /-}"
  cmake -S "$scratch/project" -B "$build" -G "$generator" >"$scratch/configure.log" 2>&1 \
    || { cat "$scratch/configure.log"; fail "$generator: cannot configure"; }
  for round in first again; do
    cmake --build "$build" -j 4 >"$scratch/build.log" 2>&1 \
      || { cat "$scratch/build.log"; fail "$generator: cannot build ($round)"; }
    touch "$scratch/words"
  done
  touch "$build"/languages/en-US/{words2.db,language.json,commonness.db}
  languages="$(LEXIVET_LANGUAGES_DIR="$build/languages" "$cli" languages --verbose)"
  [[ "$languages" == *$'\tindexes used' ]] || fail "$generator: $languages"
  errors="$(LEXIVET_LANGUAGES_DIR="$build/languages" "$cli" check --language en-US \
            "$scratch/text.txt" 2>&1 >/dev/null)" || true
  [ -z "$errors" ] || fail "$generator: check said: $errors"
  errors="$(LEXIVET_LANGUAGES_DIR="$build/languages" "$cli" suggest --language en-US helo \
            2>&1 >/dev/null)"
  [ -z "$errors" ] || fail "$generator: suggest said: $errors"
  echo "$generator: $languages"
done
