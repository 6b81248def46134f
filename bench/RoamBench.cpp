// One frame of 50 deer roaming the sample level (their animators, navigation
// agents, behaviour states, locomotion and physics bodies), beside the 1/60 s
// frame step it must fit in: the "ratio" counter is the frame's time over the step.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "actors/ActorSpawnInfo.h"
#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshBuilder.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"

namespace {

namespace fs = std::filesystem;

// Times single engine steps while a herd of animals roams a navigation mesh. The fixture writes a
// small asset tree to a temporary folder, points the application at it and loads the game's
// tables. The benchmark then loads the navigation file, spawns the herd, steps it untimed until it
// has settled and checks that it really roams. A failed check skips the run with an error, so no
// figure is reported for an idle or partial herd. Actors, tables and navigation are reached
// through static calls, which is why the fixture resets them.
const std::string kScene = std::string(ShippedAssetsDir()) + "/Scenes/SampleLevel.json";
const std::string kNavFile = std::string(ShippedAssetsDir()) + "/Scenes/SampleLevel.navmesh";
constexpr int kActors = 50;
// About 16667 microseconds, the budget that a frame is compared with.
constexpr double kFrameStepMicroseconds = 1e6 / 60.0;

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string, not
// an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent folders come first because ofstream doesn't create them. The stream is a temporary,
// so the file is flushed and closed by the end of the statement.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A data folder and an assets folder holding one kind-0 animal on the shipped
// deer prefab and controller, for the game's own data load.
struct RoamScene {
    fs::path root = fs::temp_directory_path() / ("marksman-roam-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;

    RoamScene() {
        engine::Debug::SetConsoleEnabled(false);
        const fs::path assets = root / "assets";
        const fs::path shipped = fs::path(ShippedAssetsDir()) / "Resources";
        // Both files keep their path relative to Resources, which is what the prefabPath and
        // controllerPath fields below refer to, without the extension.
        for (const char* path : {"Actors/Deer.prefab.json", "Animators/Deer.controller.json"})
            WriteFile(assets / "Resources" / path, ReadBytes(shipped / path));
        const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";
        // Lists the two tables written next; each path matches an XML file name in the same
        // folder.
        WriteFile(assets / "Resources/GameData/DataAssetIndex.xml",
                  head + "<DataAssetIndexEntry><Record><path>Animals</path><tableName>Animals</tableName></Record>"
                         "<Record><path>AnimalModels</path><tableName>AnimalModels</tableName></Record>"
                         "</DataAssetIndexEntry>\n");
        // The record's modelId must equal the key in AnimalModels.xml, and its id is the name that
        // the benchmark passes to the spawner.
        WriteFile(assets / "Resources/GameData/Animals.xml",
                  head + "<AnimalDefinition><Record><id>roamer</id><kind>0</kind><modelId>roamer</modelId>"
                         "<aimChildName>Head</aimChildName></Record></AnimalDefinition>\n");
        WriteFile(assets / "Resources/GameData/AnimalModels.xml",
                  head + "<AnimalModelDefinition><Record><key>roamer</key><size>0.5</size><height>1.6</height>"
                         "<agentRadius>0.4</agentRadius><triggerChildName>Chest</triggerChildName>"
                         "<prefabPath>Actors/Deer</prefabPath><controllerPath>Animators/Deer</controllerPath>"
                         "</Record></AnimalModelDefinition>\n");
        fs::create_directories(root / "data");
        // The assets path is the temporary tree, so the game's load finds the one-animal tables
        // written above and not the shipped ones.
        engine::Application::Configure({(root / "data").string(), assets.string(), "bench", "bench", "bench"});
        engine = std::make_unique<engine::Engine>();
        // Clears what an earlier fixture in the same process may have left, before the tables are
        // filled again.
        game::AnimalActor::ResetInstances();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    ~RoamScene() {
        // Undoes the set-up so that the next benchmark starts fresh. The folder goes last, after
        // everything that was configured to read from it has been torn down.
        engine::NavMesh::Unload();
        engine.reset();
        game::AnimalActor::ResetInstances();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        engine::Resources::UnloadAll();
        engine::Application::Reset();
        std::error_code error;
        fs::remove_all(root, error);
    }
};

void RoamingActorsFrame(benchmark::State& state) {
    RoamScene scene;
    engine::NavMeshSource source;
    // The gathered scene has to come first: its hash is handed to LoadFile along with the file.
    if (!engine::NavMeshBuilder::GatherScene(kScene, source) || !engine::NavMesh::LoadFile(kNavFile, source.Hash())) {
        state.SkipWithError("the sample level's navigation file does not load");
        return;
    }
    int spawned = 0;
    // Five columns 3 units apart and ten rows 3.5 apart: actor 0 lands at x -17, z -16 and actor
    // 49 at x -5, z 15.5.
    for (int i = 0; i < kActors; ++i) {
        game::ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("roamer"));
        game::AnimalActor* actor = spawner.Spawn();
        // A failed spawn isn't counted, so the check after the loop catches it.
        if (actor == nullptr) continue;
        // A grid over the level's west half, clear of its wall.
        actor->WarpTo(true, engine::Vector3(-17.0f + 3.0f * static_cast<float>(i % 5),
                                            0.0f, -16.0f + 3.5f * static_cast<float>(i / 5)));
        ++spawned;
    }
    if (spawned != kActors) {
        state.SkipWithError("the roaming deer did not spawn");
        return;
    }
    // Some seconds in, the herd stands, walks and idles.
    std::vector<engine::Vector3> starts;
    // Start positions are stored in the order of the instance list and compared by index below, so
    // that list must keep its order and length while the engine steps.
    for (const auto& actor : game::AnimalActor::get_Instances()) starts.push_back(actor->get_Position());
    // At 1/60 s a step, 1200 steps are 20 simulated seconds.
    for (int frame = 0; frame < 1200; ++frame) scene.engine->Step();
    int roaming = 0, moved = 0;
    const auto& actors = game::AnimalActor::get_Instances();
    for (std::size_t i = 0; i < actors.size(); ++i) {
        // State id 2 is what counts as roaming here; the error text calls it slot 2.
        if (actors[i]->get_CurrentStateId() == 2) ++roaming;
        // The half-unit threshold leaves out actors that only shifted a little on the spot.
        if ((actors[i]->get_Position() - starts[i]).get_magnitude() > 0.5f) ++moved;
    }
    // All 50 must be in the roaming state, but one that moved is enough, since a roaming deer may
    // be standing at this moment.
    if (roaming != kActors || moved == 0) {
        state.SkipWithError(("the deer are not roaming: " + std::to_string(roaming) + " in slot 2, " + std::to_string(moved) + " moved").c_str());
        return;
    }
    state.counters["walked"] = moved;

    using Clock = std::chrono::steady_clock;
    double seconds = 0.0;
    // Each iteration advances the same simulation, so the result averages consecutive frames and
    // not one frame repeated.
    for (auto _ : state) {
        // Timed by hand because the ratio below needs the frame time as a number inside this
        // function.
        const auto start = Clock::now();
        scene.engine->Step();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double frameMicroseconds = seconds / static_cast<double>(state.iterations()) * 1e6;
    state.counters["frame_us"] = frameMicroseconds;
    state.counters["step_us"] = kFrameStepMicroseconds;
    // A frame of 5000 microseconds gives 0.3; above 1 the herd no longer fits in the step.
    state.counters["ratio"] = frameMicroseconds / kFrameStepMicroseconds;
}
BENCHMARK(RoamingActorsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
