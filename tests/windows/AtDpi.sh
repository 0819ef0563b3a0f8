#!/usr/bin/env bash
# Runs Windows-side test programs with the display at another scale, in a throwaway copy of the
# test prefix whose LogPixels is the dpi given: the shared prefix keeps 96 dpi for the other
# suites. The programs find the dpi in SUTREMO_DPI, to check that it took.
#   AtDpi.sh DPI program.exe [argument...] [-- program.exe [argument...]]...
# Needs WINEPREFIX (a ready prefix) and DISPLAY. Fails when any of the programs fails, and when a
# program ran no test, or none for a pattern of its --gtest_filter (this GoogleTest passes a run
# that selects nothing).
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
DPI=$1
shift
SOURCE_PREFIX=${WINEPREFIX:?a ready Wine prefix}
SUTREMO_WINEPREFIX=$SOURCE_PREFIX . "$ROOT/scripts/wine-env"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
trap '"$WINESERVER" -k >/dev/null 2>&1; "$WINESERVER" -w >/dev/null 2>&1; rm -rf "$work"' EXIT
wine_copy_prefix "$SOURCE_PREFIX" "$WINEPREFIX" || exit 1
wine_set_dpi "$WINEPREFIX" "$DPI" || exit 1
export SUTREMO_DPI=$DPI
# One server and session for all the programs below, ended by the trap.
wine_hold_session

# Each test this GoogleTest program ran, from its output (whose lines may end in CR LF).
tests_run() { tr -d '\r' <"$1" | sed -n 's/^\[ RUN      \] \([^ ]*\).*/\1/p'; }

# Fails when the program's output shows no test run, or none for a positive pattern of its
# filter (the part before a '-'; GoogleTest's * and ? mean what they mean to the shell).
check_selection() {
    local log=$1 filter="" arg pattern ran name
    shift
    for arg in "$@"; do
        case "$arg" in --gtest_filter=*) filter=${arg#--gtest_filter=} ;; esac
    done
    ran=$(tests_run "$log")
    if [ -z "$ran" ]; then
        echo "AtDpi: $1 ran no test" >&2
        return 1
    fi
    local IFS=:
    for pattern in ${filter%%-*}; do
        local found=""
        while read -r name; do
            [[ $name == $pattern ]] && { found=1; break; }  # unquoted: a pattern
        done <<<"$ran"
        if [ -z "$found" ]; then
            echo "AtDpi: $1 ran no test for --gtest_filter pattern $pattern" >&2
            return 1
        fi
    done
}

status=0
command=()
count=0
run() {
    [ ${#command[@]} -gt 0 ] || return 0
    count=$((count + 1))
    # A file, not a pipe: Wine's own background processes may hold what they inherit open.
    local log="$work/output-$count"
    "$WINE" "${command[@]}" >"$log" 2>&1 || status=1
    cat "$log"
    check_selection "$log" "${command[@]}" || status=1
    command=()
}
for arg in "$@"; do
    if [ "$arg" = -- ]; then run; else command+=("$arg"); fi
done
run
exit $status
