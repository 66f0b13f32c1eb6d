#!/usr/bin/env bash
# The package installed, upgraded and purged by the real dpkg and its
# maintainer scripts, on this machine's own system seen through overlays in a
# private mount namespace: every write lands in a temporary folder, nothing
# on the machine changes. Version N is the package the build made; N+1 is the
# same tree packed again with a higher version.
#   package_upgrade_test.sh CPACK BUILD_DIR PACKAGE_DIR
# Needs root (dpkg, adduser and chown as on a real installation) and a mount
# namespace; exits 77 (skipped) without them.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  cpack=$1 build=$2 packages=$3
  if [ "$(id -u)" -ne 0 ] || ! unshare --mount --net --propagation private true 2>/dev/null; then
    echo "needs root and private mount and network namespaces: skipped" >&2
    exit 77
  fi
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  old=$(ls "$packages"/tavrel-terminal_*.deb)
  version=$(dpkg-deb -f "$old" Version)
  (cd "$build" && "$cpack" -R "$version.1" -B "$scratch/next" >/dev/null)
  new=$(ls "$scratch"/next/tavrel-terminal_*.deb)
  rc=0
  # A network of its own too: the self-check must find no server, whatever
  # else listens on this machine's loopback.
  unshare --mount --net --propagation private -- "$0" --inside "$scratch" "$old" "$new" "$version" || rc=$?
  exit "$rc"
fi

work=$2 old=$3 new=$4 version=$5
failures=0
ip link set lo up
check() {  # what command...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}

# Writes go to overlays; /run is empty, so no running systemd is asked anything.
for dir in etc var usr; do
  mkdir -p "$work/upper/$dir" "$work/work/$dir"
  mount -t overlay overlay -o "lowerdir=/$dir,upperdir=$work/upper/$dir,workdir=$work/work/$dir" "/$dir"
done
mount -t tmpfs tmpfs /run
for dir in /etc /var /usr /run; do
  mountpoint -q "$dir" || { echo "$dir is not a private mount: stopping before dpkg" >&2; exit 1; }
done
touch /etc/.package-upgrade-test
[ -e "$work/upper/etc/.package-upgrade-test" ] || { echo "/etc writes do not land in the overlay" >&2; exit 1; }
# First a machine without a display manager: the kiosk session is enabled.
mkdir -p /etc/X11
rm -f /etc/X11/default-display-manager
dpkg --purge tavrel-terminal >/dev/null 2>&1 || true

dpkg_quiet() { dpkg --force-depends --force-confold "$@" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; return 1; }; }

home=/var/lib/tavrel-kiosk
conf=/etc/tavrel-terminal/terminal.conf
wants=/etc/systemd/system/graphical.target.wants/tavrel-kiosk.service
state=$home/.local/share

check "version N installs" dpkg_quiet -i "$old"
check "the kiosk user exists" sh -c "getent passwd tavrel-kiosk >/dev/null"
check "its home is the kiosk user's alone" test "$(stat -c %a:%U "$home")" = 700:tavrel-kiosk
check "the keyring secret is the kiosk user's alone" test "$(stat -c %a:%U "$home/keyring-secret")" = 600:tavrel-kiosk
check "the settings file is installed, every line a comment" \
  sh -c "! grep -v '^;' '$conf' | grep -q '[^[:space:]]'"
check "the kiosk session is enabled" test -L "$wants"
check "the installed unit verifies, its sandbox included" systemd-analyze verify /usr/lib/systemd/system/tavrel-kiosk.service
# Run by root, the self-check takes the kiosk's side as the kiosk user, in a
# session bus with the keyring unlocked by its secret; no server runs here.
check "tavrel-check as root fails with no servers" sh -c '! tavrel-check --timeout 500 >"$1"' sh "$work/check.out"
for line in "ok    data folder: $home/.local/share/tavrel/terminal is writable" "ok    journal: none yet" \
            "ok    secrets store: answers" "FAIL  api host connection: 127.0.0.1:18480: connection refused"; do
  check "tavrel-check says: $line" grep -qF "$line" "$work/check.out"
done
check "the kiosk's files stay the kiosk user's" sh -c "! find '$home' ! -user tavrel-kiosk | grep -q ."

# The shop's state: an edited settings file, the remembered login, the device
# store id and the keyring, as the terminal and gnome-keyring leave them.
echo "game_server = games.shop.example" >>"$conf"
mkdir -p "$state/tavrel/terminal" "$state/keyrings"
printf '[General]\nuser=agent7\n' >"$state/tavrel/terminal/tavrel_lastlogin_remember001.ini"
printf '[General]\nstore_id=20240305-1234-abcd\n' >"$state/tavrel/terminal/tavrel_remember.ini"
head -c 512 /dev/urandom >"$state/keyrings/login.keyring"
chown -R tavrel-kiosk:tavrel-kiosk "$home/.local"
snapshot() { (cd "$home" && find . -type f -exec sha256sum {} + | sort; stat -c '%n %a %U' . keyring-secret; sha256sum "$conf"); }
snapshot >"$work/before"

check "version N+1 installs over N" dpkg_quiet -i "$new"
check "N+1 is the installed version" test "$(dpkg-query -W -f '${Version}' tavrel-terminal)" = "$version.1"
check "the settings edit is kept" grep -qx "game_server = games.shop.example" "$conf"
snapshot >"$work/after"
check "the remembered login, store id, keyring and secret are kept as they were" cmp -s "$work/before" "$work/after"
check "the kiosk session is still enabled" test -L "$wants"

# An administrator's choice outlives an upgrade: disabled stays disabled.
rm "$wants"
check "version N+1 installs again" dpkg_quiet -i "$new"
check "the disabled kiosk session stays disabled" test ! -e "$wants"

check "the package purges" dpkg_quiet --purge tavrel-terminal
check "the kiosk home with the keyring, records and secret is gone" test ! -e "$home"
check "the kiosk user is gone" sh -c '! getent passwd tavrel-kiosk >/dev/null'
check "the settings file is gone" test ! -e "$conf"
check "no state of the unit is left" sh -c \
  '! ls /var/lib/systemd/deb-systemd-helper-enabled /var/lib/systemd/deb-systemd-helper-masked 2>/dev/null | grep -q tavrel'

# A desktop machine keeps its display manager: the kiosk session stays off,
# installed and upgraded.
echo /usr/sbin/gdm3 >/etc/X11/default-display-manager
check "version N installs on a desktop" dpkg_quiet -i "$old"
check "the desktop's kiosk session is not enabled" test ! -e "$wants"
check "version N+1 installs over N on the desktop" dpkg_quiet -i "$new"
check "the desktop's kiosk session is still not enabled" test ! -e "$wants"
check "the package purges from the desktop" dpkg_quiet --purge tavrel-terminal

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
