# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the benchmarks and the screenshot and recording scripts that run
# the program in a desktop of their own: a private Xvfb, a scratch home with
# the sample almanac, a window manager, a private PulseAudio with a null sink,
# and the tear-down of all of it. POSIX sh, so that sh and bash scripts share
# it. Before sourcing it, set `repo` to the repository's root folder.
#
#   xs_in_xvfb 1024x768 "$0" "$@"   run the script again under xvfb-run (once)
#   xs_scratch                      a scratch folder $XS_WORK, removed at exit
#   xs_track PID                    end that process at exit (newest first)
#   xs_home                         HOME, settings, working folder and drive C
#                                   in $XS_WORK, the sample almanac in c:\dech
#   xs_wm                           openbox, for title bars and focus
#   xs_pulse SINK                   a private PulseAudio, its null sink SINK the default
#   xs_window TITLE [SECONDS]       the id of the first shown window so titled
#   xs_main_window LOG              wait for the main window, focus it: $XS_WINDOW
#   xs_start_dech PROGRAM           start it in $XS_WORK, wait for its window and
#                                   open the "Dech" page: $XS_PID
#   xs_shots_args "$@"              $program and $out of a screenshot script
#   xs_window_gone NAME [SECONDS]   waits until no visible window's title matches
#                                   NAME (5 s): false when one is still there
#   xs_wine_install SETUP           a Wine prefix of its own in $XS_WORK with
#                                   Windows' dialog font, SETUP installed into
#                                   it silently: $XS_INSTALLED
# XS_PROFILE names the install-deps.sh profile that brings Xvfb (default bench).

: "${repo:?set repo to the repository root before sourcing xsession.sh}"

# True when the script already runs under the private X server.
xs_inside() { [ -n "${OMBRAVA_IN_XVFB:-}" ]; }

# Unless already there, runs the command (the calling script and its
# arguments) again under xvfb-run with a screen of SIZE (WIDTHxHEIGHT), and
# ends with its status.
xs_in_xvfb() {
    xs_inside && return 0
    xs_size=$1
    shift
    xs_need "${XS_PROFILE:-bench}" xvfb-run xauth
    exec xvfb-run -a -s "-screen 0 ${xs_size}x24" env OMBRAVA_IN_XVFB=1 "$@"
}

# Ends the script with status 2 unless every named command is there; PROFILE
# is the install-deps.sh profile that brings them.
xs_need() {
    xs_profile=$1
    shift
    for xs_tool in "$@"; do
        command -v "$xs_tool" >/dev/null 2>&1 && continue
        echo "$xs_tool is needed (bash scripts/install-deps.sh $xs_profile)" >&2
        exit 2
    done
}

XS_PIDS=
XS_WORK=

xs_track() { XS_PIDS="$1 $XS_PIDS"; }

# Ends the tracked processes that still run, newest first, and removes
# $XS_WORK. A process is ended only while it is still this shell's child, so
# that an ended one's number, taken by another process since, is left alone.
xs_cleanup() {
    for xs_pid in $XS_PIDS; do
        # Not a pipeline: under set -e and pipefail a failed read would end the clean-up.
        xs_parent=$(sed -n 's/^.*) [^ ]* \([0-9]*\) .*/\1/p' "/proc/$xs_pid/stat" 2>/dev/null) || xs_parent=
        if [ "$xs_parent" = "$$" ]; then
            kill "$xs_pid" 2>/dev/null || true
            wait "$xs_pid" 2>/dev/null || true
        fi
    done
    XS_PIDS=
    # Wine's server of the scratch prefix, before the prefix goes.
    if [ -n "${XS_WINE:-}" ]; then
        wineserver -k 2>/dev/null || true
        XS_WINE=
    fi
    if [ -n "$XS_WORK" ]; then
        rm -rf "$XS_WORK"
    fi
}

xs_scratch() {
    XS_WORK=$(mktemp -d)
    trap xs_cleanup EXIT
    trap 'exit 130' INT TERM
}

# A home of its own below $XS_WORK, so that nothing of the user's is read or
# changed: the settings in $XS_WORK/config/Ombrava, the working folder
# $XS_WORK/home/Ombrava (which the program fills at start), drive C in
# $XS_WORK/drive_c with the sample almanac as c:\dech\s.dat.
xs_home() {
    mkdir -p "$XS_WORK/home" "$XS_WORK/config/Ombrava" "$XS_WORK/drive_c/dech"
    cp "$repo/data/s.dat" "$XS_WORK/drive_c/dech/s.dat"
    HOME="$XS_WORK/home"
    XDG_CONFIG_HOME="$XS_WORK/config"
    OMBRAVA_HOME="$XS_WORK/home/Ombrava"
    OMBRAVA_DRIVE_C="$XS_WORK/drive_c"
    export HOME XDG_CONFIG_HOME OMBRAVA_HOME OMBRAVA_DRIVE_C
}

xs_wm() {
    xs_need screenshots openbox
    openbox --sm-disable >/dev/null 2>&1 &
    xs_track $!
    sleep 1
}

# A private PulseAudio whose default sink is a null sink SINK (its monitor is
# SINK.monitor). The sink does no rewinds: with them, a recording of its
# monitor loses the start of each new stream. Returns 1, with the server's
# output on stderr, when it does not answer within 10 s.
xs_pulse() {
    xs_need bench pulseaudio pactl
    XDG_RUNTIME_DIR="$XS_WORK/runtime"
    export XDG_RUNTIME_DIR
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset PULSE_SERVER
    pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        -L "module-null-sink sink_name=$1 norewinds=1" -L module-native-protocol-unix \
        >"$XS_WORK/pulse.txt" 2>&1 &
    xs_track $!
    for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        pactl info >/dev/null 2>&1 && break
        sleep 0.5
    done
    if ! pactl info >/dev/null 2>&1; then
        echo "the private PulseAudio did not start" >&2
        cat "$XS_WORK/pulse.txt" >&2
        return 1
    fi
    pactl set-default-sink "$1"
}

# Prints the id of the first shown window whose title matches TITLE (a
# regular expression), waiting up to SECONDS (20); prints nothing when none
# appears.
xs_window() {
    { timeout "${2:-20}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1
}

# Waits until no visible window has a title matching NAME, at most SECONDS
# (default 5); false when one is still there.
xs_window_gone() {
    xs_tenths=$((${2:-5} * 10))
    while [ "$xs_tenths" -gt 0 ]; do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
        xs_tenths=$((xs_tenths - 1))
    done
    return 1
}

# Waits for the main window "Ombrava" and gives it the keyboard focus (which
# nothing gives it without a window manager); its id goes to XS_WINDOW. When
# no window appears, ends the script with LOG (the program's stderr).
xs_main_window() {
    XS_WINDOW=$(xs_window '^Ombrava$')
    if [ -z "$XS_WINDOW" ]; then
        echo "the window did not appear" >&2
        cat "$1" >&2
        exit 1
    fi
    xdotool windowfocus --sync "$XS_WINDOW" 2>/dev/null || xdotool windowfocus "$XS_WINDOW"
    sleep 1
}

# Starts PROGRAM in $XS_WORK with its output in stdout.txt and stderr.txt
# there, ends it at exit, waits for its main window and opens the "Dech"
# page (Alt+D); its process id goes to XS_PID.
xs_start_dech() {
    cd "$XS_WORK" || exit 1
    "$1" >"$XS_WORK/stdout.txt" 2>"$XS_WORK/stderr.txt" &
    XS_PID=$!
    xs_track "$XS_PID"
    xs_main_window "$XS_WORK/stderr.txt"
    xdotool key alt+d
}

# The arguments of a screenshot script: the program (default: the default
# build's) as $program and the output folder (default: docs/screenshots),
# made, as $out.
xs_shots_args() {
    program=$(realpath "${1:-$repo/build/default/src/ombrava}")
    out=$(realpath -m "${2:-$repo/docs/screenshots}")
    mkdir -p "$out"
}

# A Wine prefix of its own, $XS_WORK/wine (WINEPREFIX, exported with no
# debug output and no Mono or Gecko prompts), its server ended at exit, with
# Windows' dialog font where Windows keeps it (Tahoma, Wine's own from
# fonts-wine: Debian's Wine does not find it in /usr/share/wine/fonts, and
# Qt then draws every dialog with a serif face), and the setup SETUP
# installed into it silently (/S). The installed program's folder, checked
# to hold bin/ombrava.exe, goes to XS_INSTALLED. The menu entries and icons
# Wine makes for the setup's shortcuts go into $XS_WORK, not the desktop of
# the user who runs this. Ends the script with status 1 when a step fails.
xs_wine_install() {
    for xs_tool in wine wineserver wineboot; do
        command -v "$xs_tool" >/dev/null 2>&1 && continue
        echo "$xs_tool is needed (bash scripts/windows.sh)" >&2
        exit 2
    done
    WINEPREFIX=$XS_WORK/wine
    WINEDEBUG=-all
    WINEDLLOVERRIDES="mscoree,mshtml="
    XDG_CONFIG_HOME=$XS_WORK/xdg-config
    XDG_DATA_HOME=$XS_WORK/xdg-data
    export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES XDG_CONFIG_HOME XDG_DATA_HOME
    XS_WINE=1
    wineboot --init >/dev/null 2>&1
    wineserver -w
    if ! cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"; then
        echo "no Tahoma of Wine's (fonts-wine: bash scripts/windows.sh)" >&2
        exit 1
    fi
    wine "$1" /S
    wineserver -w
    XS_INSTALLED="$WINEPREFIX/drive_c/Program Files/Ombrava"
    if [ ! -f "$XS_INSTALLED/bin/ombrava.exe" ]; then
        echo "the setup did not install ombrava.exe" >&2
        exit 1
    fi
}
