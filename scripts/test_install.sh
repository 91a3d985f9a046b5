#!/usr/bin/env bash
# Numvex installed as a distribution installs it: builds the Debian package
# (scripts/package.sh), checks its contents and runs lintian on it, installs the build into a
# temporary root (DESTDIR) and checks the installed tree (AppStream, the man pages, the
# installed numvex-eval), then starts the installed numvex from its desktop entry on a real X
# server (Xvfb and icewm) from another working folder with a fresh home: the window appears in
# the default skin with the entry's window class, the modules load from the installed library
# folder, and a custom group edited in the options lands in the user's copy of the skin while
# the installed data stays untouched.
#
#   scripts/test_install.sh
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

for tool in dpkg-deb lintian appstreamcli desktop-file-validate man Xvfb icewm xdotool xprop \
    xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "test_install: $tool is missing (scripts/setup.sh installs it)" >&2
        exit 1
    fi
done

passed=0
failed=0
pass() { echo "  ok   $1"; passed=$((passed + 1)); }
fail() { echo "  FAIL $1"; failed=$((failed + 1)); }
expect() {
    local name=$1
    shift
    if "$@" >/dev/null 2>&1; then pass "$name"; else fail "$name"; fi
}

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

echo "== the Debian package"
if ! scripts/package.sh >"$work/package.log" 2>&1; then
    cat "$work/package.log"
    fail "scripts/package.sh builds the package"
    echo "$passed passed, $failed failed"
    exit 1
fi
deb=$(ls build/numvex_*.deb)
version=$(sed -n 's/^project(Numvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expect "the package is build/numvex_${version}_${arch}.deb" \
    test "$deb" = "build/numvex_${version}_${arch}.deb"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's#^\./#/#; s#/$##' >"$work/contents"
missing=0
for path in /usr/bin/numvex /usr/bin/numvex-eval \
    "/usr/lib/$multiarch/numvex/libnumvex_http.so" "/usr/lib/$multiarch/numvex/libnumvex_click.so" \
    /usr/share/numvex/Skins/default.ini /usr/share/numvex/Skins/Dark.ini \
    /usr/share/numvex/Skins/default /usr/share/numvex/Skins/Dark /usr/share/numvex/Numvex.htm \
    /usr/share/numvex/Skins/HighContrast.ini /usr/share/numvex/Skins/HighContrast \
    /usr/share/numvex/Skins/default/keys_l@2x.png /usr/share/numvex/Skins/Dark/text_s_algebra@2x.png \
    /usr/share/applications/org.tarnwell.Numvex.desktop \
    /usr/share/metainfo/org.tarnwell.Numvex.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/org.tarnwell.Numvex.svg \
    /usr/share/man/man1/numvex.1.gz /usr/share/man/man1/numvex-eval.1.gz \
    /usr/share/doc/numvex/copyright /usr/share/doc/numvex/changelog.gz; do
    if ! grep -qxF "$path" "$work/contents"; then
        echo "       missing: $path"
        missing=1
    fi
done
for size in 16 22 24 32 48 64 128 256 512; do
    path=/usr/share/icons/hicolor/${size}x${size}/apps/org.tarnwell.Numvex.png
    grep -qxF "$path" "$work/contents" || { echo "       missing: $path"; missing=1; }
done
expect "dpkg-deb -c lists the programs, modules, data, desktop files, icons and documents" \
    test "$missing" = 0
# Nothing of the build folder travels: no picture previews, no tests, no build paths.
expect "the package holds nothing of the tests or the previews" \
    sh -c "! grep -qE 'test|preview|/build' '$work/contents'"

control() { dpkg-deb -f "$deb" "$1"; }
depends=$(control Depends)
expect "Depends names Qt's widgets (from dpkg-shlibdeps)" grep -q 'libqt6widgets6' <<<"$depends"
modules_depends() { grep -q 'libcurl4' <<<"$depends" && grep -q 'libqt6multimedia6' <<<"$depends"; }
expect "Depends names libcurl and Qt Multimedia, which the modules link" modules_depends
expect "Depends names Qt's platform plugins" grep -q 'qt6-qpa-plugins' <<<"$depends"
expect "Section is math" test "$(control Section)" = math
expect "Installed-Size is given" grep -qE '^[0-9]+$' <<<"$(control Installed-Size)"
expect "the description has a synopsis and a long text" \
    sh -c "[ \$(dpkg-deb -f '$deb' Description | wc -l) -gt 3 ]"

mkdir -p "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
build_dir=$(realpath build)
expect "the installed programs and modules carry no path of the build folder" \
    sh -c "! grep -rqaF '$build_dir' '$work/unpacked'"
expect "the copyright file is machine-readable" \
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$work/unpacked/usr/share/doc/numvex/copyright"

lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
sed 's/^/       /' "$work/lintian.log"
if [ "$lintian_status" = 0 ] && ! grep -q '^E:' "$work/lintian.log"; then
    pass "lintian finds no error"
else
    fail "lintian finds no error"
fi

echo "== the installed tree"
stage="$work/stage"
DESTDIR="$stage" cmake --install build >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install into a temporary root"; }
prefix="$stage$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' build/CMakeCache.txt)"
bin="$prefix/bin"
share="$prefix/share"
expect "cmake --install puts numvex and numvex-eval into bin/" test -x "$bin/numvex" -a -x "$bin/numvex-eval"
expect "desktop-file-validate accepts the installed entry" \
    desktop-file-validate "$share/applications/org.tarnwell.Numvex.desktop"
expect "appstreamcli validates the installed metadata" \
    appstreamcli validate --no-net "$share/metainfo/org.tarnwell.Numvex.metainfo.xml"
expect "appstreamcli validates the installed tree (metadata, desktop entry and icon together)" \
    appstreamcli validate-tree --no-net "$prefix"
expect "the metadata's release is the project's version" \
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"" \
    "$share/metainfo/org.tarnwell.Numvex.metainfo.xml"
for shot in $(sed -n 's#.*<image>.*/\([^/]*\.png\)</image>.*#\1#p' \
    "$share/metainfo/org.tarnwell.Numvex.metainfo.xml"); do
    expect "the build made the screenshot $shot" test -s "build/screenshots/$shot"
done
icons_ok=1
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$share/icons/hicolor/${size}x${size}/apps/org.tarnwell.Numvex.png"
    [ "$(file -b "$icon" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\).*/\1x\2/p')" = \
        "${size}x${size}" ] || { echo "       wrong size: $icon"; icons_ok=0; }
done
expect "every theme icon has the size its folder names" test "$icons_ok" = 1
expect "the scalable icon is SVG" grep -q '<svg' "$share/icons/hicolor/scalable/apps/org.tarnwell.Numvex.svg"

eval_out=$(cd "$work" && "$bin/numvex-eval" '2+3×4' 'sqrt(-1)')
expect "the installed numvex-eval answers" test "$eval_out" = $'14\nimaginary'
expect "the installed numvex-eval converts" \
    test "$(cd "$work" && "$bin/numvex-eval" convert Temperature °F °C 212)" = 100
# Every option and sub-command --help names is in the manual page too.
man_text=$(MANWIDTH=200 man -l "$share/man/man1/numvex-eval.1.gz" 2>/dev/null)
help_words=$("$bin/numvex-eval" --help | grep -oE -- '--[a-z-]+|\b(convert|currency)\b' | sort -u)
undocumented=""
for word in $help_words; do
    grep -qF -- "$word" <<<"$man_text" || undocumented+=" $word"
done
expect "numvex-eval(1) documents every option of --help (missing:${undocumented:- none})" \
    test -z "$undocumented"
expect "numvex(1) tells -m, the settings file and the rate server" \
    sh -c "man -l '$share/man/man1/numvex.1.gz' 2>/dev/null | tr -s ' \n' ' ' |
        grep -q -- '-m' && man -l '$share/man/man1/numvex.1.gz' 2>/dev/null |
        grep -q 'Numvex.conf' && man -l '$share/man/man1/numvex.1.gz' 2>/dev/null | grep -q RateServer"

echo "== the installed numvex on an X server"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/elsewhere"
chmod 700 "$XDG_RUNTIME_DIR"
unset SESSION_MANAGER
export QT_QPA_PLATFORM=xcb
user_folder="$XDG_DATA_HOME/Tarnwell/Numvex"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
display=""
for _ in $(seq 1 200); do
    display=$(tr -d '[:space:]' <"$work/display" 2>/dev/null)
    [ -n "$display" ] && break
    sleep 0.05
done
if [ -z "$display" ]; then
    echo "test_install: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$display"
icewm >"$work/icewm.log" 2>&1 &
pids+=($!)

wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    while ! "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}
check() {
    local name=$1
    shift
    if wait_for 20 "$@"; then pass "$name"; else fail "$name"; fi
}
visible_window() { xdotool search --onlyvisible --name '^Numvex$' | head -1; }
window_shown() { [ -n "$(visible_window)" ]; }
app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
find "$share/numvex" -type f -exec sha256sum {} + | sort >"$work/share.before"

# Started as the menu starts it: the desktop entry's Exec line, the installed bin/ on the PATH,
# from a working folder that has nothing of Numvex.
exec_line=$(sed -n 's/^Exec=//p' "$share/applications/org.tarnwell.Numvex.desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$share/applications/org.tarnwell.Numvex.desktop")
(cd "$work/elsewhere" && PATH="$bin:$PATH" exec $exec_line) >>"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
check "the desktop entry's Exec line starts the installed numvex and its window appears" \
    window_shown
window=$(visible_window)
class=$(xprop -id "$window" WM_CLASS 2>/dev/null | sed -n 's/.*= "[^"]*", "\([^"]*\)".*/\1/p')
expect "the window's class ($class) is the entry's StartupWMClass ($wm_class)" \
    test -n "$class" -a "$class" = "$wm_class"
check "the user's folder was seeded with the installed skins" \
    test -f "$user_folder/Skins/default.ini" -a -f "$user_folder/Skins/Dark.ini"
expect "and with the help" test -f "$user_folder/Numvex.htm"
# The window shows the default skin: once the group band has slid in, its picture is close to
# the default skin's preview (which shows other figures on the display and two keys pressed)
# and far from the dark skin's.
pixels_apart() {
    compare -metric AE "$work/window.png" "build/skin-preview/$1/group_Default.png" null: 2>&1 |
        sed -n 's/^\([0-9]*\).*/\1/p'
}
shows_default_skin() {
    import -window "$window" "$work/window.png" 2>/dev/null || return 1
    size=$(identify -format '%wx%h' "$work/window.png" 2>/dev/null)
    to_default=$(pixels_apart default)
    to_dark=$(pixels_apart Dark)
    [ "$size" = 240x296 ] && [ "${to_default:-99999}" -lt 7000 ] &&
        [ "$((${to_default:-99999} * 5))" -lt "${to_dark:-0}" ]
}
size="" to_default="" to_dark=""
wait_for 20 shows_default_skin
expect "the window shows the default skin (${size:-no picture}; pixels apart: ${to_default:-?} from the default preview, ${to_dark:-?} from the dark one)" \
    shows_default_skin
# The click sound's module is loaded when the pointer first reaches the window, from the
# installed library folder.
xdotool mousemove --window "$window" 120 200 >/dev/null 2>&1 || true
modules_loaded() { grep -q "$prefix/lib/.*numvex/libnumvex_click.so" "/proc/$app_pid/maps"; }
check "the click module loads from the installed library folder" modules_loaded

# A custom group edited through the options: "Options..." in the group menu (from the bottom,
# where the arrows pass over the separators: "Exit", "Help", "Options..."), the "Customize" tab,
# "Small Buttons" for the first custom group, and the sheet closed with Escape.
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool mousemove --window "$window" 20 47 click 1
sleep 0.5
xdotool key Up Up Up Return
options_shown() { xdotool search --onlyvisible --name '^Numvex Options$' >/dev/null; }
check "\"Options...\" in the group menu opens the options" options_shown
sheet=$(xdotool search --onlyvisible --name '^Numvex Options$' | head -1)
xdotool windowactivate --sync "$sheet" >/dev/null 2>&1
xdotool key ctrl+Tab ctrl+Tab ctrl+Tab
sleep 0.5
xdotool mousemove --window "$sheet" 298 85 click 1
sleep 0.5
xdotool key Escape
sheet_closed() { ! xdotool search --onlyvisible --name '^Numvex Options$' >/dev/null; }
check "the options close" sheet_closed

kill -TERM "$app_pid"
check "TERM ends the installed numvex" app_gone
# The first custom group's layout as a skin file has it.
custom_layout() { sed -n '/^\[Custom1\]/,/^\[/s/^Location=//p' "$1" | tr -d '\r'; }
user_layout_is_small() { [ "$(custom_layout "$user_folder/Skins/default.ini")" = SmallButtonLocations ]; }
expect "the edited custom group is in the user's copy of the skin" user_layout_is_small
expect "the installed skin keeps its own layout" \
    test "$(custom_layout "$share/numvex/Skins/default.ini")" = LargeButtonLocations
find "$share/numvex" -type f -exec sha256sum {} + | sort >"$work/share.after"
expect "the installed data is unchanged" cmp -s "$work/share.before" "$work/share.after"
expect "nothing was written beside the installed program" \
    test -z "$(find "$prefix" -newer "$work/share.before" -print -quit)"
expect "the settings were saved in the user's settings file" \
    grep -q WindowPositionLeft "$XDG_CONFIG_HOME/Tarnwell/Numvex.conf"

# A second start of the installed copy reads the edited skin back from the user's folder.
(cd "$work/elsewhere" && PATH="$bin:$PATH" exec $exec_line) >>"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
check "the installed numvex starts again" window_shown
kill -TERM "$app_pid"
check "and ends on TERM" app_gone
expect "the user's custom group survived the second run" user_layout_is_small

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
