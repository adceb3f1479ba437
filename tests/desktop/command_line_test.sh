#!/usr/bin/env bash
# The programs' command-line manners: --help tells the usage on standard
# output, --version the project's version, both with status 0, no window and
# no file touched; an unknown option, a stray argument or a pupil's name that
# is none is refused with a message on standard error and status 2, before
# anything starts.
#
# usage: command_line_test.sh VERSION PROGRAM...
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: command_line_test.sh VERSION PROGRAM..." >&2; exit 2; }
version=$1
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs PROGRAM ARGS... in an empty folder with an empty home and no display;
# sets status, out and err, and fails when a file appeared.
run() {
    rm -rf "$work/play" "$work/home"
    mkdir "$work/play" "$work/home"
    (cd "$work/play" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work/home" \
        "$@" >"$work/out" 2>"$work/err" </dev/null)
    status=$?
    out=$(cat "$work/out") err=$(cat "$work/err")
    local left
    left=$(find "$work/play" "$work/home" -mindepth 1 | head -n3)
    [ -z "$left" ] || fail "$*: files were made: $left"
}

for program in "$@"; do
    name=$(basename "$program")
    run "$program" --help
    [ "$status" = 0 ] || fail "$name --help: status $status"
    [[ $out == "usage: $name"* ]] || fail "$name --help: no usage on standard output: ${out:0:80}"
    [ -z "$err" ] || fail "$name --help: standard error: $err"

    run "$program" --version
    [ "$status" = 0 ] || fail "$name --version: status $status"
    [ "$out" = "$name $version" ] || fail "$name --version: '$out', not '$name $version'"
    [ -z "$err" ] || fail "$name --version: standard error: $err"

    for bad in --frobnicate -x; do
        run "$program" "$bad"
        [ "$status" = 2 ] || fail "$name $bad: status $status, not 2"
        [ -z "$out" ] || fail "$name $bad: standard output: $out"
        [[ $err == *"unknown option $bad"* ]] || fail "$name $bad: no message: $err"
    done
    # A pupil's name that could be a path is refused before anything starts.
    for bad in ../x a/b .. ''; do
        run "$program" --pupil "$bad"
        [ "$status" = 2 ] || fail "$name --pupil '$bad': status $status, not 2"
        [[ $err == *"is not a pupil's name"* ]] || fail "$name --pupil '$bad': no message: $err"
    done
    echo "ok: $name --help, --version, an unknown option and a name that is no pupil's"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all command-line checks passed"
