#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    zlib1g-dev libdeflate-dev libjpeg62-turbo-dev libpng-dev libgif-dev libtiff-dev
    qt6-base-dev libgl-dev libsane-dev
    libgtest-dev libgmock-dev libbenchmark-dev clang
    imagemagick netpbm pngcheck cc65
    poppler-utils webp dcraw ffmpeg gifsicle
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
    librsvg2-bin help2man desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
    libglib2.0-bin
)
if [ "${1:-}" = "--gui" ]; then
    packages+=(xvfb xauth xclip sane-utils chromium)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
