#!/usr/bin/env bash
# CI after ./test.sh: the whole test suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan), then a short run of every fuzz
# harness (build-fuzz, clang): 8 seconds each, a minute and a half in all.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${CX_ASAN_BUILD:-$top/build-asan}

cmake -S "$top" -B "$build" -G Ninja -DCX_SANITIZE=ON >/dev/null
# The tests and what they run; the benchmarks are not needed here.
mapfile -t targets < <(ninja -C "$build" -t targets all |
  sed -n 's/^\(test_[a-z0-9_]*\|replay_[a-z0-9_]*\|cxtool\|cx_skinfiles\|chengxin\): .*/\1/p' |
  grep -v '_autogen' | sort -u)
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/fuzz/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
# The browser engine inside Qt WebEngine frees some of its own objects with a
# sized delete of another size, which is not ours to mend: the tests that
# start it (the online window, the whole program and its window set) run
# without that one check.
browser='^(OnlineWindow|StartUp|SkinnedWindows)\.'
(cd "$build" && ctest --output-on-failure -j2 --timeout 300 -E "$browser|_NOT_BUILT$")
(cd "$build" && ASAN_OPTIONS=$ASAN_OPTIONS:new_delete_type_mismatch=0 \
  ctest --output-on-failure -j2 --timeout 300 -R "$browser")

"$top/tests/fuzz/run.sh" "${CX_FUZZ_SECONDS:-8}"
