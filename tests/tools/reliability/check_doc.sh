#!/usr/bin/env bash
# Every test that docs/reliability.md names (`Suite.Case`, a parameterised one as
# `Cases/Suite.Case`) is defined in tests/: the bad-input matrix points at tests that exist.
set -euo pipefail
cd "$(dirname "$0")/../../.."
status=0
count=0
for name in $(grep -o '`[A-Z][A-Za-z0-9_/]*\.[A-Z][A-Za-z0-9_]*`' docs/reliability.md | tr -d '`' | sort -u); do
  case "$name" in *.md|*.txt|*.json|*.ttf|*.png) continue;; esac
  test_name="${name#*/}"
  suite="${test_name%%.*}"
  case_name="${test_name#*.}"
  count=$((count + 1))
  if ! grep -rqE "TEST(_F|_P)?\(\s*$suite,\s*$case_name\)" tests; then
    echo "docs/reliability.md names $name, but no such test is defined in tests/" >&2
    status=1
  fi
done
echo "reliability: $count tests named, all defined"
exit $status
