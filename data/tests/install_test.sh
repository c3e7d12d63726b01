#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree and its
# desktop files; then moves the prefix elsewhere and starts the installed
# Cinedex with a fresh home: the user's data folder must appear with the
# shipped files, a shipped template must print from it, and nothing may be
# written under the prefix.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$work/installed" >/dev/null
prefix="$work/installed"

# The tree.
for program in Cinedex Layoutdesk Tagsmith; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program missing or not executable"
  [ -s "$prefix/share/man/man1/$program.1" ] || fail "share/man/man1/$program.1 missing"
  [ -s "$prefix/share/metainfo/org.example.cinedex.$program.metainfo.xml" ] || fail "metainfo of $program missing"
done
[ "$(ls "$prefix/bin")" = "$(printf 'Cinedex\nLayoutdesk\nTagsmith')" ] || fail "bin holds more than the programs: $(ls "$prefix/bin")"
for shipped in Reports Langs; do
  diff -r "$source/data/$shipped" "$prefix/share/cinedex/$shipped" || fail "share/cinedex/$shipped differs from data/$shipped"
done
for words in "$source"/data/words/*; do
  cmp -s "$words" "$prefix/share/cinedex/$(basename "$words")" || fail "word list $(basename "$words") not shipped"
done
cmp -s "$source/data/demo/Cinedex.xml" "$prefix/share/cinedex/demo/Cinedex.xml" || fail "demo catalogue not shipped"
[ -n "$(ls "$prefix/share/cinedex/demo/JPGs")" ] || fail "demo covers not shipped"

# Desktop entries: valid, and each names an installed program and icon.
for entry in "$prefix"/share/applications/*.desktop; do
  out="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate $entry: $out"
  [ -z "$out" ] || fail "desktop-file-validate $entry: $out"
  exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  [ -x "$prefix/bin/$exec_program" ] || fail "$entry runs $exec_program, which is not installed"
  [ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry shows icon $icon, which is not installed"
done
[ "$(ls "$prefix/share/applications" | wc -l)" = 3 ] || fail "expected three desktop entries"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
for page in "$prefix"/share/man/man1/*.1; do
  out="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)"
  [ -z "$out" ] || fail "manual page $page: $out"
done

# A moved prefix still finds its shipped files.
mv "$work/installed" "$work/moved"
prefix="$work/moved"
touch "$work/before-start"

home="$work/home"
mkdir "$home"
# The programs run with nothing of this environment but PATH; in a subshell,
# so that a program started in the background is $! itself.
run() {
  exec env -i PATH="$PATH" HOME="$home" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@"
}
data="$home/.local/share/Cinedex"
(run "$prefix/bin/Cinedex" --version) >/dev/null || fail "installed Cinedex --version failed"
[ ! -e "$data" ] || fail "--version made the data folder"
# The window's first start: the data folder appears with the shipped files and
# an empty catalogue; SIGTERM ends it the way logging out does.
(run "$prefix/bin/Cinedex") >"$work/window.log" 2>&1 &
window=$!
for _ in $(seq 600); do
  [ -e "$data/Cinedex.xml" ] || ! kill -0 "$window" 2>/dev/null && break
  sleep 0.1
done
kill -TERM "$window" 2>/dev/null
for _ in $(seq 300); do
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$window" 2>/dev/null; then
  kill -KILL "$window"
  fail "the installed Cinedex window did not end on SIGTERM"
fi
wait "$window" || fail "the installed Cinedex window did not end cleanly: $(cat "$work/window.log")"
[ -s "$data/Cinedex.xml" ] || fail "the first start wrote no catalogue into $data"
cmp -s "$source/data/Reports/Seznam filmu.ret" "$data/Reports/Seznam filmu.ret" || fail "$data lacks the shipped template"
for lang in "$source"/data/Langs/*.xml; do
  cmp -s "$lang" "$data/Langs/$(basename "$lang")" || fail "$data lacks language file $(basename "$lang")"
done
[ -e "$data/Cinedex.dic" ] || fail "$data lacks the word list"

# A shipped template prints from the user's data folder.
if ! (run "$prefix/bin/Cinedex" --print-pdf "Seznam filmu" "$work/films.pdf") 2>"$work/cinedex.err"; then
  fail "installed Cinedex --print-pdf failed: $(cat "$work/cinedex.err")"
fi
[ "$(head -c 4 "$work/films.pdf" 2>/dev/null)" = "%PDF" ] || fail "no PDF written"
pdftotext "$work/films.pdf" - 2>/dev/null | grep -q "Seznam filmů" || fail "the PDF lacks the template's heading"
written="$(find "$prefix" -newer "$work/before-start")"
[ -z "$written" ] || fail "written under the prefix: $written"

# The installed Layoutdesk paints a shipped template too.
(run "$prefix/bin/Layoutdesk" --print-pdf "$prefix/share/cinedex/Reports/Seznam filmu.ret" "$work/template.pdf") ||
  fail "installed Layoutdesk --print-pdf failed"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed tree and first start: all checks passed"
