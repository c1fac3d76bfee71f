#!/usr/bin/env bash
# Builds the Debian package with CPack, checks what it holds and runs lintian on it, installs
# it into a private root with dpkg and validates the installed desktop entry, AppStream
# metainfo, MIME type, manual page and changelog there.
# Usage: check-package.sh CPackConfig.cmake WORK_DIR CONTACT
set -euo pipefail

config="$1"
work="$2"
contact="$3"
app_id=org.example.Linotron

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
}
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, found: ${debs[*]}"
deb="${debs[0]}"
echo "package: $deb"

# The control fields.
[[ "$(dpkg-deb --field "$deb" Package)" == linotron ]] || fail "package name is not linotron"
# The maintainer's address is the build's contact, the one the About window shows.
maintainer="$(dpkg-deb --field "$deb" Maintainer)"
[[ "$maintainer" == "Линотрон developers <$contact>" ]] || fail "the maintainer is «$maintainer»"
depends="$(dpkg-deb --field "$deb" Depends)"
echo "Depends: $depends"
for library in libqt6core6 libqt6widgets6; do
    grep -q "\\b$library\\b" <<<"$depends" || fail "Depends lacks $library"
done
recommends="$(dpkg-deb --field "$deb" Recommends)"
echo "Recommends: $recommends"
for package in fonts-paratype fonts-liberation qt6-translations-l10n; do
    grep -q "\\b$package\\b" <<<"$recommends" || fail "Recommends lacks $package"
done

# Debian's own checks of the package: any error or warning fails, infos are only shown.
# Run as root, lintian asks to be allowed.
lintian_options=(--fail-on "error,warning" --display-info)
[[ $EUID -ne 0 ]] || lintian_options+=(--allow-root)
lintian "${lintian_options[@]}" "$deb" || fail "lintian reports errors or warnings"

# Exactly these files, nothing else (directories aside); the printing module in the multiarch
# library folder, where the program looks for it.
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
expected="./usr/bin/linotron
./usr/lib/$multiarch/linotron/linotron-printing.so
./usr/share/applications/$app_id.desktop
./usr/share/doc/linotron/changelog.gz
./usr/share/doc/linotron/copyright
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/man1/linotron.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
./usr/share/mime/packages/$app_id.xml"
contents="$(dpkg-deb --contents "$deb")"
actual="$(awk '$1 !~ /^d/ {print $6}' <<<"$contents" | sort)"
if [[ "$actual" != "$expected" ]]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the package holds other files than expected"
fi
grep -q '^-rwxr-xr-x .* \./usr/bin/linotron$' <<<"$contents" ||
    fail "the binary is not installed executable"
grep -q "^-rw-r--r-- .* \./usr/lib/$multiarch/linotron/linotron-printing\.so$" <<<"$contents" ||
    fail "the printing module is not installed as a library (rw-r--r--)"

# A dry install with dpkg into a private root: its own status database, no maintainer
# scripts' triggers. The Qt libraries are not in that root, so their dependencies are waived.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-not-root --force-depends --no-triggers --log=/dev/null \
    --install "$deb" >"$work/dpkg.log" 2>&1 || {
    cat "$work/dpkg.log" >&2
    fail "dpkg could not install the package"
}
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}\n' linotron | grep -qx 'install ok installed' ||
    fail "dpkg does not record the package as installed"
# Qt's print support is the printing module's alone, which the program finds from its own
# folder by the relative path it holds (in UTF-16, as Qt keeps a string literal).
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
! needed "$root/usr/bin/linotron" | grep -q PrintSupport || fail "the program links Qt's print support"
needed "$root/usr/lib/$multiarch/linotron/linotron-printing.so" | grep -q '^libQt6PrintSupport' ||
    fail "the printing module does not link Qt's print support"
module_path="$(strings -e l "$root/usr/bin/linotron" | grep -x '\.\./.*/linotron-printing\.so' || true)"
[[ -n "$module_path" && -f "$root/usr/bin/$module_path" ]] ||
    fail "the program looks for its printing module at «$module_path», which the package does not hold"
for file in $expected; do
    [[ -f "$root/${file#./}" ]] || fail "$file is missing after the install"
done
[[ -x "$root/usr/bin/linotron" ]] || fail "the installed binary is not executable"
# Every installed text that names a contact names the build's one address.
grep -q "<update_contact>$contact</update_contact>" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo's update contact is not $contact"
grep -q "^Upstream-Contact: .*<$contact>$" "$root/usr/share/doc/linotron/copyright" ||
    fail "the copyright's upstream contact is not $contact"
gzip -dc "$root/usr/share/doc/linotron/changelog.gz" | grep -q "^ -- .*<$contact>  " ||
    fail "the changelog's entry is not signed with $contact"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
    fail "the installed desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the installed metainfo does not validate"
icon="$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$app_id.desktop")"
[[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]] ||
    fail "the desktop entry's icon $icon is not installed"
# The metainfo, its desktop entry and its icon as a software centre finds them together.
appstreamcli validate-tree --no-net "$root" || fail "the installed tree does not validate"

# The MIME type of line files: the installed XML builds a MIME database (beside the root, which
# dpkg alone fills) without a word from update-mime-database, and in that database a line
# file is recognised by its name and, without one, by its content; the desktop entry opens
# that type with the file's path.
mime_type=application/x-linotron-line
mime_xml="$root/usr/share/mime/packages/$app_id.xml"
xmllint --noout "$mime_xml" || fail "the MIME type's XML is not well-formed"
grep -q "<mime-type type=\"$mime_type\">" "$mime_xml" || fail "the XML does not define $mime_type"
mime_data="$work/mime-data"
mkdir -p "$mime_data/mime/packages"
cp "$mime_xml" "$mime_data/mime/packages/"
export XDG_DATA_DIRS="$mime_data:/usr/share"
mime_log="$(update-mime-database "$mime_data/mime" 2>&1)" ||
    fail "update-mime-database failed: $mime_log"
[[ -z "$mime_log" ]] || fail "update-mime-database says: $mime_log"
grep -qx "50:$mime_type:\*.linotron" "$mime_data/mime/globs2" ||
    fail "the MIME database has no *.linotron glob for $mime_type"
example="$(dirname "$0")/../docs/example.linotron"
cp "$example" "$work/line.linotron"
cp "$example" "$work/line-without-extension"
for file in "$work/line.linotron" "$work/line-without-extension"; do
    type="$(gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')"
    [[ "$type" == "$mime_type" ]] || fail "$(basename "$file") is recognised as '$type', not $mime_type"
done
unset XDG_DATA_DIRS
desktop="$root/usr/share/applications/$app_id.desktop"
grep -qx "MimeType=$mime_type;" "$desktop" || fail "the desktop entry does not name $mime_type"
grep -qx 'Exec=linotron %f' "$desktop" || fail "the desktop entry does not pass the file to open"
# The manual page renders without a warning and names this version, and the changelog's
# latest entry is this version.
manual="$root/usr/share/man/man1/linotron.1.gz"
# The page comes out in the terminal's overstrikes for bold and underline; those are dropped.
page="$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$manual" 2>"$work/man.log" | sed 's/.\x08//g')" ||
    fail "man cannot render the manual page"
[[ ! -s "$work/man.log" ]] || {
    cat "$work/man.log" >&2
    fail "the manual page renders with warnings"
}
if ! grep -q '^NAME' <<<"$page" || ! grep -q 'linotron - voltage drop calculator' <<<"$page"; then
    fail "the manual page has no NAME line for linotron"
fi
version="$(dpkg-deb --field "$deb" Version)"
grep -q "^linotron $version  " <<<"$page" || fail "the manual page does not name version $version"
logged="$(gzip -dc "$root/usr/share/doc/linotron/changelog.gz" | dpkg-parsechangelog -l - -S Version)"
[[ "$logged" == "$version" ]] || fail "the changelog's latest version $logged is not the package's $version"

# Removing it leaves nothing of ours behind.
dpkg --root="$root" --force-not-root --no-triggers --log=/dev/null --purge linotron >>"$work/dpkg.log" 2>&1 ||
    fail "dpkg could not remove the package"
leftover="$(find "$root/usr" -type f 2>/dev/null || true)"
[[ -z "$leftover" ]] || fail "files left after removal: $leftover"

echo "package_installs: the package builds, validates, installs and removes cleanly"
