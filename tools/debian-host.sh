# Sourced where a script needs this machine's Debian release or the mirror
# its apt fetches that release from (tools/debian-root.sh,
# tools/setup-windows.sh, .ci/run).
#
#   debian_host_suite     the release's codename: bookworm, trixie, ...
#   debian_host_mirror    the archive this machine's apt has the release's
#                         packages from; Debian's own where it names none

debian_host_suite() {
  (. /etc/os-release && echo "$VERSION_CODENAME")
}

debian_host_mirror() {
  local mirror
  mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
           awk -v suite="$(debian_host_suite)" '$2 == suite { print $1; exit }')
  echo "${mirror:-http://deb.debian.org/debian/}"
}
