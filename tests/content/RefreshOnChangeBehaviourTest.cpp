/*
 * Checks that MarkChanged refreshes an enabled component at once, but on a disabled one only
 * records the change until RefreshIfChanged is called.
 */
#include "content/RefreshOnChangeBehaviour.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"

namespace {

class RefreshOnChangeBehaviourTest : public EngineFixture {};

class CountingRefresh : public game::RefreshOnChangeBehaviour {
public:
    void Refresh() override {
        ++refreshes;
        // The override has to clear the mark itself; if it stayed set, the last RefreshIfChanged
        // below would count a third refresh.
        ClearChanged();
    }
    int refreshes = 0;
};

TEST_F(RefreshOnChangeBehaviourTest, AChangeMarkedWhileDisabledWaitsForTheOwnersRefresh) {
    auto* label = engine::GameObject::Create("Label")->AddComponent<CountingRefresh>();
    label->MarkChanged();
    EXPECT_EQ(label->refreshes, 1) << "enabled: at once";

    label->set_enabled(false);
    label->MarkChanged();
    EXPECT_EQ(label->refreshes, 1);
    EXPECT_TRUE(label->get_Changed());
    label->set_enabled(true);
    label->RefreshIfChanged();
    EXPECT_EQ(label->refreshes, 2);
    label->RefreshIfChanged();
    EXPECT_EQ(label->refreshes, 2) << "the subclass cleared the mark";
}

}  // namespace
