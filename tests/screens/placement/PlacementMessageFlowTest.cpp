/*
 * Follows a push message through the booted game, from its arrival to the link that opens. The
 * native notification is handed to the placement manager, which brings up the dialog after some
 * frames; a tap on its open button closes it and opens the link.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "platform/RemoteNotifications.h"
#include "profile/PlayerProfile.h"
#include "services/LocalNotificationInfo.h"
#include "screens/BootedGameFixture.h"
#include "screens/PlacementMessageDialog.h"
#include "services/ContentPlacementManager.h"
#include "services/PushMessage.h"
#include "vromi/VromiText.h"

namespace {

using game::PlacementMessageDialog;

class PlacementMessageFlowTest : public BootedGameFixture {
protected:
    // Builds the native notification and passes a wrapper that lives only for this call. An empty
    // link leaves the action key out altogether.
    static void Receive(const std::string& body, const std::string& link) {
        auto native = std::make_shared<platform::RemoteNotifications::Notification>();
        native->alertBody = body;
        native->userInfo["mi"] = "41";
        if (!link.empty()) native->userInfo[game::PushMessage::kActionKey] = link;
        const game::RemoteNotificationInfo info(native);
        game::ContentPlacementManager::OnPushNotificationReceived(&info);
    }
};

TEST_F(PlacementMessageFlowTest, AReceivedMessageOpensTheDialogWhoseOpenButtonOpensTheLinkAsItCloses) {
    BootToMenu();
    ASSERT_NE(game::PlayerProfile::get_Instance(), nullptr);
    game::PlayerProfile::get_Instance()->set_IsFreshProfile(false);  // a returning player may be interrupted
    const std::size_t opened = engine::Application::get_openedURLs().size();
    Receive("A new rifle is in the store", "https://example.com/rifle");
    // Given an explicit limit, unlike the other wait here, which uses the default.
    ASSERT_TRUE(StepUntil([] { return PlacementMessageDialog::get_Exists(); }, 900)) << log.Dump();
    PlacementMessageDialog* dialog = PlacementMessageDialog::get_Instance();
    Step();
    EXPECT_EQ(dialog->messageText->get_Text(), "A new rifle is in the store");
    game::VromiButton* open = ButtonAt(*dialog, "Open");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->get_gameObject()->get_activeSelf());
    // With a link the two buttons swap: "Open" is shown and "Close" is hidden.
    EXPECT_FALSE(ButtonAt(*dialog, "Close")->get_gameObject()->get_activeSelf());

    Tap(*open);
    ASSERT_TRUE(StepUntil([] { return !PlacementMessageDialog::get_Exists(); })) << "the dialog closes";
    // Read only after the dialog is gone, because the link opens as it is destroyed; exactly one
    // new entry is expected.
    const std::vector<std::string> urls = engine::Application::get_openedURLs();
    ASSERT_EQ(urls.size(), opened + 1);
    EXPECT_EQ(urls.back(), "https://example.com/rifle");
}

}  // namespace
