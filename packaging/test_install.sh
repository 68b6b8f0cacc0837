#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the install from outside, as a user or a packager meets it:
#   1. a DESTDIR install into a scratch folder holds exactly the expected files,
#      the sample data byte for byte and icons of the sizes their folders name;
#      the program does not link Qt SQL, and the practice module beside it
#      loads;
#   2. desktop-file-validate, appstreamcli validate --no-net and man --warnings
#      pass;
#   3. the installed program, started offscreen from an empty HOME in another
#      folder, creates ~/Ombrava with the data and the mapped c:\dech\s.dat,
#      works there, and quits; a second start honours OMBRAVA_HOME and
#      XDG_DATA_HOME; a third start restores a missing file and keeps the
#      user's own files;
#   4. with "package": cpack -G DEB makes ombrava_<version>_amd64.deb whose
#      file list is the same, with Qt (Print Support among it) and the fonts
#      among its dependencies,
#      and lintian reports no error and no hardening tag (its other notes are
#      printed); hardening-check finds fortify, stack protector, relro and
#      bindnow in both installed programs.
# The program is asked to quit by the test-only variable
# OMBRAVA_QUIT_AFTER_START=1: it then closes its window right after its first
# paint, the start-up having done all its work, and exits with 0.
#
# Usage: test_install.sh <build folder> <source folder> <app id> [package|no-package]
set -euo pipefail

build=$1 src=$2 id=$3 mode=${4:-package}

tools=(cmake desktop-file-validate appstreamcli file cmp timeout readelf python3)
[[ $mode == package ]] && tools+=(cpack dpkg-deb dpkg-shlibdeps lintian hardening-check)
missing=()
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "SKIP: missing ${missing[*]} (bash scripts/install-deps.sh test installs them)"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- 1. DESTDIR install and its file list ------------------------------------
DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr/local >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "cmake --install"; }
prefix=$scratch/root/usr/local

sizes=(16 22 24 32 48 64 128 256)
data=(s.dat segment.bmp 0.bmp 1.bmp 2.bmp 3.bmp 4.bmp 5.bmp 6.bmp 7.bmp 8.bmp 9.bmp)
shopt -s nullglob
for wav in "$src"/data/*.wav; do data+=("$(basename "$wav")"); done
shopt -u nullglob

# The practice database module, which the program loads from <bin>/../<its folder>.
module_dir=$(sed -n 's/^OMBRAVA_MODULE_DIR:PATH=//p' "$build/CMakeCache.txt")
[[ -n $module_dir && $module_dir != /* ]] || fail "no relative OMBRAVA_MODULE_DIR in $build/CMakeCache.txt"
practice_module=$module_dir/ombrava-praxe.so

expected=(
  bin/ombrava
  bin/ombrava-almanac
  "$practice_module"
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/ombrava.1.gz
  share/man/man1/ombrava-almanac.1.gz
  share/doc/ombrava/copyright
  share/doc/ombrava/changelog.gz
)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/$id.png"); done
for f in "${data[@]}"; do expected+=("share/ombrava/$f"); done
printf '%s\n' "${expected[@]}" | sort >"$scratch/expected.txt"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/installed.txt"
diff -u "$scratch/expected.txt" "$scratch/installed.txt" || fail "installed files differ from the expected list"
echo "Installed below $prefix:"
sed 's/^/  /' "$scratch/installed.txt"

[[ -x $prefix/bin/ombrava && -x $prefix/bin/ombrava-almanac ]] || fail "programs not executable"
for f in "${data[@]}"; do
  cmp "$src/data/$f" "$prefix/share/ombrava/$f" || fail "share/ombrava/$f differs from data/$f"
done
for s in "${sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png
  file -b "$png" | grep -q "^PNG image data, $s x $s," || fail "$png: $(file -b "$png")"
done
gzip -t "$prefix"/share/man/man1/*.gz "$prefix/share/doc/ombrava/changelog.gz" || fail "bad gzip"
# Qt SQL is loaded with the practice module at the first record or view of
# the practice, never at start.
LC_ALL=C readelf -d "$prefix/bin/ombrava" | grep -q 'libQt6Sql' && fail "bin/ombrava links Qt SQL"
# A sanitizer build's module needs the sanitizer's runtime loaded first.
runtime=$(ldd "$prefix/$practice_module" | awk '/libasan/ {print $3}')
LD_PRELOAD=$runtime ASAN_OPTIONS=detect_leaks=0 \
  python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1]).ombrava_practice_file' "$prefix/$practice_module" ||
  fail "$practice_module does not load or lacks its entry point"

# --- 2. validators -----------------------------------------------------------
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "metainfo names another desktop entry"
if command -v man >/dev/null; then
  for page in "$prefix"/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man --warnings $page: $warnings"
  done
fi
# Every option that ombrava-almanac --help names is described in its manual page.
options=$("$prefix/bin/ombrava-almanac" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[[ -n $options ]] || fail "installed ombrava-almanac --help names no option"
page=$(gzip -dc "$prefix/share/man/man1/ombrava-almanac.1.gz" | sed 's/\\-/-/g')
for option in $options; do
  grep -q -- "$option" <<<"$page" || fail "ombrava-almanac.1 does not describe $option"
done

# --- 3. the installed program's first run --------------------------------------
# Runs the installed program from the folder "$scratch/elsewhere" with a clean
# environment plus the given assignments.
run_installed() {
  local log=$1
  shift
  mkdir -p "$scratch/elsewhere"
  local keep=()
  for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [[ -n ${!v:-} ]] && keep+=("$v=${!v}")
  done
  (cd "$scratch/elsewhere" &&
    env -i PATH="$PATH" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen OMBRAVA_QUIT_AFTER_START=1 "${keep[@]}" "$@" \
      timeout 120 "$prefix/bin/ombrava") >"$log" 2>&1 ||
    { cat "$log"; fail "the installed program did not start and quit cleanly ($*)"; }
}

# Checks that folder $1 holds the sample data and the day's schedules written
# there, and that $2 is the mapped almanac.
check_first_run() {
  local work=$1 almanac=$2
  for f in "${data[@]}"; do
    [[ $f == *.wav ]] && continue
    cmp "$src/data/$f" "$work/$f" || fail "$work/$f is not the sample $f"
  done
  cmp "$src/data/s.dat" "$almanac" || fail "$almanac is not the sample almanac"
  [[ -s $work/t.txt && -s $work/t1.txt ]] || fail "the program did not work in $work (no t.txt, t1.txt)"
  [[ ! -e $scratch/elsewhere/t.txt ]] || fail "the program wrote into the folder it was started from"
}

home=$scratch/home
mkdir -p "$home"
run_installed "$scratch/run1.log" HOME="$home"
check_first_run "$home/Ombrava" "$home/.local/share/ombrava/drive_c/dech/s.dat"
echo "First run from an empty HOME made:"
(cd "$home" && find . -type f | sed 's|^\./|  ~/|' | sort)

run_installed "$scratch/run2.log" HOME="$home" OMBRAVA_HOME="$scratch/work2" XDG_DATA_HOME="$scratch/xdg"
check_first_run "$scratch/work2" "$scratch/xdg/ombrava/drive_c/dech/s.dat"

# The user's own almanac (here: the sample with a record more, whole, so that
# the start-up's analysis of 31.12. still finds the next sunrise after it) is
# kept, a deleted bitmap comes back.
mine=$'mine\r\n7.00\r\n16.00\r\n'
for f in "$home/Ombrava/s.dat" "$home/.local/share/ombrava/drive_c/dech/s.dat"; do
  printf '%s' "$mine" >>"$f"
done
rm "$home/Ombrava/5.bmp"
run_installed "$scratch/run3.log" HOME="$home"
for f in "$home/Ombrava/s.dat" "$home/.local/share/ombrava/drive_c/dech/s.dat"; do
  cmp -s "$f" <(cat "$src/data/s.dat" && printf '%s' "$mine") || fail "$f was overwritten"
done
cmp "$src/data/5.bmp" "$home/Ombrava/5.bmp" || fail "a missing bitmap was not restored"

# --- 4. the Debian package -----------------------------------------------------
if [[ $mode == package ]]; then
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack -G DEB"; }
  debs=("$scratch"/pkg/ombrava_*_amd64.deb)
  ((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "no single ombrava_<version>_amd64.deb: ${debs[*]}"
  deb=${debs[0]}
  echo "Package $(basename "$deb"):"
  dpkg-deb -f "$deb" Package Version Architecture Depends | sed 's/^/  /'
  dpkg-deb -c "$deb" | awk '$NF !~ /\/$/ {print $NF}' | sed 's|^\./usr/||' | sort >"$scratch/packaged.txt"
  diff -u "$scratch/expected.txt" "$scratch/packaged.txt" || fail "packaged files differ from the expected list"
  depends=$(dpkg-deb -f "$deb" Depends)
  for dep in libqt6widgets6 libqt6gui6 libqt6printsupport6 libc6 fonts-liberation2 fonts-pc fonts-dejavu-core tzdata; do
    [[ $depends == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
  done
  lintian --fail-on error --display-info "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; fail "lintian reports errors"; }
  ! grep -E ' hardening-' "$scratch/lintian.log" || fail "lintian reports missing hardening"
  echo "lintian (no errors):"
  sed 's/^/  /' "$scratch/lintian.log"

  # Debian's hardening flags reached both programs (the CMake option
  # OMBRAVA_HARDENING, on outside the sanitizer and fuzz builds).
  for program in "$prefix/bin/ombrava" "$prefix/bin/ombrava-almanac"; do
    hardening-check --nocfprotection "$program" >"$scratch/hardening.log" 2>&1 ||
      { cat "$scratch/hardening.log"; fail "hardening-check $(basename "$program")"; }
    sed 's/^/  /' "$scratch/hardening.log"
  done
fi
echo "OK"
