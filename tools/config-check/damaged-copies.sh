#!/bin/sh
# Damages one file at a time in a copy of the assets and expects config-check to refuse the copy
# (status 1) naming that file. Usage: damaged-copies.sh CONFIG_CHECK ASSETS_DIR
set -u
check=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | how it is damaged (a sed script, or "huge" for a number no double can hold)
cases='config/shooter.json|s/"restitution": *[0-9.]*/"restitution": -0.5/
config/shooter.json|s/"mass": *[0-9.]*/"mass": 9.2e18/
config/court_geometry.json|s/"ringInnerRadius": *[0-9.]*/"ringInnerRadius": 2147483647/
config/court_geometry.json|s/"netRows": *[0-9]*/"netRows": 100000/
config/single.json|s/"challengeLevelScores": \[30/"challengeLevelScores": [3000/
config/tutorial.json|s/"coinBonus": *[0-9]*/"coinBonus": -1/
l10n/en.json|huge'
for t in $(cd "$assets/l10n/en" && ls *.json); do cases="$cases
l10n/en/$t|huge"; done

status=0
echo "$cases" | while IFS='|' read -r file damage; do
    rm -rf "$work/a"
    cp -r "$assets" "$work/a"
    if [ "$damage" = huge ]; then
        printf '{"a": 1e400}' > "$work/a/$file"
    else
        before=$(cat "$work/a/$file")
        sed -i "$damage" "$work/a/$file"
        if [ "$before" = "$(cat "$work/a/$file")" ]; then echo "$file: the damage '$damage' changed nothing"; exit 1; fi
    fi
    out=$("$check" --assets "$work/a" 2>&1)
    rc=$?
    if [ $rc -ne 1 ] || ! echo "$out" | grep -qF "$file"; then
        echo "$file ($damage) was not refused: status $rc: $out"
        exit 1
    fi
    echo "refused $file ($damage): $out"
done || status=1
exit $status
