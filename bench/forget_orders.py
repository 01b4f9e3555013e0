#!/usr/bin/env python3
"""What forgetting costs in either order: sessions of names that hold one
another, forgotten one name a sentence, first one way and then the other.

    bench/forget_orders.py [path/to/ostrel] [runs] [--callgrind]

Each figure is the best of `runs` (default 3) whole sessions, in seconds,
of `ostrel -q` reading the session on standard input; with --callgrind,
the instructions of each session as valgrind's callgrind counts them
(one run), less those of a session that only makes the names.

  functions  MONADIC .fI+1 ; @.fI SET .   each FUNCTION naming the next,
             forgotten from the last made down ("down") or from the first
  addresses  @_cI-1 ENCLOSE 1 CATENATE @_cI SET .   each variable holding
             the address of the one made before it, forgotten oldest first
  ring       @_rI+1 ENCLOSE 1 CATENATE @_rI SET .   the last holding _r0,
             forgotten from the last
  shared     two variables holding the same ring's first address,
             the ring's names forgotten from the last

The ratios printed: 4 000 names against 1 000 in the same order, and
against 4 000 in the other order; a ring of 50 000 forgotten from the last
against from the first.

Last, with --callgrind, a sentence that drops more watched counts than the
collection notes: W FUNCTIONs naming themselves, forgotten while FUNCTIONs
of a thousand names each hold them, and then the one variable that holds
five of those holders let go (5 000 counts down); the sentence's instructions
with 5 000 watched against 40 000, and those of the 50 sentences after it
(`1 DISCARD .`), where the walk it left waiting runs.
"""

import os
import subprocess
import sys
import tempfile
import time

args = [a for a in sys.argv[1:] if not a.startswith("--")]
OSTREL = args[0] if args else "build/ostrel"
RUNS = int(args[1]) if len(args) > 1 else 3
CALLGRIND = "--callgrind" in sys.argv


def functions(n, down):
    made = "".join(f"MONADIC .f{i + 1} ; @.f{i} SET .\n" for i in range(n))
    order = range(n - 1, -1, -1) if down else range(n)
    return made, "".join(f"@.f{i} FORGET .\n" for i in order)


def addresses(n, down):
    made = "0 @_c0 SET .\n" + "".join(f"@_c{i - 1} ENCLOSE 1 CATENATE @_c{i} SET .\n" for i in range(1, n + 1))
    order = range(n + 1) if down else range(n, -1, -1)
    return made, "".join(f"@_c{i} FORGET .\n" for i in order)


def ring(n, down):
    made = "".join(f"@_r{(i + 1) % n} ENCLOSE 1 CATENATE @_r{i} SET .\n" for i in range(n))
    order = range(n - 1, -1, -1) if down else range(n)
    return made, "".join(f"@_r{i} FORGET .\n" for i in order)


def shared(n, down):
    made, forgets = ring(n, down)
    made += "_r0 @_s SET . _r0 @_t SET .\n"
    return made, forgets + "@_s FORGET .\n@_t FORGET .\n"


SESSIONS = {"functions": functions, "addresses": addresses, "ring": ring, "shared": shared}


def seconds(text):
    best = None
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run([OSTREL, "-q"], input=text.encode(), stdout=subprocess.DEVNULL, check=True)
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


def instructions(text):
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", OSTREL, "-q"],
                       input=text.encode(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    raise RuntimeError("no totals in the callgrind output")


def measure(make, n, down):
    built, forgets = make(n, down)
    if CALLGRIND:
        return instructions(built + forgets) - instructions(built)
    return seconds(built + forgets)


def overflow(watched):
    made = "".join(f"MONADIC _w{i} ; @_w{i} SET .\n" for i in range(watched))
    for k in range(watched // 1000):
        names = " ".join(f"_w{i}" for i in range(1000 * k, 1000 * k + 1000))
        made += f"MONADIC {names} ; @_h{k} SET .\n"
    # Five of the holders' FUNCTIONs in one variable, their names gone.
    made += "_h0 ENCLOSE " + " ".join(f"_h{k} ENCLOSE CATENATE" for k in range(1, 5)) + " @_all SET .\n"
    made += " ".join(f"'_h{k}' FORGET" for k in range(5)) + " .\n"
    made += "".join(f"@_w{i} FORGET .\n" for i in range(watched))
    return made, "0 @_all SET .\n", "1 DISCARD .\n" * 50


def main():
    unit = "instructions" if CALLGRIND else "s"
    for name, make in SESSIONS.items():
        few = measure(make, 1000, True)
        many = measure(make, 4000, True)
        other = measure(make, 4000, False)
        print(f"{name:10} 1000: {few:.4g} {unit}  4000: {many:.4g}  4000 other order: {other:.4g}  "
              f"4000/1000 {many / few:.2f}  4000/other {many / other:.2f}")
    down = measure(ring, 50000, True)
    up = measure(ring, 50000, False)
    print(f"ring 50000 from the last: {down:.4g} {unit}  from the first: {up:.4g}  ratio {down / up:.2f}")
    if CALLGRIND:
        figures = {}
        for watched in (5000, 40000):
            made, sentence, after = overflow(watched)
            base = instructions(made)
            with_sentence = instructions(made + sentence)
            figures[watched] = (with_sentence - base, instructions(made + sentence + after) - with_sentence)
            print(f"notes overflowed, {watched} watched: the sentence {figures[watched][0]} instructions, "
                  f"the 50 after it {figures[watched][1]}")
        print(f"40000 against 5000: the sentence {figures[40000][0] / figures[5000][0]:.2f}")


main()
