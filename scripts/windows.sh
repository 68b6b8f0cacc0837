#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build, made on Debian 12: run as root from the checkout,
#   bash scripts/windows.sh
# It installs MinGW-w64, Wine and NSIS from Debian, builds Qt for Windows
# from Debian's own qt6-base source once (into a cache outside the checkout,
# reused while its configure line stays the same), cross-builds Ombrava with
# the windows preset and makes build/windows/Ombrava-<version>-setup.exe.
#   OMBRAVA_QT_CACHE   the cache's parent folder (~/.cache/ombrava)
#   OMBRAVA_QT_JOBS    parallel jobs of the Qt build (8)
#   OMBRAVA_JOBS       parallel jobs of Ombrava's build (4)
#   windows.sh qt      only the cross Qt; prints its folder
#   windows.sh test    the setup, then the test programs, run under Wine
set -euo pipefail
# A failure inside $(...) (the Qt build runs in one) ends the script too,
# instead of leaving a half-built Qt in the cache.
shopt -s inherit_errexit

here=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${OMBRAVA_QT_CACHE:-$HOME/.cache/ombrava}
qt_jobs=${OMBRAVA_QT_JOBS:-8}
jobs=${OMBRAVA_JOBS:-4}
toolchain=$here/cmake/mingw-w64-x86_64.cmake

log() { printf 'windows.sh: %s\n' "$*" >&2; }

install_packages() {
  local packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine nsis
                  cmake ninja-build dpkg-dev qt6-base-dev qt6-tools-dev qt6-l10n-tools
                  tzdata libgweather-4-common fonts-dejavu-core fonts-liberation2 fonts-pc
                  qt6-translations-l10n python3)
  # Wine's own faces (Tahoma and the others Windows' dialogs name): without
  # them Wine draws the system's dialog font with whatever serif face it finds.
  packages+=(fonts-wine)
  # SQLite's amalgamation is made by its own Tcl scripts and host tools.
  packages+=(tcl gcc make libsqlite3-0)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  local try
  for try in 1 2 3 4 5 6; do
    if apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"; then
      return 0
    fi
    log "apt-get failed (the lock may be held), trying again"
    sleep 15
  done
  return 1
}

# The host's Qt version: the cross Qt must be the same (its tools are the host's).
host_qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev; }

# SQLite for Windows, from Debian's own sqlite3 source (the version of the
# host's libsqlite3-0): its amalgamation made with the host's tclsh and cc,
# then compiled with MinGW into a static library that Qt's SQLite driver links.
# The options that change how SQL behaves are Debian's own (debian/rules), so
# a practice log reads the same on both platforms; no loadable extensions.
sqlite_version() { dpkg-query -W -f='${Version}' libsqlite3-0; }
sqlite_cflags=(-O2 -fno-strict-aliasing -DNDEBUG -DSQLITE_THREADSAFE=1
  -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_LIKE_DOESNT_MATCH_BLOBS
  -DSQLITE_USE_URI=1 -DSQLITE_MAX_VARIABLE_NUMBER=250000 -DSQLITE_OMIT_LOAD_EXTENSION)

# Qt's configure line, without its folders: what the cache's name is a hash of.
# Qt SQL with the SQLite driver only, linked against the SQLite above.
qt_configure_args=(-xplatform win32-g++ -qt-host-path /usr -release -shared
  -nomake tests -nomake examples -no-opengl -no-dbus
  -no-feature-network -no-feature-concurrent -no-feature-xml
  -sql-sqlite -system-sqlite -no-sql-db2 -no-sql-ibase -no-sql-mysql -no-sql-oci
  -no-sql-odbc -no-sql-psql
  -no-feature-androiddeployqt -no-feature-vulkan -no-feature-tabletevent
  -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion)

# The cache folders are named by a hash of what builds them; the Qt's hash
# covers the SQLite folder's name, so a new SQLite makes a new Qt too.
sqlite_dir() {
  local hash
  hash=$( (sqlite_version; printf '%s\n' "${sqlite_cflags[@]}"; cat "$toolchain") |
          sha256sum | cut -c1-12)
  printf '%s/sqlite-%s-mingw64-%s\n' "$cache_root" "$(sqlite_version | sed 's/-.*//')" "$hash"
}

qt_dir() {
  local hash
  hash=$( (host_qt_version; printf '%s\n' "${qt_configure_args[@]}"; sqlite_dir; cat "$toolchain") |
          sha256sum | cut -c1-12)
  printf '%s/qt-6.4.2-mingw64-%s\n' "$cache_root" "$hash"
}

# apt-get source through an apt configuration of our own: the deb-src twin of
# the machine's Debian sources (same archive, same suites), the system's apt
# sources left as they are.
#   fetch_source <folder> <source package> <version>
fetch_source() {
  local work=$1 package=$2 version=$3 apt=$1/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  : > "$apt/sources.list"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    sed -n 's/^deb \(\[[^]]*\] \)\?\(https\?:\/\/[^ ]*debian[^ ]*\) \(.*\)$/deb-src \1\2 \3/p' "$f" \
      >> "$apt/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    grep -q 'debian' "$f" || continue
    sed 's/^Types: .*/Types: deb-src/' "$f" > "$apt/sources.list.d/$(basename "$f")"
  done
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1"
              -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" update -q
  (cd "$work" && apt-get "${opts[@]}" source -q --only-source "$package=$version")
}

build_sqlite() {
  local dir=$1 work=$1.work
  rm -rf "$work" "$dir.tmp"
  mkdir -p "$work/amalgamation" "$dir.tmp/include" "$dir.tmp/lib"
  log "fetching Debian's sqlite3 $(sqlite_version) source"
  fetch_source "$work" sqlite3 "$(sqlite_version)"
  local src
  src=$(find "$work" -maxdepth 1 -type d -name 'sqlite3-*' | head -n1)
  [[ -n $src ]] || { log "no sqlite3 source unpacked in $work"; return 1; }
  log "making the SQLite amalgamation"
  (cd "$work/amalgamation" && "$src/configure" --disable-tcl > configure.log &&
     make sqlite3.c > make.log)
  log "compiling SQLite for Windows"
  x86_64-w64-mingw32-gcc-posix "${sqlite_cflags[@]}" -c "$work/amalgamation/sqlite3.c" \
    -o "$work/sqlite3.o"
  x86_64-w64-mingw32-ar rcs "$dir.tmp/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/amalgamation/sqlite3.h" "$work/amalgamation/sqlite3ext.h" "$dir.tmp/include/"
  cp "$src/LICENSE.md" "$dir.tmp/"
  mv "$dir.tmp" "$dir"
  rm -rf "$work"
}

ensure_sqlite() {
  local dir
  dir=$(sqlite_dir)
  if [[ -f $dir/lib/libsqlite3.a ]]; then
    log "reusing the SQLite for Windows in $dir"
  else
    build_sqlite "$dir" >&2
  fi
}

build_qt() {
  local dir=$1 work=$1.work sqlite
  sqlite=$(sqlite_dir)
  rm -rf "$work" "$dir.tmp"
  mkdir -p "$work"
  log "fetching Debian's qt6-base $(host_qt_version) source"
  fetch_source "$work" qt6-base "$(host_qt_version)"
  local src
  src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  [[ -n $src ]] || { log "no qt6-base source unpacked in $work"; return 1; }
  mkdir -p "$work/build"
  log "configuring Qt for Windows"
  (cd "$work/build" && "$src/configure" -prefix "$dir.tmp" "${qt_configure_args[@]}" -- -G Ninja \
     "-DCMAKE_TOOLCHAIN_FILE=$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
     "-DSQLite3_INCLUDE_DIR=$sqlite/include" "-DSQLite3_LIBRARY=$sqlite/lib/libsqlite3.a")
  log "building Qt for Windows (-j$qt_jobs)"
  cmake --build "$work/build" --parallel "$qt_jobs"
  cmake --install "$work/build"
  mv "$dir.tmp" "$dir"
  rm -rf "$work"
}

ensure_qt() {
  local dir
  dir=$(qt_dir)
  if [[ -f $dir/lib/cmake/Qt6/Qt6Config.cmake ]]; then
    log "reusing the cross Qt in $dir"
  else
    ensure_sqlite
    build_qt "$dir" >&2
  fi
  printf '%s\n' "$dir"
}

build_ombrava() {
  local qt=$1 fresh=() cache="$here/build/windows/CMakeCache.txt"
  cd "$here"
  # A build folder configured with another cross Qt (its configure line has
  # changed since) keeps that Qt's package folders in its cache: start it anew.
  if [[ -f $cache ]] && ! grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$qt" "$cache"; then
    log "the build folder was configured with another cross Qt: configuring it anew"
    fresh=(--fresh)
  fi
  cmake --preset windows "${fresh[@]}" -DCMAKE_PREFIX_PATH="$qt"
  cmake --build --preset windows --parallel "$jobs" --target setup
}

# The test programs too, run under Wine (a Wine prefix of the build's own).
# A test that fails is run once more, and fails the run only if it fails
# again: under Wine on a loaded machine a program started by a test
# (ombrava-almanac.exe from test_almanac_language) has been seen to fail once
# and pass alone; a fault of ours fails both times.
test_ombrava() {
  cd "$here"
  cmake --build --preset windows --parallel "$jobs"
  ctest --preset windows -j "$jobs" --timeout 300 --repeat until-pass:2
}

main() {
  if [[ $(id -u) -eq 0 ]]; then
    install_packages
  fi
  local qt
  qt=$(ensure_qt)
  [[ ${1:-} == qt ]] && { printf '%s\n' "$qt"; return 0; }
  build_ombrava "$qt"
  ls -l "$here"/build/windows/Ombrava-*-setup.exe
  [[ ${1:-} != test ]] || test_ombrava
}

main "$@"
