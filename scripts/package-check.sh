#!/usr/bin/env bash
# Makes the Debian package from build/ (cpack), validates its desktop entry,
# metainfo and the package itself (lintian errors fail), then installs it on a
# fresh Debian 12 root with apt and starts it from the launcher as a new user:
# its main window must be painted without any message box. A screenshot is
# left in build/package-check/. Runs as root (it
# uses debootstrap, chroot and mount); CI runs it after the tests.
#   CX_DEBIAN_MIRROR   the Debian mirror (default: the one apt here uses)
#   CX_KEEP_ROOT=1     keep the throw-away root for a look afterwards
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build
out=$build/package-check
[ "$(id -u)" -eq 0 ] || { echo "package-check: run as root (debootstrap, chroot)" >&2; exit 1; }

# What the check needs besides the build's own packages.
tools=(dpkg-dev desktop-file-utils appstream lintian debootstrap xvfb imagemagick)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

step() { printf '\n== %s (%ss)\n' "$1" "$SECONDS"; }

step "package"
rm -rf "$out" && mkdir -p "$out"
(cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/chengxin_*.deb | head -n1)
ls -l "$deb"

step "validate"
dpkg-deb -x "$deb" "$out/tree"
desktop-file-validate "$out/tree/usr/share/applications/chengxin.desktop"
appstreamcli validate --no-net "$out"/tree/usr/share/metainfo/*.metainfo.xml
# Every store, stroke file and recording is a real file in the package.
for f in lxwd.dat lxwe.dat lxwa.dat lxwg.dat lxwi.dat hzbs/4e2d.json voice/ma3.mp3; do
  [ -f "$out/tree/usr/share/chengxin/dat/$f" ] && [ ! -L "$out/tree/usr/share/chengxin/dat/$f" ] ||
    { echo "package-check: dat/$f is not in the package" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends Recommends
lintian --fail-on error "$deb" | tee "$out/lintian.txt"

step "fresh Debian 12 root"
mirror=${CX_DEBIAN_MIRROR:-$(grep -rhoE 'https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
  grep -v security | head -n1 | tr -d ' ' || true)}
mirror=${mirror:-http://deb.debian.org/debian}
root=$(mktemp -d /tmp/cx-root.XXXXXX)
chmod 755 "$root"
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  for m in tmp/.X11-unix dev/shm proc; do umount -l "$root/$m" 2>/dev/null || true; done
  [ "${CX_KEEP_ROOT:-}" = 1 ] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian*}/debian-security bookworm-security main
EOF
mount -t proc proc "$root/proc"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
cp "$deb" "$root/tmp/"

step "apt-get install ./$(basename "$deb")"
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./tmp/$(basename "$deb")" >"$out/apt.log"
tail -n3 "$out/apt.log"
chroot "$root" useradd -m learner

step "start from the launcher"
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>"$out/xvfb.log")
xvfb_pid=$!
read -r -t 30 display <&3
export DISPLAY=:$display
mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
trace=/home/learner/trace.txt
# The browser's sandbox needs user namespaces, which a container rarely grants.
chroot --userspec=learner:learner "$root" env -i HOME=/home/learner USER=learner PATH=/usr/bin:/bin \
  DISPLAY="$DISPLAY" LANG=C.UTF-8 CX_TRACE=$trace QTWEBENGINE_DISABLE_SANDBOX=1 \
  chengxin >"$out/program.log" 2>&1 &
program=$!
for _ in $(seq 120); do
  grep -q '^painted TForm7' "$root$trace" 2>/dev/null && break
  kill -0 $program 2>/dev/null || break
  sleep 1
done
cp "$root$trace" "$out/trace.txt" 2>/dev/null || true
grep -q '^painted TForm7' "$out/trace.txt" ||
  { echo "package-check: the main window was not painted" >&2; cat "$out/program.log" >&2; exit 1; }
sleep 2
import -window root "$out/main.png"

if grep '^box ' "$root$trace"; then
  echo "package-check: the program showed a message (above)" >&2
  exit 1
fi
kill $program 2>/dev/null || true
wait $program 2>/dev/null || true

step "done"
echo "package-check: $(basename "$deb") ($(du -h "$deb" | cut -f1)) installs and starts; screenshot in $out"
