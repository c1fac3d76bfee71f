#!/usr/bin/env bash
# Printing on Windows, under Wine: runs windows_printing_tests in a Wine prefix of its own
# whose spooler offers the printers of a private CUPS scheduler (cups-sandbox.sh), then checks
# what reached the scheduler. Wine's PostScript driver draws the text as outlines, so the
# printout is read as a picture: one band of ink per text line of the view over the two A4
# pages, each ending in its footer, the heading centred, the user's remark widening its line; the job's title is the one the Windows
# spooler got (Wine keeps it in the document in the ANSI code page, 1251 here).
# Usage: wine-printing.sh printer|none SANDBOX_DIR TEST.exe WINE_RUN
set -euo pipefail

kind="$1"
sandbox="$2"
program="$3"
wine_run="$4"
here="$(cd "$(dirname "$0")" && pwd)"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export CUPS_SERVER="$sandbox/cups.sock"
export LINOTRON_WINE_PREFIX="$sandbox/wine"
export QT_QPA_PLATFORM=offscreen
trap 'LINOTRON_WINE_PREFIX="$sandbox/wine" "$wine_run" --stop' EXIT

jobs_done() { lpstat -W completed -o </dev/null 2>/dev/null | grep -c '^Linotron-' || true; }
jobs_left() { lpstat -W not-completed -o </dev/null 2>/dev/null | grep -c '^Linotron-' || true; }

if [[ "$kind" == none ]]; then
    "$wine_run" "$program" none
    exit 0
fi

out="$sandbox/windows"
rm -rf "$out"
mkdir -p "$out"
before="$(jobs_done)"
"$wine_run" "$program" printer "Z:${out//\//\\}"

# The one job, finished by the scheduler (the limit only keeps a broken one from hanging).
for _ in $(seq 600); do
    (($(jobs_done) > before && $(jobs_left) == 0)) && break
    sleep 0.1
done
(($(jobs_done) == before + 1)) || fail "expected one finished job, found $(($(jobs_done) - before))"
pdf="$sandbox/out/job.pdf"
[[ -f "$pdf" ]] || fail "nothing was printed"

title="$(pdfinfo "$pdf" | sed -n 's/^Title: *(\(.*\))$/\1/p' | iconv -f utf-8 -t latin1 | iconv -f cp1251 -t utf-8)"
[[ "$title" == "Печать RichEdit1" ]] || fail "the job's title is «$title»"
pages="$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
[[ "$pages" == 2 ]] || fail "the report took $pages pages, not the two of A4 with 20 mm margins"

# Each page as a picture at 100 dpi: its bands of inked rows, one per text line, the last one
# of each page its footer «Лист N из 2», at the right margin.
gs -q -dSAFER -sDEVICE=pgm -r100 -o "$out/page-%d.pgm" "$pdf"
bands=()
for ((page = 1; page <= pages; page++)); do
    mapfile -t page_bands < <(awk -f "$here/ink-bands.awk" "$out/page-$page.pgm")
    page_width="${page_bands[-1]#width }"
    unset 'page_bands[-1]'
    read -r _ _ footer_left footer_right <<<"${page_bands[-1]}"
    # 20 mm at 100 dpi: 79 pixels.
    ((footer_right > page_width - 79 - 8 && footer_right <= page_width - 79 + 2 &&
        footer_left > page_width / 2)) ||
        fail "page $page: no footer at the right margin (from $footer_left to $footer_right)"
    unset 'page_bands[-1]'
    bands+=("${page_bands[@]}")
done
mapfile -t lines < <(grep '[^ ]' "$out/view.txt")
((${#bands[@]} == ${#lines[@]})) ||
    fail "${#lines[@]} lines in the view, ${#bands[@]} lines printed"

read -r _ _ left right <<<"${bands[0]}"
centre=$(((left + right) / 2))
((centre * 100 > page_width * 48 && centre * 100 < page_width * 52)) ||
    fail "the heading is not centred: from $left to $right on a page $page_width wide"

# The remark makes its line wider than the same line of a section that has none.
edited=-1
plain=-1
for i in "${!lines[@]}"; do
    [[ "${lines[i]}" == *", проверено" ]] && edited=$i && break
done
((edited >= 0)) || fail "the view lacks the remark"
for i in "${!lines[@]}"; do
    ((i != edited)) && [[ "${lines[i]}" == "${lines[edited]%, проверено}," ]] && plain=$i && break
done
((plain >= 0)) || fail "the view has no line like the remarked one to compare it with"
read -r _ _ _ edited_right <<<"${bands[edited]}"
read -r _ _ _ plain_right <<<"${bands[plain]}"
((edited_right > plain_right + 50)) ||
    fail "the remark is not printed: line $edited ends at $edited_right, line $plain at $plain_right"

echo "windows_printing_printer: one job «$title», $pages pages, ${#bands[@]} lines as in the view"
