#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Velaro and starts it from its program folder build/app/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Velaro under xvfb-run (a virtual X server)."
  exec xvfb-run -a -s "-screen 0 1280x800x24" build/app/velaro "$@"
fi
exec build/app/velaro "$@"
