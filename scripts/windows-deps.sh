#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds every library the Windows program links, for 64-bit Windows, from Debian's own source
# packages (apt-get source; nothing else is downloaded), with Debian's mingw-w64 compilers:
# Qt (qtbase), OpenSSL's libcrypto for SQLCipher, SQLCipher, SDL2, mpg123, LAME, SoundTouch,
# kissfft and nettle. They go into VELARO_WINDOWS_PREFIX (default ~/.cache/velaro-windows), outside
# the clone, and are built again only when the prefix is missing or this script has changed.
# Each step prints its time; a failing step names itself and its log.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="${VELARO_WINDOWS_PREFIX:-$HOME/.cache/velaro-windows}"
jobs="${VELARO_WINDOWS_JOBS:-8}"
triple=x86_64-w64-mingw32
stamp="$prefix/.complete"
want="$(sha256sum "$here/windows-deps.sh" | cut -d' ' -f1)"

if [[ "${1:-}" == --check ]]; then
    # Exit 0 when the prefix is complete and built by this very script.
    [[ -f "$stamp" && "$(cat "$stamp")" == "$want" ]]
    exit
fi
if [[ -f "$stamp" && "$(cat "$stamp")" == "$want" ]]; then
    echo "Windows libraries up to date in $prefix"
    exit 0
fi

# Configure scripts see only the Windows libraries, never the host's.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
logs="$prefix/logs"
src="$prefix/src"
build="$prefix/build"
started=$SECONDS

step() {
    # step NAME COMMAND...: runs the command with its output in logs/NAME.log and prints its time.
    local name="$1"
    shift
    if [[ -n "${VELARO_WINDOWS_STEPS:-}" && " $VELARO_WINDOWS_STEPS " != *" $name "* ]]; then
        return
    fi
    local t0=$SECONDS
    printf '%-12s ' "$name"
    # A subshell outside any condition, so that set -e stops the step at its first failure.
    local rc
    set +e
    ("$@") >"$logs/$name.log" 2>&1
    rc=$?
    set -e
    if ((rc != 0)); then
        echo "FAILED after $((SECONDS - t0)) s"
        echo "Step '$name' failed; its log is $logs/$name.log:" >&2
        tail -n 30 "$logs/$name.log" >&2
        exit 1
    fi
    echo "$((SECONDS - t0)) s"
}

tools() {
    local need=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                mingw-w64-x86-64-dev nsis wine64 xvfb xauth dpkg-dev cmake ninja-build perl tcl
                pkg-config make qt6-base-dev qt6-base-dev-tools)
    local missing=()
    for p in "${need[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    if ((${#missing[@]})); then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# apt-get with a deb-src list of the system's own archive, kept in a folder of its own: the
# system's apt sources and lists stay as they are.
apt_src() {
    local a="$prefix/apt"
    apt-get -o Dir::Etc::SourceList="$a/sources.list" -o Dir::Etc::SourceParts="$a/parts" \
        -o Dir::State::Lists="$a/lists" -o Dir::Cache="$a/cache" -o APT::Sandbox::User=root "$@"
}

sources() {
    local a="$prefix/apt"
    mkdir -p "$a/parts" "$a/lists/partial" "$a/cache/archives/partial"
    : >"$a/sources.list"
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [[ -f "$f" ]] || continue
        if [[ "$f" == *.sources ]]; then
            # deb822: take each stanza's URIs, Suites, Components and Signed-By.
            awk -v out="$a/sources.list" '
                function flush() {
                    if (uris != "" && types ~ /deb/) {
                        n = split(suites, s, " ")
                        for (i = 1; i <= n; i++)
                            printf "deb-src%s %s %s %s\n", (key != "" ? " [signed-by=" key "]" : ""),
                                uris, s[i], comps >> out
                    }
                    uris = suites = comps = key = types = ""
                }
                /^[[:space:]]*$/ { flush(); next }
                /^#/ { next }
                /^Types:/ { $1 = ""; types = $0 }
                /^URIs:/ { uris = $2 }
                /^Suites:/ { $1 = ""; suites = $0 }
                /^Components:/ { $1 = ""; comps = $0 }
                /^Signed-By:/ { key = $2 }
                END { flush() }' "$f"
        else
            sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >>"$a/sources.list"
        fi
    done
    apt_src update
    rm -rf "$src"
    mkdir -p "$src"
    cd "$src"
    local p
    for p in qt6-base openssl sqlcipher libsdl2 mpg123 lame soundtouch kissfft nettle benchmark; do
        apt_src source --download-only "$p"
    done
    for d in *.dsc; do
        dpkg-source --no-check -x "$d"
    done
}

srcdir() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sort | tail -n 1; }

cmake_lib() {
    # cmake_lib NAME SOURCE-PACKAGE INSTALL-PREFIX [cache options...]: a release build of a
    # Debian source with the mingw-w64 toolchain, built in build/NAME and installed.
    local name="$1" package="$2" into="$3"
    shift 3
    local b="$build/$name"
    rm -rf "$b"
    cmake -G Ninja -S "$(srcdir "$package")" -B "$b" \
        -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$into" "$@"
    cmake --build "$b" -j "$jobs"
    cmake --install "$b"
}

qtbase() {
    cmake_lib qtbase qt6-base "$prefix/qt" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
        -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_xml=ON \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_openssl=OFF -DFEATURE_sql_sqlite=OFF -DFEATURE_offscreen=ON
}

openssl_crypto() {
    local b="$build/openssl"
    rm -rf "$b"
    cp -a "$(srcdir openssl)" "$b"
    cd "$b"
    ./Configure mingw64 shared no-asm no-tests no-module \
        --cross-compile-prefix=$triple- --prefix="$prefix" --libdir=lib
    make -j "$jobs" build_libs
    make install_dev
}

sqlcipher() {
    # The amalgamation is generated on the host (it needs tclsh and host tools), then compiled for
    # Windows as one DLL linked with libcrypto.
    local b="$build/sqlcipher"
    rm -rf "$b"
    mkdir -p "$b"
    cd "$b"
    "$(srcdir sqlcipher)/configure" --disable-tcl
    make sqlite3.c sqlite3.h
    # The options Debian's own build gives (debian/rules), so that both read the same files.
    local defs=(-DSQLITE_HAS_CODEC -DSQLCIPHER_CRYPTO_OPENSSL -DSQLITE_TEMP_STORE=2
                -DSQLITE_THREADSAFE=1 -fno-strict-aliasing
                -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA
                -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_RTREE=1 -DSQLITE_SOUNDEX=1
                -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_OMIT_LOOKASIDE=1
                -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 -DSQLITE_MAX_SCHEMA_RETRY=25
                -DSQLITE_OMIT_LOAD_EXTENSION)
    mkdir -p "$prefix/bin" "$prefix/lib/pkgconfig" "$prefix/include/sqlcipher"
    $triple-gcc-posix -O2 "${defs[@]}" -I"$prefix/include" -shared sqlite3.c \
        -o "$prefix/bin/libsqlcipher-0.dll" -Wl,--export-all-symbols -Wl,--out-implib,"$prefix/lib/libsqlcipher.dll.a" \
        -L"$prefix/lib" -lcrypto -lws2_32 -lcrypt32 -ladvapi32 -luser32
    cp sqlite3.h "$prefix/include/sqlcipher/"
    cp "$(srcdir sqlcipher)/src/sqlite3ext.h" "$prefix/include/sqlcipher/" 2>/dev/null || true
    local version
    version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' sqlite3.h)"
    cat >"$prefix/lib/pkgconfig/sqlcipher.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLCipher
Description: SQL database engine with encryption
Version: $version
Libs: -L\${libdir} -lsqlcipher
Cflags: -I\${includedir}/sqlcipher -DSQLITE_HAS_CODEC
EOF
}

autotools() {
    # autotools NAME [configure options...]: an out-of-tree cross build of a Debian source.
    local name="$1"
    shift
    local b="$build/$name"
    rm -rf "$b"
    cp -a "$(srcdir "$name")" "$b"
    cd "$b"
    [[ -x configure ]] || autoreconf -fi
    ./configure --host=$triple --build=x86_64-linux-gnu --prefix="$prefix" \
        CC=$triple-gcc-posix CXX=$triple-g++-posix "$@"
    make -j "$jobs"
    make install
}

lame() {
    # Its export list names lame_init_old, which the library no longer has.
    sed -i '/^lame_init_old$/d' "$(srcdir lame)/include/libmp3lame.sym"
    autotools lame --enable-shared --disable-static --disable-frontend --disable-gtktest
}

sdl2() {
    cmake_lib sdl2 libsdl2 "$prefix" \
        -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
}

soundtouch() {
    cmake_lib soundtouch soundtouch "$prefix" \
        -DBUILD_SHARED_LIBS=ON -DSOUNDSTRETCH=OFF -DSOUNDTOUCH_DLL=OFF -DOPENMP=OFF
}

kissfft() {
    # Its CMake file takes the GNU install folders only on Unix: without BINDIR the DLL itself
    # would not be installed.
    cmake_lib kissfft kissfft "$prefix" \
        -DKISSFFT_DATATYPE=float -DKISSFFT_STATIC=OFF -DKISSFFT_TEST=OFF -DKISSFFT_TOOLS=OFF \
        -DKISSFFT_OPENMP=OFF -DKISSFFT_PKGCONFIG=ON -DCMAKE_INSTALL_INCLUDEDIR=include \
        -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_BINDIR=bin
    # A prefix is complete only with every DLL the program loads.
    [[ -f "$prefix/bin/libkissfft-float.dll" ]]
}

benchmark() {
    # Google Benchmark, for the benchmarks' executables.
    cmake_lib benchmark benchmark "$prefix" \
        -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
        -DBENCHMARK_ENABLE_WERROR=OFF -DBUILD_SHARED_LIBS=OFF -DGIT_VERSION=0.0.0
}

mkdir -p "$logs" "$build"
rm -f "$stamp"
echo "Building the Windows libraries into $prefix (logs in $logs)"
step tools tools
step sources sources
step openssl openssl_crypto
step sqlcipher sqlcipher
step nettle autotools nettle --enable-shared --disable-static --disable-public-key \
    --disable-documentation --disable-openssl --disable-assembler
step mpg123 autotools mpg123 --enable-shared --disable-static --with-cpu=x86-64 \
    --disable-modules --with-audio=dummy --with-default-audio=dummy
step lame lame
step soundtouch soundtouch
step kissfft kissfft
step benchmark benchmark
step sdl2 sdl2
step qtbase qtbase
# VELARO_WINDOWS_STEPS="sdl2 qtbase" runs only those steps (while mending one): no stamp then.
[[ -n "${VELARO_WINDOWS_STEPS:-}" ]] || echo "$want" >"$stamp"
echo "Windows libraries built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
