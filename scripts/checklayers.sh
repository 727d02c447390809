#!/usr/bin/env bash
# Checks the layers of src/ (docs/ARCHITECTURE.md, "Layers"): every include
# of a program header must point at a folder the including folder may use.
# From the bottom:
#   platform                     itself only
#   records                      platform
#   text                         platform, records
#   store                        platform, records, text (never the books)
#   ui                           platform (the component model stands apart)
#   books/<area>                 platform, records, text, store and the books
#                                areas below its own (never ui, formkit, a
#                                form or program): partners, then journal,
#                                then closing, then reporting; administration
#                                and exchange stand apart above them
#   formkit                      everything above, ui and the books
#   system masterdata journal reports   formkit and below, and their own folder
#   program                      everything
# and nothing in src/ includes Qt. Nor does any file of src/ or frontend/
# outside src/formkit name ReportFileSetError: the forms report a file
# failure through formkit's ReportFileFailure, FileSetScope or
# OpenFormFileSet (src/formkit/filesetscope.h). Fails, naming each
# offending line.
# It fails closed: every file is searched for the name, whatever its
# extension, and a mention in a comment is refused as a call would be; every
# include line is read whatever its spacing
# ("#  include", "#include\"x\""), and a quoted include is resolved as the
# compiler does, first beside the including file, then below src/ (or among
# the generated headers listed below). An include it cannot read, one it
# cannot resolve and one that climbs with ".." are refused; a header named
# with <> that lies below src/ is held to the layers as well.
# scripts/checklayers_selftest.sh proves on a copy of the tree that it can fail.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# Sets $below to the folders a folder may include besides itself.
allowed_below() {  # $1: a folder below src/
  case "$1" in
    platform) below="" ;;
    records) below="platform" ;;
    text) below="platform records" ;;
    store) below="platform records text" ;;
    ui) below="platform" ;;
    books) below="platform records text store" ;;
    formkit) below="platform records text store ui books" ;;
    system|masterdata|journal|reports) below="platform records text store ui books formkit" ;;
    program) below="platform records text store ui books formkit system masterdata journal reports" ;;
    *) below="" ;;
  esac
}

# Sets $rank to the rank of an area of the books: an area includes only its
# own and lower ranks; two areas of one rank never include each other.
area_rank() {
  case "$1" in
    partners) rank=1 ;;
    journal) rank=2 ;;
    closing) rank=3 ;;
    reporting) rank=4 ;;
    administration|exchange) rank=5 ;;
    *) rank=9 ;;
  esac
}

# Headers the build generates (tools/CMakeLists.txt), by the place below
# src/ they stand for: the include directory the build adds finds them there.
generated=" text/builtinid.h text/langid.h "

# Sets $path to the path $1 with its "." parts and doubled slashes dropped.
normal_path() {  # $1: a path without ".." parts
  local IFS=/ part
  path=""
  for part in $1; do
    case "$part" in ""|.) ;; *) path="${path:+$path/}$part" ;; esac
  done
}

# Sets $target to the header below src/ that a quoted include of $2 in src/$1
# means, or to nothing if there is none.
resolve_quoted() {  # $1: the including file below src/, $2: the include
  local dir="${1%/*}"
  [ "$dir" = "$1" ] && dir=""
  normal_path "${dir:+$dir/}$2"
  target="$path"
  [ -f "src/$target" ] && return 0
  normal_path "$2"
  target="$path"
  [ -f "src/$target" ] && return 0
  case "$generated" in *" $target "*) return 0 ;; esac
  target=""
}

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]*)([">])[[:space:]]*(//.*|/\*.*)?$'
fail=0
last_file=""
while IFS= read -r -d '' file && IFS=: read -r lineno text; do
  if [ "$file" != "$last_file" ]; then
    last_file="$file"
    rel="${file#src/}"
    from_folder="${rel%%/*}"
    from_area=""
    [ "$from_folder" = books ] && { from_area="${rel#books/}"; from_area="${from_area%%/*}"; }
    allowed_below "$from_folder"
  fi
  if ! [[ "$text" =~ $include_re ]] ||
     { [ "${BASH_REMATCH[1]}" = '"' ] && [ "${BASH_REMATCH[3]}" != '"' ]; } ||
     { [ "${BASH_REMATCH[1]}" = '<' ] && [ "${BASH_REMATCH[3]}" != '>' ]; }; then
    echo "$file:$lineno: an include the check cannot read: $text"; fail=1; continue
  fi
  quote="${BASH_REMATCH[1]}" inc="${BASH_REMATCH[2]}"
  case "$inc" in
    Q*|*/Q*) echo "$file:$lineno: Qt below the front end: $text"; fail=1; continue ;;
  esac
  if [ "$quote" = '"' ]; then
    case "/$inc/" in
      */../*) echo "$file:$lineno: an include that climbs with ..: $inc"; fail=1; continue ;;
    esac
    case "$inc" in
      /*|"") echo "$file:$lineno: an include outside src/: $inc"; fail=1; continue ;;
    esac
    resolve_quoted "$rel" "$inc"
    if [ -z "$target" ]; then
      echo "$file:$lineno: an include the check cannot resolve below src/: $inc"; fail=1; continue
    fi
  else
    # A system header, unless it names one below src/.
    normal_path "$inc"
    target="$path"
    [ -f "src/$target" ] || continue
    case "/$inc/" in
      */../*) echo "$file:$lineno: an include that climbs with ..: $inc"; fail=1; continue ;;
    esac
  fi
  to_folder="${target%%/*}"
  bad=0
  if [ "$to_folder" = "$from_folder" ]; then
    if [ -n "$from_area" ]; then
      to_area="${target#books/}"; to_area="${to_area%%/*}"
      area_rank "$from_area"; from_rank="$rank"
      area_rank "$to_area"; to_rank="$rank"
      if [ "$to_area" != "$from_area" ] && [ "$to_rank" -ge "$from_rank" ]; then bad=1; fi
    fi
  else
    case " $below " in
      *" $to_folder "*) ;;
      *) bad=1 ;;
    esac
  fi
  if [ "$bad" = 1 ]; then
    echo "$file:$lineno: includes a header of a layer above it or beside it: $inc"
    fail=1
  fi
done < <(find src \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
         xargs -0 grep -nZE '^[[:space:]]*#[[:space:]]*include' /dev/null || true)

# The file-set message box is formkit's own.
while IFS= read -r hit; do
  echo "$hit: ReportFileSetError outside src/formkit: report through formkit::ReportFileFailure"; fail=1
done < <(grep -rnwI ReportFileSetError src frontend | grep -v '^src/formkit/' || true)

if [ "$fail" != 0 ]; then
  echo "checklayers: the layers of src/ are broken (see docs/ARCHITECTURE.md, Layers)" >&2
  exit 1
fi
echo "checklayers: the layers of src/ hold"
