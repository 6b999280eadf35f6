# What ./play, ./check and the scripts in tools/ share. They run from the project's root.

say() { printf '==> %s\n' "$*" >&2; }

# install_missing play|check|benchmark|sounds|videos
# The first three take tools/packages.txt from its top to where their own part ends; a tool that makes content takes
# only its own part.
install_missing() {
  local range package missing=() as_root=()
  case $1 in
    play) range='1,/^# Only \.\/check/' ;;
    check) range='1,/^# Only tools\/benchmark/' ;;
    benchmark) range='1,/^# Only tools\/sounds/' ;;
    *) range="/^# Only tools\/$1\//,/^\$/" ;;
  esac
  if ! command -v dpkg-query > /dev/null; then
    say "This is not Debian: going on in the hope that what tools/packages.txt lists is installed"
    return
  fi
  for package in $(sed -n "${range}{/^[a-z]/p}" tools/packages.txt); do
    [[ $(dpkg-query --show --showformat='${db:Status-Abbrev}' "$package" 2> /dev/null) == *ii* ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  say "Installing with apt-get: ${missing[*]}"
  if ((EUID != 0)); then
    command -v sudo > /dev/null || { say "That needs root, and there is no sudo"; exit 1; }
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [cmake --build options]
build() {
  say "Building ($1)"
  [[ -f build/$1/build.ninja ]] || cmake --preset "$1" >&2
  cmake --build --preset "$@" >&2
}
