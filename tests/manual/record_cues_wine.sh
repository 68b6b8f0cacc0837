#!/bin/sh

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Records the breathing cues of one whole session of the Windows program,
# installed by its setup, under Wine, and checks every cue as
# record_cues.sh does on Linux.
#
# Usage: tests/manual/record_cues_wine.sh <setup.exe> <rhythm> <minutes> [recording.wav]
#
# Installs the setup silently (/S) into a fresh Wine prefix in a scratch
# folder (xs_wine_install of scripts/xsession.sh), then runs record_cues.sh with the installed ombrava.exe: a private
# PulseAudio with a null sink that does no rewinds (norewinds=1), which
# Wine's PulseAudio driver (winepulse) plays into through the program's
# waveOut output; the settings record_cues.sh writes go to the program's
# INI in %APPDATA%\Ombrava, its trace of the cues' moments to a Z: path.
# Needs: scripts/windows.sh (Wine, the setup), install-deps.sh bench.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$repo/scripts/xsession.sh"

if [ $# -lt 3 ]; then
    echo "usage: $0 <setup.exe> <rhythm> <minutes> [recording.wav]" >&2
    exit 2
fi
setup=$(realpath "$1")
shift
xs_scratch
scratch=$XS_WORK
xs_wine_install "$setup"
program='C:\Program Files\Ombrava\bin\ombrava.exe'
appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Ombrava"

# What record_cues.sh starts: the installed program with the settings it
# wrote (below $XDG_CONFIG_HOME), its trace file by its Z: name, and the
# program's own places (c:\dech, %USERPROFILE%\Ombrava), not the scratch
# home's Linux folders.
cat >"$scratch/ombrava" <<EOT
#!/bin/sh
mkdir -p "$appdata"
cp "\$XDG_CONFIG_HOME/Ombrava/Ombrava.ini" "$appdata/Ombrava.ini"
OMBRAVA_CUE_TRACE="Z:\$OMBRAVA_CUE_TRACE"
export OMBRAVA_CUE_TRACE
unset OMBRAVA_HOME OMBRAVA_DRIVE_C
exec wine '$program'
EOT
chmod +x "$scratch/ombrava"
status=0
sh "$here/record_cues.sh" "$scratch/ombrava" "$@" || status=$?
log="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Ombrava/ombrava.log"
if [ -s "$log" ]; then
    echo "the program's log (ombrava.log):"
    sed 's/^/  log: /' "$log"
fi
exit $status
