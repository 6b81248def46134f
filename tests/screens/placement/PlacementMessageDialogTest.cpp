/*
 * Tests the dialog that shows a pushed message with an optional link. Setting a message fills the
 * text and picks one of two layouts; an action then asks the parent to close the dialog and
 * records whether the link was wanted. The link itself opens only when the dialog is destroyed. A
 * spy on the parent object collects the close requests, and opened links are read from the
 * application's list, counted from a starting size.
 */
#include "screens/PlacementMessageDialog.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "analytics/ActionPayload.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "services/ContentPlacementManager.h"
#include "services/PushMessage.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiText.h"

namespace {

using game::PlacementMessageDialog;

// The popup stack stand-in above the dialog: notes the actions that reach it.
class StackSpy : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    // Answers that the action was handled, so a request from the dialog ends here.
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        seen.push_back(action);
        return true;
    }
    std::vector<std::string> seen;
};

// A null link leaves the action unset, which is how a message without a link is represented.
std::shared_ptr<game::PushMessage> Message(const std::string& text, const char* link) {
    auto message = std::make_shared<game::PushMessage>();
    message->alertBody = text;
    message->messageId = 7;
    if (link != nullptr) message->action.emplace(link);
    return message;
}

class PlacementMessageDialogTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        stack = engine::GameObject::Create("Stack")->AddComponent<StackSpy>();
        engine::GameObject* object = engine::GameObject::Create("Dialog");
        // The dialog has to be a child of the spy, since its close request travels up to a handler
        // above it.
        object->get_transform()->SetParent(stack->get_transform(), false);
        dialog = object->AddComponent<PlacementMessageDialog>();
        dialog->messageText = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
        for (auto* group : {&dialog->plainGroup, &dialog->linkButtonGroup, &dialog->linkExtraGroup})
            *group = engine::GameObject::Create("Group")->get_transform();
        // The application's list of opened links is shared and may already hold entries, so its
        // size is noted and only later additions count as opened by the test.
        openedBefore = engine::Application::get_openedURLs().size();
    }

    [[nodiscard]] static bool Shown(const engine::Ref<engine::Component>& group) {
        return group->get_gameObject()->get_activeSelf();
    }
    // Returns the links added since the starting size was noted. The list must not have become
    // shorter since then, or the first iterator would lie past the end.
    [[nodiscard]] std::vector<std::string> Opened() const {
        const std::vector<std::string> all = engine::Application::get_openedURLs();
        return {all.begin() + static_cast<std::ptrdiff_t>(openedBefore), all.end()};
    }
    // Destruction takes effect with the step, and that is when a wanted link opens. The fixture's
    // pointer is not cleared here, so the dialog must not be used through it afterwards.
    void DestroyDialog() {
        engine::Object::Destroy(dialog->get_gameObject());
        Step(1);
    }

    StackSpy* stack = nullptr;
    PlacementMessageDialog* dialog = nullptr;
    std::size_t openedBefore = 0;
};

// Data that is not a message has two outcomes. A dialog with no message yet asks to be closed, as
// with 42. One that already holds a message ignores the data, so "hello" stays and the number of
// close requests remains 1.
TEST_F(PlacementMessageDialogTest, ForeignDataClosesAFreshDialogAndLeavesAHeldMessage) {
    dialog->SetMessage(std::any(42));
    EXPECT_EQ(stack->seen, (std::vector<std::string>{PlacementMessageDialog::CloseDialogAction}));
    dialog->SetMessage(std::any(Message("hello", nullptr)));
    dialog->SetMessage(std::any(std::string("other")));
    ASSERT_NE(dialog->get_Message(), nullptr);
    EXPECT_EQ(dialog->get_Message()->alertBody, "hello");
    EXPECT_EQ(stack->seen.size(), 1u);
}

TEST_F(PlacementMessageDialogTest, WithoutALinkThePlainLayoutShowsAndNothingOpens) {
    dialog->SetMessage(std::any(Message("hello", nullptr)));
    EXPECT_EQ(dialog->messageText->get_Text(), "hello");
    EXPECT_TRUE(Shown(dialog->plainGroup));
    EXPECT_FALSE(Shown(dialog->linkButtonGroup));
    EXPECT_FALSE(Shown(dialog->linkExtraGroup));
    // The open action counts as handled even without a link. The dialog is destroyed before the
    // list is checked, because a link would open no earlier than that.
    EXPECT_TRUE(dialog->HandleAction(PlacementMessageDialog::OpenLinkAction, nullptr, {}));
    EXPECT_FALSE(dialog->HandleAction("Other", nullptr, {}));
    DestroyDialog();
    EXPECT_TRUE(Opened().empty());
}

// The link layout follows the manager's payload test of the message's action.
TEST_F(PlacementMessageDialogTest, TheLinkLayoutShowsExactlyForAMessageThePlacementManagerSeesAPayloadIn) {
    // Both messages go through the same dialog, so the second pass also shows that the plain
    // layout is switched off when a link arrives.
    for (const char* link : {static_cast<const char*>(nullptr), "https://example.com/news"}) {
        const std::shared_ptr<game::PushMessage> message = Message("hello", link);
        // The manager takes a pointer, and null stands for a message without an action.
        const bool payload = game::ContentPlacementManager::HasPayload(message->action ? &*message->action : nullptr);
        EXPECT_EQ(payload, link != nullptr);
        dialog->SetMessage(std::any(message));
        EXPECT_EQ(PlacementMessageDialog::HasLink(message.get()), payload) << (link ? link : "none");
        EXPECT_EQ(Shown(dialog->linkButtonGroup), payload);
        EXPECT_EQ(Shown(dialog->linkExtraGroup), payload);
        EXPECT_EQ(Shown(dialog->plainGroup), !payload);
    }
    EXPECT_FALSE(game::ContentPlacementManager::HasPayload(nullptr));
}

// Two conditions must hold for a link to open: the user chose the open action, and the scheme is
// one that may be opened. All three actions ask for the dialog to be closed, so the close request
// alone does not tell them apart.
TEST_F(PlacementMessageDialogTest, ALinkOpensAtDestroyOnlyAfterTheOpenActionAndOnlyWithAnOpenableScheme) {
    const struct {
        const char* link;
        const char* action;
        std::vector<std::string> opened;
    } cases[] = {
        {"https://example.com/news", PlacementMessageDialog::OpenLinkAction, {"https://example.com/news"}},
        {"https://example.com/news", PlacementMessageDialog::DismissAction, {}},
        {"https://example.com/news", PlacementMessageDialog::PopupCloseAction, {}},
        {"javascript://alert", PlacementMessageDialog::OpenLinkAction, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " " + c.action);
        // The first case uses the dialog from SetUp. Later ones create a new dialog with no text
        // or groups wired, which also shows that it works without them; the layout checks are
        // skipped for these.
        if (dialog == nullptr) {
            engine::GameObject* object = engine::GameObject::Create("Dialog");
            object->get_transform()->SetParent(stack->get_transform(), false);
            dialog = object->AddComponent<PlacementMessageDialog>();
        }
        // Noted anew for each case, as the first case adds a link that must not count for the
        // second.
        openedBefore = engine::Application::get_openedURLs().size();
        stack->seen.clear();
        dialog->SetMessage(std::any(Message("news", c.link)));
        if (dialog->linkButtonGroup != nullptr) {
            EXPECT_FALSE(Shown(dialog->plainGroup));
            EXPECT_TRUE(Shown(dialog->linkButtonGroup));
            EXPECT_TRUE(Shown(dialog->linkExtraGroup));
        }
        EXPECT_TRUE(dialog->HandleAction(c.action, nullptr, {}));
        EXPECT_EQ(stack->seen, (std::vector<std::string>{PlacementMessageDialog::CloseDialogAction}));
        EXPECT_TRUE(Opened().empty()) << "nothing opens before the dialog goes";
        // Starts capturing before the destruction, because the warning about a refused link is
        // logged at that moment.
        LogCapture log;
        DestroyDialog();
        // Cleared so that the next case builds its own dialog and does not use the destroyed one.
        dialog = nullptr;
        EXPECT_EQ(Opened(), c.opened);
        // The search at position 0 is a prefix test: the warning is expected for the javascript
        // link only, and a dismissed link must close without one.
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "does not open"), std::string(c.link).rfind("javascript", 0) == 0);
    }
}

}  // namespace
