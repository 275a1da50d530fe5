#!/usr/bin/env bash
# Runs a libFuzzer target for a number of seconds over a working copy of its seed corpus.
set -euo pipefail
target=$1
seeds=$2
seconds=$3
work=fuzz/corpus-run/$(basename "$target")
mkdir -p "$work"
cp -n "$seeds"/* "$work"/ 2>/dev/null || true
[ -f "fuzz/$(basename "$target").dict" ] && dict_option=(-dict="fuzz/$(basename "$target").dict") || dict_option=()
"$target" "$work" "${dict_option[@]}" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=10 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/"
