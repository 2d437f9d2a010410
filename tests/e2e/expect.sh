#!/usr/bin/env bash
# expect.sh STATUS 'TEXT' -- COMMAND...: runs COMMAND, checks its exit status and that
# TEXT (if not empty) appears in what it printed.
set -u
want_status=$1; want_text=$2; shift 3
out=$("$@" 2>&1); status=$?
if [ "$status" -ne "$want_status" ]; then
  echo "exit status $status, wanted $want_status; output:"; echo "$out"; exit 1
fi
if [ -n "$want_text" ] && ! grep -qF -- "$want_text" <<<"$out"; then
  echo "output lacks: $want_text"; echo "--- output:"; echo "$out"; exit 1
fi
exit 0
