#!/usr/bin/env bash
# The application on a real X server with a window manager that has a notification area
# (Xvfb and icewm): single instance, "-m", the tray icon, the clipboard against another X
# client (xclip), ending by a TERM signal, a screen reader's view over the AT-SPI bus, and the
# automatic rate download at start from a rate server on 127.0.0.1. Everything runs in
# temporary folders, so the
# user's settings and running instance are never touched.
#
#   scripts/test_x11.sh              tests build/numvex
#   NUMVEX=path/to/numvex scripts/test_x11.sh
set -uo pipefail
cd "$(dirname "$0")/.."

app=$(realpath "${NUMVEX:-build/numvex}")
if [ ! -x "$app" ]; then
    echo "test_x11: $app is not built" >&2
    exit 1
fi
for tool in Xvfb icewm xdotool xwininfo xclip xprop python3 dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "test_x11: $tool is missing (scripts/setup.sh installs it)" >&2
        exit 1
    fi
done
# A screen reader's side of the accessibility bus: the system's own Python with its bindings.
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null
then
    echo "test_x11: at-spi2-core or python3-pyatspi is missing (scripts/setup.sh installs them)" >&2
    exit 1
fi

work=$(mktemp -d)
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM SESSION_MANAGER
export QT_QPA_PLATFORM=xcb
settings="$XDG_CONFIG_HOME/Tarnwell/Numvex.conf"

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
display=""
for _ in $(seq 1 200); do
    display=$(tr -d '[:space:]' <"$work/display" 2>/dev/null)
    [ -n "$display" ] && break
    sleep 0.05
done
if [ -z "$display" ]; then
    echo "test_x11: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$display"

passed=0
failed=0
pass() { echo "  ok   $1"; passed=$((passed + 1)); }
fail() { echo "  FAIL $1"; failed=$((failed + 1)); }

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    while ! "$@" >/dev/null 2>&1; do
        if [ $SECONDS -ge $deadline ]; then
            return 1
        fi
        sleep 0.05
    done
}

check() {
    local name=$1
    shift
    if wait_for 20 "$@"; then pass "$name"; else fail "$name"; fi
}

icewm >"$work/icewm.log" 2>&1 &
pids+=($!)
# The window manager's notification area is up once its tray window exists.
wait_for 20 sh -c 'xwininfo -root -tree | grep -q SystemTray' ||
    echo "test_x11: icewm's notification area did not appear" >&2

visible_window() { xdotool search --onlyvisible --name '^Numvex$' | head -1; }
window_shown() { [ -n "$(visible_window)" ]; }
window_hidden() { [ -z "$(visible_window)" ]; }
# The icons of Numvex embedded in the notification area.
tray_icons() {
    xwininfo -root -tree | awk '
        /"YXTrayEmbedder"/ { look = 3; next }
        look > 0 { if ($0 ~ /"Numvex"/) { n++; look = 0 } else look-- }
        END { print n + 0 }'
}
icons_are() { [ "$(tray_icons)" = "$1" ]; }
tray_icon_center() {
    local id
    id=$(xwininfo -root -tree | awk '/"YXTrayEmbedder"/ { look = 3; next }
        look > 0 { if ($0 ~ /"Numvex"/) { print $1; exit } else look-- }')
    [ -n "$id" ] || return 1
    xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x + int(w / 2), y + int(h / 2) }'
}
# A pop-up menu of Numvex on screen (the icon's menu): a window of its own that the window
# manager does not frame, straight on the root, unlike the icon (inside the notification area)
# and the flying caption (named so).
menu_shown() {
    local w info
    for w in $(xdotool search --onlyvisible --class numvex); do
        info=$(xwininfo -children -id "$w") || continue
        if grep -q "Override Redirect State: yes" <<<"$(xwininfo -id "$w")" &&
            grep -q "Parent window id: .*(the root window)" <<<"$info" &&
            ! grep -q '"Numvex caption"' <<<"$info"; then
            return 0
        fi
    done
    return 1
}
running_count() { pgrep -c -f "^$app( |\$)" || true; }
one_running() { [ "$(running_count)" = "1" ]; }
none_running() { [ "$(running_count)" = "0" ]; }

start_app() {
    "$app" "$@" >>"$work/app.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
}

activate() {
    local w
    w=$(visible_window)
    [ -n "$w" ] && xdotool windowactivate --sync "$w" >/dev/null 2>&1
}

close_window() {
    activate && xdotool key --clearmodifiers alt+F4
}

display_value_is() {
    activate || return 1
    xdotool key --clearmodifiers ctrl+c
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}

echo "== X server tests ($app)"

# --- start and a second start
start_app
first=$app_pid
check "the first start shows its window" window_shown
# Skin pictures are PNG and BMP, which QtGui reads itself when told the format. (A second
# gives the remaining groups and views time to load theirs.)
sleep 1
if ! grep -q '/imageformats/' "/proc/$first/maps"; then
    pass "the skin's pictures (1x and the @2x headers) load no image plugin"
else
    fail "the skin's pictures (1x and the @2x headers) load no image plugin"
fi
second_status=0
timeout 30 "$app" >>"$work/app.log" 2>&1 || second_status=$?
if [ "$second_status" = 0 ] && one_running; then
    pass "a second start ends at once and leaves one instance"
else
    fail "a second start ends at once and leaves one instance (status $second_status)"
fi
check "the first window is still shown" window_shown

# --- the clipboard against another X client
activate && xdotool type --delay 20 "1234"
check "Ctrl+C puts the display value where xclip reads it" display_value_is 1234
printf '42' | xclip -i -selection clipboard
activate && xdotool key --clearmodifiers Escape ctrl+v && xdotool type --delay 20 "+1="
check "Ctrl+V pastes what xclip put" display_value_is 43

# --- closing hides in the tray; a second start brings the window back
close_window
check "closing hides the window" window_hidden
check "closing adds exactly one tray icon" icons_are 1
timeout 30 "$app" >>"$work/app.log" 2>&1
check "a second start restores the window from the tray" window_shown
check "restoring removes the tray icon" icons_are 0

# --- closed twice, restored by a double click on the icon
close_window
check "closing again adds one icon again" icons_are 1
if center=$(tray_icon_center) && [ -n "$center" ]; then
    # shellcheck disable=SC2086
    xdotool mousemove $center click --repeat 2 --delay 60 1
    check "a double click on the icon restores the window" window_shown
    check "and removes the icon" icons_are 0
else
    fail "the tray icon's window is not found"
fi

# --- minimised, then a second start
activate && xdotool windowminimize --sync "$(visible_window)"
check "the window minimises" window_hidden
timeout 30 "$app" >>"$work/app.log" 2>&1
check "a second start restores the minimised window" window_shown

# --- TERM ends it like Exit: settings saved
rm -f "$settings"
kill -TERM "$first"
check "TERM ends the application" none_running
check "TERM saved the settings and the position" grep -q WindowPositionLeft "$settings"

# --- "-m" starts in the tray only
start_app -m
check "\"-m\" adds the tray icon" icons_are 1
sleep 0.5
if window_hidden; then pass "\"-m\" shows no window"; else fail "\"-m\" shows no window"; fi
timeout 30 "$app" >>"$work/app.log" 2>&1
check "a second start shows the window started with \"-m\"" window_shown
check "and removes its icon" icons_are 0

# --- "Exit" from the icon's menu ends it and saves
rm -f "$settings"
close_window
check "closing before the icon menu adds the icon" icons_are 1
if center=$(tray_icon_center) && [ -n "$center" ]; then
    # The notification area may still be placing the icon: a click that lands before it is
    # taken again, the icon's position read anew.
    for _ in 1 2 3 4 5; do
        # shellcheck disable=SC2086
        xdotool mousemove $center click 3
        wait_for 4 menu_shown && break
        center=$(tray_icon_center) || true
    done
    # The menu has "Restore", "History" and then "Exit": from the top, the third entry.
    check "a right click opens the icon menu" menu_shown
    xdotool key Down Down Down Return
    check "\"Exit\" in the icon menu ends the application" none_running
    check "and saved the settings" grep -q WindowPositionLeft "$settings"
    check "and removed the icon" icons_are 0
else
    fail "the tray icon's window is not found"
fi

# --- a killed instance leaves its socket behind; the next start still runs
start_app
check "a new start shows its window" window_shown
{
    kill -KILL "$app_pid"
    wait "$app_pid"
} 2>/dev/null
check "the killed instance is gone" none_running
start_app
check "a start after a killed instance shows its window" window_shown
kill -TERM "$app_pid"
check "it ends on TERM" none_running

# --- a desktop at twice the density: the same window in twice the device pixels, drawn from
# the skin's double-size pictures
QT_SCALE_FACTOR=2 start_app
check "a start with QT_SCALE_FACTOR=2 shows its window" window_shown
window_size() {
    xwininfo -id "$(visible_window)" 2>/dev/null |
        awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'
}
twice_the_size() { [ "$(window_size)" = 480x592 ]; }
check "the window is 480 x 592 device pixels" twice_the_size
kill -TERM "$app_pid"
check "it ends on TERM" none_running
# and at a fractional density, drawn from the same pictures scaled down
QT_SCALE_FACTOR=1.5 start_app
check "a start with QT_SCALE_FACTOR=1.5 shows its window" window_shown
one_and_a_half() { [ "$(window_size)" = 360x444 ]; }
check "the window is 360 x 444 device pixels" one_and_a_half
kill -TERM "$app_pid"
check "it ends on TERM" none_running

# --- a skin file name that leaves the skins folder: the file it names is never written
victim="$work/victim.txt"
printf 'not a skin\nleave me alone\n' >"$victim"
cp "$victim" "$work/victim.orig"
victim_name=$(realpath --relative-to="$(dirname "$app")/Skins" "$victim")
mkdir -p "$(dirname "$settings")"
printf '[%%General]\nIniFile=%s\n' "$victim_name" >"$settings"
start_app
check "a start with IniFile=$victim_name shows its window" window_shown
kill -TERM "$app_pid"
check "it ends on TERM" none_running
if cmp -s "$victim" "$work/victim.orig"; then
    pass "the file outside the skins folder is byte-identical"
else
    fail "the file outside the skins folder is byte-identical"
fi
check "the skin name stored is default.ini" grep -qx 'IniFile=default.ini' "$settings"

# --- one damaged line in the settings file costs that line only
printf '%s\n' '[%General]' 'IniFile=default.ini' 'PlaySounds=0' '"' 'Scrolling=2' '' \
    '[Currency]' 'RateServer=http://127.0.0.1:1/currency.ini' 'UseProxy=1' '' \
    '[Memory]' 'Memory1=3.25' 'Memory4=-17' '' '[Plugins]' 'Enabled=yes' >"$settings"
start_app
check "a start over a settings file with a lone quote shows its window" window_shown
kill -TERM "$app_pid"
check "it ends on TERM" none_running
kept=1
for line in 'PlaySounds=0' 'Scrolling=2' 'RateServer=http://127.0.0.1:1/currency.ini' \
    'UseProxy=1' 'Memory1=3.25' 'Memory4=-17' '[Plugins]' 'Enabled=yes'; do
    if ! grep -qxF -- "$line" "$settings"; then
        echo "       missing: $line"
        kept=0
    fi
done
grep -q '^WindowPositionLeft=' "$settings" || kept=0
grep -qx '"' "$settings" && kept=0
if [ "$kept" = 1 ]; then
    pass "every other value and group survived the save"
else
    fail "every other value and group survived the save"
fi

# --- a broken skin, FIFOs for a picture and the rate file: one box, and TERM ends it anyway
appdir="$work/app"
mkdir -p "$appdir/Currency"
cp "$app" "$appdir/numvex"
cp -r "$(dirname "$app")/Skins" "$appdir/Skins"
rm -f "$appdir/Skins/default/keys_l.png" "$appdir/Skins/default/converter.png"
mkfifo "$appdir/Skins/default/converter.png" "$appdir/Currency/Currency.ini"
copy_running() { pgrep -f "^$appdir/numvex( |\$)" >/dev/null; }
copy_gone() { ! copy_running; }
error_boxes() { xdotool search --onlyvisible --name '^Error$' 2>/dev/null | wc -l; }
one_error_box() { [ "$(error_boxes)" = 1 ]; }
printf '[%%General]\nIniFile=default.ini\n' >"$settings"
"$appdir/numvex" >>"$work/app.log" 2>&1 &
copy_pid=$!
pids+=("$copy_pid")
check "a broken skin with FIFOs shows one message box, not a hang" one_error_box
sleep 0.5
if one_error_box; then pass "and only one"; else fail "and only one ($(error_boxes) boxes)"; fi
kill -TERM "$copy_pid"
check "TERM while the box is open ends the application" copy_gone
check "and saved the settings" grep -q WindowPositionLeft "$settings"
start_app
check "the next start shows its own window" window_shown
kill -TERM "$app_pid"
check "it ends on TERM" none_running

# --- the history tape: kept in the user's data folder across a restart, and reused
tape="$XDG_DATA_HOME/Tarnwell/Numvex/History.txt"
rm -f "$tape" "$settings"
start_app
check "a fresh start for the history tape shows its window" window_shown
activate && xdotool type --delay 20 "2+3=" && xdotool type --delay 20 "4*5="
# A line of the tape with this expression and result (fields 4 and 5).
tape_has() {
    awk -F'\t' -v e="$1" -v r="$2" '$4 == e && $5 == r { found = 1 } END { exit !found }' "$tape"
}
check "\"2+3=\" is on the tape in History.txt" tape_has "2+3" "5"
check "\"4*5=\" is on it as 4×5" tape_has "4×5" "20"
kill -TERM "$app_pid"
check "it ends on TERM" none_running
eval_tape=$("$(dirname "$app")/numvex-eval" --history | cut -f4,5 | tr '\t\n' '=;')
if [ "$eval_tape" = "2+3=5;4×5=20;" ]; then
    pass "numvex-eval --history reads the same tape"
else
    fail "numvex-eval --history reads the same tape ($eval_tape)"
fi
start_app
check "the restarted application shows its window" window_shown
history_window() { xdotool search --onlyvisible --name '^Numvex History$' | head -1; }
history_shown() { [ -n "$(history_window)" ]; }
activate && xdotool key --clearmodifiers ctrl+h
check "Ctrl+H opens the tape window" history_shown
if history_shown; then
    xdotool windowactivate --sync "$(history_window)" >/dev/null 2>&1
    # The newest entry is chosen: Up chooses 2+3, Enter sends its result to the calculator.
    xdotool key --clearmodifiers Up Return
    check "choosing 2+3 on the tape after the restart puts 5 on the display" display_value_is 5
fi
kill -TERM "$app_pid"
check "it ends on TERM" none_running

# --- keys typed the moment the window appears, while it is still coming up, all reach the
# calculator in order
rm -f "$settings"
start_app
first_window=""
for _ in $(seq 1 1000); do
    first_window=$(visible_window)
    [ -n "$first_window" ] && break
    sleep 0.01
done
if [ -n "$first_window" ]; then
    xdotool windowfocus "$first_window" >/dev/null 2>&1
    xdotool type --delay 0 "12+3="
fi
check "\"12+3=\" typed as the window appears gives 15" display_value_is 15
kill -TERM "$app_pid"
check "it ends on TERM" none_running

# --- a screen reader's view: in a D-Bus session of its own with the accessibility bus up, a
# fresh start with its accessibility on is read and operated through AT-SPI alone
# (scripts/atspi_check.py prints one "ok" or "FAIL" line per check).
XDG_CONFIG_HOME="$work/a11y-config" timeout 180 dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$1/atspi.log" 2>&1 &
    launcher=$!
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$2" >>"$1/app.log" 2>&1 &
    app=$!
    /usr/bin/python3 scripts/atspi_check.py
    status=$?
    kill -TERM "$app"
    wait "$app"
    echo "app-status $?"
    kill -TERM "$launcher"
    wait "$launcher" 2>/dev/null
    exit "$status"' atspi "$work" "$app" >"$work/atspi.out" 2>>"$work/atspi.log"
atspi_status=$?
atspi_lines=0
while read -r word rest; do
    case "$word" in
        ok) pass "AT-SPI: $rest"; atspi_lines=$((atspi_lines + 1)) ;;
        FAIL) fail "AT-SPI: $rest"; atspi_lines=$((atspi_lines + 1)) ;;
        app-status) [ "$rest" = 0 ] && pass "AT-SPI: the application ends on TERM" ||
            fail "AT-SPI: the application ends on TERM (status $rest)" ;;
    esac
done <"$work/atspi.out"
if [ "$atspi_lines" = 0 ] || { [ "$atspi_status" != 0 ] && ! grep -q '^FAIL' "$work/atspi.out"; }
then
    fail "AT-SPI: the check ran to its end (status $atspi_status)"
    sed 's/^/    /' "$work/atspi.out" "$work/atspi.log" | tail -20
fi
check "no instance is left after the AT-SPI check" none_running

# --- "Auto Update" fetches the rates at start, without any change of focus
# A copy of the application in a folder of its own, so the rate file lands there and not in the
# build tree, and a rate server on 127.0.0.1 on a port the system picks.
portable="$work/portable"
mkdir -p "$portable" "$work/rates"
app_dir=$(dirname "$app")
cp "$app" "$app_dir"/libnumvex_*.so "$portable"/
cp -r "$app_dir/Skins" "$portable"/
printf '[Conversions]\r\nUSD=1\r\nEUR=2.5\r\n' >"$work/rates/currency.ini"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/rates" >"$work/rates.log" 2>&1 &
pids+=($!)
rate_port() { sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/rates.log"; }
rate_server_up() { [ -n "$(rate_port)" ]; }
if wait_for 20 rate_server_up; then
    mkdir -p "$(dirname "$settings")"
    printf '[Currency]\nAutoDownload=1\nUseProxy=0\nRateServer=http://127.0.0.1:%s/currency.ini\n' \
        "$(rate_port)" >"$settings"
    # "-m" keeps the window hidden in the notification area: it never gains the focus.
    "$portable/numvex" -m >>"$work/app.log" 2>&1 &
    portable_pid=$!
    pids+=("$portable_pid")
    rates_fetched() { cmp -s "$work/rates/currency.ini" "$portable/Currency/Currency.ini"; }
    check "with \"Auto Update\" on, a start fetches the rates without a change of focus" \
        rates_fetched
    if window_hidden; then pass "and the window stayed hidden"; else fail "and the window stayed hidden"; fi
    kill -TERM "$portable_pid"
    portable_gone() { ! kill -0 "$portable_pid" 2>/dev/null; }
    check "the copy ends on TERM" portable_gone

    # --- the central bank's feed: the start turns it into the rate file, and numvex-eval beside
    # the copy converts pounds to yen at the feed's cross rate.
    cp tests/fixtures/rates/ecb_normal_day.xml "$work/rates/eurofxref-daily.xml"
    cp "$app_dir/numvex-eval" "$portable"/
    printf '[Currency]\nAutoDownload=1\nUseProxy=0\nRateServer=http://127.0.0.1:%s/eurofxref-daily.xml\n' \
        "$(rate_port)" >"$settings"
    "$portable/numvex" -m >>"$work/app.log" 2>&1 &
    portable_pid=$!
    pids+=("$portable_pid")
    feed_taken() { grep -q '^Date=2026-12-11' "$portable/Currency/Currency.ini"; }
    check "a start takes the bank's feed into the rate file" feed_taken
    yen=$("$portable/numvex-eval" currency GBP JPY 100)
    # 100 pounds in yen at the fixture's rates, to one part in 10^9.
    if [[ "$yen" =~ ^[0-9.]+$ ]] && [ "$(echo "e = 100 * 163.52 / 0.84315; d = $yen - e
            if (d < 0) d = -d; d <= e / 10^9" | bc -l)" = 1 ]; then
        pass "numvex-eval currency GBP JPY 100 gives the feed's cross rate ($yen)"
    else
        fail "numvex-eval currency GBP JPY 100 gives the feed's cross rate ($yen)"
    fi
    kill -TERM "$portable_pid"
    check "the copy ends on TERM" portable_gone
else
    fail "the rate server on 127.0.0.1 did not start"
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
