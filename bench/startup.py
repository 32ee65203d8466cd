#!/usr/bin/env python3
"""Start-up of the commands that open no window: `bivio --version` and `bivio check` of a small
book, whole processes, against /bin/true and against a program that only loads the libraries
bivio links (the floor that no code of ours can go under). Medians of interleaved runs.

    bench/startup.py build/release/bivio [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
bivio = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release/bivio")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 60
book = os.path.join(here, "..", "tests", "fixtures", "flow")


def libraries(program):
    """The files of the shared libraries the program loads (but the C library's own)."""
    out = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    files = []
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] == "=>" and not parts[0].startswith(("libc.so", "libm.so")):
            files.append(parts[2])
    return files


def floor_program(names, folder):
    """A main() that does nothing, linked to the same shared libraries."""
    source = os.path.join(folder, "floor.c")
    with open(source, "w") as f:
        f.write("int main(void) { return 0; }\n")
    program = os.path.join(folder, "floor")
    link = ["-Wl,--no-as-needed"] + names
    subprocess.run(["cc", "-O2", source, "-o", program] + link, check=True)
    return program


def median_ms(command):
    return statistics.median(command) * 1000


with tempfile.TemporaryDirectory() as tmp:
    commands = {
        "bivio --version": [bivio, "--version"],
        "bivio check (small book)": [bivio, "check", book],
        "libraries only": [floor_program(libraries(bivio), tmp)],
        "/bin/true": ["/bin/true"],
    }
    times = {name: [] for name in commands}
    for _ in range(3):  # warm the caches
        for argv in commands.values():
            subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(runs):
        for name, argv in commands.items():
            start = time.perf_counter()
            subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times[name].append(time.perf_counter() - start)
    floor = statistics.median(times["libraries only"])
    print(f"{len(libraries(bivio))} shared libraries; medians of {runs} interleaved runs")
    for name, t in times.items():
        m = statistics.median(t)
        print(f"{name:28s} {m * 1000:6.2f} ms   {m / floor:5.2f}x the libraries alone")
