#include "common/EngineFixture.h"

#include <cmath>

#include "app/GameSingletons.h"
#include "common/MessageRecorder.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "services/TrustedClock.h"

void EngineFixture::SetUp() {
    dataFolder = std::make_unique<TempDataFolder>();
    MessageRecorder::ClearLog();
    // The random stream is the process's: each test starts it from the same seed, whatever ran before.
    engine::Random::InitState(0);
    world = std::make_unique<engine::Engine>();
}

void EngineFixture::TearDown() {
    ShutDown();
    // What the engine's objects set up for the whole process (a booted root's game data,
    // content store, store, fonts, logging) ends with them, before their data folder goes.
    game::ResetGameSingletons();
    dataFolder.reset();
}

void EngineFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) world->Step();
}

void EngineFixture::StepSeconds(float seconds) {
    // The small allowance keeps an exact multiple of the step from adding a frame.
    const int frames = static_cast<int>(std::ceil(seconds / world->get_frameStep() - 1e-3f));
    Step(frames);
}

void EngineFixture::ShutDown() {
    world.reset();
    // The boot starts the trusted clock, whose query thread must end with the test.
    game::TrustedClock::Shutdown();
    engine::Application::CancelQuit();
}
