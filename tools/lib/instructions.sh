#!/usr/bin/env bash
# Counts the instructions executed inside display() per frame of a main and an
# inset window, for texturing on/off x solid/wire, with callgrind; optionally
# checks them against a recorded budget or writes one.
#
# Usage: instructions.sh [--warmup N] [--frames N] [--check FILE | --write FILE] DRIVER
#   DRIVER   the frame_instructions executable
#   --check  exit 1 if a case costs more than its budget plus the margin below;
#            exit 77 (skipped) if the budget was made on another renderer
#   --write  record this run's counts, renderer and compiler as the budget
#
# llvmpipe rasterises on the calling thread (LP_NUM_THREADS=0), so all of a
# frame's work is counted and none of it depends on thread timing. Runs take
# a machine-wide lock: two valgrind runs side by side disturb each other's
# counts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

# Largest rise over the budget that still passes, in percent. Repeated runs of
# one executable differ by up to 0.07% per case; builds of the same source in
# other build folders, and code changes that leave the driver's work alone,
# move the counts by up to 0.14%: the driver's memory allocations and the code
# it generates at run time shift with the heap's history. 0.3% stays clear of
# that and catches any added drawing or texture work (an extra teapot costs 8%
# or more). Single state calls (a few hundred instructions in a frame of tens
# of millions) are far below what any count can show.
margin_percent=0.3

# Warm-up frames before the first case (the driver compiles most of its
# shaders and settles its memory then; each later case gets one of its own),
# and counted frames per case. A check takes both from the budget, since
# counts are only comparable between runs of the same form.
warmup=
frames=
mode=print
budget=
while [ $# -gt 1 ]; do
  case "$1" in
    --warmup) warmup=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --check) mode=check; budget=$2; shift 2 ;;
    --write) mode=write; budget=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -ne 1 ]; then
  echo "usage: instructions.sh [--warmup N] [--frames N] [--check FILE | --write FILE] DRIVER" >&2
  exit 2
fi
driver=$1
field() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$2"; }
if [ "$mode" = check ]; then
  [ -r "$budget" ] || { echo "instructions.sh: no budget file $budget" >&2; exit 1; }
  warmup=${warmup:-$(field warmup "$budget")}
  frames=${frames:-$(field frames "$budget")}
fi
warmup=${warmup:-4}
frames=${frames:-2}

bash "$root/tools/lib/ensure-packages.sh" bench

work=$(mktemp -d)
export XVFB_NO_TRAP=1
source "$root/tools/lib/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT

# One measurement on the machine at a time; the lock lives in the temporary
# folder that every user of this script shares.
lock="$(dirname "$(mktemp -u)")/scene-viewer-instructions.lock"
exec 9>>"$lock"
if ! flock -w 1200 9; then
  echo "instructions.sh: another count held the lock for 20 minutes" >&2
  exit 1
fi

# A private display: nothing else draws on it while the frames are counted.
start_xvfb
MESA_SHADER_CACHE_DISABLE=true LP_NUM_THREADS=0 valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
  --toggle-collect='display()' --callgrind-out-file="$work/callgrind.out" \
  --log-file="$work/valgrind.log" "$driver" "$warmup" "$frames" >"$work/driver.out" || {
  cat "$work/driver.out" "$work/valgrind.log" >&2
  echo "instructions.sh: the driver failed under valgrind" >&2
  exit 1
}

# Each dump names its case in its trigger line; its totals line is the sum of
# what it collected.
{
  cat "$work/driver.out"
  for dump in "$work"/callgrind.out.*; do
    name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
    total=$(sed -n 's/^totals: //p' "$dump")
    echo -e "$name\t$((total / frames))"
  done
} >"$work/counts"

echo "Instructions inside display() per frame of a main and an inset window"
echo "(callgrind, LP_NUM_THREADS=0; $warmup warm-up frames first, $frames counted frames per case)"
awk -F'\t' '{ printf "  %-20s %s\n", $1, $2 }' "$work/counts"

case "$mode" in
  print) exit 0 ;;
  write)
    {
      echo "# Instructions inside display() per frame of a main and an inset window, by case,"
      echo "# counted by tools/lib/instructions.sh, and what they were counted with. Rewrite it"
      echo "# with 'bash tools/bench.sh --instructions --write-budget'; a change that makes a"
      echo "# frame dearer on purpose updates it in the same commit and says why."
      cat "$work/counts"
    } >"$budget"
    echo "Budget written to $budget"
    exit 0
    ;;
esac

# Another renderer or driver version runs other code: its counts say nothing
# about this budget, so the check is skipped rather than failed. The compiler
# and build type build only the program's own share of the frame, which is
# small, so they are compared anyway and only named when they differ.
for key in renderer gl_version warmup frames; do
  if [ "$(field "$key" "$budget")" != "$(field "$key" "$work/counts")" ]; then
    echo "SKIPPED: the budget was counted with $key '$(field "$key" "$budget")'," \
      "this run has '$(field "$key" "$work/counts")'; counts not compared." \
      "Record a budget for this machine with: bash tools/bench.sh --instructions --write-budget"
    exit 77
  fi
done
for key in compiler build_type; do
  if [ "$(field "$key" "$budget")" != "$(field "$key" "$work/counts")" ]; then
    echo "NOTE: the budget was counted with $key '$(field "$key" "$budget")'," \
      "this build has '$(field "$key" "$work/counts")'; compared all the same."
  fi
done

status=0
echo "Against the budget (margin ${margin_percent}%):"
while IFS=$'\t' read -r name allowed; do
  case "$name" in texturing=*) ;; *) continue ;; esac
  got=$(field "$name" "$work/counts")
  if [ -z "$got" ]; then
    echo "  $name: not measured"
    status=1
    continue
  fi
  verdict=$(awk -v g="$got" -v a="$allowed" -v m="$margin_percent" 'BEGIN {
    d = (g - a) * 100 / a
    s = d > m ? "DEARER than the budget" : (d < -m ? "cheaper: lower the budget" : "ok")
    printf "%+.3f%% %s", d, s }')
  echo "  $name: $got against $allowed, $verdict"
  case "$verdict" in *DEARER*) status=1 ;; esac
done <"$budget"
[ "$status" -eq 0 ] && echo "instruction budget ok"
exit "$status"
