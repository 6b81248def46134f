/*
 * Checks which sound handler answers the static play call and when a sound counts as started.
 * Handlers made by the fixture get a callback that logs the handler's name with the event, so the
 * log shows who played and in what order. The last test leaves the callback out and goes through
 * the player component that comes with the handler.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "presentation/TSoundThemePlayer.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiSound.h"

namespace {

using engine::GameObject;
using game::VromiGlobalSoundHandler;
using game::VromiSound;

class VromiGlobalSoundHandlerTest : public EngineFixture {
protected:
    VromiGlobalSoundHandler* MakeHandler(const std::string& name) {
        auto* handler = GameObject::Create(name)->AddComponent<VromiGlobalSoundHandler>();
        // The name is captured by copy because the callback outlives this call. An empty std::any
        // stands for "nothing started", one with a value for a started sound.
        handler->set_ThemePlayer([this, name](const std::string& event) {
            played.push_back(name + ":" + event);
            return event == "Silent" ? std::any() : std::any(1);
        });
        return handler;
    }
    std::vector<std::string> played;
};

TEST_F(VromiGlobalSoundHandlerTest, TheFirstHandlerPlaysUntilDestroyedThenSoundsAreSkippedUntilAnotherWakes) {
    VromiGlobalSoundHandler* first = MakeHandler("First");
    // Waking while the first handler lives doesn't replace it, and this one isn't promoted later
    // either: the second click is lost although it still exists.
    MakeHandler("Second");
    VromiSound::PlaySound("Click", nullptr);
    engine::Object::DestroyImmediate(first->get_gameObject());
    VromiSound::PlaySound("Click", nullptr);
    MakeHandler("Third");
    VromiSound::PlaySound("Click", nullptr);
    EXPECT_EQ(played, (std::vector<std::string>{"First:Click", "Third:Click"}));
}

TEST_F(VromiGlobalSoundHandlerTest, AnEmptyNamePlaysNothingAndTheResultSaysWhetherASoundStarted) {
    VromiGlobalSoundHandler* handler = MakeHandler("Sounds");
    // A handler is present here, so the empty log comes from the name and not from a lack of
    // handlers.
    VromiSound::PlaySound("", nullptr);
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(handler->PlaySound("Click", nullptr));
    EXPECT_FALSE(handler->PlaySound("Silent", nullptr));
}

// Without a theme to play from, the player the handler brought starts nothing, and nothing fails.
TEST_F(VromiGlobalSoundHandlerTest, AHandlerAddedAloneBringsTheThemePlayerItPlaysThrough) {
    GameObject* object = GameObject::Create("Sounds");
    auto* handler = object->AddComponent<VromiGlobalSoundHandler>();
    // Index 0 is the transform, 1 the player and 2 the handler.
    ASSERT_EQ(object->get_componentCount(), 3);
    auto* player = dynamic_cast<game::TSoundThemePlayer*>(object->GetComponentAtIndex(1));
    ASSERT_NE(player, nullptr) << "the player comes before the handler";
    EXPECT_EQ(handler->get_ThemePlayer(), player);
    EXPECT_NO_THROW(VromiSound::PlaySound("Click", nullptr));
    EXPECT_FALSE(handler->PlaySound("Click", nullptr));
}

}  // namespace
