#!/usr/bin/env bash
# Shoots every test scene's scenarios, the garage tabs and the first launch, at each screen shape and in each
# language asked for, so that a change to the screens can be looked over as a whole.
#
#   tools/shoot-screens.sh OUT [SIZES] [LANGUAGES]
#     SIZES      default "1024x768 1280x720 1680x720"
#     LANGUAGES  default "en ar"
#
# Pictures land in OUT/LANGUAGE/SIZE/SCENE-SCENARIO.png. Runs four at a time; the program is
# build/release/dustline-dev (DUSTLINE_DEV overrides it).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:?usage: tools/shoot-screens.sh OUT [SIZES] [LANGUAGES]}
sizes=${2:-1024x768 1280x720 1680x720}
languages=${3:-en ar}
dev=${DUSTLINE_DEV:-build/release/dustline-dev}
[ -x "$dev" ] || { echo "no $dev: build it first" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT

# Each scene with the digits beyond its first scenario (which it opens on).
scenes=(
    "CarTest 5"
    "LevelTest"
    "GarageScreenTest 1 2 3 4"
    "LevelScreenTest 2 3"
    "AlertScreenTest 2"
    "ConfirmScreenTest 2 3"
    "ContinueScreenTest 2 3"
    "ControllersScreenTest"
    "HUDScreenTest 1 2 3 4"
    "DailyRewardScreenTest 2"
    "FailScreenTest 2 3 4 5 6"
    "SuccessScreenTest 2 3 4 5 6"
    "FillTankScreenTest" "SettingsScreenTest" "LoadingScreenTest" "MessagesScreenTest" "PauseScreenTest"
    "PhotoScreenTest" "ProfileScreenTest" "PurchaseScreenTest" "RateUsScreenTest" "RewardScreenTest"
    "WatchAdScreenTest"
)

jobs=()
for language in $languages; do
    for size in $sizes; do
        folder="$out/$language/$size"
        mkdir -p "$folder"
        for entry in "${scenes[@]}"; do
            read -r scene digits <<<"$entry"
            script="$scripts/$language-$size-$scene.play"
            settle=2
            [ "$scene" = LevelTest ] || [ "$scene" = CarTest ] && settle=4
            [ "$scene" = SuccessScreenTest ] && settle=6
            {
                echo "wait $settle"
                # The hub asks the privacy question of a player who has not answered it.
                [ "$scene" = GarageScreenTest ] && printf 'tap OnAcceptClick\nwait 1\n'
                echo "shot $folder/$scene-0.png"
                for digit in $digits; do
                    echo "key $digit"
                    echo "wait $settle"
                    echo "shot $folder/$scene-$digit.png"
                done
            } >"$script"
            jobs+=("$language|$size|$scene|$script")
        done
        # The garage hub over its stage, one tab after another.
        script="$scripts/$language-$size-GarageTest.play"
        {
            echo "wait 3"
            echo "shot $folder/GarageTest-privacy.png"
            echo "tap OnAcceptClick"
            echo "wait 1"
            echo "shot $folder/GarageTest-0.png"
            for tab in 1 2 3 4 0; do
                echo "tap OnChangeShopClick $tab"
                echo "wait 2"
                echo "shot $folder/GarageTest-tab$tab.png"
            done
        } >"$script"
        jobs+=("$language|$size|GarageTest|$script")
        # The profile's four tabs.
        script="$scripts/$language-$size-ProfileTabs.play"
        {
            echo "wait 2"
            for tab in 1 2 3; do
                echo "tap OnChangeScreenClick $tab"
                echo "wait 1"
                echo "shot $folder/ProfileScreenTest-tab$tab.png"
            done
        } >"$script"
        jobs+=("$language|$size|ProfileScreenTest|$script")
        # A first launch: the privacy question, the hub, the map, the control choice and the road.
        script="$scripts/$language-$size-Main.play"
        cat >"$script" <<EOF
until PrivacyPolicyController
wait 1
shot $folder/Main-privacy.png
tap OnAcceptClick
wait 1
shot $folder/Main-garage.png
tap OnSettingsClick
wait 1
shot $folder/Main-settings.png
key Escape
wait 1
tap OnNextClick
until LevelScreenView
wait 2
shot $folder/Main-map.png
tap OnNextClick
until SelectControlScreenView
wait 1
shot $folder/Main-controls.png
tap OnConfirm
until HudScreenView
wait 2
shot $folder/Main-hud.png
EOF
        jobs+=("$language|$size|Main|$script")
    done
done

run() {
    IFS='|' read -r language size scene script <<<"$1"
    log="${script%.play}.log"
    if ! LANG="$language.UTF-8" "$dev" "$scene" --headless --size "$size" --script "$script" >"$log" 2>&1; then
        echo "FAILED $scene at $size in $language:" >&2
        tail -n 5 "$log" >&2
        return 0
    fi
    echo "$language $size $scene"
}
export -f run
export dev
printf '%s\n' "${jobs[@]}" | xargs -P 4 -I{} bash -c 'run "$@"' _ {}
