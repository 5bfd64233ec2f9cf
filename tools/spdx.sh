#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every tracked source file the licence line as its first line (after
# the #! line of a script): "// SPDX-License-Identifier: GPL-3.0-or-later" in
# C++ (*.cpp, *.h), the "#" form in CMake files, shell and Python scripts.
# A file that has the line within its first lines already is left alone, so
# a second run changes nothing.
#   tools/spdx.sh          add the line where it is missing
#   tools/spdx.sh --check  change nothing; list the files without it, exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *)
    echo "usage: tools/spdx.sh [--check]" >&2
    exit 2
    ;;
esac

id="SPDX-License-Identifier: GPL-3.0-or-later"

# The comment leader for a file, or nothing when it is not a source file.
leader() {
  case "$1" in
    *.cpp | *.h) echo "//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py) echo "#" ;;
    *)
      # Scripts without an extension (.ci/run) are known by their #! line.
      if head -n 1 "$1" | grep -qE '^#!.*\b(ba|da)?sh\b|^#!.*python'; then echo "#"; fi
      ;;
  esac
}

missing=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  lead=$(leader "$file")
  [ -n "$lead" ] || continue
  head -n 3 "$file" | grep -q "SPDX-License-Identifier:" && continue
  missing+=("$file")
  $check && continue
  tmp=$(mktemp)
  if head -n 1 "$file" | grep -q '^#!'; then
    { head -n 1 "$file"; echo "$lead $id"; tail -n +2 "$file"; } >"$tmp"
  else
    { echo "$lead $id"; cat "$file"; } >"$tmp"
  fi
  # Keep the file's mode (scripts stay executable).
  cat "$tmp" >"$file"
  rm -f "$tmp"
done < <(git ls-files -z)

if $check; then
  if ((${#missing[@]})); then
    echo "Files without an SPDX licence line:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
  fi
  echo "Every source file has its SPDX licence line."
elif ((${#missing[@]})); then
  echo "Added the SPDX licence line to ${#missing[@]} files."
fi
