#!/usr/bin/env python3
"""Times ADD in the interpreter on integer and real vectors of 10^6 and 10^7
elements built by explicit-shape literals, and prints nanoseconds per
element.

    bench/interpreter_add.py [path/to/ostrel] [repetitions]

Each measurement runs one sentence in a fresh interpreter with -q -t and
reads the elapsed time of the sentence from its -t line.  A sentence ends by
pushing 0, so that the value shown afterwards is small; the literals are
built while the sentence compiles, which -t does not count.  The cost of the
pushes alone is measured the same way and taken off.

  fresh      the literal's block is shared with the compiled sentence, so the
             first ADD writes a fresh result block
  in place   every further ADD overwrites the previous result, whose block
             is held once: (...) 1 ADD 1 ADD ... or (...) (...) ADD (...) ADD ...
"""

import re
import subprocess
import sys

OSTREL = sys.argv[1] if len(sys.argv) > 1 else "build/ostrel"
REPEAT = int(sys.argv[2]) if len(sys.argv) > 2 else 3
CHAIN = 10  # in-place ADDs after the first one

TIME = re.compile(rb"t = (\d+)\.(\d+) (\d+)mS (\d+)uS")


def sentence_seconds(text):
    """Elapsed seconds of the first sentence of text, the least of REPEAT runs."""
    best = None
    for _ in range(REPEAT):
        run = subprocess.run([OSTREL, "-q", "-t"], input=text.encode(), capture_output=True, check=True)
        m = TIME.search(run.stdout)
        if not m:
            raise SystemExit("no -t line in: %r" % run.stdout[:200])
        minutes, seconds, millis, micros = (int(g) for g in m.groups())
        t = minutes * 60 + seconds + millis / 1e3 + micros / 1e6
        best = t if best is None else min(best, t)
    return best


def literal(n, real, k):
    return "(%s)[%d]" % ("1.5" if real else str(k), n)


def main():
    print("%-8s %-5s %-18s %12s" % ("n", "type", "case", "ns/element"))
    for n in (10**6, 10**7):
        for real in (False, True):
            kind = "real" if real else "int"
            v1, v2 = literal(n, real, 1), literal(n, real, 2)
            pushes_s = sentence_seconds("%s 1 0 .\n" % v1)
            pushes_v = sentence_seconds("%s %s 0 .\n" % (v1, v2))
            fresh_s = sentence_seconds("%s 1 ADD 0 .\n" % v1)
            fresh_v = sentence_seconds("%s %s ADD 0 .\n" % (v1, v2))
            chain_s = sentence_seconds("%s 1 ADD%s 0 .\n" % (v1, " 1 ADD" * CHAIN))
            chain_v = sentence_seconds("%s %s ADD%s 0 .\n" % (v1, v2, (" %s ADD" % v2) * CHAIN))
            rows = [
                ("vector + scalar, fresh", fresh_s - pushes_s),
                ("vector + vector, fresh", fresh_v - pushes_v),
                ("vector + scalar, in place", (chain_s - fresh_s) / CHAIN),
                ("vector + vector, in place", (chain_v - fresh_v) / CHAIN),
            ]
            for name, seconds in rows:
                print("%-8d %-5s %-26s %8.2f" % (n, kind, name, seconds * 1e9 / n))
    sys.stdout.flush()


if __name__ == "__main__":
    main()
