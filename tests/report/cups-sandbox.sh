#!/usr/bin/env bash
# A private CUPS scheduler for the printing tests, in a folder of its own: its own
# configuration, socket, spool, cache, state and logs. It never reads or changes the system's
# CUPS configuration or queues and does not need the system's scheduler.
#
#   cups-sandbox.sh start DIR printer    a default printer "Linotron" writing PDF to DIR/out/job.pdf
#   cups-sandbox.sh start DIR rejecting  the same default printer, not accepting jobs
#   cups-sandbox.sh start DIR stopped    the same default printer, stopped: it takes jobs and holds them
#   cups-sandbox.sh start DIR none       no printer at all
#   cups-sandbox.sh stop DIR
#
# Clients reach it with CUPS_SERVER=DIR/cups.sock.
set -euo pipefail

usage() {
    echo "usage: $0 start DIR printer|rejecting|stopped|none | stop DIR" >&2
    exit 2
}

cupsd_bin="$(command -v cupsd || echo /usr/sbin/cupsd)"
server_bin=/usr/lib/cups
[[ -d "$server_bin" ]] || server_bin=/usr/libexec/cups

write_config() {
    local dir="$1"
    cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
ServerBin $server_bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerKeychain $dir/etc/ssl
Printcap $dir/printcap
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
FileDevice Yes
CONF
    cat >"$dir/etc/cupsd.conf" <<CONF
LogLevel info
PageLogFormat %j %u %{job-name}
Listen $dir/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
PreserveJobHistory Yes
PreserveJobFiles No
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
}

# A virtual printer that takes PDF as it comes and writes it to a file: nothing converts it,
# so the file holds exactly what the program sent.
write_printer() {
    local dir="$1" accepting="$2" state="${3:-Idle}"
    cat >"$dir/etc/ppd/Linotron.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "LINOTRON.PPD"
*Manufacturer: "Linotron"
*Product: "(Linotron PDF file)"
*ModelName: "Linotron PDF file"
*ShortNickName: "Linotron PDF file"
*NickName: "Linotron PDF file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 gziptoany"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/US Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
PPD
    cat >"$dir/etc/printers.conf" <<CONF
<DefaultPrinter Linotron>
PrinterId 1
Info Linotron test printer
MakeModel Linotron PDF file
DeviceURI file://$dir/out/job.pdf
State $state
Accepting $accepting
Shared No
</DefaultPrinter>
CONF
}

lpstat_here() { CUPS_SERVER="$1/cups.sock" lpstat "${@:2}" </dev/null 2>/dev/null; }

start() {
    local dir="$1" kind="$2"
    stop "$dir" 2>/dev/null || true
    rm -rf "$dir"
    # tmp: the temporary folder of the programs printing to this scheduler.
    mkdir -p "$dir"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,out,tmp}
    # The filters run as the scheduler's own user; they must reach the spool.
    chmod 755 "$dir" "$dir/out"
    write_config "$dir"
    case "$kind" in
    printer) write_printer "$dir" Yes ;;
    rejecting) write_printer "$dir" No ;;
    stopped) write_printer "$dir" Yes Stopped ;;
    none) ;;
    *) usage ;;
    esac

    "$cupsd_bin" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"

    # Wait until the scheduler answers (and, with a printer, knows its default).
    for _ in $(seq 1 200); do
        if ! kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
            echo "cupsd ended at start-up:" >&2
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
            exit 1
        fi
        if lpstat_here "$dir" -r | grep -q 'is running'; then
            if [[ "$kind" == none ]] || lpstat_here "$dir" -d | grep -q Linotron; then
                echo "private cupsd ready at $dir/cups.sock"
                return 0
            fi
        fi
        sleep 0.1
    done
    echo "cupsd did not answer at $dir/cups.sock" >&2
    cat "$dir/log/error_log" >&2 2>/dev/null || true
    stop "$dir"
    exit 1
}

stop() {
    local dir="$1" pid
    [[ -f "$dir/cupsd.pid" ]] || return 0
    pid="$(cat "$dir/cupsd.pid")"
    # Only the scheduler started for this folder: a stale pid may name another process now.
    if kill -0 "$pid" 2>/dev/null && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF "$dir/etc/cupsd.conf"; then
        kill -TERM "$pid"
        for _ in $(seq 1 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
    fi
    rm -f "$dir/cupsd.pid"
}

case "${1:-}" in
start)
    (($# == 3)) || usage
    start "$2" "$3"
    ;;
stop)
    (($# == 2)) || usage
    stop "$2"
    ;;
*) usage ;;
esac
