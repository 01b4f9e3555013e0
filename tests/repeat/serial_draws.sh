#!/usr/bin/env bash
# Two serial runs of the program from start-up draw the same numbers: the
# generator is never seeded.  Within one run the draws go on, so the same
# sentence a second time gives other numbers.
#
#   serial_draws.sh <interpreter>
set -euo pipefail
ostrel=$1
sentences='(6)[40] ROLL .
(6)[40] ROLL .
(0.5)[40] BOOLEAN .
(0.3)[40] PROBABLY .
1.5i2j3k4 ROLL .
'
first=$(printf '%s' "$sentences" | "$ostrel" -q)
second=$(printf '%s' "$sentences" | "$ostrel" -q)
if [ "$first" != "$second" ]; then
    printf 'two serial runs differ:\n%s\n--\n%s\n' "$first" "$second"
    exit 1
fi
# The first two results: forty rolls of a die each.
rolls=$(printf '%s\n' "$first" | grep -E '^( [1-6]){40}$' | head -2)
if [ "$(printf '%s\n' "$rolls" | wc -l)" -ne 2 ] || [ "$(printf '%s\n' "$rolls" | sort -u | wc -l)" -ne 2 ]; then
    printf 'the draws do not go on within a run:\n%s\n' "$first"
    exit 1
fi
