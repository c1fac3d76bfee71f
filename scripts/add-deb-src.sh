#!/usr/bin/env bash
# Adds a deb-src entry for the archive that an installed binary package comes from, with the
# same signing key as its binary entry, unless apt already knows the package's source; then
# updates apt's lists. scripts/windows.sh uses it to fetch the source of the installed Qt. The
# entry is /etc/apt/sources.list.d/linotron-deb-src.sources; removing it undoes this.
# Usage: scripts/add-deb-src.sh BINARY-PACKAGE     (as root)
set -euo pipefail

say() { echo "add-deb-src.sh: $*" >&2; }

[[ $# -eq 1 ]] || {
    echo "usage: scripts/add-deb-src.sh BINARY-PACKAGE" >&2
    exit 2
}
binary="$1"
IFS=' ' read -r source_name source_version version < <(dpkg-query -W \
    -f='${source:Package} ${source:Version} ${Version}\n' "$binary")
if apt-get source --print-uris -qq "$source_name=$source_version" >/dev/null 2>&1; then
    exit 0
fi
read -r site suite component < <(apt-cache policy "$binary" | awk -v v="$version" '
    $1 == "***" { found = ($2 == v); next }
    NF == 2 && $2 ~ /^[0-9-]+$/ { found = ($1 == v); next }
    found && $2 ~ /^[a-z+]+:\/\// { split($3, sc, "/"); print $2, sc[1], sc[2]; exit }')
[[ -n "$site" ]] || {
    say "cannot tell which archive $binary $version comes from"
    exit 1
}
# shellcheck disable=SC2016 # apt's own $(…) fields
entry="$(apt-get indextargets --format '$(SOURCESENTRY) $(REPO_URI) $(RELEASE)' \
    'Identifier: Packages' | awk -v uri="${site%/}/" -v suite="$suite" \
    '$2 == uri && $3 == suite { print $1; exit }')"
file="${entry%:*}"
index="${entry##*:}"
if [[ "$file" == *.sources ]]; then
    signed_by="$(awk -v n="$index" 'BEGIN { RS = "" } NR == n' "$file" |
        sed -n 's/^Signed-By:[[:space:]]*//Ip' | head -n1)"
else
    signed_by="$(sed -n "${index}p" "$file" | sed -n 's/.*signed-by=\([^] ]*\).*/\1/p')"
fi
say "adding a deb-src entry for $site $suite $component"
{
    echo "# Debian's source packages, for building Qt for Windows (Линотрон's scripts/add-deb-src.sh)."
    echo "Types: deb-src"
    echo "URIs: ${site%/}/"
    echo "Suites: $suite"
    echo "Components: $component"
    [[ -z "$signed_by" ]] || echo "Signed-By: $signed_by"
} >/etc/apt/sources.list.d/linotron-deb-src.sources
apt-get update -qq
