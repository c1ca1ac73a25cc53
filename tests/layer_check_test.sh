#!/usr/bin/env bash
# The build's check that includes point down the layers: a file that includes a layer above its
# own fails it, with the file named, and an include downward or within the layer passes.
# Usage: layer_check_test.sh CMAKE CHECK_LAYERS_SCRIPT
set -euo pipefail
cmake=$1 check=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0
fail() {
    echo "$*" >&2
    failures=$((failures + 1))
}

# Each case: the file, what it includes, and whether the check passes.
cases=(
    "platform/x.cpp transfer/file_operation.h fails"
    "platform/x.h movies/movie_pairs.h fails"
    "movies/x.cpp texts/texts.h fails"
    "texts/x.cpp transfer/outcome.h fails"
    "transfer/x.cpp ui/progress_dialog.h fails"
    "ui/x.cpp app/tool_win.h fails"
    "sample/x.cpp transfer/file_operation.h fails"
    "app/x.cpp app/widgets/main_window.h fails"
    "app/controls/x.cpp app/widgets/bindings.h fails"
    "platform/x.cpp platform/file_system.h passes"
    "transfer/x.cpp texts/texts.h passes"
    "ui/x.h transfer/file_operation.h passes"
    "sample/x.cpp movies/movie_pairs.h passes"
    "app/x.cpp ui/texts.h passes"
    "app/widgets/x.cpp app/widgets/bindings.h passes"
    "app/main.cpp app/widgets/main_window.h passes"
)
for row in "${cases[@]}"; do
    read -r file included expected <<<"$row"
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include "%s"\n' "$included" >"$tree/$file"
    if output=$("$cmake" -DSOURCE_DIR="$tree" -P "$check" 2>&1); then
        [ "$expected" = passes ] || fail "$file including $included passes"
    elif [ "$expected" = passes ]; then
        fail "$file including $included fails:"$'\n'"$output"
    elif [[ $output != *"$file: \"$included\""* ]]; then
        fail "$file including $included fails without naming it:"$'\n'"$output"
    fi
done

[ "$failures" = 0 ] || exit 1
echo "layer check: ${#cases[@]} includes checked"
