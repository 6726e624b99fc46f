# Sourced by the set-up scripts: installs the Debian packages a machine still
# lacks, with sudo when not run as root.
#
#   apt_install PACKAGE...         every one must be installable
#   apt_install_where_available PACKAGE...
#                                  those the release has; the others are
#                                  named and left out (a tool that only
#                                  newer desktops need, say)
#   apt_require WHY PACKAGE...     stops before installing anything when the
#                                  release lacks one of them, saying why it
#                                  is needed

apt_sudo=()
[ "$(id -u)" -eq 0 ] || apt_sudo=(sudo)
apt_lists_fresh=false

apt_missing() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
  done
}

apt_update_once() {
  $apt_lists_fresh && return
  # another apt on the machine may hold the lock for a while: wait for it
  # rather than fail
  "${apt_sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  apt_lists_fresh=true
}

apt_has() {
  local candidate
  candidate=$(apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ { print $2 }')
  [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}

apt_install() {
  local missing
  mapfile -t missing < <(apt_missing "$@")
  ((${#missing[@]})) || return 0
  apt_update_once
  "${apt_sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
}

apt_install_where_available() {
  local missing package available=()
  mapfile -t missing < <(apt_missing "$@")
  ((${#missing[@]})) || return 0
  # Lists that know the release already tell which it has, without the
  # network; a fresh machine has none yet.
  compgen -G "/var/lib/apt/lists/*_Packages" >/dev/null || apt_update_once
  for package in "${missing[@]}"; do
    if apt_has "$package"; then
      available+=("$package")
    else
      echo "set-up: $package is not in this release; the tests that need it skip themselves" >&2
    fi
  done
  ((${#available[@]})) || return 0
  apt_install "${available[@]}"
}

apt_require() {
  local why=$1 missing package absent=()
  shift
  mapfile -t missing < <(apt_missing "$@")
  ((${#missing[@]})) || return 0
  apt_update_once
  for package in "${missing[@]}"; do
    apt_has "$package" || absent+=("$package")
  done
  if ((${#absent[@]})); then
    echo "set-up: this release ($(. /etc/os-release && echo "${PRETTY_NAME:-unknown}")) has no package ${absent[*]}, which $why" >&2
    exit 1
  fi
}
