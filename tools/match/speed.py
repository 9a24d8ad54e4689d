#!/usr/bin/env python3
"""Speed figures of vgachess-uci beside Stockfish, in one run on the same machine.

    tools/match/speed.py [vgachess-uci] [stockfish]

Prints the bench figures, then perft leaf nodes per second from the start position at
depth 6 and from Kiwipete at depth 5 for both engines. Each perft is timed from the
moment `go perft` is sent until `Nodes searched` arrives, so start-up is not counted.
"""
import subprocess
import sys
import time

ENGINE = sys.argv[1] if len(sys.argv) > 1 else "build/vgachess-uci"
STOCKFISH = sys.argv[2] if len(sys.argv) > 2 else "/usr/games/stockfish"
CASES = [
    ("start position", "startpos", 6),
    ("Kiwipete", "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5),
]


def perft(binary, position, depth):
    p = subprocess.Popen([binary], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    p.stdin.write("uci\nisready\n")
    p.stdin.flush()
    for line in p.stdout:
        if line.startswith("readyok"):
            break
    p.stdin.write(f"position {position}\n")
    start = time.monotonic()
    p.stdin.write(f"go perft {depth}\n")
    p.stdin.flush()
    nodes = None
    for line in p.stdout:
        if line.startswith("Nodes searched:"):
            nodes = int(line.split(":")[1])
            break
    seconds = time.monotonic() - start
    p.stdin.write("quit\n")
    p.stdin.flush()
    p.wait(timeout=30)
    return nodes, seconds


def main():
    bench = subprocess.run([ENGINE, "bench"], capture_output=True, text=True, check=True).stdout
    print("vgachess bench:")
    for line in bench.splitlines():
        if line.startswith(("Nodes searched", "Time (ms)", "Nodes/second")):
            print("  " + line)
    print()
    print(f"{'perft':<22}{'nodes':>12}{'vgachess n/s':>16}{'stockfish n/s':>16}{'ratio':>8}")
    for name, position, depth in CASES:
        ours, our_seconds = perft(ENGINE, position, depth)
        theirs, their_seconds = perft(STOCKFISH, position, depth)
        our_rate = ours / our_seconds
        their_rate = theirs / their_seconds
        same = "" if ours == theirs else f"  (counts differ: stockfish {theirs})"
        print(f"{name + ' d' + str(depth):<22}{ours:>12}{our_rate:>16,.0f}{their_rate:>16,.0f}"
              f"{our_rate / their_rate:>8.2f}{same}")


if __name__ == "__main__":
    main()
