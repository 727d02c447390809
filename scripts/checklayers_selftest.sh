#!/usr/bin/env bash
# Self-test of the layer check (scripts/checklayers.sh): on copies of src/
# it must pass the tree as it stands and each copy in which one file gains a
# sound include, and fail each copy in which one file gains an include its
# layer may not use, one it cannot resolve, one that climbs with "..", or one
# written so that a loose reading would miss it, naming that file's line and
# the reason.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A copy of the tree in $work/tree with the check beside it; each case adds
# one line to one file of it and puts the file back afterwards.
mkdir -p "$work/tree/scripts"
cp "$root/scripts/checklayers.sh" "$work/tree/scripts/"
cp -r "$root/src" "$work/tree/src"

# Runs the check with $2 added to src/$1 of the copy; sets $out to what it printed
# and answers as the check did.
check_with() {  # $1: file below src/, $2: the line to add
  local copy="$work/tree/src/$1" status=0
  cp "$copy" "$work/original"
  printf '%s\n' "$2" >>"$copy"
  out="$(bash "$work/tree/scripts/checklayers.sh" 2>&1)" || status=$?
  cp "$work/original" "$copy"
  return "$status"
}

fail=0
if ! out="$(bash "$work/tree/scripts/checklayers.sh" 2>&1)"; then
  echo "checklayers self-test: the check refuses the tree as it stands:"; echo "$out"; fail=1
fi

# file below src/ | the include added to it: sound ones, the check passes them
good=(
  'store/fileset.cpp|#include "fileset.h"'
  'store/fileset.cpp|#include "./fileset.h"'
  'books/journal/voucher.cpp|#include "voucher.h"'
  'books/journal/voucher.cpp|#  include "books/partners/partnerstore.h"'
  'books/journal/voucher.cpp|	#	include	"store/fileset.h"'
  'books/journal/voucher.cpp|#include"store/fileset.h"  // the files'
  'journal/boekingstuk.cpp|#include "text/builtinid.h"'
  'journal/boekingstuk.cpp|#include <store/fileset.h>'
)
for c in "${good[@]}"; do
  file="${c%%|*}" line="${c#*|}"
  if ! check_with "$file" "$line"; then
    echo "checklayers self-test: src/$file with $line was refused:"; echo "$out"; fail=1
  fi
done

# file below src/ | the include added to it | what the refusal names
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
)
for c in "${cases[@]}"; do
  file="${c%%|*}" rest="${c#*|}"
  line="${rest%|*}" reason="${rest##*|}"
  if check_with "$file" "$line"; then
    echo "checklayers self-test: src/$file with $line passed the check"; fail=1
  elif ! grep -F "src/$file:" <<<"$out" | grep -qF "$reason"; then
    echo "checklayers self-test: src/$file with $line failed without naming the file and \"$reason\":"
    echo "$out"; fail=1
  fi
done

if [ "$fail" != 0 ]; then
  echo "checklayers self-test: FAILED" >&2
  exit 1
fi
echo "checklayers self-test: the check passes each sound copy and refuses each broken one"
