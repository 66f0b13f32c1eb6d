#!/usr/bin/env bash
# Two `./run.sh package` runs of one commit, each in a fresh clone made at
# its own time, give byte-identical .deb files. Both clones sit at the same
# path, as a build machine's checkouts do: the build folder's path is compiled
# into the program (its check for being run from its build tree).
#   reproducible_package_test.sh SOURCE_DIR [COMMIT]
set -euo pipefail
source=$1 commit=${2:-HEAD}
commit=$(git -C "$source" rev-parse "$commit")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$tree"' EXIT
# A fixed path for each source tree, so that the compiler cache serves the
# second run and later runs.
tree=${TMPDIR:-/tmp}/tavrel-reproducible-package-$(printf %s "$(cd "$source" && pwd)" | sha1sum | cut -c1-12)
unset SOURCE_DATE_EPOCH

pack() {  # name
  rm -rf "$tree"
  git clone -q --no-local "$source" "$tree"
  git -C "$tree" checkout -q "$commit"
  (cd "$tree" && TERMINAL_JOBS=${TERMINAL_JOBS:-4} ./run.sh package >"$scratch/$1.log" 2>&1) \
    || { cat "$scratch/$1.log" >&2; exit 1; }
  cp "$tree"/build/package/tavrel-terminal_*.deb "$scratch/$1.deb"
}

pack first
sleep 2  # the second clone's files get other times
pack second
if cmp -s "$scratch/first.deb" "$scratch/second.deb"; then
  echo "ok: two packages of $commit are the same $(stat -c %s "$scratch/first.deb") bytes"
  exit 0
fi
echo "FAILED: two packages of $commit differ" >&2
for deb in first second; do
  mkdir "$scratch/$deb.x"
  dpkg-deb -R "$scratch/$deb.deb" "$scratch/$deb.x"
done
diff -r "$scratch/first.x" "$scratch/second.x" >&2 || true
dpkg-deb -c "$scratch/first.deb" >"$scratch/first.list"
dpkg-deb -c "$scratch/second.deb" >"$scratch/second.list"
diff "$scratch/first.list" "$scratch/second.list" >&2 || true
exit 1
