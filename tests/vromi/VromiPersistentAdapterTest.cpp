#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiPersistentAdapterGeneric.h"
#include "vromi/VromiPersistentAdapterSendAction.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::VromiPersistentAdapterGeneric;
using game::VromiPersistentAdapterSendAction;
using game::VromiPersistentDataCache;

class VromiPersistentAdapterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cache = VromiPersistentDataCache::get_Instance();
        ASSERT_NE(cache, nullptr);
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject* sender, const std::any&) {
                sent.push_back(action + "@" + game::VromiActionDispatch::GetSenderName(sender));
                return true;
            });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        EngineFixture::TearDown();
    }
    void Set(const std::string& value) { cache->SetValue("Shop.Tab", VromiPersistentDataCache::Box(value)); }
    // A started adapter on "Shop.Tab" mapping "guns" and "ammo".
    VromiPersistentAdapterSendAction* MakeSender(bool ignoreInitial = true, bool onlyWhenChanged = true) {
        auto* object = engine::GameObject::Create("Tabs");
        object->SetActive(false);
        auto* adapter = object->AddComponent<VromiPersistentAdapterSendAction>();
        adapter->data.key = "Shop.Tab";
        adapter->mappings = {{"guns", {"ShowGuns", "HideAmmo"}}, {"ammo", {"ShowAmmo"}}, {"guns", {"Never"}}};
        adapter->ignoreInitialValue = ignoreInitial;
        adapter->onlyWhenChanged = onlyWhenChanged;
        object->SetActive(true);
        Step();
        return adapter;
    }

    VromiPersistentDataCache* cache = nullptr;
    std::vector<std::string> sent;
};

TEST_F(VromiPersistentAdapterTest, MappedValuesSendTheirActionsInOrderFromTheAdapterObject) {
    struct Case {
        const char* value;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"guns", {"ShowGuns@Tabs", "HideAmmo@Tabs"}},  // the first mapping of the value wins
        {"ammo", {"ShowAmmo@Tabs"}},
        {"ammo", {}},  // unchanged
        {"boots", {}},  // no mapping
        {"", {}},
        {"guns", {"ShowGuns@Tabs", "HideAmmo@Tabs"}},
    };
    auto* adapter = MakeSender();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        sent.clear();
        Set(c.value);
        EXPECT_EQ(sent, c.expected);
        EXPECT_EQ(adapter->lastValue, c.value);
    }
}

TEST_F(VromiPersistentAdapterTest, TheInitialValueSendsOnlyWhenNotIgnored) {
    Set("ammo");
    (void)MakeSender(true);
    EXPECT_TRUE(sent.empty());
    (void)MakeSender(false);
    EXPECT_EQ(sent, (std::vector<std::string>{"ShowAmmo@Tabs"}));
}

TEST_F(VromiPersistentAdapterTest, ARepeatedValueSendsAgainWhenNotLimitedToChanges) {
    auto* adapter = MakeSender(true, false);
    Set("ammo");
    Set("ammo");
    EXPECT_EQ(sent, (std::vector<std::string>{"ShowAmmo@Tabs", "ShowAmmo@Tabs"}));
    EXPECT_EQ(adapter->get_CurrentValue(), "ammo");
}

TEST_F(VromiPersistentAdapterTest, ReactivationKeepsOneHandlerSoAChangeSendsOnce) {
    auto* adapter = MakeSender(true, false);
    adapter->set_enabled(false);
    Set("guns");
    EXPECT_TRUE(sent.empty()) << "a disabled adapter does not listen";
    adapter->set_enabled(true);
    adapter->set_enabled(false);
    adapter->set_enabled(true);
    Set("ammo");
    EXPECT_EQ(sent, (std::vector<std::string>{"ShowAmmo@Tabs"}));
}

TEST_F(VromiPersistentAdapterTest, AValueThatIsNotAStringIsAnInvalidCast) {
    auto* adapter = MakeSender();
    EXPECT_THROW(cache->SetValue("Shop.Tab", VromiPersistentDataCache::Box(3)), engine::InvalidCastException);
    EXPECT_THROW((void)adapter->get_CurrentValue(), engine::InvalidCastException);
}

class VromiPersistentAdapterGenericTest : public VromiPersistentAdapterTest {
protected:
    void SetUp() override {
        VromiPersistentAdapterTest::SetUp();
        texture = std::make_unique<engine::Texture2D>(256, 128);
        title = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
        subtitle = engine::GameObject::Create("Subtitle")->AddComponent<game::VromiText>();
        icon = engine::GameObject::Create("Icon")->AddComponent<game::VromiWidget>();
        strip = engine::GameObject::Create("Strip")->AddComponent<game::VromiWidget>();
        strip->set_Texture(texture.get());
        auto* object = engine::GameObject::Create("Binder");
        object->SetActive(false);
        adapter = object->AddComponent<VromiPersistentAdapterGeneric>();
        adapter->data.key = "Shop.Tab";
        adapter->firstTextTarget = title->get_gameObject();
        adapter->secondTextTarget = subtitle->get_gameObject();
        adapter->textureTarget = icon->get_gameObject();
        adapter->rectTarget = strip->get_gameObject();
        adapter->mappings = {{"guns", "GunsTitle", "GunsSubtitle", texture.get(), {0.0f, 0.0f, 64.0f, 32.0f}},
                             {"ammo", "AmmoTitle", "AmmoSubtitle", nullptr, {64.0f, 32.0f, 64.0f, 96.0f}}};
        object->SetActive(true);
    }

    std::unique_ptr<engine::Texture2D> texture;
    game::VromiText* title = nullptr;
    game::VromiText* subtitle = nullptr;
    game::VromiWidget* icon = nullptr;
    game::VromiWidget* strip = nullptr;
    VromiPersistentAdapterGeneric* adapter = nullptr;
};

TEST_F(VromiPersistentAdapterGenericTest, TheCurrentValueAtStartIsShownAndLaterChangesFollow) {
    Set("guns");
    Step();
    EXPECT_EQ(title->get_Text(), "GunsTitle");  // no localised text: the raw key
    EXPECT_EQ(subtitle->get_Text(), "GunsSubtitle");
    EXPECT_EQ(icon->get_Texture(), texture.get());
    const engine::Rect uv = strip->get_UVRect();
    EXPECT_FLOAT_EQ(uv.x, 0.0f);
    EXPECT_FLOAT_EQ(uv.y, 0.75f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_FLOAT_EQ(uv.height, 0.25f);

    Set("ammo");
    EXPECT_EQ(title->get_Text(), "AmmoTitle");
    EXPECT_EQ(icon->get_Texture(), nullptr);
    EXPECT_FLOAT_EQ(strip->get_UVRect().x, 0.25f);
    EXPECT_FLOAT_EQ(strip->get_UVRect().y, 0.0f);
    EXPECT_FLOAT_EQ(strip->get_UVRect().height, 0.75f);
}

TEST_F(VromiPersistentAdapterGenericTest, AnUnmappedValueLeavesTheTargetsAndPixelsPassWithoutATexture) {
    Step();
    Set("boots");
    EXPECT_EQ(title->get_Text(), "");
    strip->set_Texture(nullptr);
    Set("ammo");
    EXPECT_EQ(title->get_Text(), "AmmoTitle");
    EXPECT_FLOAT_EQ(strip->get_UVRect().x, 64.0f);
    EXPECT_FLOAT_EQ(strip->get_UVRect().height, 96.0f);
    Set("boots");
    EXPECT_EQ(title->get_Text(), "AmmoTitle");
}

TEST_F(VromiPersistentAdapterGenericTest, MissingTargetsAreSkippedAndOneWithoutItsWidgetIsAnError) {
    Step();
    adapter->secondTextTarget = nullptr;
    adapter->textureTarget = nullptr;
    Set("guns");
    EXPECT_EQ(title->get_Text(), "GunsTitle");
    EXPECT_EQ(icon->get_Texture(), nullptr);
    adapter->firstTextTarget = engine::GameObject::Create("Bare");
    EXPECT_THROW(adapter->Refresh(), engine::NullReferenceException);
}

TEST_F(VromiPersistentAdapterGenericTest, ADisabledOrDestroyedAdapterNoLongerListens) {
    Step();
    const int listening = cache->get_ListenerCount();
    adapter->set_enabled(false);
    EXPECT_EQ(cache->get_ListenerCount(), listening - 1);
    Set("guns");
    EXPECT_EQ(title->get_Text(), "") << "a disabled adapter leaves its targets";
    adapter->set_enabled(true);
    EXPECT_EQ(title->get_Text(), "GunsTitle") << "enabled again, it shows the current value";
    EXPECT_EQ(cache->get_ListenerCount(), listening);

    engine::Object::DestroyImmediate(adapter->get_gameObject());
    EXPECT_EQ(cache->get_ListenerCount(), listening - 1);
    Set("ammo");  // would call into the destroyed adapter were it still listening
    EXPECT_EQ(title->get_Text(), "GunsTitle");
}

}  // namespace
