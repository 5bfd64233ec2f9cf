#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes parseNumber and formatNumber with libFuzzer (clang, with ASan and
# UBSan) for SECONDS (default 600), growing the saved corpus, then merges it
# down to the cases that add coverage.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
if ! command -v clang++ >/dev/null 2>&1 || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzzing needs clang and libFuzzer: apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi
out=build-fuzz
mkdir -p "$out"
clang++ -std=c++20 -O1 -g -I. -ffp-contract=off -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  tests/fuzz/numtext_fuzz.cpp core/numtext.cpp core/utf8.cpp -o "$out/numtext_fuzz"
mkdir -p "$out/new"
"$out/numtext_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$out/new" tests/fuzz/corpus 2>&1 |
  tail -n 12
mkdir -p "$out/merged"
"$out/numtext_fuzz" -merge=1 "$out/merged" tests/fuzz/corpus "$out/new" 2>&1 | tail -n 2
rm -rf tests/fuzz/corpus && mv "$out/merged" tests/fuzz/corpus && rm -rf "$out/new"
echo "corpus: $(ls tests/fuzz/corpus | wc -l) files"
