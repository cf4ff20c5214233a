#!/bin/sh
# Runs LAUNCH.EXE over the job file in FOLDER, in one start of DOSBox with no
# window and no sound, under a time limit. The folder is drive C:; a floppy
# image, when given, is drive A:. Fails unless every job has run.
# Usage: dosbox-run.sh FOLDER [FLOPPY-IMAGE]
set -eu
folder=$(cd "$1" && pwd)
command -v dosbox >/dev/null 2>&1 || { echo "dosbox-run: dosbox is missing (apt-get install dosbox)" >&2; exit 1; }
rm -f "$folder/DONE.TXT"
floppy=
[ $# -lt 2 ] || floppy="imgmount a \"$2\" -t floppy"
cat >"$folder/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$folder"
$floppy
c:
LAUNCH.EXE
exit
CONF
# DOSBox reads its own settings from the home folder: give it one of its own.
HOME=$folder SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout "${DOSBOX_SECONDS:-120}" dosbox -conf "$folder/dosbox.conf" -noconsole \
    >"$folder/dosbox.log" 2>&1 || true
[ -f "$folder/DONE.TXT" ] || { echo "dosbox-run: the jobs in $folder did not all run; see dosbox.log there" >&2; exit 1; }
