#!/usr/bin/env python3
"""The machine's loop, READ of a file of numbers and SUM of reals: their
instruction counts, and their times against Python 3 measured in the same
run.

    bench/loop_read_sum.py [path/to/ostrel] [rounds]

Instruction counts (only where valgrind is installed; callgrind counts the
same on every run, however busy the machine):

  loop per iteration  0 N DYADIC DISCARD 1 ADD ; LOOP DISCARD .
                      (N = 200000 less N = 100000, over 100000)
  READ per byte       'f' READ . of the file below; callgrind reads files of
                      1 MB and 2 MB (the difference over their difference),
                      to keep the run short
  SUM per element     (1.5 2.5)[10000000] SUM DISCARD . less an empty
                      session, over 10^7; and the fold's own loop alone (the
                      function that holds it, over 10^7)

Times (always): every process runs on one core, the interpreter and Python
taking turns, `rounds` times each (default 5); the medians and their ratio
(the interpreter's time over Python's).  The interpreter's time is the
sentence's as -t prints it, Python's that of the same work in the process.

  loop   the loop above for N = 10^7; Python: c = c + 1 while c < n
  READ   the 20 000 000-byte file; Python: read it and convert every number
         with float

The file: random.seed(1), lines of 100 '%.4f' % random.uniform(-1000, 1000)
in parentheses followed by ' DISCARD .', until 20 000 000 bytes.  CI does
not run this script.
"""

import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

OSTREL = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/ostrel")
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
TIME = re.compile(rb"t = (\d+)\.(\d+) (\d+)mS (\d+)uS")
REFS = re.compile(r"refs:\s*([\d,]+)")

LOOP = "0 {} DYADIC DISCARD 1 ADD ; LOOP DISCARD .\n"
LOOP_TIMED = 10**7
READ_BYTES = 20_000_000
SUM_ELEMENTS = 10**7
SUM = "(1.5 2.5)[{}] SUM DISCARD .\n".format(SUM_ELEMENTS)

PYTHON_LOOP = """
import time
n = {}
t = time.perf_counter()
c = 0
while c < n:
    c = c + 1
print(time.perf_counter() - t)
""".format(LOOP_TIMED)

PYTHON_READ = """
import time
start = time.perf_counter()
s = open('f').read(); v = [float(t) for t in s.replace('(', ' ').replace(')', ' ').split() if t not in ('DISCARD', '.')]
print(time.perf_counter() - start)
"""


def write_numbers(path, limit):
    """The file of lines of numbers, up to the first line that reaches limit bytes."""
    random.seed(1)
    size = 0
    with open(path, "w") as f:
        while size < limit:
            line = "(" + " ".join("%.4f" % random.uniform(-1000, 1000) for _ in range(100)) + ") DISCARD .\n"
            f.write(line)
            size += len(line)
    return size


def pin_to_one_core():
    cores = sorted(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {cores[-1]})
    return cores[-1]


def ostrel_seconds(text, cwd):
    """The -t time of the first sentence of text, in seconds."""
    run = subprocess.run([OSTREL, "-t"], input=text.encode(), capture_output=True, cwd=cwd, check=True)
    m, s, ms, us = TIME.search(run.stdout).groups()
    return int(m) * 60 + int(s) + int(ms) / 1e3 + int(us) / 1e6


def python_seconds(program, cwd):
    run = subprocess.run([sys.executable, "-c", program], capture_output=True, cwd=cwd, check=True, text=True)
    return float(run.stdout)


def ratio(name, ostrel_text, python_program, cwd):
    ours, theirs = [], []
    for _ in range(ROUNDS):
        ours.append(ostrel_seconds(ostrel_text, cwd))
        theirs.append(python_seconds(python_program, cwd))
    a, b = statistics.median(ours), statistics.median(theirs)
    print("  %-6s %8.3f s  Python %8.3f s  ratio %.2fx" % (name, a, b, a / b))


def instructions(text, cwd, work):
    out = os.path.join(work, "callgrind.out")
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, OSTREL, "-q"],
                         input=text.encode(), capture_output=True, cwd=cwd, check=True)
    return int(REFS.search(run.stderr.decode()).group(1).replace(",", "")), out


def fold_loop(profile):
    """The instructions of the function that holds the fold of reals."""
    run = subprocess.run(["callgrind_annotate", "--inclusive=no", profile], capture_output=True, text=True, check=True)
    for line in run.stdout.splitlines():
        if "fold_sum" in line or "floating_rows" in line:
            return int(line.split()[0].replace(",", ""))
    return None


def counts(work):
    if not shutil.which("valgrind"):
        print("valgrind is not installed: no instruction counts")
        return
    print("instructions (callgrind):")
    a, _ = instructions(LOOP.format(100000), work, work)
    b, _ = instructions(LOOP.format(200000), work, work)
    print("  loop per iteration   %.1f" % ((b - a) / 100000))
    small = write_numbers(os.path.join(work, "f"), 1_000_000)
    a, _ = instructions("'f' READ .\n", work, work)
    large = write_numbers(os.path.join(work, "f"), 2_000_000)
    b, _ = instructions("'f' READ .\n", work, work)
    print("  READ per byte        %.1f" % ((b - a) / (large - small)))
    empty, _ = instructions("", work, work)
    total, profile = instructions(SUM, work, work)
    line = "  SUM per element      %.2f" % ((total - empty) / SUM_ELEMENTS)
    loop = fold_loop(profile)
    if loop is not None:
        line += "  (the fold's loop %.2f)" % (loop / SUM_ELEMENTS)
    print(line)


def main():
    work = tempfile.mkdtemp()
    try:
        print(OSTREL)
        counts(work)
        core = pin_to_one_core()
        write_numbers(os.path.join(work, "f"), READ_BYTES)
        print("times on core %d, the medians of %d turns each:" % (core, ROUNDS))
        ratio("loop", LOOP.format(LOOP_TIMED), PYTHON_LOOP, work)
        ratio("READ", "'f' READ .\n", PYTHON_READ, work)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
