#!/usr/bin/env bash
# Installs the Debian packages that are missing for building ("build"), for building and
# testing ("test"), or for the Windows package made by scripts/windows.sh ("windows").
# Runs as root on a fresh Debian machine; asks nothing.
set -euo pipefail

build_packages=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation fonts-paratype
    libcups2-dev qt6-translations-l10n
)
test_packages=(
    "${build_packages[@]}"
    libgtest-dev libbenchmark-dev
    xvfb xauth locales
    cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
    cups-daemon cups-core-drivers
    dpkg-dev file desktop-file-utils appstream lintian shared-mime-info libxml2-utils
    libglib2.0-bin unzip clang-tidy
    clang clang-14 libclang-rt-14-dev valgrind
)
# The cross compilers, Qt's host tools and Russian texts, the sources of GoogleTest, the installer maker and
# its icon tools, the narrow face the package brings, and for the tests Wine with its own fonts
# ("MS Sans Serif" among them), the fonts of the Linux tests, a private X display and private CUPS schedulers with a printer
# that turns Wine's PostScript into PDF.
windows_packages=(
    cmake make ninja-build dpkg-dev
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    g++-mingw-w64-x86-64-posix googletest
    nsis librsvg2-bin icoutils
    wine64 fonts-wine fonts-liberation fonts-dejavu-core fonts-paratype xvfb xauth xdotool locales
    cups-daemon cups-client cups-core-drivers cups-filters ghostscript poppler-utils
)

case "${1:-}" in
build) wanted=("${build_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
windows) wanted=("${windows_packages[@]}") ;;
*)
    echo "usage: $0 build|test|windows" >&2
    exit 2
    ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# The tests read numbers under Russian and English regional settings (Wine takes its
# regional settings from the same locales).
if [[ "$1" != build ]] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/; s/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
    grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
fi
