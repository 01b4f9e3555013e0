#!/usr/bin/env python3
"""SAVE and LOAD of a mixed session: their instruction counts (callgrind),
for one interpreter or two side by side.

    bench/save_load_session.py [path/to/ostrel [path/to/other/ostrel]]
    bench/save_load_session.py --session [variables]   (the session's text)

The session (random.seed(54)) sets 1 500 variables (or as many as given),
taking turns among: vectors of numbers, nested values (items of vectors,
texts and FUNCTIONs), FUNCTIONs whose bodies define labels (and jump to
one), texts holding NUL bytes, wide integers (sums beyond 2^62) alone and
among others, and leaves a few values on the stack.

  SAVE   the session made, then 'w' SAVE . ; less the session made alone
  LOAD   'w' LOAD . in a new interpreter, of the file SAVE wrote; less an
         empty session

Each interpreter runs in a temporary directory of its own.  Needs valgrind.
CI does not run this script.
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile

VARIABLES = 1500


def vector(r):
    return "(" + " ".join(str(r.randint(-999, 999)) for _ in range(r.randint(2, 12))) + ")"


def text(r):
    return "'" + "".join(r.choice("abcdefgh xyz") for _ in range(r.randint(1, 10))) + "'"


def function_with_labels(r, i):
    body = " @%%j%d JUMP" % i if r.random() < 0.3 else ""
    for k in range(r.randint(1, 4)):
        body += " %%l%d_%d %d" % (i, k, r.randint(0, 99))
    body += " %%j%d 1 ADD" % i
    return "MONADIC" + body + " ;"


def text_with_nul(r):
    return text(r) + " 0 ENASCII CATENATE " + text(r) + " CATENATE"


def wide_integer(r):
    return "4611686018427387903 %d ADD" % r.randint(1, 1000)


def nested(r, i):
    parts = [vector(r), text(r), function_with_labels(r, i), wide_integer(r)]
    r.shuffle(parts)
    a, b = parts[0], parts[1]
    return a + " ENCLOSE " + b + " ENCLOSE CATENATE"


def session(n=VARIABLES):
    r = random.Random(54)
    lines = []
    makers = [
        lambda i: vector(r),
        lambda i: nested(r, i),
        lambda i: function_with_labels(r, i),
        lambda i: text_with_nul(r),
        lambda i: wide_integer(r),
        lambda i: "(4611686018427387903 1) DUP ADD " + vector(r) + " CATENATE",
    ]
    for i in range(n):
        lines.append("%s @_v%d SET ." % (makers[i % len(makers)](i), i))
    lines.append("1 2 " + nested(r, n) + " " + text_with_nul(r) + " .")
    return "\n".join(lines) + "\n"


def instructions(binary, source, directory):
    out = os.path.join(directory, "callgrind.out")
    subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, binary, "-q"],
        input=source.encode(), cwd=directory, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    with open(out) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    raise RuntimeError("no instruction count from callgrind")


def measure(binary):
    made = session()
    with tempfile.TemporaryDirectory() as directory:
        alone = instructions(binary, made, directory)
        saved = instructions(binary, made + "'w' SAVE .\n", directory)
        size = os.path.getsize(os.path.join(directory, "w"))
        empty = instructions(binary, "", directory)
        loaded = instructions(binary, "'w' LOAD .\n", directory)
    return saved - alone, loaded - empty, size


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--session":
        sys.stdout.write(session(int(sys.argv[2]) if len(sys.argv) > 2 else VARIABLES))
        return
    if not shutil.which("valgrind"):
        sys.exit("valgrind is needed")
    binaries = sys.argv[1:] or ["build/ostrel"]
    results = [measure(b) for b in binaries]
    for b, (save, load, size) in zip(binaries, results):
        print("%s\n  file   %d bytes\n  SAVE   %d instructions\n  LOAD   %d instructions" % (b, size, save, load))
    if len(results) == 2:
        print("ratio (second over first): SAVE %.4f  LOAD %.4f" % (results[1][0] / results[0][0], results[1][1] / results[0][1]))


if __name__ == "__main__":
    main()
