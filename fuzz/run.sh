#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build, each on a working corpus seeded from
# fuzz/corpus/:
#   fuzz/run.sh BUILD time SECONDS   each for SECONDS; the working corpus of
#                                    BUILD/fuzz-corpus/ grows from run to run
#   fuzz/run.sh BUILD runs [COUNT]   each for a fixed number of inputs (the
#                                    seeds included; COUNT for every target,
#                                    else each target's own below) from the
#                                    seeds alone, with a fixed random seed
# A crash or a failed check leaves its input in BUILD/fuzz-artifacts/TARGET/;
# each target's output is in BUILD/fuzz-logs/TARGET.log. Exits non-zero when
# any target found something.
set -euo pipefail
build=$(cd "$1" && pwd)
mode=$2
amount=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$mode" in
  time) [ -n "$amount" ] || { echo "usage: $0 BUILD time SECONDS" >&2; exit 2; } ;;
  runs) ;;
  *) echo "usage: $0 BUILD time SECONDS | runs [COUNT]" >&2; exit 2 ;;
esac

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
if [ -n "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH=$symbolizer; fi

# target, its seeds, the longest input it is given (0: the longest seed), and
# its inputs in the runs mode (10 to 20 s each on one core)
targets=(
  "layout layout 0 10000"
  "layout_form layout 0 600"
  "calendar calendar 512 600"
  "months months 512 2000"
)

failed=()
for entry in "${targets[@]}"; do
  read -r target corpus max_len runs <<<"$entry"
  artifacts=$build/fuzz-artifacts/$target
  log=$build/fuzz-logs/$target.log
  mkdir -p "$artifacts" "$(dirname "$log")"
  args=(-artifact_prefix="$artifacts/" -timeout=30 -print_final_stats=1)
  if [ "$max_len" != 0 ]; then args+=(-max_len="$max_len"); fi
  if [ "$mode" = time ]; then
    work=$build/fuzz-corpus/$target
    mkdir -p "$work"
    args+=(-max_total_time="$amount")
  else
    work=$(mktemp -d)
    args+=(-runs="${amount:-$runs}" -seed=1)
  fi
  start=$SECONDS
  if "$build/bin/fuzz_$target" "${args[@]}" "$work" "$root/fuzz/corpus/$corpus" >"$log" 2>&1; then
    done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: ${done_runs:-?} inputs in $((SECONDS - start)) s, nothing found"
  else
    echo "fuzz_$target: FOUND SOMETHING after $((SECONDS - start)) s (the whole output: $log)"
    grep -E "fuzz check failed|ERROR: |runtime error|Test unit written" "$log" | head -20 || true
    failed+=("$target")
  fi
  if [ "$mode" != time ]; then rm -rf "$work"; fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: found something in ${failed[*]}; the inputs are in $build/fuzz-artifacts/" >&2
  exit 1
fi
