#!/usr/bin/env bash
# Runs a command beside a private cupsd: its configuration, spool, state and
# logs in a temporary folder, listening only on a socket there, with one
# queue "receipt" whose device keeps each job's document (the PDF the
# terminal hands over, unfiltered) as RECEIPT_OUTPUT/job-N.pdf. A CUPS of the system is not
# touched. The command sees CUPS_SERVER, RECEIPT_QUEUE, RECEIPT_OUTPUT and
# PRIVATE_CUPSD_PID. cupsd needs root (it drops to the lp user for jobs):
# elsewhere the command is skipped with 77.
#   with_private_cups.sh COMMAND [ARGS...]
set -euo pipefail

if [ "$(id -u)" -ne 0 ] || ! id lp >/dev/null 2>&1; then
  echo "skipped: a private cupsd needs root and the lp user"
  exit 77
fi
for tool in cupsd lpadmin lpstat cupsdisable cupsenable pdftotext pdftoppm zbarimg; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

dir=$(mktemp -d)
chmod 755 "$dir"
cupsd_pid=""
cleanup() {
  if [ -n "$cupsd_pid" ]; then kill "$cupsd_pid" 2>/dev/null || true; wait "$cupsd_pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir"/{spool,cache,state,log,ppd,bin/backend}
# The system's filters, and one backend of our own: it keeps each job's
# document as out/job-N.pdf.
for part in filter daemon cgi-bin notifier monitor; do
  [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$dir/bin/$part"
done
cat >"$dir/bin/backend/keep" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct keep "Unknown" "Kept jobs"'; exit 0; }
out="${DEVICE_URI#keep:}"
cat "${6:--}" >"$out/job-$1.pdf.part" && mv "$out/job-$1.pdf.part" "$out/job-$1.pdf"
BACKEND
chmod 755 "$dir/bin/backend/keep"
# Filters and the file device run as lp: their folders are open to it.
mkdir -m 1777 "$dir/tmp" "$dir/out"
cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel ${CUPS_LOG_LEVEL:-warn}
WebInterface No
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ServerBin $dir/bin
DataDir /usr/share/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
CONF

cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER="$dir/cups.sock"
for _ in $(seq 100); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || { echo "cupsd did not start:" >&2; cat "$dir/log/error_log" >&2 || true; exit 1; }
# A receipt printer whose driver hands the PDF to the device as it is.
lpadmin -p receipt -v "keep:$dir/out" -P "$(dirname "$0")/receipt-pdf.ppd" -E 2>/dev/null

export RECEIPT_QUEUE=receipt RECEIPT_OUTPUT="$dir/out" PRIVATE_CUPSD_PID=$cupsd_pid
status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then echo "--- cupsd error log" >&2; cat "$dir/log/error_log" >&2 || true; fi
exit "$status"
