// Frame-loop and object-model costs that every later system leans on.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/ProjectPaths.h"
#include "engine/Application.h"
#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "BareBehaviours.h"
#include "SideBySide.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Update plus one coroutine waiting a frame at a time: the per-frame load of a
// typical game component.
class Ticker : public engine::MonoBehaviour {
public:
    int updates = 0;
    int resumes = 0;
    void Start() override { StartCoroutine(Loop()); }
    void Update() override { ++updates; }

private:
    engine::IEnumerator Loop() {
        for (;;) {
            ++resumes;
            co_yield nullptr;
        }
    }
};

// Moves its own transform a little every frame.
class Mover : public engine::MonoBehaviour {
public:
    float step = 0.01f;
    void Update() override {
        engine::Transform* transform = get_transform();
        const engine::Vector3 position = transform->get_localPosition();
        transform->set_localPosition({position.x + step, position.y, position.z});
    }
};

// An Update that does nothing: what the frame loop itself costs per behaviour.
class Idle final : public engine::MonoBehaviour {
public:
    void Update() override {}
};

template <int Index>
class Filler : public engine::MonoBehaviour {
public:
    float value = static_cast<float>(Index);
};

class Target final : public engine::MonoBehaviour {};

const bool registered = [] {
    engine::TypeRegistry::Register<Filler<0>, engine::MonoBehaviour>("Bench.Filler").Field("value", &Filler<0>::value);
    return true;
}();

// A quiet engine over a data folder of its own.
struct World {
    fs::path data = fs::temp_directory_path() / ("marksman-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    World() {
        engine::Debug::SetConsoleEnabled(false);
        fs::create_directories(data);
        engine::Application::Configure({data.string(), ShippedAssetsDir(), "bench", "bench", "bench"});
        engine = std::make_unique<engine::Engine>();
    }
    ~World() {
        engine.reset();
        std::error_code error;
        fs::remove_all(data, error);
    }
};

template <class Last>
GameObject* TenComponents() {
    GameObject* object = GameObject::Create("Crowded");
    object->AddComponent<Filler<0>>();
    object->AddComponent<Filler<1>>();
    object->AddComponent<Filler<2>>();
    object->AddComponent<Filler<3>>();
    object->AddComponent<Filler<4>>();
    object->AddComponent<Filler<5>>();
    object->AddComponent<Filler<6>>();
    object->AddComponent<Filler<7>>();
    object->AddComponent<Last>();  // the last of ten, after the Transform
    return object;
}

engine::Transform* ChainOfEight() {
    engine::Transform* parent = nullptr;
    for (int depth = 0; depth < 8; ++depth) {
        engine::Transform* transform = GameObject::Create("Link")->get_transform();
        transform->SetParent(parent, false);
        transform->set_localPosition({1, 0.5f, 0.25f});
        parent = transform;
    }
    return parent;
}

void BM_FrameWithBehaviours(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("Ticker")->AddComponent<Ticker>();
    world.engine->Step();  // Start and the first resume
    for (auto _ : state) world.engine->Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame of 10,000 behaviours whose Update does nothing, side by side with a
// bare loop of as many virtual calls over heap objects of three types.
void BM_EmptyUpdateFrameSideBySide(benchmark::State& state) {
    constexpr int kCount = 10000;
    World world;
    for (int i = 0; i < kCount; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
    world.engine->Step();  // Start
    const std::vector<std::unique_ptr<bench::BareBehaviour>> bare = bench::MakeIdleBareBehaviours(kCount);
    std::vector<bench::BareBehaviour*> loop;
    for (const auto& item : bare) loop.push_back(item.get());
    bench::SideBySide(
        state, [&] { world.engine->Step(); },
        [&] {
            for (bench::BareBehaviour* item : loop) item->Update();
        });
}
BENCHMARK(BM_EmptyUpdateFrameSideBySide)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 10,000 behaviours in chains of 10 (each link a child of the one before), each moving its own transform
// every frame: the cost of moving parents whose children moved in the same frame.
void BM_FrameMovingChainsOfTen(benchmark::State& state) {
    World world;
    for (int chain = 0; chain < 1000; ++chain) {
        engine::Transform* parent = nullptr;
        for (int link = 0; link < 10; ++link) {
            GameObject* object = GameObject::Create("Link");
            object->get_transform()->SetParent(parent, false);
            object->AddComponent<Mover>();
            parent = object->get_transform();
        }
    }
    world.engine->Step();
    for (auto _ : state) world.engine->Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameMovingChainsOfTen)->Unit(benchmark::kMicrosecond);

void BM_GetComponentAmongTen(benchmark::State& state) {
    World world;
    GameObject* object = TenComponents<Target>();
    for (auto _ : state) benchmark::DoNotOptimize(object->GetComponent<Target>());
}
BENCHMARK(BM_GetComponentAmongTen);

// Through a class that is not final: a cast per component, then the cache.
void BM_GetComponentByBaseAmongTen(benchmark::State& state) {
    World world;
    GameObject* object = TenComponents<Ticker>();
    for (auto _ : state) benchmark::DoNotOptimize(object->GetComponent<Ticker>());
}
BENCHMARK(BM_GetComponentByBaseAmongTen);

void BM_InstantiatePrefabOfTwentyObjects(benchmark::State& state) {
    World world;
    GameObject* root = GameObject::Create("Prefab");
    engine::Transform* parent = root->get_transform();
    for (int i = 1; i < 20; ++i) {
        GameObject* child = GameObject::Create("Part" + std::to_string(i));
        child->AddComponent<Filler<0>>();
        child->get_transform()->SetParent(i % 4 == 0 ? root->get_transform() : parent, false);
        parent = child->get_transform();
    }
    root->SetActive(false);  // a template, as a loaded prefab is
    for (auto _ : state) {
        engine::Object* clone = engine::Object::Instantiate(root);
        state.PauseTiming();
        engine::Object::DestroyImmediate(clone);
        world.engine->Step();  // frees what was destroyed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiatePrefabOfTwentyObjects)->Unit(benchmark::kMicrosecond);

// The root moves every time, so every cached world matrix below it is rebuilt.
void BM_WorldPositionDepthEight(benchmark::State& state) {
    World world;
    engine::Transform* leaf = ChainOfEight();
    engine::Transform* root = leaf->get_root();
    float x = 0.0f;
    for (auto _ : state) {
        root->set_localPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(leaf->get_position());
    }
}
BENCHMARK(BM_WorldPositionDepthEight);

void BM_WorldPositionDepthEightCached(benchmark::State& state) {
    World world;
    engine::Transform* leaf = ChainOfEight();
    for (auto _ : state) benchmark::DoNotOptimize(leaf->get_position());
}
BENCHMARK(BM_WorldPositionDepthEightCached);

}  // namespace
