#pragma once

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/InputProbes.h"
#include "common/LogCapture.h"
#include "core/InputCrawler.h"
#include "core/InputManager.h"
#include "core/InputRouter.h"
#include "engine/GameObject.h"
#include "engine/RuntimePlatform.h"

// An engine with an input manager on "Input" (crawler, trace, router and the
// platform's source, the router as the crawler's one walker), and helpers to
// make targets and collect unhandled events. The platform is chosen before the
// manager is made; the probe log starts empty.
class InputFixture : public EngineFixture {
protected:
    explicit InputFixture(engine::RuntimePlatform platform_ = engine::RuntimePlatform::IPhonePlayer)
        : platform(platform_) {}

    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] game::InputManager& Manager() const { return *manager; }
    [[nodiscard]] game::InputCrawler& Crawler() const { return *manager->get_Crawler(); }
    [[nodiscard]] game::InputRouter& Router() const { return *manager->get_gameObject()->GetComponent<game::InputRouter>(); }

    // An object with a handler probe answering `answer`.
    engine::GameObject* MakeTarget(const std::string& name,
                                   game::InputResponse answer = game::InputResponse::Handled,
                                   engine::GameObject* parent = nullptr);
    [[nodiscard]] InputHandlerProbe* ProbeOf(engine::GameObject* object) const {
        return object->GetComponent<InputHandlerProbe>();
    }

    // Every event raised to the manager's unhandled listeners since SetUp.
    std::vector<game::InputEvent> unhandled;
    // Keeps the probes' log lines off the console; tests may read it.
    std::unique_ptr<LogCapture> log;

private:
    engine::RuntimePlatform platform;
    engine::RuntimePlatform previousPlatform = engine::RuntimePlatform::IPhonePlayer;
    game::InputManager* manager = nullptr;
    game::MulticastEvent<const game::InputEvent&>::Connection unhandledConnection;
};
