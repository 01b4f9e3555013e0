#!/usr/bin/env python3
"""The interpreter's hot path and its large results, against peers measured
in the same run.

    bench/hot_path.py [path/to/ostrel] [runs]

Every interpreter figure is the elapsed time of a sentence as -t prints it,
the median of `runs` fresh interpreters (default 7):

  LOOP            0 1000000 DYADIC DISCARD 1 ADD ; LOOP
  call in a LOOP  the same, the body calling a FUNCTION of one ADD
  fresh ADD       two shared 10^7-real vectors added into a fresh result,
                  twelve sentences in one session: the median sentence and
                  the slowest one over the median (the first sentence
                  included), serial and with -c8 -th1
  in-place ADD    one ADD of 1.5 into a 10^7-real result held once: the
                  difference of chains of 25 and 5 ADDs, over 20

Peers: a Python `while c < n: c = c + 1` loop of 10^6 steps; numpy's a + b
on 10^7 doubles (when numpy is there); a plain C++ loop over the same cells
(bench/add_bench's PlainLoopFresh and PlainLoop, when built).
"""

import json
import os
import re
import statistics
import subprocess
import sys
import time

OSTREL = sys.argv[1] if len(sys.argv) > 1 else "build/ostrel"
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
TIME = re.compile(rb"t = (\d+)\.(\d+) (\d+)mS (\d+)uS")
N = 10**7


def sentence_times(text, options=()):
    """The -t figures (seconds) of every sentence of text, in one session."""
    run = subprocess.run([OSTREL, "-t"] + list(options), input=text.encode(), capture_output=True, check=True)
    return [int(m) * 60 + int(s) + int(ms) / 1e3 + int(us) / 1e6 for m, s, ms, us in TIME.findall(run.stdout)]


def median_of(text, index, options=()):
    return statistics.median(sentence_times(text, options)[index] for _ in range(RUNS))


def python_loop():
    def once():
        t = time.perf_counter()
        c, n = 0, 1000000
        while c < n:
            c = c + 1
        return time.perf_counter() - t
    return statistics.median(once() for _ in range(RUNS))


def numpy_add():
    try:
        import numpy
    except ImportError:
        return None
    a = numpy.full(N, 1.5)
    b = numpy.full(N, 2.5)
    def once():
        t = time.perf_counter()
        c = a + b
        del c
        return time.perf_counter() - t
    return statistics.median(once() for _ in range(RUNS))


def plain_loops():
    bench = os.path.join(os.path.dirname(OSTREL), "bench", "add_bench")
    if not os.access(bench, os.X_OK):
        return {}
    run = subprocess.run([bench, "--benchmark_filter=PlainLoop.*/10000000", "--benchmark_format=json"],
                         capture_output=True, check=True)
    return {b["name"].split("/")[0]: b["real_time"] / 1e3 for b in json.loads(run.stdout)["benchmarks"]}


def main():
    loop = "0 1000000 DYADIC DISCARD 1 ADD ; LOOP .\n"
    call = "MONADIC 1 ADD ; @_inc SET .\n0 1000000 DYADIC DISCARD _inc EXECUTE ; LOOP .\n"
    fresh = "(1.5 2.5)[%d] @_a SET .\n" % N + "_a _a ADD DISCARD .\n" * 12
    chain = lambda k: "(1.5 2.5)[%d] @_a SET .\n_a 0 ADD%s DISCARD .\n" % (N, " 1.5 ADD" * k)

    py = python_loop()
    t_loop = median_of(loop, 0)
    t_call = median_of(call, 1)
    print("LOOP of 10^6:           %7.1f ms   %.2f x the Python loop (%.1f ms)" % (t_loop * 1e3, t_loop / py, py * 1e3))
    print("call in a LOOP of 10^6: %7.1f ms   %.2f x the Python loop" % (t_call * 1e3, t_call / py))

    npy = numpy_add()
    plain = plain_loops()
    for name, options in (("serial", ()), ("-c8 -th1", ("-c8", "-th1"))):
        runs = [sentence_times(fresh, options)[1:13] for _ in range(max(3, RUNS // 2))]
        sentences = [t for r in runs for t in r]
        med = statistics.median(sentences)
        line = "fresh ADD 10^7, %-8s  %7.1f ms median, slowest %.2f x the median" % (name, med * 1e3,
                                                                                     max(sentences) / med)
        if npy:
            line += ", %.2f x numpy (%.1f ms)" % (med / npy, npy * 1e3)
        if "PlainLoopFresh" in plain:
            line += ", %.2f x a plain C++ loop (%.1f ms)" % (med / plain["PlainLoopFresh"], plain["PlainLoopFresh"] * 1e3)
        print(line)
        long_, short = median_of(chain(25), 1, options), median_of(chain(5), 1, options)
        one = (long_ - short) / 20
        line = "in-place ADD 10^7, %-8s %6.1f ms" % (name, one * 1e3)
        if "PlainLoop" in plain:
            line += ", %.2f x a plain C++ loop (%.1f ms)" % (one / plain["PlainLoop"], plain["PlainLoop"] * 1e3)
        print(line)


if __name__ == "__main__":
    main()
