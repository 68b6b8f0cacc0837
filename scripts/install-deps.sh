#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages Ombrava needs, only those that are missing.
#   install-deps.sh run    what building and running the window needs
#   install-deps.sh test   that, plus what the tests, benchmarks, fuzz targets and
#                          the format and lint checks need, and a sound server
#   install-deps.sh bench  that, plus what bench/cpu_idle.sh, bench/startup.sh
#                          and tests/manual/record_cues.sh need (a virtual
#                          X server, xdotool, ImageMagick, parecord)
#   install-deps.sh screenshots   what packaging/screenshots.sh needs (Xvfb, a window manager)
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-liberation2 fonts-pc fonts-dejavu-core
          tzdata libgweather-4-common qt6-tools-dev qt6-l10n-tools)
# Qt's own Czech texts for its dialogs (save, print, preview), loaded at start
packages+=(qt6-translations-l10n)
# The sound cues: PulseAudio's client library, its headers for the build; the
# program loads libpulse.so.0 (libpulse0) itself at the first Start.
packages+=(libpulse-dev libpulse0)
# The practice log: Qt SQL and its SQLite driver, loaded with the program's
# module ombrava-praxe at the first record or view of the practice.
packages+=(libqt6sql6 libqt6sql6-sqlite)
if [[ "${1:-run}" == test || "${1:-run}" == bench ]]; then
  packages+=(libbenchmark-dev python3-ephem clang libclang-rt-dev clang-format clang-tidy clang-tools ccache)
  # the install and package checks (packaging/test_install.sh)
  packages+=(desktop-file-utils appstream dpkg-dev lintian file man-db devscripts reuse)
  # the PDF checks of the table tests (pdftotext, pdffonts)
  packages+=(poppler-utils)
  # A sound server of the tests' own with a null sink (test_pulse_output,
  # and the recordings of the bench profile). A desktop with PipeWire already
  # has one; pulseaudio would replace it, and the test is skipped there.
  if ! dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed"; then
    packages+=(pulseaudio)
  fi
elif [[ "${1:-run}" == screenshots ]]; then
  packages+=(xvfb xauth xdotool imagemagick x11-utils openbox)
  # the editor of the UTF-8 copy's screenshot, the month PDF's page
  packages+=(mousepad poppler-utils)
  # trayer: a small tray host for the Nyní tray icon; faketime: the Nyní
  # window at fixed moments (packaging/now-screenshots.sh)
  packages+=(trayer faketime)
  # the walk of the accessibility bus (tests/manual/atspi_walk.sh)
  packages+=(python3-pyatspi at-spi2-core)
  # dunst and a session bus: the notices of the practice reminders
  # (packaging/practice-screenshots.sh)
  packages+=(dunst dbus)
fi
if [[ "${1:-run}" == bench ]]; then
  packages+=(xvfb xauth xdotool imagemagick pulseaudio-utils)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
