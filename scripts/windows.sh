#!/usr/bin/env bash
# Cross-builds VELK for 64-bit Windows on Debian 12 and tests it under Wine: installs the
# packages, builds pugixml and zlib for MinGW from Debian's sources, unpacks the ready Qt for
# Windows, builds, runs the unit and widget tests and the whole-program scenario under Wine,
# and leaves the installer in build-windows/.
#
#   scripts/windows.sh [--qt-archive FILE]
#
# The Qt archive is ../shared/windows/qt-6.4.2-mingw-x86_64.tar.xz beside the repository unless
# given (its README says how it was built). The pictures, character, manual and fonts come from
# the Linux build (build/velk), which is brought up to date first.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
shared_dir=$(cd .. && pwd)/shared/windows
qt_archive=$shared_dir/qt-6.4.2-mingw-x86_64.tar.xz
if [ "${1:-}" = "--qt-archive" ]; then
    qt_archive=$2
fi
out=$source_dir/build-windows
toolchain=$source_dir/packaging/windows/mingw-toolchain.cmake
jobs=${VELK_JOBS:-2}
started=$(date +%s)
step() { echo "== $(($(date +%s) - started)) s: $*"; }

step "packages"
packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    wine64 wine fonts-wine nsis dpkg-dev
    # the host Qt tools the cross build runs (moc, rcc, uic) and the Linux build
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev
    # the scenario: an X server, a window manager, a tray, a compositor, screenshots
    xvfb openbox trayer xcompmgr xdotool x11-utils imagemagick python3
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

step "the Linux build, for the generated pictures"
if [ ! -f build/velk/images/velk.ico ] || [ ! -f build/velk/Merlin.acs ]; then
    scripts/packages.sh
    cmake --preset default
    cmake --build --preset default -j "$jobs"
fi

step "Qt for Windows"
qt=$out/qt-mingw
mkdir -p "$out"
if [ ! -f "$qt/.unpacked" ] || [ "$qt_archive" -nt "$qt/.unpacked" ]; then
    rm -rf "$qt"
    tar -xf "$qt_archive" -C "$out"
    touch "$qt/.unpacked"
fi

step "pugixml and zlib for MinGW, from Debian's sources"
deps=$out/deps
sources=$out/deps-src
if [ ! -f "$deps/.built" ]; then
    # Source packages come from the machine's own Debian archive, as a deb-src entry.
    if ! apt-get source --help >/dev/null 2>&1 || ! apt-cache showsrc zlib >/dev/null 2>&1 ||
        [ -z "$(apt-cache showsrc zlib 2>/dev/null)" ]; then
        list=/etc/apt/sources.list.d/debian.sources
        sed 's/^Types: deb$/Types: deb-src/' "$list" |
            "${as_root[@]}" tee /etc/apt/sources.list.d/velk-deb-src.sources >/dev/null
        "${as_root[@]}" apt-get update -qq
    fi
    rm -rf "$sources" "$deps"
    mkdir -p "$sources" "$deps"
    for package in pugixml zlib expat; do
        # The newest version first; an older one when a mirror lacks it.
        fetched=no
        for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq); do
            if (cd "$sources" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
                fetched=yes
                break
            fi
        done
        [ $fetched = yes ] || { echo "cannot fetch the source of $package" >&2; exit 1; }
    done
    cmake -G Ninja -S "$(ls -d "$sources"/pugixml-*/)" -B "$sources/build-pugixml" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF >/dev/null
    cmake --build "$sources/build-pugixml" -j "$jobs" >/dev/null
    cmake --install "$sources/build-pugixml" >/dev/null
    # expat, static. Debian's patches test XML_DTD and XML_GE for 1, which its CMake files
    # define empty.
    expat_dir=$(ls -d "$sources"/expat-*/)
    [ -f "$expat_dir/CMakeLists.txt" ] || expat_dir=$expat_dir/expat
    cmake -G Ninja -S "$expat_dir" -B "$sources/build-expat" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$deps" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
        -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
        -DEXPAT_BUILD_PKGCONFIG=OFF >/dev/null
    sed -i 's/^#define XML_DTD$/#define XML_DTD 1/; s/^#define XML_NS$/#define XML_NS 1/; s/^#define XML_GE$/#define XML_GE 1/' \
        "$sources/build-expat/expat_config.h"
    cmake --build "$sources/build-expat" -j "$jobs" >/dev/null
    cmake --install "$sources/build-expat" >/dev/null
    # Debian's zlib source comes without its Windows makefiles: the library is 15 C files.
    zlib_dir=$(ls -d "$sources"/zlib-*/)
    mkdir -p "$zlib_dir/mingw" "$deps/include" "$deps/lib"
    for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
        inflate inftrees trees uncompr zutil; do
        x86_64-w64-mingw32-gcc-posix -O2 -c "$zlib_dir/$file.c" -o "$zlib_dir/mingw/$file.o"
    done
    x86_64-w64-mingw32-ar rcs "$deps/lib/libz.a" "$zlib_dir"/mingw/*.o
    cp "$zlib_dir/zlib.h" "$zlib_dir/zconf.h" "$deps/include/"
    touch "$deps/.built"
fi

step "build"
build=$out/build
cmake -G Ninja -S . -B "$build" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DVELK_MINGW_ROOTS="$qt;$deps" \
    -DCMAKE_PREFIX_PATH="$qt;$deps" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DVELK_QT_PREFIX="$qt" \
    -DVELK_PREBUILT_TREE="$source_dir/build/velk" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 >/dev/null
cmake --build "$build" -j "$jobs"

step "a Wine prefix"
export WINEPREFIX=$out/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    # No display yet: Wine's first start must not look for one.
    DISPLAY= wine wineboot --init >/dev/null 2>&1
    wineserver -w
    # Wine does not find Debian's fonts for it by itself.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    touch "$WINEPREFIX/.ready"
fi
# The tests find Qt's and MinGW's libraries on Wine's PATH; Qt finds its plugins beside its
# libraries. (Wine passes no QT_ variable to a Windows program: the tests set WINEQT_ ones.)
winepath() { echo "Z:${1//\//\\}"; }
export WINEPATH="$(winepath "$qt/bin");$(winepath /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(winepath /usr/x86_64-w64-mingw32/lib)"

step "unit and widget tests under Wine"
# One Wine server for all the tests, so that each does not start its own, and Wine's own
# services started now: started by the first test they would hold its output open, and ctest
# would wait for them to end.
wineserver -p 2>/dev/null || true  # one may be running already
trap 'wineserver -k 2>/dev/null || true' EXIT  # persistent: it would outlive a failed step
/usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1 || true
if ! ctest --test-dir "$build" -LE e2e -j "$jobs" --timeout 600; then
    # Under Wine a test's report is in its log file, not on ctest's screen.
    while IFS=: read -r _ name; do
        log=$(find "$build" -name "$name.log" -print -quit)
        [ -n "$log" ] && { echo "--- $name"; grep -v '^PASS' "$log"; }
    done <"$build/Testing/Temporary/LastTestsFailed.log"
    exit 1
fi

step "installer"
(cd "$build" && cpack -G NSIS >/dev/null)
installer=$(ls "$build"/VELK-*-win64.exe)
cp "$installer" "$out/"
echo "installer: $out/$(basename "$installer") ($(du -k "$installer" | cut -f1) KiB)"

step "whole-program scenario under Wine"
ctest --test-dir "$build" -L e2e --output-on-failure
step "done"
