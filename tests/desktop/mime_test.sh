#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The design file's MIME type: the shared-mime-info package compiles, maps
# *.korvane to application/x-korvane-design, a kind of JSON; and the desktop
# entry, with the type and a file argument, validates.
#   mime_test.sh MIME_XML DESKTOP_FILE
set -euo pipefail
mime_xml=$1 desktop=$2
for tool in update-mime-database desktop-file-validate; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$mime_xml" "$tmp/mime/packages/"
errors=$(XDG_DATA_HOME="$tmp" update-mime-database "$tmp/mime" 2>&1 >/dev/null || true)
[ -z "$errors" ] || { echo "update-mime-database: $errors"; exit 1; }
grep -qx '50:application/x-korvane-design:\*\.korvane' "$tmp/mime/globs2" ||
  { echo "no glob for *.korvane:"; cat "$tmp/mime/globs2"; exit 1; }
grep -q '^application/x-korvane-design application/json$' "$tmp/mime/subclasses" ||
  { echo "not a subclass of application/json"; exit 1; }

# The entry as it is installed, handed the file by the file manager.
entry="$tmp/io.github.korvane.Flyback.desktop"
sed -e 's/^Exec=korvane$/Exec=korvane %f/' "$desktop" > "$entry"
grep -q '^MimeType=' "$entry" || echo 'MimeType=application/x-korvane-design;' >> "$entry"
grep -q '^Exec=korvane %f$' "$entry" || { echo "no Exec line to hand a file to"; exit 1; }
desktop-file-validate "$entry"
echo "ok"
