#!/usr/bin/env bash
# Self-test of the layer check (scripts/checklayers.sh): on copies of src/
# and frontend/ it must pass the tree as it stands and each copy in which
# one file gains a sound include or a sound report of a file failure, and
# fail each copy in which one file gains an include its layer may not use,
# one it cannot resolve, one that climbs with "..", one written so that a
# loose reading would miss it, or a report through ReportFileSetError
# outside src/formkit, naming that file's line and the reason.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A copy of the tree in $work/tree with the check beside it; each case adds
# one line to one file of it and puts the file back afterwards.
mkdir -p "$work/tree/scripts"
cp "$root/scripts/checklayers.sh" "$work/tree/scripts/"
cp -r "$root/src" "$work/tree/src"
cp -r "$root/frontend" "$work/tree/frontend"

# Runs the check with $2 added to $1 of the copy (a path below src/, or
# below the tree when it starts with "frontend/"; a file that is not there
# is made for the case and removed after it); sets $out to what it printed
# and answers as the check did.
check_with() {  # $1: the file, $2: the line to add
  local copy="$work/tree/src/$1" status=0 existed=1
  case "$1" in frontend/*) copy="$work/tree/$1" ;; esac
  if [ -f "$copy" ]; then cp "$copy" "$work/original"; else existed=0; mkdir -p "${copy%/*}"; fi
  printf '%s\n' "$2" >>"$copy"
  out="$(bash "$work/tree/scripts/checklayers.sh" 2>&1)" || status=$?
  if [ "$existed" = 1 ]; then cp "$work/original" "$copy"; else rm -f "$copy"; fi
  return "$status"
}

fail=0
if ! out="$(bash "$work/tree/scripts/checklayers.sh" 2>&1)"; then
  echo "checklayers self-test: the check refuses the tree as it stands:"; echo "$out"; fail=1
fi

# file | the line added to it: sound ones, the check passes them
good=(
  'store/fileset.cpp|#include "fileset.h"'
  'store/fileset.cpp|#include "./fileset.h"'
  'books/journal/voucher.cpp|#include "voucher.h"'
  'books/journal/voucher.cpp|#  include "books/partners/partnerstore.h"'
  'books/journal/voucher.cpp|	#	include	"store/fileset.h"'
  'books/journal/voucher.cpp|#include"store/fileset.h"  // the files'
  'journal/boekingstuk.cpp|#include "text/builtinid.h"'
  'journal/boekingstuk.cpp|#include <store/fileset.h>'
  'journal/boekingstuk.cpp|void F(const store::FileSetFailure& f) { formkit::ReportFileFailure(f); }'
  'formkit/rowlist.cpp|void F() { formkit::ReportFileSetError(); }'
  'journal/boekingstuk.cpp|void ReportFileSetErrors();'
)
for c in "${good[@]}"; do
  file="${c%%|*}" line="${c#*|}"
  if ! check_with "$file" "$line"; then
    echo "checklayers self-test: $file with $line was refused:"; echo "$out"; fail=1
  fi
done

# file | the line added to it | what the refusal names
rank="above it or beside it"
cases=(
  "books/journal/voucher.h|#include \"ui/controls.h\"|$rank"
  "books/partners/partnerstore.cpp|#include \"formkit/rowlist.h\"|$rank"
  "books/closing/balance.cpp|#include \"reports/Rapport1unit.h\"|$rank"
  "books/reporting/paging.cpp|#include \"program/mainblock.h\"|$rank"
  "books/partners/partnerstore.cpp|#include \"books/journal/voucher.h\"|$rank"
  "store/fileset.cpp|#include \"books/journal/voucher.h\"|$rank"
  "text/textroutines.cpp|#include \"store/fileset.h\"|$rank"
  "ui/controls.cpp|#include \"store/fileset.h\"|$rank"
  "journal/boekingstuk.cpp|#include \"reports/Rapport1unit.h\"|$rank"
  "books/exchange/delimited.cpp|#include <QString>|Qt below"
  "books/exchange/delimited.cpp|  #  include <QString>|Qt below"
  "store/fileset.cpp|#  include \"books/journal/voucher.h\"|$rank"
  "store/fileset.cpp|#include\"books/journal/voucher.h\"|$rank"
  "store/fileset.cpp|	# include	\"books/journal/voucher.h\" // tabs|$rank"
  "store/fileset.cpp|#include <books/journal/voucher.h>|$rank"
  "store/fileset.cpp|#include \"./../books/journal/voucher.h\"|climbs"
  "store/fileset.cpp|#include \"../books/journal/voucher.h\"|climbs"
  "journal/boekingstuk.cpp|#include \"../store/fileset.h\"|climbs"
  "journal/boekingstuk.cpp|#include \"store/../store/fileset.h\"|climbs"
  "journal/boekingstuk.cpp|#include <store/../ui/controls.h>|climbs"
  "store/fileset.cpp|#include \"store/nosuchheader.h\"|cannot resolve"
  "books/journal/voucher.cpp|#include \"partnerstore.h\"|cannot resolve"
  "store/fileset.cpp|#include \"/usr/include/stdio.h\"|outside src/"
  "store/fileset.cpp|#include FILESET_HEADER|cannot read"
  "store/fileset.cpp|#include \"store/fileset.h>|cannot read"
  "store/fileset.cpp|#include_next \"store/fileset.h\"|cannot read"
  "store/fileset.cpp|#include \"store/fileset.h\" text|cannot read"
  "journal/boekingstuk.cpp|void F() { formkit::ReportFileSetError(); }|ReportFileSetError outside"
  "masterdata/unitpartners.cpp|  ::formkit::ReportFileSetError(failure, formkit::FileSetReport::TextOnly);|ReportFileSetError outside"
  "reports/impexp.cpp|auto* show = &ReportFileSetError;|ReportFileSetError outside"
  "books/exchange/importfile.cpp|// then formkit::ReportFileSetError shows it|ReportFileSetError outside"
  "formkitx/extra.cpp|ReportFileSetError();|ReportFileSetError outside"
  "journal/notes.inc|formkit::ReportFileSetError();|ReportFileSetError outside"
  "frontend/qt/formwindow.cpp|void F() { formkit::ReportFileSetError(); }|ReportFileSetError outside"
)
for c in "${cases[@]}"; do
  file="${c%%|*}" rest="${c#*|}"
  line="${rest%|*}" reason="${rest##*|}"
  shown="src/$file"
  case "$file" in frontend/*) shown="$file" ;; esac
  if check_with "$file" "$line"; then
    echo "checklayers self-test: $shown with $line passed the check"; fail=1
  elif ! grep -F "$shown:" <<<"$out" | grep -qF "$reason"; then
    echo "checklayers self-test: $shown with $line failed without naming the file and \"$reason\":"
    echo "$out"; fail=1
  fi
done

if [ "$fail" != 0 ]; then
  echo "checklayers self-test: FAILED" >&2
  exit 1
fi
echo "checklayers self-test: the check passes each sound copy and refuses each broken one"
