/*
 * Plays the part of a social posting service, recording each request it accepts and reporting
 * outcomes as engine messages. The composer paths send their messages before they return. A direct
 * post instead starts a thread that queues a callback, and OnAnswer later sends the messages from
 * there. The single instance lives in Slot, and its serial number ties a queued callback to the
 * instance that made the post. Call init before GetInstance, and destroy before another init.
 */
#include "platform/TwitterNative.h"

#include <filesystem>
#include <system_error>

#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/NativeMessageQueue.h"
#include "engine/SystemInfo.h"
#include "platform/DeviceProfile.h"
#include "platform/SystemVersion.h"

namespace platform {

namespace {

const nlohmann::json& Section() { return DeviceProfile::Current().get_Section(TwitterNative::kProfileSection); }

// The reason text of an HTTP status, as the platform gives it.
std::string StatusText(int status) {
    switch (status) {
        case 401: return "unauthorized";
        case 403: return "forbidden";
        case 404: return "not found";
        case 429: return "too many requests";
        case 500: return "internal server error";
        case 503: return "service unavailable";
        default: return "status " + std::to_string(status);
    }
}

// The OS version text of the device ("iPhone OS 8.1" gives "8.1").
std::string OsVersionText() {
    const std::string system = engine::SystemInfo::get_operatingSystem();
    const std::size_t digit = system.find_first_of("0123456789");
    return digit == std::string::npos ? system : system.substr(digit);
}

// Goes on searching from where it last erased, so text before that point is not looked at again.
// The piece must not be empty, or the loop would never end.
void Strip(std::string& text, const std::string& piece) {
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
}

}  // namespace

std::unique_ptr<TwitterNative>& TwitterNative::Slot() {
    static std::unique_ptr<TwitterNative> instance;
    return instance;
}

void TwitterNative::init() {
    if (Slot() != nullptr) throw engine::InvalidOperationException("Assertion failed: m_instance == NULL");
    Slot().reset(new TwitterNative());
    // Serials count up from 1 and are not reused, so after destroy and init an answer meant for
    // instance 1 does not match instance 2.
    Slot()->serial = ++lastSerial;
}

void TwitterNative::destroy() {
    if (Slot() == nullptr) throw engine::InvalidOperationException("Assertion failed: m_instance != NULL");
    Slot().reset();
}

TwitterNative* TwitterNative::GetInstance() {
    if (Slot() == nullptr) throw engine::InvalidOperationException("Assertion failed: m_instance!= NULL");
    return Slot().get();
}

bool TwitterNative::HasInstance() { return Slot() != nullptr; }

// The threads must be joined before the vector goes, as destroying a joinable std::thread ends the
// process.
TwitterNative::~TwitterNative() { WaitForAnswers(); }

bool TwitterNative::isAvailable() {
    if (SystemVersion::IsAtLeast({5, 0})) return true;
    Send(kDisableMessage, OsVersionText());
    return false;
}

void TwitterNative::Send(const char* method, const std::string& text) {
    engine::NativeMessageQueue::Post(kReceiver, method, text);
}

// A key missing from the profile counts as true here, as do the account keys of the direct post.
bool TwitterNative::canTweet() const { return Section().value("canTweet", true); }

void TwitterNative::postToUserWall(const std::string& text) {
    if (canTweet())
        postToUserWallIfUserIsAvailable(text);
    else
        postToUserWallIfUserIsNotAvailable(text);
}

// Photos go to the composer whatever canTweet says; there is no direct path for them.
void TwitterNative::postImageToUserWall(const std::string& imagePath, const std::string& text) {
    postImageIfUserIsNotAvailable(imagePath, text);
}

void TwitterNative::postToUserWallIfUserIsNotAvailable(const std::string& text) {
    engine::Debug::Log("Posting status to Twitter");
    requests.push_back({"composer", text, appWebAddress.value_or(""), "", false, {}, "", ""});
    FinishComposer(false);
}

void TwitterNative::postImageIfUserIsNotAvailable(const std::string& imagePath, const std::string& text) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    // The flag is only recorded, and the composer's outcome does not depend on it.
    const bool readable = std::filesystem::is_regular_file(imagePath, error);
    requests.push_back({"photo composer", text, "", imagePath, readable, {}, "", ""});
    FinishComposer(true);
}

void TwitterNative::FinishComposer(bool photo) {
    // Any text other than "done" counts as cancelled, and a missing key as done.
    if (Section().value("composerResult", std::string("done")) != "done") {
        Send(kCancelledMessage, kSuccessText);
        return;
    }
    if (photo) {
        Send(kPhotoPostedMessage, kSuccessText);
    } else {
        // A status post reports the authorization first, with no user name, and then the
        // completion.
        Send(kAuthorizedMessage, "");
        Send(kStatusPostedMessage, kSuccessText);
    }
}

std::string TwitterNative::BuildUrlEntities(const std::string& address) {
    // The dictionaries' textual descriptions with spaces, "\n" sequences and backslashes removed.
    std::string url = "{\"display_url\"=\"\";\"expanded_url\"=\"" + address + "\";url=\"" + address + "\";}";
    std::string urls = "{urls=\"" + url + "\";}";
    for (std::string* text : {&url, &urls}) {
        // The "\n" sequences must go before the single backslashes: "a\nb" becomes "ab", whereas
        // the other order would leave "anb".
        Strip(*text, " ");
        Strip(*text, "\\n");
        Strip(*text, "\\");
    }
    return urls;
}

void TwitterNative::postToUserWallIfUserIsAvailable(const std::string& text) {
    const nlohmann::json& section = Section();
    // Without access or an account the post ends here: nothing is recorded and no message is sent.
    if (!section.value("accountAccess", true) || !section.value("hasAccount", true)) return;
    Request request{"account", text, appWebAddress.value_or(""), "", false, {}, "POST", kStatusUpdateResource};
    request.parameters["status"] = text + " " + appWebAddress.value_or("");
    request.parameters["include_entities"] = "1";
    request.parameters["entities"] = BuildUrlEntities(appWebAddress.value_or(""));
    requests.push_back(request);
    // The profile is read on the calling thread and copied into the thread's closure, so the
    // worker touches neither the profile nor this instance.
    const int status = section.value("httpStatus", 200);
    const std::string account = section.value("userName", std::string());
    // The service answers on a queue of its own; what the answer changes is applied on the main thread.
    answers.emplace_back([owner = serial, status, account] {
        engine::NativeMessageQueue::PostCallback([owner, status, account] {
            // Looks the instance up again instead of capturing this, which could be gone by the
            // time the callback runs.
            if (Slot() != nullptr && Slot()->serial == owner) Slot()->OnAnswer(status, account);
        });
    });
}

void TwitterNative::OnAnswer(int status, const std::string& accountName) {
    engine::Debug::Log("HTTP response status: " + std::to_string(status));
    userName = accountName;
    // For example, 200 sends userAuthorized and then a completion with "0"; 403 sends
    // userUnauthorized with "forbidden" and then a completion with "403"; 500 sends only the
    // completion with "500".
    if (status >= 200 && status < 300) {
        Send(kAuthorizedMessage, userName);
        Send(kStatusPostedMessage, kSuccessText);
        return;
    }
    // A refused post is no success: it completes with its status.
    if (status == 401 || status == 403) Send(kUnauthorizedMessage, StatusText(status));
    Send(kStatusPostedMessage, std::to_string(status));
}

// Joining ensures that the threads have queued their callbacks, not that OnAnswer has run.
// Finished threads stay in the vector until this clears it.
void TwitterNative::WaitForAnswers() {
    for (std::thread& answer : answers)
        if (answer.joinable()) answer.join();
    answers.clear();
}

}  // namespace platform
