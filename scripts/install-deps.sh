#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and test. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

packages=(
    build-essential clang cmake ninja-build ccache pkg-config lld
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev
    qt6-webengine-dev libqt6webenginecore6-bin
    postgresql postgresql-client
    libxlsxwriter-dev libsodium-dev libxml2-dev
    libxmlsec1-dev libssl-dev libp11-dev softhsm2 libzip-dev
    libcurl4-openssl-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    qt6-translations-l10n
    xvfb xauth unzip
    locales-all
    adwaita-icon-theme
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
