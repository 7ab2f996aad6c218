#!/usr/bin/env bash
# The screens a player sees, saved as PNGs with the game's own options (--screenshot, --tap,
# --drag, and the campaign's --shots for the result screens), each from a fresh save:
#   scripts/screens.sh DIR [WxH]      (default 540x960; BINARY=... picks another build)
# Runs three games at once, each on a display of its own (a private Xvfb through the display
# wrapper): a window that loses the focus to another pauses, and its picture would never come.
# docs/screens/ holds a copy made at 540x960, linked from the README.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/screens.sh DIR [WxH]}
size=${2:-540x960}
bin=${BINARY:-build/blockhole}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One screen: NAME then the game's options. The save goes to a folder of its own.
shot() {
    local name=$1
    shift
    local data="$work/$name"
    mkdir -p "$data"
    rm -f "$out/$name.png"
    # A campaign cut short by the screenshot exits non-zero; the picture is what counts.
    env -u DISPLAY scripts/with-display.sh "$bin" --window "$size" --data-dir "$data" \
        --screenshot "$out/$name.png" "$@" >"$data/log" 2>&1 || true
    if [ ! -s "$out/$name.png" ]; then
        echo "screens: $name failed; its log:" >&2
        tail -n 20 "$data/log" >&2
        return 1
    fi
}

# One result screen of a one-stage campaign: the bot saves the screen before each press it
# makes outside the stage; PICK names the press whose screen is kept as NAME.
campaign_shot() {
    local name=$1 pick=$2
    shift 2
    local data="$work/$name"
    mkdir -p "$data/shots"
    env -u DISPLAY scripts/with-display.sh "$bin" --window "$size" --data-dir "$data" \
        --autoplay --campaign 1 --shots "$data/shots" "$@" >"$data/log" 2>&1 || true
    local file
    file=$(ls "$data/shots"/*_"$pick".png 2>/dev/null | head -n 1 || true)
    if [ -z "$file" ]; then
        echo "screens: $name: no '$pick' screen; its log:" >&2
        tail -n 20 "$data/log" >&2
        return 1
    fi
    cp "$file" "$out/$name.png"
}

menu_save=(--set Stage=14 --set Star_1=3 --set Star_2=2 --set Star_3=3 --set Star_4=1
           --set GemCount=87)
skinned=(--set BallState_7=1 --set BallSelect=7 --set BGState_3=1 --set BGSelect=3)

jobs_list() {
    echo "01-startup shot 01-startup --at 0.3"
    echo "02-ready shot 02-ready --at 3"
    echo "03-settings shot 03-settings --tap HUD/ReadyScreen/SettingButton@2.5 --at 3.5"
    echo "04-run shot 04-run --autoplay --stage 3 --at 8"
    echo "05-goal shot 05-goal --autoplay --stage 3 --at 10.5"
    echo "06-goal-far shot 06-goal-far --autoplay --stage 100 --at 10"
    echo "07-clear campaign_shot 07-clear result_next --set Stage=3"
    echo "08-reward-offer campaign_shot 08-reward-offer offer_gems_x3 --set Stage=10"
    echo "09-reward-claim campaign_shot 09-reward-claim claim_gems_x3 --set Stage=10"
    echo "10-gems-fly shot 10-gems-fly --autoplay --campaign 1 --ads none --set Stage=10 --at 17.9"
    # Stage 2 driven straight on misses the cubes it needs.
    echo "11-revive shot 11-revive --set Stage=2 --tap HUD/ReadyScreen@1 --at 16.2"
    echo "12-failed shot 12-failed --set Stage=2 --tap HUD/ReadyScreen@1 --ads none --at 15.5"
    echo "13-menu shot 13-menu --scene MainScene ${menu_save[*]} --at 2"
    echo "14-map shot 14-map --scene MainScene ${menu_save[*]} --drag 0.25@2 --at 3.5"
    echo "15-shop shot 15-shop --set GemCount=40 --tap HUD/ReadyScreen/SkinButton@2.5 --at 4"
    echo "16-shop-short shot 16-shop-short --set GemCount=40 --tap HUD/ReadyScreen/SkinButton@2.5 --tap HUD/ShopPanel/BallScroll/Content/Ball_6@3.5 --tap HUD/ShopPanel/BuyPopup/Window/Buy@4.5 --at 4.75"
    echo "17-skinned shot 17-skinned --autoplay --stage 3 ${skinned[*]} --at 8"
    echo "18-ready-ja shot 18-ready-ja --language ja --at 3"
    echo "19-clear-ru campaign_shot 19-clear-ru result_next --set Stage=3 --language ru"
}

export -f shot campaign_shot
export bin size out work
failed=0
jobs_list | xargs -P 3 -I{} bash -c 'set -- {}; n=$1; shift; "$@" && echo "screens: $n"' ||
    failed=1
exit "$failed"
