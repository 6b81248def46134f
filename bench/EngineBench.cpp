// Frame-loop and object-model costs that every later system leans on.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

namespace {

namespace fs = std::filesystem;

// An Update and a coroutine that waits a frame at a time, as most game behaviours do.
class Ticker : public engine::MonoBehaviour {
public:
    int ticks = 0;
    int resumes = 0;
    void Start() override { StartCoroutine(Loop()); }
    void Update() override { ++ticks; }

private:
    engine::IEnumerator Loop() {
        for (;;) {
            ++resumes;
            co_yield nullptr;
        }
    }
};

template <int N>
class Part : public engine::MonoBehaviour {
public:
    float value = static_cast<float>(N);
};

const bool registered = [] {
    engine::TypeRegistry::Register<Ticker, engine::MonoBehaviour>("Bench.Ticker").Field("ticks", &Ticker::ticks);
    engine::TypeRegistry::Register<Part<0>, engine::MonoBehaviour>("Bench.Part0").Field("value", &Part<0>::value);
    engine::TypeRegistry::Register<Part<1>, engine::MonoBehaviour>("Bench.Part1").Field("value", &Part<1>::value);
    return true;
}();

// A quiet engine with its own data folder.
struct World {
    fs::path data = fs::temp_directory_path() / ("marksman-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    World() {
        engine::Debug::SetConsoleEnabled(false);
        fs::create_directories(data);
        engine::Application::Configure({data.string(), MARKSMAN_ASSETS_DIR, "bench", "bench", "bench"});
        engine = std::make_unique<engine::Engine>();
    }
    ~World() {
        engine.reset();
        std::error_code error;
        fs::remove_all(data, error);
    }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("ticker")->AddComponent<Ticker>();
    world.engine->Step();  // Start and the coroutines' first wait
    for (auto _ : state) world.engine->Step();
    state.counters["behaviours"] = count;
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GetComponentAmongTen(benchmark::State& state) {
    World world;
    engine::GameObject* object = engine::GameObject::Create("parts");
    for (int i = 0; i < 9; ++i) object->AddComponent<Part<0>>();
    object->AddComponent<Part<1>>();  // the last of ten with the transform
    for (auto _ : state) benchmark::DoNotOptimize(object->GetComponent<Part<1>>());
}
BENCHMARK(BM_GetComponentAmongTen);

void BM_InstantiatePrefabOfTwentyObjects(benchmark::State& state) {
    World world;
    engine::GameObject* root = engine::GameObject::Create("prefab");
    engine::Transform* parent = root->get_transform();
    for (int i = 1; i < 20; ++i) {
        engine::GameObject* child = engine::GameObject::Create("part" + std::to_string(i));
        child->AddComponent<Part<0>>();
        child->get_transform()->SetParent(i % 4 == 0 ? root->get_transform() : parent, false);
        parent = child->get_transform();
    }
    root->SetActive(false);  // a template, as a loaded prefab is
    for (auto _ : state) {
        auto* clone = engine::Object::Instantiate(root);
        state.PauseTiming();
        engine::Object::DestroyImmediate(clone);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiatePrefabOfTwentyObjects)->Unit(benchmark::kMicrosecond);

void BM_WorldPositionDepthEight(benchmark::State& state) {
    World world;
    engine::Transform* parent = nullptr;
    std::vector<engine::Transform*> chain;
    for (int i = 0; i < 8; ++i) {
        engine::Transform* t = engine::GameObject::Create("level" + std::to_string(i))->get_transform();
        if (parent != nullptr) t->SetParent(parent, false);
        t->set_localPosition(engine::Vector3(1.0f, 0.5f, 0.25f));
        chain.push_back(t);
        parent = t;
    }
    float x = 0.0f;
    for (auto _ : state) {
        // Move the root each time so the cached world matrices must be rebuilt.
        chain.front()->set_localPosition(engine::Vector3(x += 0.001f, 0.0f, 0.0f));
        benchmark::DoNotOptimize(chain.back()->get_position());
    }
}
BENCHMARK(BM_WorldPositionDepthEight);

void BM_WorldPositionDepthEightCached(benchmark::State& state) {
    World world;
    engine::Transform* parent = nullptr;
    for (int i = 0; i < 8; ++i) {
        engine::Transform* t = engine::GameObject::Create("level" + std::to_string(i))->get_transform();
        if (parent != nullptr) t->SetParent(parent, false);
        t->set_localPosition(engine::Vector3(1.0f, 0.5f, 0.25f));
        parent = t;
    }
    for (auto _ : state) benchmark::DoNotOptimize(parent->get_position());
}
BENCHMARK(BM_WorldPositionDepthEightCached);

}  // namespace

BENCHMARK_MAIN();
