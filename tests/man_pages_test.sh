#!/usr/bin/env bash
# The manual pages format without a single warning. Skipped (77) where groff is missing.
# Usage: man_pages_test.sh MAN_DIR
set -euo pipefail
command -v groff >/dev/null || exit 77
status=0
for page in "$1"/*.1; do
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings" >&2
    status=1
  fi
done
exit $status
