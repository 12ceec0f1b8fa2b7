#!/usr/bin/env bash
# Installs what is missing, builds VELK and starts it from its installation folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
cmake --preset default
cmake --build --preset default
cd build/velk
exec ./velk
