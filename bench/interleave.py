#!/usr/bin/env python3
# Times whole commands in turn, round after round, so that a change of the machine's load
# weighs on all of them alike (hyperfine runs each command's rounds in a row), and prints
# the median wall and CPU time of each and every command's ratio to the first.
#   bench/interleave.py [--medians] ROUNDS "build/bivio --version" "build/bivio check BOOK" ...
# Output goes to /dev/null; a round before the counted ones warms the caches. With --medians,
# only each command's median wall time in seconds is printed, one a line.
import os
import shlex
import statistics
import sys
import time

args = sys.argv[1:]
only_medians = args[:1] == ["--medians"]
if only_medians:
    args = args[1:]
rounds = int(args[0])
commands = args[1:]
argvs = [shlex.split(c) for c in commands]
wall = [[] for _ in argvs]
cpu = [[] for _ in argvs]
null = os.open(os.devnull, os.O_WRONLY)
for r in range(rounds + 1):
    for i, argv in enumerate(argvs):
        start = time.perf_counter()
        pid = os.posix_spawnp(argv[0], argv, os.environ,
                              file_actions=[(os.POSIX_SPAWN_DUP2, null, 1),
                                            (os.POSIX_SPAWN_DUP2, null, 2)])
        _, _, usage = os.wait4(pid, 0)
        if r:
            wall[i].append(time.perf_counter() - start)
            cpu[i].append(usage.ru_utime + usage.ru_stime)
if only_medians:
    for w in wall:
        print(statistics.median(w))
    sys.exit(0)
first = statistics.median(wall[0])
for i, c in enumerate(commands):
    w = statistics.median(wall[i])
    print(f"{w * 1e3:8.1f} ms wall {statistics.median(cpu[i]) * 1e3:8.1f} ms cpu "
          f"{w / first:6.2f}x  {c}")
