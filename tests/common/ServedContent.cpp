/*
 * Rebuilds the bundles and the catalogue that a copy of the assets serves, by running the bundle
 * tool as a child process. Sources are first laid out in a temporary work folder, where each
 * subfolder becomes one bundle with the same inner paths. When all bundles are built, the old
 * served files are cleared and a single catalogue call publishes the new set. The work folder is
 * removed on success and on failure alike.
 */
#include "common/ServedContent.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "storage/FileLocations.h"

namespace fs = std::filesystem;

namespace {

// The text as one shell word.
std::string Quoted(const std::string& text) {
    // Inside single quotes the shell expands nothing. A single quote in the text closes the word,
    // adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the tool and waits for it. Its standard output is dropped, while its error output still
// shows in the test log.
void Tool(const std::vector<std::string>& arguments) {
    std::string command = Quoted(BundleToolPath());
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    command += " >/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so WEXITSTATUS may be read only once
    // WIFEXITED holds.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("bundletool failed: " + command);
}

}  // namespace

void RebuildServedContent(const fs::path& assets) {
    // mkdtemp replaces the X's in place, so afterwards this string names the folder it made.
    std::string pattern = (fs::temp_directory_path() / "marksman-served-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    const fs::path work = pattern;
    try {
        fs::create_directories(work / "gamedata" / "GameData");
        for (const fs::directory_entry& file : fs::directory_iterator(assets / "Resources" / "GameData"))
            if (file.path().extension() == ".xml")
                fs::copy_file(file.path(), work / "gamedata" / "GameData" / file.path().filename());
        Tool({"build", (work / "gamedata").string(), (work / "gamedata.bundle").string()});
        for (const char* scene : {"Forest", "Range", "Canyon"}) {
            const fs::path folder = work / (std::string("Scene_") + scene);
            fs::create_directories(folder);
            fs::copy_file(assets / "Scenes" / (std::string(scene) + ".json"), folder / (std::string(scene) + ".json"));
            // Canyon's bundle also carries its mission prefabs, under the same
            // MissionPrefabs/canyon path they have in Resources.
            if (std::string(scene) == "Canyon") {
                const fs::path prefabs = folder / "MissionPrefabs" / "canyon";
                fs::create_directories(prefabs);
                for (const fs::directory_entry& file :
                     fs::directory_iterator(assets / "Resources" / "MissionPrefabs" / "canyon"))
                    if (file.path().string().ends_with(".prefab.json"))
                        fs::copy_file(file.path(), prefabs / file.path().filename());
            }
            // The bundle lands beside its folder, as in Scene_Forest.bundle, which is the name the
            // catalogue call below relies on.
            Tool({"build", folder.string(), folder.string() + ".bundle"});
        }
        fs::create_directories(work / "effects" / "Effects");
        // This file loses the .prefab part of its name on the way into the bundle; the weapon
        // files below keep theirs.
        fs::copy_file(assets / "Resources" / "Effects" / "FadeShaderTable.prefab.json",
                      work / "effects" / "Effects" / "FadeShaderTable.json");
        Tool({"build", (work / "effects").string(), (work / "effects.bundle").string()});
        fs::create_directories(work / "weapons" / "Weapons");
        for (const char* gun : {"Rifle", "Pistol", "Bow"})
            fs::copy_file(assets / "Resources" / "Weapons" / (std::string(gun) + ".prefab.json"),
                          work / "weapons" / "Weapons" / (std::string(gun) + ".prefab.json"));
        Tool({"build", (work / "weapons").string(), (work / "weapons.bundle").string()});
        const fs::path served = assets / "ContentServer";
        // Cleared only now, after each build has succeeded: a tool failure above throws before the
        // served files are touched.
        fs::remove_all(served / "Bundle");
        fs::remove_all(served / "Audio");
        fs::remove_all(served / "Text");
        // Bundles come from the work folder, but the audio and text arguments point straight at
        // the copy's Resources. The text argument also gives the path it is listed under, before
        // the equals sign.
        Tool({"catalog", served.string(), (work / "gamedata.bundle:1").string(),
              (work / "Scene_Forest.bundle:1:required").string(), (work / "Scene_Range.bundle:1:required").string(),
              (work / "Scene_Canyon.bundle:1").string(), (work / "effects.bundle:1").string(),
              (work / "weapons.bundle:1:required").string(),
              "audio=" + (assets / "Resources" / "Audio" / "Music" / "Menu.wav").string() + ":1:required",
              "audio=" + (assets / "Resources" / "Audio" / "Music" / "ResultSuccess.wav").string() + ":1:required",
              "text:Vromi/VromiSettings.txt=" + (assets / "Resources" / "Vromi" / "VromiSettings.txt").string() +
                  ":1:required"});
        // The catalogue copy that runs the game in asset-bundle mode, when the copy ships one.
        const fs::path marker = assets / "StreamingAssets" / game::FileLocations::get_CatalogFileName();
        // An existing copy is overwritten, but none is created where the assets had none.
        if (fs::exists(marker))
            fs::copy_file(served / game::FileLocations::get_CatalogFileName(), marker,
                          fs::copy_options::overwrite_existing);
    } catch (...) {
        // The path object does not own the folder, so it is deleted by hand before the error goes
        // on to the caller.
        fs::remove_all(work);
        throw;
    }
    fs::remove_all(work);
}
