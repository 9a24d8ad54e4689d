#!/usr/bin/env python3
"""The engine's speed in one interleaved run: perft leaf nodes per second of vgachess-uci
beside Debian's Stockfish (the start position, Kiwipete, positions 3, 4 and 5), and
`vgachess-uci bench` beside a build of an earlier commit.

    tools/speed/speed.py COMMIT [--pairs N] [--build FOLDER] [--stockfish PATH] [--jobs N] [--cpu N]

COMMIT (e.g. 4f696b3) is built in a temporary git worktree outside the repository, which
is removed at the end; the current engine is FOLDER/vgachess-uci (default build/, built
beforehand in Release). Each figure is measured N times (default 5), the two sides of a
comparison one right after the other (A, B, A, B, ...), and the table gives the medians
and the median of the pair ratios, so a machine that gets busier in between hurts both
sides alike; every engine runs on one processor (--cpu, by default the highest this
script may use), so that the two sides of a pair do not meet different cores. A perft is timed from the moment `go perft` is sent until `Nodes searched`
arrives, in an engine that is already running, so start-up is not counted. The game
promotes to a queen only and Stockfish counts underpromotions too: compare the rates,
not the counts. Needs python3, git, cmake and `apt-get install stockfish`.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Name, UCI position, depth, our count (queen promotions only).
PERFT_CASES = [
    ("start d6", "startpos", 6, 119060324),
    ("Kiwipete d5", "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5, 193301718),
    ("position 3 d7", "fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 7, 178447267),
    ("position 4 d5", "fen r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5, 11875685),
    ("position 5 d5", "fen rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5, 72590339),
]
BENCH_NODES = 5145628


CPU = None  # the processor every engine runs on


def on_cpu():
    os.sched_setaffinity(0, {CPU})


class Engine:
    """A UCI engine kept running for the whole run."""

    def __init__(self, binary):
        self.process = subprocess.Popen([binary], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1, preexec_fn=on_cpu)
        self.send("uci")
        self.wait_for("uciok")

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def wait_for(self, prefix):
        for line in self.process.stdout:
            if line.startswith(prefix):
                return line
        raise RuntimeError(f"engine ended before '{prefix}'")

    def perft(self, position, depth):
        self.send(f"position {position}")
        self.send("isready")
        self.wait_for("readyok")
        start = time.monotonic()
        self.send(f"go perft {depth}")
        nodes = int(self.wait_for("Nodes searched").split(":")[1])
        return nodes, time.monotonic() - start

    def close(self):
        self.send("quit")
        self.process.wait(timeout=30)


def bench(binary):
    """Milliseconds and nodes of one `bench` run."""
    out = subprocess.run([binary, "bench"], capture_output=True, text=True, check=True, preexec_fn=on_cpu).stdout
    figures = dict(line.split(": ", 1) for line in out.splitlines() if ": " in line)
    return int(figures["Time (ms)"]), int(figures["Nodes searched"])


def build_commit(commit, folder, jobs):
    source = os.path.join(folder, "source")
    build = os.path.join(folder, "build")
    quiet = {"stdout": subprocess.DEVNULL, "check": True}
    subprocess.run(["git", "-C", REPO, "worktree", "add", "--detach", source, commit], **quiet)
    subprocess.run(["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=Release"], **quiet)
    subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target", "vgachess-uci"], **quiet)
    return source, os.path.join(build, "vgachess-uci")


def ratio_figures(a, b):
    """The median of the pair ratios, and their lowest and highest: the spread."""
    ratios = [x / y for x, y in zip(a, b)]
    return f"{statistics.median(ratios):.2f} ({min(ratios):.2f}-{max(ratios):.2f})"


def measure(current, earlier, stockfish, pairs):
    ours, theirs = Engine(current), Engine(stockfish)
    print(f"{'perft':<15}{'count':>11}{'vgachess n/s':>16}{'stockfish n/s':>16}{'ratio (spread)':>18}")
    for name, position, depth, expected in PERFT_CASES:
        our_rates, their_rates = [], []
        for _ in range(pairs):
            nodes, seconds = ours.perft(position, depth)
            if nodes != expected:
                sys.exit(f"{name}: vgachess counts {nodes}, not {expected}")
            our_rates.append(nodes / seconds)
            nodes, seconds = theirs.perft(position, depth)
            their_rates.append(nodes / seconds)
        print(f"{name:<15}{expected:>11}{statistics.median(our_rates):>16,.0f}"
              f"{statistics.median(their_rates):>16,.0f}{ratio_figures(our_rates, their_rates):>18}")
    ours.close()
    theirs.close()
    now_ms, then_ms = [], []
    for _ in range(pairs):
        for binary, times in ((earlier, then_ms), (current, now_ms)):
            ms, nodes = bench(binary)
            if nodes != BENCH_NODES:
                print(f"warning: {binary} bench searched {nodes} nodes, not {BENCH_NODES}")
            times.append(ms)
    print()
    print(f"{'bench':<15}{'earlier ms':>11}{'current ms':>16}{'current/earlier (spread)':>27}")
    print(f"{'':<15}{statistics.median(then_ms):>11.0f}{statistics.median(now_ms):>16.0f}"
          f"{ratio_figures(now_ms, then_ms):>27}")
    print(f"\n{pairs} pairs on processor {CPU}; medians, and the median of the pair ratios with their lowest and highest.")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("commit", help="the earlier commit to time bench against, e.g. 4f696b3")
    parser.add_argument("--pairs", type=int, default=5)
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--stockfish", default="/usr/games/stockfish")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    args = parser.parse_args()
    global CPU
    CPU = args.cpu
    current = os.path.join(os.path.abspath(args.build), "vgachess-uci")
    for binary in (current, args.stockfish):
        if not os.access(binary, os.X_OK):
            sys.exit(f"{binary} is missing (build in Release first; apt-get install stockfish)")
    folder = tempfile.mkdtemp(prefix="vgachess-speed-")
    source = None
    try:
        print(f"building {args.commit} in {folder} ...", flush=True)
        source, earlier = build_commit(args.commit, folder, args.jobs)
        measure(current, earlier, args.stockfish, args.pairs)
    finally:
        if source:
            subprocess.run(["git", "-C", REPO, "worktree", "remove", "--force", source], check=False)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
