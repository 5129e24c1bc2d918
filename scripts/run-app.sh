#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velmora in the current folder,
# which is where it keeps its files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${VELMORA_BUILD_DIR:-$root/build}/velmora"
