#!/usr/bin/env bash
# Checks that every C++ file under src, frontend, tools, tests and bench is laid
# out as the committed .clang-format says. Prints the files that differ and fails;
# `clang-format -i FILE` lays one out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mapfile -d '' files < <(find src frontend tools tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -oE '^[^:]+\.(cpp|h):' "$report" | sort -u | sed 's/:$/: not laid out as .clang-format says/' >&2
  exit 1
fi
