#!/usr/bin/env bash
# Fails when a C++ file of the tree departs from .clang-format; prints the
# files and the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=()
while IFS= read -r f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#bad[@]} -gt 0 ]; then
  printf 'format: %s\n' "${bad[@]}"
  echo "format: ${#bad[@]} file(s) differ from .clang-format; run: clang-format -i <file>"
  exit 1
fi
echo "format: every C++ file follows .clang-format"
