#!/bin/sh
# Fails, saying what needs it, unless this is the git tree and git is here:
# for the few targets that read the commit itself, which a tarball's tree
# has not.
# Usage: git-tree.sh NAME WHAT-NEEDS-IT
cd "$(dirname "$0")/.."
[ -e .git ] && command -v git >/dev/null 2>&1 && exit 0
echo "$1: $2: it needs git and the git tree, not a tarball's" >&2
exit 1
