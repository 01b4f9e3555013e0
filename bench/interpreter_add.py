#!/usr/bin/env python3
"""Times ADD in the interpreter on integer and real vectors of 10^6 and 10^7
elements built by explicit-shape literals, serially and split among 8 slots
(-c8 -th1) and 16 slots (-c2), and prints nanoseconds per element and the
speed-up over the serial run.

    bench/interpreter_add.py [path/to/ostrel] [repetitions] [sizes]

sizes is a comma-separated list of element counts (default 1000000,10000000).

Each measurement runs one sentence in a fresh interpreter with -q -t and
reads the elapsed time of the sentence from its -t line.  A sentence ends by
pushing 0, so that the value shown afterwards is small; the literals are
built while the sentence compiles, which -t does not count.  The cost of the
pushes alone is measured the same way and taken off.

  fresh      the literal's block is shared with the compiled sentence, so the
             first ADD writes a fresh result block
  in place   every further ADD overwrites the previous result, whose block
             is held once: (...) 1 ADD 1 ADD ... or (...) B ADD B ADD ...,
             B a variable holding the right vector (set by a sentence before);
             the cost of one is the difference of a chain of 45 and one of 5,
             over 40 (both begin with the same fresh ADD)
"""

import re
import subprocess
import sys

OSTREL = sys.argv[1] if len(sys.argv) > 1 else "build/ostrel"
REPEAT = int(sys.argv[2]) if len(sys.argv) > 2 else 3
SIZES = [int(x) for x in sys.argv[3].split(",")] if len(sys.argv) > 3 else [10**6, 10**7]
SHORT, LONG = 5, 45  # in-place ADDs after the first one, in two chains
POOLS = [("serial", []), ("8 slots", ["-c8", "-th1"]), ("16 slots", ["-c2"])]

TIME = re.compile(rb"t = (\d+)\.(\d+) (\d+)mS (\d+)uS")


def sentence_seconds(text, options, setup=""):
    """Elapsed seconds of the sentence text (after the sentence setup, when
    given), the least of REPEAT runs."""
    best = None
    for _ in range(REPEAT):
        run = subprocess.run([OSTREL, "-q", "-t"] + options, input=(setup + text).encode(), capture_output=True,
                             check=True)
        found = TIME.findall(run.stdout)
        if len(found) < (2 if setup else 1):
            raise SystemExit("no -t line in: %r" % run.stdout[:200])
        minutes, seconds, millis, micros = (int(g) for g in found[1 if setup else 0])
        t = minutes * 60 + seconds + millis / 1e3 + micros / 1e6
        best = t if best is None else min(best, t)
    return best


def literal(n, real, k):
    return "(%s)[%d]" % ("1.5" if real else str(k), n)


def rows_for(n, real, options):
    v1, v2 = literal(n, real, 1), literal(n, real, 2)
    # The right vector is a variable's value: every use shares its block.
    setup = "%s @B SET .\n" % v2
    t = lambda text: sentence_seconds(text, options)
    tv = lambda text: sentence_seconds(text, options, setup)
    pushes_s = t("%s 1 0 .\n" % v1)
    pushes_v = tv("%s B 0 .\n" % v1)
    fresh_s = t("%s 1 ADD 0 .\n" % v1)
    fresh_v = tv("%s B ADD 0 .\n" % v1)
    chain_s = lambda k: t("%s 1 ADD%s 0 .\n" % (v1, " 1 ADD" * k))
    chain_v = lambda k: tv("%s B ADD%s 0 .\n" % (v1, " B ADD" * k))
    return [
        ("vector + scalar, fresh", fresh_s - pushes_s),
        ("vector + vector, fresh", fresh_v - pushes_v),
        ("vector + scalar, in place", (chain_s(LONG) - chain_s(SHORT)) / (LONG - SHORT)),
        ("vector + vector, in place", (chain_v(LONG) - chain_v(SHORT)) / (LONG - SHORT)),
    ]


def main():
    print("%-9s %-5s %-26s %-9s %11s %9s" % ("n", "type", "case", "pool", "ns/element", "speed-up"))
    for n in SIZES:
        for real in (False, True):
            kind = "real" if real else "int"
            serial = None
            for pool, options in POOLS:
                rows = rows_for(n, real, options)
                if serial is None:
                    serial = rows
                for (name, seconds), (_, base) in zip(rows, serial):
                    print("%-9d %-5s %-26s %-9s %11.2f %8.2fx"
                          % (n, kind, name, pool, seconds * 1e9 / n, base / seconds if seconds > 0 else 0))
                sys.stdout.flush()


if __name__ == "__main__":
    main()
