#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole test
# suite. Exits non-zero on any failure.
#   scripts/test.sh              RelWithDebInfo build in build/test
#   scripts/test.sh --sanitize   Debug build with AddressSanitizer and UBSan in build/sanitize, by
#                                clang (half g++'s build time here); any sanitizer report, also
#                                from a program a test starts, fails the run
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=false
case "${1:-}" in
  --sanitize) sanitize=true ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
esac

if $sanitize; then
  "$root/scripts/install-deps.sh" --sanitize
  folder="$root/build/sanitize"
  "$root/scripts/build.sh" "$folder" Debug -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DFURROWMARK_WERROR=ON -DFURROWMARK_SANITIZE=ON
  # Reports go to files rather than into the output a test reads, so that a program expected to
  # fail cannot hide one: the run fails when any report was written.
  reports="$folder/sanitizer-reports"
  rm -rf "$reports" && mkdir -p "$reports"
  export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:log_path=$reports/asan"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0:log_path=$reports/lsan"
  # Mesa's GL driver keeps memory in its globals and is unloaded when the window closes, before
  # the leak check at exit, which then sees that memory lost in an unknown library. Loaded from
  # the start, the driver stays (the drivers are one library under many names).
  for driver in /usr/lib/*/dri/swrast_dri.so; do
    [ -f "$driver" ] && export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"
    break
  done
else
  "$root/scripts/install-deps.sh"
  folder="$root/build/test"
  "$root/scripts/build.sh" "$folder" RelWithDebInfo -DFURROWMARK_WERROR=ON
fi

export SDL_AUDIODRIVER=dummy
cd "$folder"
run=(ctest --output-on-failure -j "$(nproc)" --timeout 300)
# The windowed tests need a display; without one, give them a virtual one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
status=0
"${run[@]}" || status=$?

if $sanitize && [ -n "$(ls -A "$reports")" ]; then
  echo "Sanitizer reports (in $reports):" >&2
  for report in "$reports"/*; do
    echo "--- $report" >&2
    cat "$report" >&2
  done
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
