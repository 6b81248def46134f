/*
 * Checks the labels that show a count, a running countdown or a pair of amounts. Values reach the
 * count and countdown labels boxed in std::any, are accepted only in the expected type, and end up
 * as text in a VromiText; a running countdown is then refreshed as the engine steps. The remaining
 * tests cover what the text depends on: the shipped string tables, the device culture and a
 * reference set in a prefab.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "core/CountdownText.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "screens/CurrencyDisplay.h"
#include "services/TextLocale.h"
#include "store/CountLabels.h"
#include "vromi/VromiText.h"

namespace {

using game::VromiText;

class CountLabelsTest : public EngineFixture {
protected:
    // Creates a game object that carries the text component, since a component needs an object to
    // live on. The parent matters for the pair, which also reaches texts below it that none of its
    // fields name.
    static VromiText* NewText(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name);
        if (parent != nullptr) object->get_transform()->SetParent(parent->get_transform());
        return object->AddComponent<VromiText>();
    }
};

TEST_F(CountLabelsTest, ACountIsTakenOnlyAsABoxedInteger) {
    game::CountTextData data;
    data.text = NewText("Count");
    data.text->set_Text("before");
    data.ApplyItem(std::any(std::string("7")));
    EXPECT_EQ(data.text->get_Text(), "before");
    EXPECT_EQ(data.get_Count(), 0);
    // std::any matches the exact type and does not convert, so a 64-bit 7 is refused just like the
    // string "7", and the count stays 0.
    data.ApplyItem(std::any(std::int64_t{7}));
    EXPECT_EQ(data.get_Count(), 0) << "only a 32-bit integer counts";
    data.ApplyItem(std::any(std::int32_t{7}));
    EXPECT_EQ(data.get_Count(), 7);
    // Only a change is checked, as no string tables are set up here; the exact text "7" is checked
    // against the shipped tables in the next test.
    EXPECT_NE(data.text->get_Text(), "before");
}

TEST_F(CountLabelsTest, TheShippedInterfaceTablesHoldTheCountFormatInEveryLanguage) {
    TempAssets assets;
    ASSERT_TRUE(assets.CopyShippedTexts());
    game::ContentStore::InitializeWith({});
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        game::ContentStringTables::set_Language(language);
        // Needed after each language change, or a text cached for the previous language could
        // answer for the new one.
        game::TextLocale::ClearCache();
        game::CountTextData data;
        data.text = NewText("Count");
        data.ApplyItem(std::any(std::int32_t{7}));
        EXPECT_EQ(data.text->get_Text(), "7");
    }
    game::TextLocale::ClearCache();
    game::ContentStore::Shutdown();
}

TEST_F(CountLabelsTest, TheElementKeepsARunningCountdownCurrentAndAStoppedOneKeepsItsText) {
    engine::GameObject* object = engine::GameObject::Create("Countdown");
    auto* element = object->AddComponent<game::CountdownTextElement>();
    element->get_Data().text = NewText("Label");
    // Shared with the element, which keeps this very object; that is how the later
    // set_Running(false) takes effect without another SetItem.
    auto countdown = std::make_shared<game::CountdownText>(false, 0, false, 10.0f);
    countdown->set_Running(true);
    element->SetItem(std::any(countdown));
    EXPECT_EQ(element->get_Data().text->get_Text(), "10");
    element->SetItem(std::any(42));
    EXPECT_EQ(element->get_Data().get_Countdown(), countdown) << "another value keeps the countdown";
    StepSeconds(3.1f);  // the text refreshes once a second
    // 10 - 3.1 leaves about 6.9 seconds, shown as 7. The extra tenth makes sure the third refresh
    // has happened.
    EXPECT_EQ(element->get_Data().text->get_Text(), "7");
    countdown->set_Running(false);
    StepSeconds(3.0f);
    EXPECT_EQ(element->get_Data().text->get_Text(), "7");
    EXPECT_EQ(game::CountdownTextData::FormatCountdown(nullptr), "");
}

TEST_F(CountLabelsTest, ThePairWritesBothNumbersRestoresOpacityAndHidesAMissingCurrency) {
    engine::GameObject* root = engine::GameObject::Create("Pair");
    auto* pair = root->AddComponent<game::LocalizedLabelPair>();
    pair->firstLabel = NewText("First", root);
    pair->secondLabel = NewText("Second", root);
    // Inactive and not assigned to any field of the pair, yet its opacity must be restored too, so
    // the search through the children has to include inactive objects.
    VromiText* hidden = NewText("Hidden", root);
    hidden->get_gameObject()->SetActive(false);
    engine::GameObject* currencyObject = engine::GameObject::Create("Currency");
    currencyObject->get_transform()->SetParent(root->get_transform());
    pair->currencyElement = currencyObject->AddComponent<game::CurrencyBasic>();
    for (VromiText* text : {pair->firstLabel.get(), pair->secondLabel.get(), hidden})
        text->set_Color(engine::Color(0.2f, 0.4f, 0.6f, 0.3f));

    pair->SetTexts(1200, 5, "coins");
    EXPECT_EQ(pair->currencyElement->get_Data().CurrencyId, "coins");
    EXPECT_TRUE(currencyObject->get_activeSelf());
    for (VromiText* text : {pair->firstLabel.get(), pair->secondLabel.get(), hidden}) {
        EXPECT_FLOAT_EQ(text->get_Color().a, 1.0f);
        // Only alpha is raised, from 0.3 to 1; the colour channels keep their values.
        EXPECT_FLOAT_EQ(text->get_Color().g, 0.4f);
    }
    EXPECT_EQ(pair->firstLabel->get_Text(), "1,200");
    EXPECT_EQ(pair->secondLabel->get_Text(), "5");

    // Without a currency the pair switches off the whole currency object, but both numbers are
    // still written.
    pair->SetTexts(3, 4, "");
    EXPECT_FALSE(currencyObject->get_activeSelf());
    EXPECT_EQ(pair->firstLabel->get_Text(), "3");
    EXPECT_EQ(pair->secondLabel->get_Text(), "4");
    // Writes the strings as given, with no number formatting.
    pair->SetRawTexts("a", "b");
    EXPECT_EQ(pair->firstLabel->get_Text(), "a");
}

TEST_F(CountLabelsTest, AmountsShowAnOrdinarySpaceWhereTheCultureGroupsWithANoBreakSpace) {
    DeviceLocaleScope french("IPhonePlayer", "French", "FR");
    engine::GameObject* root = engine::GameObject::Create("Pair");
    auto* pair = root->AddComponent<game::LocalizedLabelPair>();
    // The second label and the currency element stay unset, so SetTexts has to cope with a pair
    // that is only partly filled.
    pair->firstLabel = NewText("First", root);
    pair->SetTexts(12345, 0, "");
    EXPECT_EQ(pair->firstLabel->get_Text(), "12 345");
}

TEST_F(CountLabelsTest, APrefabSetsTheCountdownElementsTextWidget) {
    TempAssets assets;
    // The element on the root object refers to component 11, which sits on the child "Time", so
    // loading has to resolve a reference across objects.
    assets.Write("Resources/UI/TestCountdownLabel.prefab.json", R"({"objects": [{"id": 1, "name": "Label", "components": [
        {"id": 2, "type": "CountdownTextElement", "fields": {"text": {"ref": 11}}}],
      "children": [{"id": 10, "name": "Time", "components": [{"id": 11, "type": "VromiText"}]}]}]})");
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestCountdownLabel");
    ASSERT_NE(prefab, nullptr);
    auto* label = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(label, nullptr);
    auto* element = label->GetComponent<game::CountdownTextElement>();
    ASSERT_NE(element, nullptr);
    VromiText* text = element->get_Data().text.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_gameObject()->get_name(), "Time");
    // Compared with the instance's own transform: the reference must point to the copied child,
    // not to the one in the prefab.
    EXPECT_EQ(text->get_gameObject()->get_transform()->get_parent(), label->get_transform());
}

}  // namespace
