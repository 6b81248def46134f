// A ~2 MB scene document parsed (and built into objects) beside a bare
// nlohmann-json parse of the same text: the ratio is the cost of the document
// checks, the records and the field reads.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "SideBySide.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

namespace {

using nlohmann::json;

// Compares reading a generated scene text with a bare json::parse of the same string, first for
// parsing alone and then for parsing plus building the objects. This component sits on every
// generated object and covers a spread of field kinds: numbers, text, a vector, a reference and a
// list. Its registration and the generator have to agree on the type name and the field names. The
// text is made once and shared by both benchmarks; only the building one needs a running engine,
// and it destroys what it built through a clean-up callback.
class BenchMover : public engine::MonoBehaviour {
public:
    float speed = 0.0f;
    int count = 0;
    std::string label;
    engine::Vector3 axis;
    engine::Ref<BenchMover> target;
    std::vector<engine::Vector3> waypoints;
};

// The initialiser runs the registration before main, so the type is known before any benchmark
// parses a scene. Nobody reads the constant itself, hence maybe_unused.
[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::Register<BenchMover, engine::MonoBehaviour>("Bench.BenchMover")
        .Field("speed", &BenchMover::speed)
        .Field("count", &BenchMover::count)
        .Field("label", &BenchMover::label)
        .Field("axis", &BenchMover::axis)
        .Field("target", &BenchMover::target)
        .Field("waypoints", &BenchMover::waypoints);
    return true;
}();

// Roots with two levels of children; every object has its transform and a
// mover aimed at the mover made before it.
const std::string& Document() {
    // A function-local static, so the text is generated on the first call only. Both benchmarks
    // fetch it before their timed part, and the fixed seed keeps it the same from run to run.
    static const std::string text = [] {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(-10.0f, 10.0f);
        // Objects and components draw from one id sequence: the first object takes 1, its
        // transform 2 and its mover 3, and the next object starts at 4. Starting at 1 leaves 0
        // free to mean that there is no mover yet.
        std::int64_t nextId = 1;
        std::int64_t lastMover = 0;
        const auto object = [&](int index) {
            json value = {{"id", nextId++}, {"name", "Object" + std::to_string(index)}, {"layer", index % 8}};
            // nlohmann-json turns a braced list into an object when each element is a pair that
            // starts with a string, and into an array otherwise, so the three floats become an
            // array.
            json transform = {{"id", nextId++},
                              {"type", "engine.Transform"},
                              {"fields", {{"localPosition", {unit(random), unit(random), unit(random)}}}}};
            json waypoints = json::array();
            for (int k = 0; k < 4; ++k) waypoints.push_back({unit(random), unit(random), unit(random)});
            json fields = {{"speed", unit(random)},
                           {"count", index},
                           {"label", "mover number " + std::to_string(index)},
                           {"axis", {0.0f, 1.0f, 0.0f}},
                           {"waypoints", std::move(waypoints)}};
            // The very first mover gets no target. The second one, with id 6, refers to 3.
            if (lastMover != 0) fields["target"] = {{"ref", lastMover}};
            // Must come after the target is written, or the mover would point at itself, and
            // before the next line, which uses up this id.
            lastMover = nextId;
            json mover = {{"id", nextId++}, {"type", "Bench.BenchMover"}, {"fields", std::move(fields)}};
            value["components"] = json::array({std::move(transform), std::move(mover)});
            return value;
        };
        json objects = json::array();
        int index = 0;
        std::size_t estimate = 0;
        // Adds whole roots of 17 objects each (1 root, 4 children, 12 grandchildren) until their
        // text reaches 2 MiB, so the document ends up slightly larger than that.
        while (estimate < 2 * 1024 * 1024) {
            json root = object(index++);
            json children = json::array();
            for (int c = 0; c < 4; ++c) {
                json child = object(index++);
                json grandChildren = json::array();
                for (int g = 0; g < 3; ++g) grandChildren.push_back(object(index++));
                child["children"] = std::move(grandChildren);
                children.push_back(std::move(child));
            }
            // The children are attached before the dump below, so that the size estimate includes
            // them.
            root["children"] = std::move(children);
            estimate += root.dump().size();
            objects.push_back(std::move(root));
        }
        return json{{"objects", std::move(objects)}}.dump();
    }();
    return text;
}

void BM_SceneParseSideBySide(benchmark::State& state) {
    const std::string& text = Document();
    bench::SideBySide(
        state, [&] { benchmark::DoNotOptimize(engine::SceneDocument::Parse(text, "bench.json")); },
        [&] { benchmark::DoNotOptimize(json::parse(text)); });
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SceneParseSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();

// A quiet engine over a data folder of its own.
struct SceneWorld {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("marksman-scenebench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    SceneWorld() {
        engine::Debug::SetConsoleEnabled(false);
        std::filesystem::create_directories(data);
        engine::Application::Configure({data.string(), ShippedAssetsDir(), "bench", "bench", "bench"});
        engine = std::make_unique<engine::Engine>();
    }
    ~SceneWorld() {
        // The engine is destroyed before its folder is removed.
        engine.reset();
        std::error_code error;
        std::filesystem::remove_all(data, error);
    }
};

// Built objects leave the heap slower for every later parse, the bare one
// included, so the bare parse is also timed before anything is built ("clean").
void BM_SceneParseAndBuildSideBySide(benchmark::State& state) {
    SceneWorld world;
    const std::string& text = Document();
    std::vector<double> clean;
    // These parses have to run before the first build, while the heap is still free of scene
    // objects.
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(json::parse(text));
        clean.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Sorted so that the middle value can be taken: times of 9, 10, 10, 11 and 30 give 10, and one
    // slow parse does not distort the result.
    std::sort(clean.begin(), clean.end());
    std::vector<engine::GameObject*> roots;
    bench::SideBySide(
        state,
        [&] { roots = engine::SceneBuilder::Build(engine::SceneDocument::Parse(text, "bench.json"), false); },
        [&] { benchmark::DoNotOptimize(json::parse(text)); },
        [&] {
            // Each build overwrites `roots`, so its objects have to be destroyed before the next
            // one, or their only pointers here are lost. Clearing the list keeps stale pointers
            // from being destroyed twice.
            for (engine::GameObject* root : roots) engine::Object::DestroyImmediate(root);
            roots.clear();
        });
    state.counters["clean bare us"] = clean[clean.size() / 2];
    // Reads a counter by the name "ours us", so this line has to follow the side-by-side run.
    // Indexing a missing name would quietly create a zero. Both values are in microseconds.
    state.counters["clean ratio"] = state.counters["ours us"] / clean[clean.size() / 2];
}
BENCHMARK(BM_SceneParseAndBuildSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();


}  // namespace
