#!/usr/bin/env python3
"""Start-up time: process start to the colony scene, as a player's launch sees it.

Runs the executable headless for the frames it takes to reach the colony scene, many
times, with a new data folder (a first launch) and with one a run has already filled
(a later launch), and prints the median and the worst wall time of each: to the colony
scene (the run's summary line, written once its frames are done) and to the process's
end (the quit's save and the teardown after it).

usage: bench/startup.py [--exe build/antcolony ...] [--runs 40] [--frames 10]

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
    """Seconds to the summary line and to the process's end."""
    start = time.perf_counter()
    proc = subprocess.Popen(
        [exe, "--headless", "--frames", str(frames), "--data-dir", data_dir],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    summary, scene = "", None
    for line in proc.stdout:
        if scene is None and " run of " in line:
            scene = time.perf_counter() - start
            summary = line
    code = proc.wait()
    ended = time.perf_counter() - start
    if code != 0:
        raise SystemExit("%s exited with %d" % (exe, code))
    if "procedure ProcedureLevel" not in summary:
        raise SystemExit("the run did not reach the colony scene in %d frames: %s" % (frames, summary))
    return scene, ended


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", action="append")
    parser.add_argument("--runs", type=int, default=40)
    parser.add_argument("--frames", type=int, default=10)
    args = parser.parse_args()
    exes = args.exe or [os.path.join(here, "..", "build", "antcolony")]

    times = {exe: ([], [], [], []) for exe in exes}
    for _ in range(args.runs):
        for exe in exes:
            data = tempfile.mkdtemp(prefix="startup-")
            try:
                for launch in (0, 1):
                    scene, ended = run_once(exe, args.frames, data)
                    times[exe][launch].append(scene)
                    times[exe][2 + launch].append(ended)
            finally:
                shutil.rmtree(data, ignore_errors=True)
    for exe in exes:
        print(exe)
        names = ("first launch, to the scene", "later launch, to the scene", "first launch, to the end",
                 "later launch, to the end")
        for name, runs in zip(names, times[exe]):
            ms = sorted(t * 1000.0 for t in runs)
            print("  %-27s median %6.2f ms  worst %6.2f ms  (%d runs, %d frames)" %
                  (name, statistics.median(ms), ms[-1], len(ms), args.frames))


if __name__ == "__main__":
    main()
