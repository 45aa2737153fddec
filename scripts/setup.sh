#!/usr/bin/env bash
# Installs what Quillmere needs to build, run and test on Debian 12, when it is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools
    qt6-image-formats-plugins
    libjpeg62-turbo-dev libjpeg-turbo-progs
    libx11-dev libxcb1-dev libxss-dev libfontconfig-dev
    dbus-daemon libglib2.0-bin python3-gi
    fonts-liberation fonts-dejavu-core
    libgtest-dev libbenchmark-dev libvips-tools
    xvfb xdotool x11-utils imagemagick python3 procps xxd
    time tesseract-ocr stress-ng
    xscreensaver xsecurelock x11-xserver-utils man-db
    clang-14 libclang-rt-14-dev clang-tidy clazy shellcheck util-linux
    debhelper lintian appstream desktop-file-utils librsvg2-bin
    qt6-wayland
    sway swayidle grim wtype libwayland-dev
    gnome-shell gnome-session-bin gnome-settings-daemon xwayland
    kwin-wayland powerdevil libkf5screen-bin libkscreenlocker5 weston
    faketime
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
