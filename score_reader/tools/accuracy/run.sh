#!/bin/sh
# Runs the accuracy tool over the whole corpus: run.sh [BUILD_DIR] [--details]
# (BUILD_DIR: a build tree of this repository, build/asan by default).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build/asan}
[ $# -gt 0 ] && shift
exec "$build/score_reader/score_reader_accuracy" "$@" "$here/corpus"
