#!/usr/bin/env bash
# every_include.sh SOURCE-DIR: reads every #include of every tracked source file and fails on
# any that runs against the folders' order. A quoted include is found as the compiler finds it:
# beside the including file first ("../x.h", "x.h"), then from the tree's root ("host/x.h").
# Besides the order: SQLite's and libpq's headers are included in host/ alone, and no header
# that another folder of the program includes brings them in; Qt stays out of the engine's
# folders.
set -euo pipefail
root="$(cd "${1:?usage: every_include.sh SOURCE-DIR}" && pwd)"
cd "$root"

if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files="$(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.in')"
else
  files="$(find . -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \
    -o -name '*.in' \) -not -path './build*' | sed 's|^\./||' | sort)"
fi

# Each folder and the folders whose headers it may include: host <- dictionary <- check <-
# checker <- app, host <- gui <- app, dictionary <- enchant; the benchmarks and the demo's
# tool sit on top, the tests may look into every folder.
declare -A may=(
  [host]="host"
  [dictionary]="host dictionary"
  [enchant]="host dictionary enchant"
  [check]="host dictionary check"
  [checker]="host dictionary check checker"
  [assets]="assets"
  [gui]="host gui"
  [app]="host dictionary check checker gui app"
  [bench]="host dictionary check checker app bench"
  [demo]="demo"
  [tests]="host dictionary enchant check checker assets gui app bench tests"
)
# The folders that make up the engine: no Qt there.
engine="host dictionary enchant check checker"

# One line per include: FILE LINE HEADER MARK, the header's path resolved in the tree when it
# is one of the tree's files, else as written (a library's header); MARK is q for a quoted
# include, a for an angle-bracket one.
resolved="$(
  {
    printf '%s\n' "$files"
    echo "--"
    printf '%s\n' "$files" | grep . | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' /dev/null
  } | awk '
    # "a/b/../c.h" as "a/c.h", "./x" as "x".
    function normal(path,   parts, n, i, out, kept, k) {
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && k > 0 && kept[k] != "..") { k--; continue }
        kept[++k] = parts[i]
      }
      out = ""
      for (i = 1; i <= k; i++) out = out (i > 1 ? "/" : "") kept[i]
      return out
    }
    !listed && $0 == "--" { listed = 1; next }
    !listed { tracked[$0] = 1; next }
    {
      colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
      colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
      sub(/^[ \t]*#[ \t]*include[ \t]*/, "", text)
      mark = substr(text, 1, 1)
      close_at = index(substr(text, 2), mark == "<" ? ">" : "\"")
      header = substr(text, 2, close_at - 1)
      dir = file; sub(/\/[^\/]*$/, "", dir); if (dir == file) dir = ""
      found = header
      beside = normal(dir == "" ? header : dir "/" header)
      if (mark == "\"" && beside in tracked) found = beside
      else if (normal(header) in tracked) found = normal(header)
      print file, line, found, (mark == "<" ? "a" : "q")
    }'
)"

failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# The headers that bring SQLite's or libpq's header in, directly or through the tree's own.
declare -A brings=()
while read -r file line header mark; do
  case "$header" in sqlite3.h | libpq-fe.h) brings[$file]="$header" ;; esac
done <<<"$resolved"
changed=1
while [ "$changed" -eq 1 ]; do
  changed=0
  while read -r file line header mark; do
    if [ -n "${brings[$header]:-}" ] && [ -z "${brings[$file]:-}" ]; then
      brings[$file]="${brings[$header]} through $header"
      changed=1
    fi
  done <<<"$resolved"
done

while read -r file line header mark; do
  [ -n "$file" ] || continue
  folder="${file%%/*}"
  [ "$folder" != "$file" ] || folder=""
  allowed="${may[$folder]:-}"
  case "$header" in
    sqlite3.h | libpq-fe.h)
      [ "$folder" = host ] || fail "$file:$line: includes $header, which host/ alone includes"
      continue
      ;;
  esac
  if [ -f "$header" ]; then
    target="${header%%/*}"
    [ "$target" != "$header" ] || target=""
    if [ -z "$folder" ] || [ -z "$target" ]; then
      fail "$file:$line: includes $header, outside the folders"
    elif [[ " $allowed " != *" $target "* ]]; then
      fail "$file:$line: includes $header, but $folder/ may include only ${allowed// /, }"
    elif [ "$target" = host ] && [ -n "${brings[$header]:-}" ] && [ "$folder" != host ] &&
      [ "$folder" != tests ]; then
      fail "$file:$line: includes $header, which brings in ${brings[$header]}"
    fi
  elif [ "$mark" = q ]; then
    fail "$file:$line: includes \"$header\", which is none of the tree's files"
  elif [[ " $engine " == *" $folder "* ]] && [[ "$header" =~ ^Q[A-Za-z]+$|^Qt[A-Za-z]*/ ]]; then
    fail "$file:$line: includes Qt's $header, which only gui/ and app/ may"
  fi
done <<<"$resolved"

includes="$(printf '%s\n' "$resolved" | grep -c . || true)"
if [ "$failures" -gt 0 ]; then
  echo "$failures of $includes includes break the folders' include rule"
  exit 1
fi
echo "every one of $includes includes keeps the folders' include rule"
