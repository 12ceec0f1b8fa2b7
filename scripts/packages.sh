#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing VELK need, asking for sudo only
# when one is missing.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev libxcb1-dev
    libxcb-shape0-dev libpugixml-dev libexpat1-dev libgif-dev zlib1g-dev
    # the history: Qt SQL's SQLite driver (Qt SQL itself comes with qt6-base-dev)
    libqt6sql6-sqlite
    # the house font, bundled into the installation folder by the build
    fonts-open-sans fonts-dejavu-core
    # the whole-program tests: an X server, a window manager, a tray host, a session bus
    xvfb xauth openbox trayer xdotool x11-utils imagemagick dbus-x11 python3
    poppler-utils
    # fuzzing the readers of outside input: clang with libFuzzer and the sanitizer runtimes
    clang libclang-rt-14-dev
    # the compositor scenario: a compositing manager and a plain window below the character
    xcompmgr python3-tk
    # the considerate reminders: idle time, and a full-screen window to wait behind
    libxss-dev x11-apps wmctrl
    # the StatusNotifier tray scenario: a watcher and host on the test's session bus
    python3-dbus python3-gi
    # the installed program: desktop entry, AppStream file and Debian package checks
    desktop-file-utils appstream lintian dpkg-dev file fakeroot
    # the translations: lrelease at build time, Qt's own translations of its standard buttons,
    # and an OCR engine that reads the translated screens in the whole-program scenarios
    qt6-l10n-tools qt6-translations-l10n tesseract-ocr tesseract-ocr-deu tesseract-ocr-eng
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
