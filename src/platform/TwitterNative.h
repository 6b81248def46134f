#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// The social posting plug-in: a status text (with the game's web address)
// through the tweet composer or straight through the player's account, and a
// photo with a text through the composer. Every outcome goes to the engine
// object kReceiver as an engine message, delivered on the main thread through
// engine::NativeMessageQueue. The stand-in answers from the device profile's
// "services" section kProfileSection:
//   {"canTweet": true, "composerResult": "done" | "cancelled", "accountAccess": true,
//    "hasAccount": true, "userName": "player", "httpStatus": 200}
// A direct post's answer arrives on a worker thread, as the service's does.
class TwitterNative {
public:
    static constexpr const char* kReceiver = "TwitterManager";
    static constexpr const char* kProfileSection = "twitter";
    static constexpr const char* kDisableMessage = "twitterDisable";
    static constexpr const char* kAuthorizedMessage = "userAuthorized";
    static constexpr const char* kStatusPostedMessage = "statusPostingCompleted";
    static constexpr const char* kPhotoPostedMessage = "photoPostingCompleted";
    static constexpr const char* kCancelledMessage = "cancelledByUser";
    static constexpr const char* kUnauthorizedMessage = "userUnauthorized";
    // The text of a completed post; a failed direct post completes with its HTTP status instead.
    static constexpr const char* kSuccessText = "0";
    // The status-update resource of the REST API (version 1) a direct post goes to.
    static constexpr const char* kStatusUpdateResource = "/1/statuses/update.json";

    // What the stand-in service was asked.
    struct Request {
        std::string kind;  // "composer", "photo composer" or "account"
        std::string text;
        std::string url;
        std::string imagePath;
        bool imageLoaded = false;
        std::map<std::string, std::string> parameters;
        // A direct post: the HTTP method and the REST resource it is sent to.
        std::string method;
        std::string resource;
    };

    // the shared instance (misuse is an assertion failure)
    static void init();
    static void destroy();
    [[nodiscard]] static TwitterNative* GetInstance();
    [[nodiscard]] static bool HasInstance();
    // True from OS 5.0 on; below, sends kDisableMessage with the OS version.
    [[nodiscard]] static bool isAvailable();

    ~TwitterNative();

    // properties
    [[nodiscard]] const std::string& get_userName() const { return userName; }
    void set_userName(std::string value) { userName = std::move(value); }
    [[nodiscard]] const std::optional<std::string>& get_appWebAddress() const { return appWebAddress; }
    void setWebAddressForApp(const std::string& address) { appWebAddress = address; }

    // posting
    void postToUserWall(const std::string& text);
    void postImageToUserWall(const std::string& imagePath, const std::string& text);
    void postToUserWallIfUserIsNotAvailable(const std::string& text);
    void postToUserWallIfUserIsAvailable(const std::string& text);
    void postImageIfUserIsNotAvailable(const std::string& imagePath, const std::string& text);
    [[nodiscard]] bool canTweet() const;

    // The text the direct post sends as its URL entities.
    [[nodiscard]] static std::string BuildUrlEntities(const std::string& address);
    // Waits for the answer of a direct post under way (tests, shutdown).
    void WaitForAnswers();
    [[nodiscard]] const std::vector<Request>& get_requests() const { return requests; }

private:
    TwitterNative() = default;
    static std::unique_ptr<TwitterNative>& Slot();
    static void Send(const char* method, const std::string& text);
    void FinishComposer(bool photo);
    // Applied on the main thread: the answer of a direct post.
    void OnAnswer(int status, const std::string& accountName);

    std::string userName;
    std::optional<std::string> appWebAddress;
    std::vector<Request> requests;
    std::vector<std::thread> answers;
    // Which instance an answer belongs to: one that arrives after destroy is dropped.
    std::uint64_t serial = 0;
    static inline std::uint64_t lastSerial = 0;
};

}  // namespace platform
