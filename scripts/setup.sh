# Sourced by ./run, ./check and .ci/run, from the top of the checkout.

BUILD_PACKAGES=(g++ make cmake libncurses-dev unzip)
TEST_PACKAGES=(libgtest-dev libgmock-dev libvterm-dev exfatprogs exfat-fuse)

# install_packages PACKAGE...: installs those that are missing. Leaves a system without apt to its owner.
install_packages() {
  command -v apt-get >/dev/null || return 0
  local package missing=() as_root=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq || true
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# quietly COMMAND...: shows the command's output only if it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || { echo "$output"; return 1; }
}
