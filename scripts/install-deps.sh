#!/usr/bin/env bash
# Installs the Debian packages Furrowmark builds, tests and runs with, but only those missing.
# As root it runs apt; otherwise it prints the apt line to run and fails.
#   --sanitize, --fuzz  also clang and its sanitizer runtimes, libFuzzer's among them
#                       (scripts/test.sh --sanitize, scripts/fuzz.sh)
set -euo pipefail

packages=(
  cmake g++ make pkg-config git
  libsdl2-dev libbullet-dev libglm-dev libstb-dev libpugixml-dev libsqlite3-dev
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core libx11-dev
)
for option in "$@"; do
  case $option in
    --sanitize | --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Furrowmark needs these Debian packages. Run as root:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends "${missing[@]}"
