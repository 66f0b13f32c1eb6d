#!/bin/sh
# What a start maps before its first frame: the program's NEEDED entries name
# none of the libraries behind the late services; their module names them all
# (so a renamed library cannot slip past this check unseen).
# Usage: first_frame_libraries_test.sh PROGRAM MODULE
set -eu
late="libQt6Sql libQt6PrintSupport libzint libQt6Network libQt6Multimedia libqt6keychain"
needed() {
  readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p'
}
program=$(needed "$1")
module=$(needed "$2")
if [ -z "$program" ] || [ -z "$module" ]; then
  echo "no NEEDED entries read from $1 or $2" >&2
  exit 1
fi
status=0
for library in $late; do
  if printf '%s\n' "$program" | grep -q "^$library\.so"; then
    echo "$1 links $library, which its first frame does not need" >&2
    status=1
  fi
  if ! printf '%s\n' "$module" | grep -q "^$library\.so"; then
    echo "$2 does not link $library" >&2
    status=1
  fi
done
exit $status
