#!/usr/bin/env bash
# The Windows package of Линотрон, made on Debian: installs what is missing, builds Qt and
# GoogleTest for 64-bit Windows once into a cache outside the checkout, cross-builds the
# program with the `windows` preset, makes the installer and the portable zip in
# build/windows/, and runs the Windows tests under Wine.
# Usage: scripts/windows.sh               the whole leg
#        scripts/windows.sh --if-cached   the same, but only when Qt for Windows is already built;
#                                         otherwise it ends at once with status 77, "skipped"
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/linotron"
toolchain="$PWD/packaging/windows/mingw-w64-x86_64.cmake"
build=build/windows
host_multiarch="$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)"
wineserver=/usr/lib/wine/wineserver

say() { echo "windows.sh: $*" >&2; }

# Only what the program and its tests use. Debian's source omits the third-party wintab.h,
# so tablet events are off; the 6.4 Windows platform plug-in needs OpenGL, and the dynamic
# kind loads no GL library until one is asked for.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_tabletevent=OFF
    -DINPUT_opengl=dynamic
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_androiddeployqt=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
)
# GoogleTest as static libraries, linked into each test program.
gtest_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DBUILD_GMOCK=OFF
)

version_of() { dpkg-query -W -f="\${$2}" "$1" 2>/dev/null || true; }

# A cache folder: the name and version, then a short hash of everything that shapes the
# build (version, options, toolchain file, compiler), so that any change builds anew.
cache_folder() {
    local name="$1" version="$2" key
    shift 2
    key="$(printf '%s\n' "$version" "$(version_of g++-mingw-w64-x86-64-posix Version)" "$@" |
        cat - "$toolchain" | sha256sum | cut -c1-10)"
    echo "$cache_root/$name-${version%%[+-]*}-mingw64-$key"
}

# Qt for Windows is built from the source of the Qt installed here, whose host tools (moc,
# rcc, uic) the cross build uses; so both are always the same version.
qt_prefix() { cache_folder qt "$(version_of qt6-base-dev source:Version)" "${qt_options[@]}"; }
gtest_prefix() { cache_folder googletest "$(version_of googletest Version)" "${gtest_options[@]}"; }
is_built() { [[ -f "$1/.complete" ]]; }

# The errors in LOG and its end, on stderr; nothing when LOG is gone.
show_log() {
    [[ -f "$1" ]] || return 0
    grep -E -i 'error' "$1" | head -n 20 >&2 || true
    echo "--- the end of $1:" >&2
    tail -n 20 "$1" >&2 || true
}

# Runs a command with its output in LOG; on failure says which and stops.
run_logged() {
    local log="$1"
    shift
    "$@" >"$log" 2>&1 || {
        say "failed: $*"
        exit 1
    }
}

# Runs the cache build FUNCTION (build_qt or build_gtest) of WHAT in a subshell that stops at
# its first failing command, however that fails; a failure says so, with the end of the
# build's latest log, which stays in WORK.
cache_build() {
    local what="$1" work="$2" function="$3" status log
    set +e
    (
        set -e
        "$function"
    )
    status=$?
    set -e
    ((status != 0)) || return 0
    log="$(find "$work" -maxdepth 1 -name '*.log' -printf '%T@ %p\n' 2>/dev/null |
        sort -n | tail -n1 | cut -d' ' -f2- || true)"
    [[ -z "$log" ]] || show_log "$log"
    say "failed: building $what for Windows (status $status)${log:+; the whole log is $log}"
    exit 1
}

# Configures, builds and installs one CMake source tree for Windows into PREFIX.
cross_build() {
    local source="$1" prefix="$2" work="$3" jobs="$4"
    shift 4
    run_logged "$work/configure.log" cmake -G Ninja -S "$source" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    run_logged "$work/build.log" cmake --build "$work/build" -j "$jobs"
    run_logged "$work/install.log" cmake --install "$work/build"
}

# Qt for Windows, from Debian's source package, into its cache folder. At most 10 jobs.
build_qt() {
    local prefix version work jobs started source
    prefix="$(qt_prefix)"
    version="$(version_of qt6-base-dev source:Version)"
    work="$prefix.build"
    jobs="$(nproc)"
    ((jobs <= 10)) || jobs=10
    started="$(date +%s)"
    say "building Qt $version for Windows into $prefix (about 50 CPU-minutes)"
    scripts/add-deb-src.sh qt6-base-dev
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    (cd "$work" && run_logged "$work/source.log" apt-get source --only-source "qt6-base=$version")
    source="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')"
    cross_build "$source" "$prefix" "$work" "$jobs" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$host_multiarch/cmake" \
        "${qt_options[@]}"
    # The licences of Qt's code, shipped with the program.
    cp -r "$source/LICENSES" "$prefix/LICENSES"
    touch "$prefix/.complete"
    say "Qt for Windows built in $(($(date +%s) - started)) s"
}

# GoogleTest for Windows, from Debian's googletest sources, into its cache folder.
build_gtest() {
    local prefix work
    prefix="$(gtest_prefix)"
    work="$prefix.build"
    say "building GoogleTest for Windows into $prefix"
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    cross_build /usr/src/googletest "$prefix" "$work" "$(nproc)" "${gtest_options[@]}"
    touch "$prefix/.complete"
}

# Builds what the cache lacks. The cache is shared by every checkout on this machine: a lock
# keeps a second run from building into (and first deleting) what the first is building; it
# waits, then finds the build done. A built folder is never changed, so readers need no lock.
fill_cache() {
    mkdir -p "$cache_root"
    exec 8>"$cache_root/.lock"
    if ! flock -n 8; then
        say "waiting for another scripts/windows.sh to finish building into $cache_root"
        flock 8
    fi
    if ! is_built "$(qt_prefix)"; then
        cache_build Qt "$(qt_prefix).build" build_qt
        rm -rf "$(qt_prefix).build"
    fi
    if ! is_built "$(gtest_prefix)"; then
        cache_build GoogleTest "$(gtest_prefix).build" build_gtest
        rm -rf "$(gtest_prefix).build"
    fi
    exec 8>&-
}

# Sourced (by the test of its cache), it only defines the above.
[[ "${BASH_SOURCE[0]}" == "$0" ]] || return 0

if [[ "${1:-}" == --if-cached ]] && ! is_built "$(qt_prefix)"; then
    say "no Qt for Windows is cached; the Windows leg is skipped (LINOTRON_WINDOWS=1 runs it)"
    exit 77
fi

started="$(date +%s)"
scripts/install-deps.sh windows
fill_cache

# The program and its tests. At most 8 jobs: the machine may be shared.
jobs="$(nproc)"
((jobs <= 8)) || jobs=8
cmake --preset windows -DCMAKE_PREFIX_PATH="$(qt_prefix);$(gtest_prefix)"

# The Wine server of the tests' prefix ends with this script, however it ends.
trap 'WINEPREFIX="$PWD/$build/wine" timeout 30 "$wineserver" -k 2>/dev/null || true' EXIT

cmake --build --preset windows -j "$jobs"
cpack --config "$build/CPackConfig.cmake" -B "$build" >"$build/cpack.log" 2>&1 || {
    cat "$build/cpack.log" >&2
    exit 1
}
rm -rf "$build/_CPack_Packages"
for package in "$build"/linotron-*-win64-setup.exe "$build"/linotron-*-win64.zip; do
    say "made $package ($(du -k "$package" | cut -f1) KiB)"
done
# One Wine server for the whole test run, ended by the trap: a server that ends its idle minute
# just as a test starts makes that test fail to start, without a word.
"$build/wine-run.sh" # makes the prefix once
WINEPREFIX="$PWD/$build/wine" timeout 30 "$wineserver" -k 2>/dev/null || true
WINEPREFIX="$PWD/$build/wine" "$wineserver" --persistent </dev/null >/dev/null 2>&1
# The session's own programs start with the first program, holding its output open: a first
# program of their own, whose output goes nowhere.
"$build/wine-run.sh" cmd /c exit </dev/null >/dev/null 2>&1 || true
# Now and then, with many programs starting at once, Wine fails to start one, which then ends
# at once with no output at all: a test that fails is run once more, and fails if it fails again.
ctest --preset windows -j "$jobs" --repeat until-pass:2
say "the Windows leg took $(($(date +%s) - started)) s"
