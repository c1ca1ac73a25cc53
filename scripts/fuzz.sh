#!/usr/bin/env bash
# Fuzzes the index-file reader for the given number of seconds (default 600) under
# AddressSanitizer and UndefinedBehaviorSanitizer. Finds go to build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
scripts/setup.sh start clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target index_reader_fuzz
mkdir -p build/fuzz/corpus
# The working corpus comes first: libFuzzer writes new inputs there, not into the seeds.
exec build/fuzz/fuzz/index_reader_fuzz build/fuzz/corpus fuzz/corpus/index_reader \
    -max_len=33000 -max_total_time="$seconds" -artifact_prefix=build/fuzz/
