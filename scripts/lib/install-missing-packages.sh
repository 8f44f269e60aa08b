# shellcheck shell=bash
# Sourced by the project's scripts: installs Debian packages
# that are not installed yet, and leaves apt alone when everything is there.
# Others may hold the apt lock on a shared machine, so apt waits for it.

apt_wait=(-o DPkg::Lock::Timeout=600)

package_installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

# install_missing_packages PACKAGE... (a name may carry an architecture: wine32:i386)
install_missing_packages() {
  local missing=() package
  for package in "$@"; do
    package_installed "$package" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  for package in "${missing[@]}"; do
    case "$package" in
      *:i386)
        if ! dpkg --print-foreign-architectures | grep -qx i386; then
          echo "adding the i386 architecture for ${package}"
          dpkg --add-architecture i386
        fi
        ;;
    esac
  done

  echo "installing ${missing[*]}"
  apt-get "${apt_wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
}
