#!/usr/bin/env bash
# Starts the viewer, or explains what to do when there is no display to show it on.
set -euo pipefail
viewer=$1
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat <<TXT
There is no display to show the viewer on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Convert pictures on the command line instead, for example:
  build/bin/kezconv picture.koa picture.png
  build/bin/kezconv --info picture.koa
Or start the viewer under a virtual display:  xvfb-run -a $viewer ${*:-picture.png}
TXT
    exit 0
fi
exec "$viewer" "$@"
