#!/bin/bash
# Rebuilds the content catalogue and the bundles that the content server stand-in
# (assets/ContentServer) serves, and the catalogue copy in assets/StreamingAssets
# that runs the game in asset-bundle mode.
#
#   scripts/content_server.sh [BUNDLETOOL]
#
# Bundles (name: what it holds; version; whether the boot fetches it):
#   gamedata:     assets/Resources/GameData, as GameData/<name>; 1; fetched by the game data load
#   Scene_Forest: the Forest scene; 1; required
#   Scene_Range:  the Range scene; 1; required
#   Scene_Canyon: the Canyon scene and the canyon missions' own prefabs
#                 (assets/Resources/MissionPrefabs/canyon, as MissionPrefabs/canyon/<name>); 1; fetched
#                 when the player goes to the canyon (the missions that place them name it through
#                 their asset record)
#   effects:      the view effects' fade table (assets/Resources/Effects/FadeShaderTable), as
#                 Effects/FadeShaderTable; 1; fetched by the first mission's view effects
#   weapons:      the guns' model prefabs (assets/Resources/Weapons/{Rifle,Pistol,Bow}), as
#                 Weapons/<name>; 1; required (the first mission and the readiness checks need them)
# Audio entries (required, version 1; fetched by the boot's pending downloads), served under Audio/
# as the content loader finds them before the built-in clips of the same resource path:
#   Audio/Music/Menu:          the menu's music
#   Audio/Music/ResultSuccess: the results' music after a won hunt
# Texts (name: what it is; version; whether the boot fetches it), served uncompressed under Text/:
#   Vromi/VromiSettings.txt: the UI framework's settings (assets/Resources/Vromi/VromiSettings.txt);
#                            1; fetched when the boot reloads the framework's settings
# The scheduled events' artwork is served as web textures under Texture/.
# Run it after changing any of these sources; a test compares the served files with them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$root/build/bin/bundletool}
assets=$root/assets
served=$assets/ContentServer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/gamedata/GameData"
cp "$assets"/Resources/GameData/*.xml "$work/gamedata/GameData/"
"$tool" build "$work/gamedata" "$work/gamedata.bundle"
for scene in Forest Range Canyon; do
    mkdir -p "$work/Scene_$scene"
    cp "$assets/Scenes/$scene.json" "$work/Scene_$scene/"
    if [ "$scene" = Canyon ]; then
        mkdir -p "$work/Scene_$scene/MissionPrefabs/canyon"
        cp "$assets"/Resources/MissionPrefabs/canyon/*.prefab.json "$work/Scene_$scene/MissionPrefabs/canyon/"
    fi
    "$tool" build "$work/Scene_$scene" "$work/Scene_$scene.bundle"
done
mkdir -p "$work/effects/Effects"
cp "$assets/Resources/Effects/FadeShaderTable.prefab.json" "$work/effects/Effects/FadeShaderTable.json"
"$tool" build "$work/effects" "$work/effects.bundle"
mkdir -p "$work/weapons/Weapons"
for gun in Rifle Pistol Bow; do
    cp "$assets/Resources/Weapons/$gun.prefab.json" "$work/weapons/Weapons/"
done
"$tool" build "$work/weapons" "$work/weapons.bundle"

rm -rf "$served/Bundle" "$served/Audio" "$served/Text" "$served/content.catalog"
"$tool" catalog "$served" "$work/gamedata.bundle:1" "$work/Scene_Forest.bundle:1:required" \
    "$work/Scene_Range.bundle:1:required" "$work/Scene_Canyon.bundle:1" "$work/effects.bundle:1" "$work/weapons.bundle:1:required" \
    "audio=$assets/Resources/Audio/Music/Menu.wav:1:required" \
    "audio=$assets/Resources/Audio/Music/ResultSuccess.wav:1:required" \
    "text:Vromi/VromiSettings.txt=$assets/Resources/Vromi/VromiSettings.txt:1:required"
cp "$served/content.catalog" "$assets/StreamingAssets/content.catalog"

# The scheduled events' artwork, fetched as web textures at Texture/<artworkPath>.
rm -rf "$served/Texture"
for artwork in $(sed -n 's:.*<artworkPath>\(.*\)</artworkPath>.*:\1:p' "$served/scheduled_events.xml" | sort -u); do
    mkdir -p "$served/Texture/$(dirname "$artwork")"
    cp "$assets/Resources/$artwork" "$served/Texture/$artwork"
done
