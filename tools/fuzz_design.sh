#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the design-file reader with libFuzzer (clang, with ASan and UBSan)
# for SECONDS (default 600), growing its saved corpus, then merges it down to
# the cases that add coverage.
#   tools/fuzz_design.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
if ! command -v clang++ >/dev/null 2>&1 || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzzing needs clang and libFuzzer: apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi
out=build-fuzz
corpus=tests/fuzz/design_corpus
mkdir -p "$out"
version=$(sed -n 's/^project(korvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# shellcheck disable=SC2046
clang++ -std=c++20 -O1 -g -I. -fPIC -ffp-contract=off -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -DKORVANE_VERSION="\"$version\"" $(pkg-config --cflags Qt6Core) \
  tests/fuzz/designfile_fuzz.cpp app/designfile.cpp core/*.cpp psr/psrmodel.cpp ssr/ssrmodel.cpp \
  auxcalc/auxmodel.cpp $(pkg-config --libs Qt6Core) -o "$out/designfile_fuzz"
mkdir -p "$out/design_new"
"$out/designfile_fuzz" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$out/design_new" "$corpus" 2>&1 |
  tail -n 12
mkdir -p "$out/design_merged"
"$out/designfile_fuzz" -merge=1 "$out/design_merged" "$corpus" "$out/design_new" 2>&1 | tail -n 2
rm -rf "$corpus" && mv "$out/design_merged" "$corpus" && rm -rf "$out/design_new"
echo "corpus: $(ls "$corpus" | wc -l) files"
