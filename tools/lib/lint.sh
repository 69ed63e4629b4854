#!/usr/bin/env bash
# Runs clang-tidy on one source file, named from the checkout's root, unless it has passed since it was last compiled.
set -euo pipefail

# A source built into several targets (the game and the fuzzer) has an object in each; any one dates the last compile.
objects=(build/check/CMakeFiles/*.dir/"$1".o)
object=${objects[0]}
passed=$object.linted
[[ $passed -nt $object && $passed -nt .clang-tidy ]] && exit 0
if ! findings=$(clang-tidy-16 -p build/check --quiet "$1" 2>&1); then
    echo "$findings"
    exit 1
fi
touch "$passed"
