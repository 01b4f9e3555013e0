#!/usr/bin/env bash
# scripts/setup against stand-ins for apt-get, sudo and id, on a PATH of
# their own in a directory of the test's own: the script then finds none
# of the build's commands (cmake, make, g++, clang++), and so wants their
# packages at least, and whatever it asks apt-get to install goes to a log,
# never to the system.  Each case checks the exit status, what the script
# says and what it asked of the stand-ins:
#   the install succeeds (as root, and through sudo), the install fails
#   (the package lists' update or the install itself), there is no
#   apt-get, and the user is not root and there is no sudo.
#
#   setup_cases.sh <scripts/setup>
set -uo pipefail
setup=$1
[ -x "$setup" ] || { echo "no script to run at $setup"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-setup-XXXXXX") || { echo "no directory"; exit 1; }
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    printf 'FAIL (%s): %s\n' "$case_name" "$*"
    failures=$((failures + 1))
}

# The packages the README names, which are all the script may want.
known=" g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev libacl1-dev libattr1-dev clang libclang-rt-dev "

# A fresh PATH directory holding the stand-ins named: "id=N" (id -u shows
# N), "apt-get=UPDATE,INSTALL" (the exit statuses of its update and its
# install) and "sudo" (runs what follows it as it is).  Each logs how it
# was called to $work/log.
stand_ins() {
    rm -rf "$work/bin" "$work/log"
    mkdir "$work/bin"
    : >"$work/log"
    local s
    for s in "$@"; do
        case "$s" in
            id=*)
                printf '#!/bin/sh\n[ "$*" = -u ] && { echo %s; exit 0; }\necho "id $*" >>"%s"\nexit 1\n' \
                    "${s#id=}" "$work/log" >"$work/bin/id" ;;
            apt-get=*)
                local statuses=${s#apt-get=}
                printf '%s\n' '#!/bin/sh' \
                    "echo \"apt-get \$* (DEBIAN_FRONTEND=\$DEBIAN_FRONTEND)\" >>\"$work/log\"" \
                    "case \"\$1\" in update) exit ${statuses%,*} ;; install) exit ${statuses#*,} ;; esac" \
                    'exit 1' >"$work/bin/apt-get" ;;
            sudo)
                printf '#!/bin/sh\necho "sudo $*" >>"%s"\nexec "$@"\n' "$work/log" >"$work/bin/sudo" ;;
        esac
    done
    chmod 755 "$work/bin"/* 2>/dev/null
    return 0
}

# Runs the script with the arguments given, its environment the stand-ins'
# PATH alone (no DEBIAN_FRONTEND of the caller's, say): status, out, err
# and log then hold what it did.
run_setup() {
    env -i PATH="$work/bin" "$setup" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    log=$(cat "$work/log")
}

# The packages named on the last line of err, after prefix and before
# suffix (none by default), into wanted; then checked as packages_wanted
# checks them.
packages_named() {
    local prefix=$1 first=$2 suffix=${3:-} line
    line=$(printf '%s\n' "$err" | tail -n 1)
    case "$line" in
        "$prefix"*"$suffix") wanted=${line#"$prefix"}; wanted=${wanted%"$suffix"} ;;
        *) fail "the last line of standard error is not '$prefix...$suffix': $line"; wanted=""; return ;;
    esac
    packages_wanted "$first"
}

# The packages in wanted must be known ones, named once each, beginning
# with those of the missing commands, first.
packages_wanted() {
    local first=$1 p seen=" "
    case "$wanted " in
        "$first "*) ;;
        *) fail "the packages named do not begin with '$first': $wanted" ;;
    esac
    for p in $wanted; do
        case "$known" in *" $p "*) ;; *) fail "an unknown package named: $p" ;; esac
        case "$seen" in *" $p "*) fail "a package named twice: $p" ;; esac
        seen="$seen$p "
    done
}

expect_status() {
    [ "$status" -eq "$1" ] || fail "exit status $status, not $1; out: $out; err: $err"
}

expect_text() {  # what, got, expected
    [ "$2" = "$3" ] || fail "$1 is
$2
-- not --
$3"
}

# An install that went: status 0, and the packages named as it began, into
# wanted.
expect_installed() {
    expect_status 0
    expect_text "standard error" "$err" ""
    wanted=${out#"== installing: "}
    expect_text "standard output" "$out" "== installing: $wanted"
    packages_wanted "$missing"
}

# An install that failed: status 2, and the packages named as it began and
# in the message, into wanted.
expect_install_failed() {
    expect_status 2
    packages_named "  (as root: apt-get install " "$missing" ")"
    expect_text "standard output" "$out" "== installing: $wanted"
    expect_text "standard error" "$err" "scripts/setup: could not install: $wanted
  (as root: apt-get install $wanted)"
}

missing="cmake make g++"

# A case: its name, its stand-ins (one word each, as stand_ins takes them)
# and the script's arguments.
setup_case() {
    case_name=$1
    # shellcheck disable=SC2086
    stand_ins $2
    shift 2
    run_setup "$@"
}

# What the stand-ins log of a call of apt-get with the arguments given,
# run as root ("root") or through sudo ("sudo").
called() {
    local via=$1
    shift
    [ "$via" = sudo ] && printf 'sudo apt-get %s\n' "$*"
    printf 'apt-get %s (DEBIAN_FRONTEND=noninteractive)\n' "$*"
}

expect_log() { expect_text "the stand-ins' log" "$log" "$1"; }

setup_case "no apt-get" "id=0 sudo"
expect_status 2
expect_text "standard output" "$out" ""
packages_named "  " "$missing"
expect_text "standard error" "$err" "scripts/setup: the build needs these Debian packages (or your system's
  equivalents), and this system has no apt-get to install them:
  $wanted"
expect_log ""

setup_case "not root, no sudo" "id=1000 apt-get=0,0"
expect_status 2
expect_text "standard output" "$out" ""
packages_named "  apt-get install " "$missing"
expect_text "standard error" "$err" "scripts/setup: the build needs these packages, and installing them
  takes root (no sudo here):
  apt-get install $wanted"
expect_log ""

setup_case "the install succeeds, as root" "id=0 apt-get=0,0 sudo"
expect_installed
expect_log "$(called root update -qq; called root install -y -qq "$wanted")"

setup_case "the install succeeds, through sudo" "id=1000 apt-get=0,0 sudo" --fuzz
expect_installed
case " $wanted " in *" clang "*) ;; *) fail "--fuzz does not want clang: $wanted" ;; esac
expect_log "$(called sudo update -qq; called sudo install -y -qq "$wanted")"

setup_case "the install fails" "id=0 apt-get=0,100"
expect_install_failed
expect_log "$(called root update -qq; called root install -y -qq "$wanted")"

setup_case "the update of the package lists fails" "id=1000 apt-get=100,0 sudo"
expect_install_failed
expect_log "$(called sudo update -qq)"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "every case as expected"
