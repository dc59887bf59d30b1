#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, but only those missing.
set -euo pipefail
packages=(
  cmake make g++ pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-charts-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl1-mesa-dev
  qt6-translations-l10n
  libqt6opengl6-dev libxcb1-dev
  libasound2-dev
  fonts-noto-cjk xvfb xauth trayer ccache
  libsystemd-dev python3-dbusmock dbus-daemon dbus-bin nut-client python3-prometheus-client
  libxlsxwriter-dev libzip-dev libexpat1-dev libfreexl-dev
  libsodium-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  log=$(mktemp)
  if ! { "${sudo_cmd[@]}" apt-get update -q &&
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "Installing the packages failed (output above)" >&2
    exit 1
  fi
  rm -f "$log"
fi
