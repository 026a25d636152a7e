#!/usr/bin/env python3
"""Start-up time: process start to the colony scene, as a player's launch sees it.

Runs the executable headless for the frames it takes to reach the colony scene, many
times, with a new data folder (a first launch) and with one a run has already filled
(a later launch), and prints the median and the worst wall time of each.

usage: bench/startup.py [--exe build/antcolony ...] [--runs 40] [--frames 8]

Several --exe are run in turn, run by run, so that they share the machine's load.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def run_once(exe, frames, data_dir):
    start = time.perf_counter()
    out = subprocess.run(
        [exe, "--headless", "--frames", str(frames), "--data-dir", data_dir],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True)
    elapsed = time.perf_counter() - start
    if "procedure ProcedureLevel" not in out.stdout:
        raise SystemExit("the run did not reach the colony scene in %d frames: %s" % (frames, out.stdout))
    return elapsed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", action="append")
    parser.add_argument("--runs", type=int, default=40)
    parser.add_argument("--frames", type=int, default=8)
    args = parser.parse_args()
    exes = args.exe or [os.path.join(here, "..", "build", "antcolony")]

    times = {exe: ([], []) for exe in exes}
    for _ in range(args.runs):
        for exe in exes:
            data = tempfile.mkdtemp(prefix="startup-")
            try:
                times[exe][0].append(run_once(exe, args.frames, data))
                times[exe][1].append(run_once(exe, args.frames, data))
            finally:
                shutil.rmtree(data, ignore_errors=True)
    for exe in exes:
        print(exe)
        for name, runs in zip(("first launch", "later launch"), times[exe]):
            ms = sorted(t * 1000.0 for t in runs)
            print("  %-13s median %6.2f ms  worst %6.2f ms  (%d runs, %d frames)" %
                  (name, statistics.median(ms), ms[-1], len(ms), args.frames))


if __name__ == "__main__":
    main()
