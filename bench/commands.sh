#!/usr/bin/env bash
# Whole-process figures of the commands a reader and an author run, each against a yardstick
# timed in the same run (the commands in turn, round after round, medians), on generated books:
#   check of a 25,000-paragraph chapter (16 MB)  against pcre2grep -c @ on it (target <= 5x)
#   dump of it                                   against check of it      (target <= 1.5x)
#   --version and check of the bundled book (54 paragraphs), under 8 ms; beside them check of
#     a 1,000-paragraph book and /bin/true (start-up, in ms)
#   text-mode play of the play book, 1,000 and 10,000 clicks: the cost of a click in each
#     (flat: the longer session's within 1.5x of the shorter's)
# (check exits 1 on the generated chapter: it reports its dead labels.)
# Usage: bench/commands.sh [BUILD_DIR]  (default build/; needs bivio and bench_make_book)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bivio=$build/bivio
make=$build/bench/bench_make_book
for tool in pcre2grep python3; do
  command -v $tool >/dev/null || { echo "needs $tool (scripts/deps/bench.txt)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make" chapter 25000 "$work/big"
"$make" chapter 1000 "$work/small"
"$make" play 1000 "$work/play"
"$make" commands 1000 "$work/c1000.txt"
"$make" commands 10000 "$work/c10000.txt"

# Runs the commands in turn, round after round (bench/interleave.py: a change of the machine's
# load weighs on all of them alike), and prints their medians in seconds, one a line.
medians() {
  local runs=$1
  shift
  python3 "$root/bench/interleave.py" --medians "$runs" "$@"
}
ratio() {  # NAME TARGET RUNS A B
  local name=$1 target=$2 runs=$3
  mapfile -t m < <(medians "$runs" "$4" "$5")
  python3 -c 'import sys; a,b,t=float(sys.argv[2]),float(sys.argv[3]),float(sys.argv[4])
verdict = "ok" if a/b <= t else "OVER"
print(f"{sys.argv[1]}: {a*1e3:.1f} ms / {b*1e3:.1f} ms = {a/b:.2f}x (target <= {t:g}x) {verdict}")' \
    "$name" "${m[0]}" "${m[1]}" "$target"
}

ratio "check / pcre2grep -c @ (25,000 paragraphs)" 5 30 \
  "$bivio check $work/big" "pcre2grep -c @ $work/big/Capitolo.txt"
ratio "dump / check (25,000 paragraphs)" 1.5 30 \
  "sh -c 'exec $bivio dump $work/big >/dev/null'" "$bivio check $work/big"
mapfile -t m < <(medians 40 "$bivio --version" "$bivio check $root/resources/Book" \
  "$bivio check $work/small" /bin/true)
python3 -c 'import sys; v,b,c,t=(float(x)*1e3 for x in sys.argv[1:5])
verdict = "ok" if v < 8 and b < 8 else "OVER"
print(f"start-up: --version {v:.1f} ms, check of the bundled book {b:.1f} ms (target < 8 ms) {verdict}; "
      f"check of 1,000 paragraphs {c:.1f} ms, /bin/true {t:.1f} ms")' \
  "${m[@]}"
mapfile -t m < <(medians 3 \
  "sh -c 'rm -f $work/p.sqlite*; exec $bivio play --text --prefs $work/p.sqlite --commands $work/c1000.txt $work/play >/dev/null'" \
  "sh -c 'rm -f $work/p.sqlite*; exec $bivio play --text --prefs $work/p.sqlite --commands $work/c10000.txt $work/play >/dev/null'")
python3 -c 'import sys; a,b=float(sys.argv[1]),float(sys.argv[2]); pa,pb=a/1000*1e3,b/10000*1e3
verdict = "ok" if pb/pa <= 1.5 else "OVER"
print(f"text-mode play: 1,000 clicks {a:.2f} s ({pa:.2f} ms a click), 10,000 clicks {b:.2f} s ({pb:.2f} ms a click): {pb/pa:.2f}x (target <= 1.5x) {verdict}")' \
  "${m[@]}"
