#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan, and runs them.
#   scripts/fuzz.sh                   every target for a short while (FURROWMARK_FUZZ_SECONDS, 30)
#   scripts/fuzz.sh all [SECONDS]     the same, SECONDS each
#   scripts/fuzz.sh TARGET SECONDS    one target (save, content, input: the folders of fuzz/corpus)
#   scripts/fuzz.sh TARGET FILE...    runs the target once on each file, e.g. a crash it kept
# New inputs that reach new code collect in build/fuzz/corpus/TARGET, crashes in
# build/fuzz/crashes/TARGET; the seeds in fuzz/corpus/TARGET and the dictionary fuzz/dict/TARGET.dict
# (names the format uses) are only read. Exits non-zero when a
# target crashed or broke one of its checks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder="$root/build/fuzz"
mapfile -t targets < <(find "$root/fuzz/corpus" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

usage() {
  echo "usage: scripts/fuzz.sh [all [SECONDS] | TARGET SECONDS | TARGET FILE...]; targets: ${targets[*]}" >&2
  exit 2
}

which=${1:-all}
shift || true
if [ "$which" = all ]; then
  chosen=("${targets[@]}")
  seconds=${1:-${FURROWMARK_FUZZ_SECONDS:-30}}
  files=()
else
  [[ " ${targets[*]} " == *" $which "* ]] || usage
  [ $# -ge 1 ] || usage
  chosen=("$which")
  if [[ $1 =~ ^[0-9]+$ ]]; then seconds=$1; files=(); else seconds=0; files=("$@"); fi
fi

"$root/scripts/install-deps.sh" --fuzz
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$folder/CMakeCache.txt" ]; then
  # -O1 keeps the fuzzer fast without losing the asserts.
  cmake -S "$root" -B "$folder" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DFURROWMARK_FUZZ=ON -DFURROWMARK_WERROR=ON -DFURROWMARK_TESTS=OFF -DFURROWMARK_BENCH=OFF
fi
cmake --build "$folder" -j "${FURROWMARK_JOBS:-$(nproc)}" --target "${chosen[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# The targets write each input to a scratch file; memory is faster than the disk for that.
[ -w /dev/shm ] && export TMPDIR=/dev/shm

failed=()
for target in "${chosen[@]}"; do
  program="$folder/fuzz/fuzz_$target"
  if [ ${#files[@]} -gt 0 ]; then
    "$program" "${files[@]}" || failed+=("$target")
    continue
  fi
  work="$folder/corpus/$target" crashes="$folder/crashes/$target"
  mkdir -p "$work" "$crashes"
  dict=()
  [ -f "$root/fuzz/dict/$target.dict" ] && dict=(-dict="$root/fuzz/dict/$target.dict")
  echo "== $target: ${seconds} s"
  if ! "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/" "${dict[@]}" \
      "$work" "$root/fuzz/corpus/$target"; then
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs kept in $folder/crashes)" >&2
  exit 1
fi
echo "fuzz: ${chosen[*]} ran without a finding"
