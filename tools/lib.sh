# Sourced by setup.sh and the scripts in tools/: what they share.

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Parallel build and test jobs: $JOBS when set, else the cores up to four.
build_jobs() {
  local cores
  cores=$(nproc 2>/dev/null || echo 2)
  echo "${JOBS:-$((cores < 4 ? cores : 4))}"
}

# Installs the Debian packages named, without questions and without recommended extras;
# waits for another installation that holds the package lock.
apt_install() {
  echo "Installing: $*"
  # The package lists are read once per run of the set-up, its scripts included.
  if [ -z "${VGA_APT_UPDATED:-}" ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -y </dev/null
    export VGA_APT_UPDATED=1
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "$@" </dev/null
}

# Installs those of the Debian packages named that are not installed yet.
apt_install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then apt_install "${missing[@]}"; fi
}
