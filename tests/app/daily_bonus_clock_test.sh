#!/bin/sh
# The daily bonus across launches of the executable, with the device clock moved as a user's would
# be: faketime sets the wall clock of each launch, TZ its zone. A fresh install collects day 1; a
# launch 23 h 01 later is offered day 2 and collects it; one 22 h 59 after that is offered nothing.
# Usage: daily_bonus_clock_test.sh HALLPASS_EXECUTABLE
set -eu
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/out"
export TZ=America/New_York

cat > "$dir/day1.json" <<'JSON'
[{"at": 0.5, "click": "AdConsent/Box/Accept"},
 {"at": 3.6, "click": "MenuCanvas/MainMenu/DailyBonusScreen/Boxes/Day1"},
 {"at": 3.8, "click": "MenuCanvas/MainMenu/DailyBonusScreen/Back"}]
JSON
cat > "$dir/day2.json" <<'JSON'
[{"at": 3.6, "click": "MenuCanvas/MainMenu/DailyBonusScreen/Boxes/Day2"},
 {"at": 3.8, "click": "MenuCanvas/MainMenu/DailyBonusScreen/Back"}]
JSON
# Not due: the menu's own buttons are free to tap.
cat > "$dir/none.json" <<'JSON'
[{"at": 3.6, "click": "MenuCanvas/MainMenu/Settings"}]
JSON

launch() {  # local start time, script
    faketime -f "@$1" "$exe" run --scene 0 --frames 300 --data-dir "$dir/data" --script "$dir/$2" --out "$dir/out" --quiet
}
value() {  # the stored value of a key
    "$exe" prefs dump --data-dir "$dir/data" | sed -n "s/^\"$1\" [a-z]* //p"
}
expect() {  # key, expected value (a prefix for strings)
    got=$(value "$1")
    case "$got" in
        "$2"*) ;;
        *) echo "after $step: \"$1\" is [$got], expected [$2...]"; exit 1 ;;
    esac
}

step="day 1 (2026-12-30 10:00 New York)"
launch "2026-12-30 10:00:00" day1.json
expect CASH 300
expect DAILYBONUSI 2
# 2026-12-30 15:00 UTC in ticks since year 1 with the local kind bit, as signed decimal (to 1000 s).
expect sysString '"-858402964'
first=$(value sysString)

step="a launch 23 h 01 later"
launch "2026-12-31 09:01:00" day2.json
expect DAILYBONUSI 3
expect ITEMS1 3
second=$(value sysString)
[ "$second" != "$first" ] || { echo "after $step: \"sysString\" was not stored again"; exit 1; }

step="a launch 22 h 59 after that"
launch "2027-01-01 08:00:00" none.json
expect DAILYBONUSI 3
expect sysString "$second"
echo "1 passed, 0 failed"
