/*
 * Tests the Twitter bridge against a scripted account: the profile says how posts, composers and
 * account access turn out, and the bridge reports the outcome as named messages to a game object.
 * An answer does not take effect where it arrives. WaitForAnswers waits for it, one drain applies
 * it on the main thread, and the next drain delivers the messages it sent. Delivered performs
 * those steps in order and returns each message as name:text. The bridge is a single shared
 * instance, made and destroyed around each test.
 */
#include "platform/TwitterNative.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/WaitUntil.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/NativeMessageQueue.h"
#include "engine/SystemInfo.h"
#include "engine/TypeRegistry.h"
#include "platform/DeviceProfile.h"

namespace {

using platform::TwitterNative;

// The receiving object: records each message with the thread it came on.
class TwitterReceiver : public engine::MonoBehaviour {
public:
    // The thread is taken inside the handler, so a test can tell delivery on the main thread from
    // delivery on another.
    struct Message {
        std::string method;
        std::string text;
        std::thread::id thread;
    };
    std::vector<Message> messages;
    void Record(const char* method, const std::string& text) {
        messages.push_back({method, text, std::this_thread::get_id()});
    }
    void Disable(const std::string& text) { Record(TwitterNative::kDisableMessage, text); }
    void Authorized(const std::string& text) { Record(TwitterNative::kAuthorizedMessage, text); }
    void StatusPosted(const std::string& text) { Record(TwitterNative::kStatusPostedMessage, text); }
    void PhotoPosted(const std::string& text) { Record(TwitterNative::kPhotoPostedMessage, text); }
    void Cancelled(const std::string& text) { Record(TwitterNative::kCancelledMessage, text); }
    void Unauthorized(const std::string& text) { Record(TwitterNative::kUnauthorizedMessage, text); }
};

// Runs while globals are initialised, so the type and its handlers are known before a test adds
// the component. Each handler is registered under the constant the bridge sends; the bool only
// gives the lambda something to initialise.
const bool registered = [] {
    engine::TypeRegistry::Register<TwitterReceiver, engine::MonoBehaviour>("Tests.TwitterReceiver")
        .Method(TwitterNative::kDisableMessage, &TwitterReceiver::Disable)
        .Method(TwitterNative::kAuthorizedMessage, &TwitterReceiver::Authorized)
        .Method(TwitterNative::kStatusPostedMessage, &TwitterReceiver::StatusPosted)
        .Method(TwitterNative::kPhotoPostedMessage, &TwitterReceiver::PhotoPosted)
        .Method(TwitterNative::kCancelledMessage, &TwitterReceiver::Cancelled)
        .Method(TwitterNative::kUnauthorizedMessage, &TwitterReceiver::Unauthorized);
    return true;
}();

class TwitterNativeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::NativeMessageQueue::Clear();
        // Messages are addressed to an object by name, so this one must bear kReceiver.
        receiver = engine::GameObject::Create(TwitterNative::kReceiver)->AddComponent<TwitterReceiver>();
        TwitterNative::init();
    }
    void TearDown() override {
        // One test destroys the instance itself, and destroy throws when there is none.
        if (TwitterNative::HasInstance()) TwitterNative::destroy();
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        EngineFixture::TearDown();
    }
    // Takes a JSON object as text and puts it under services.twitter; the two closing braces end
    // services and the whole profile. It replaces the profile in force, so keys set by an earlier
    // call do not carry over to it.
    static void UseProfile(const std::string& twitter) {
        platform::DeviceProfile::Parse(R"({"services": {"twitter": )" + twitter + "}}", "twitter").ApplyToEngine();
    }
    // Returns everything received since the list was last cleared, not just the newest messages.
    // Tests with several cases therefore clear receiver->messages between them.
    std::vector<std::string> Delivered() {
        TwitterNative::GetInstance()->WaitForAnswers();
        // The answer applies in one drain; the messages it sends arrive in the next.
        (void)engine::NativeMessageQueue::Drain();
        (void)engine::NativeMessageQueue::Drain();
        std::vector<std::string> names;
        for (const auto& message : receiver->messages) names.push_back(message.method + ":" + message.text);
        return names;
    }

    TwitterReceiver* receiver = nullptr;
};

TEST_F(TwitterNativeTest, ADirectPostSucceedsAsTheAccountAndArrivesOnTheMainThread) {
    UseProfile(R"({"userName": "hunter", "httpStatus": 200})");
    TwitterNative& twitter = *TwitterNative::GetInstance();
    // The later address replaces this one; the posted status below ends with a space and the
    // second address only.
    twitter.setWebAddressForApp("http://old.example");
    twitter.setWebAddressForApp("http://game.example");
    twitter.postToUserWall("Got one");
    // Waits without draining, so the empty user name below is due to the missing drain and not to
    // an answer still under way.
    twitter.WaitForAnswers();
    EXPECT_EQ(twitter.get_userName(), "") << "the answer is applied on the main thread, not where it arrived";
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"userAuthorized:hunter", "statusPostingCompleted:0"}));
    EXPECT_EQ(twitter.get_userName(), "hunter");
    for (const auto& message : receiver->messages) EXPECT_EQ(message.thread, std::this_thread::get_id());
    ASSERT_EQ(twitter.get_requests().size(), 1u);
    EXPECT_EQ(twitter.get_requests()[0].parameters.at("status"), "Got one http://game.example");
    EXPECT_EQ(twitter.get_requests()[0].parameters.at("include_entities"), "1");
    EXPECT_EQ(twitter.get_requests()[0].method, "POST");
    EXPECT_EQ(twitter.get_requests()[0].resource, "/1/statuses/update.json");
}

TEST_F(TwitterNativeTest, ARefusedPostReportsFailureAndNoSuccess) {
    // The text of statusPostingCompleted is 0 for success and otherwise the HTTP status. Codes 401
    // and 403 first send userUnauthorized with the reason, while 500 says nothing about the
    // account. No case sends userAuthorized.
    struct Case {
        int status;
        std::vector<std::string> expected;
    } cases[] = {
        {403, {"userUnauthorized:forbidden", "statusPostingCompleted:403"}},
        {401, {"userUnauthorized:unauthorized", "statusPostingCompleted:401"}},
        {500, {"statusPostingCompleted:500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        receiver->messages.clear();
        UseProfile(R"({"userName": "hunter", "httpStatus": )" + std::to_string(c.status) + "}");
        TwitterNative::GetInstance()->postToUserWall("Got one");
        EXPECT_EQ(Delivered(), c.expected);
    }
}

TEST_F(TwitterNativeTest, ComposersAndRefusedAccessAnswerAsTheProfileSays) {
    // Without canTweet the status goes through a composer, whose result the profile fixes. No user
    // name is set, so the single userAuthorized for both posts has empty text.
    UseProfile(R"({"canTweet": false, "composerResult": "done"})");
    TwitterNative& twitter = *TwitterNative::GetInstance();
    twitter.postToUserWall("status");
    twitter.postImageToUserWall("/no/such/photo.png", "photo");
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"userAuthorized:", "statusPostingCompleted:0",
                                                     "photoPostingCompleted:0"}));
    // The photo does not exist, yet the composer's result alone decided the message; the missing
    // image shows only in the request.
    EXPECT_FALSE(twitter.get_requests().back().imageLoaded);

    receiver->messages.clear();
    UseProfile(R"({"composerResult": "cancelled"})");
    twitter.postImageToUserWall("/no/such/photo.png", "photo");
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"cancelledByUser:0"}));

    receiver->messages.clear();
    // Refused access is silent: neither a failure nor a cancellation is sent.
    UseProfile(R"({"accountAccess": false})");
    twitter.postToUserWall("status");
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(TwitterNativeTest, TheSharedInstanceIsMadeOnceAndAnOldOsIsReported) {
    // SetUp has already made the instance, so a second init throws. After destroy, both another
    // destroy and GetInstance throw as well.
    EXPECT_THROW(TwitterNative::init(), engine::InvalidOperationException);
    TwitterNative::destroy();
    EXPECT_THROW(TwitterNative::destroy(), engine::InvalidOperationException);
    EXPECT_THROW((void)TwitterNative::GetInstance(), engine::InvalidOperationException);
    // isAvailable works without an instance. On 4.3 it answers false and queues a message with
    // that version; on 5.0 it queues nothing, so one message is expected in all. A single drain is
    // enough, as no answer has to be applied first.
    platform::DeviceProfile::Parse(R"({"device": {"operatingSystem": "iPhone OS 4.3"}})", "old").ApplyToEngine();
    EXPECT_FALSE(TwitterNative::isAvailable());
    platform::DeviceProfile::Parse(R"({"device": {"operatingSystem": "iPhone OS 5.0"}})", "new").ApplyToEngine();
    EXPECT_TRUE(TwitterNative::isAvailable());
    (void)engine::NativeMessageQueue::Drain();
    ASSERT_EQ(receiver->messages.size(), 1u);
    EXPECT_EQ(receiver->messages[0].method, TwitterNative::kDisableMessage);
    EXPECT_EQ(receiver->messages[0].text, "4.3");
}

}  // namespace
