#!/usr/bin/env bash
# Whole-process figures of the commands a reader and an author run, as a user runs them, each
# against its target from one run (the commands in turn, round after round, medians; see
# bench/interleave.py), on the bundled book and on generated books:
#   check of the bundled book (54 paragraphs)                          <= 8 ms
#   check of a 1,000-paragraph book                                     <= 10 ms
#   dump / check, at 1,000 paragraphs and at 25,000 (16 MB, the limit)  <= 1.5x
#   the cost of a paragraph at 25,000 / at 1,000, for check and dump    <= 1.5x
#     (a run's time less the start-up, `--version`, over its paragraphs)
#   beside them --version and /bin/true (start-up)
#   text-mode play of the play book, 1,000 and 10,000 clicks: the cost of a click in each
#     (flat: the longer session's within 1.5x of the shorter's)
# With BEFORE_BUILD_DIR, that build's check and dump run in the same rounds, and its figures are
# printed beside. The machine's load average is printed before and after the rounds.
# (check exits 1 on the generated chapters: it reports their dead labels.)
# Usage: bench/commands.sh [BUILD_DIR [BEFORE_BUILD_DIR]]
#   (default build/; needs bivio and bench/bench_make_book; ROUNDS=N, default 30)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
before=${2:+$(cd "$2" && pwd)}
rounds=${ROUNDS:-30}
bivio=$build/bivio
make=$build/bench/bench_make_book
command -v python3 >/dev/null || { echo "needs python3 (scripts/deps/bench.txt)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make" chapter 25000 "$work/big"
"$make" chapter 1000 "$work/small"
"$make" play 1000 "$work/play"
"$make" commands 1000 "$work/c1000.txt"
"$make" commands 10000 "$work/c10000.txt"

# Runs the commands in turn, round after round (a change of the machine's load weighs on all
# of them alike), and prints their medians in seconds, one a line.
medians() {
  local runs=$1
  shift
  python3 "$root/bench/interleave.py" --medians "$runs" "$@"
}
load() { echo "load average $1: $(cut -d' ' -f1-3 /proc/loadavg)"; }

# The same six commands of each build, then /bin/true.
commands=()
for b in "$bivio" ${before:+"$before/bivio"}; do
  commands+=("$b --version" "$b check $root/resources/Book" "$b check $work/small"
    "$b dump $work/small" "$b check $work/big" "$b dump $work/big")
done
load "before the check and dump rounds"
mapfile -t m < <(medians "$rounds" "${commands[@]}" /bin/true)
load "after them"
python3 - "${before:+after,before}" "${m[@]}" <<'REPORT'
import sys
labels = sys.argv[1].split(",") if sys.argv[1] else [""]
ms = [float(t) * 1e3 for t in sys.argv[2:]]
rows = {}  # figure: target, unit, one value per build
for n, label in enumerate(labels):
    version, bundled, check_s, dump_s, check_b, dump_b = ms[6 * n:6 * n + 6]
    def cost(run, paragraphs):
        return (run - version) / paragraphs
    for name, value, target, unit in [
        ("check of the bundled book (54 paragraphs)", bundled, 8, " ms"),
        ("check of 1,000 paragraphs", check_s, 10, " ms"),
        ("dump / check at 1,000 paragraphs", dump_s / check_s, 1.5, "x"),
        ("dump / check at 25,000 paragraphs (16 MB)", dump_b / check_b, 1.5, "x"),
        ("check, a paragraph at 25,000 / at 1,000", cost(check_b, 25000) / cost(check_s, 1000),
         1.5, "x"),
        ("dump, a paragraph at 25,000 / at 1,000", cost(dump_b, 25000) / cost(dump_s, 1000),
         1.5, "x"),
    ]:
        rows.setdefault(name, (target, unit, []))[2].append(value)
    print(f"{label + ': ' if label else ''}--version {version:.1f} ms; check {check_s:.1f} ms and "
          f"{check_b:.1f} ms, dump {dump_s:.1f} ms and {dump_b:.1f} ms (1,000 and 25,000 paragraphs)")
print(f"/bin/true {ms[-1]:.1f} ms")
for name, (target, unit, values) in rows.items():
    shown = "; ".join(f"{label + ' ' if label else ''}{v:.2f}{unit} = {v / target:.2f} of the "
                      f"target {'ok' if v <= target else 'OVER'}" for label, v in zip(labels, values))
    print(f"{name} (target <= {target:g}{unit}): {shown}")
REPORT
load "before the play rounds"
mapfile -t m < <(medians 3 \
  "sh -c 'rm -f $work/p.sqlite*; exec $bivio play --text --prefs $work/p.sqlite --commands $work/c1000.txt $work/play >/dev/null'" \
  "sh -c 'rm -f $work/p.sqlite*; exec $bivio play --text --prefs $work/p.sqlite --commands $work/c10000.txt $work/play >/dev/null'")
python3 -c 'import sys; a,b=float(sys.argv[1]),float(sys.argv[2]); pa,pb=a/1000*1e3,b/10000*1e3
verdict = "ok" if pb/pa <= 1.5 else "OVER"
print(f"text-mode play: 1,000 clicks {a:.2f} s ({pa:.2f} ms a click), 10,000 clicks {b:.2f} s ({pb:.2f} ms a click): {pb/pa:.2f}x (target <= 1.5x) {verdict}")' \
  "${m[@]}"
