/*
 * Registers the device with the push service and runs its text requests, both on detached threads.
 * Install hooks RegistrationRoutine into NotificationManager; the routine polls on the main thread
 * until a token arrives, copies the manager's values and hands them to RegisterDevice through
 * RunDetached. RegisterDevice joins the URL, the credentials and the body from BuildBody into one
 * request. The threads share only the in-flight count, which WaitForIdle watches, and the atomic
 * total of sent registrations.
 */
#include "services/PushRegistration.h"

#include <array>
#include <cctype>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "Libraries/VromSys.h"
#include "engine/Debug.h"
#include "services/DetachedCoroutine.h"
#include "services/HttpRequest.h"
#include "services/NotificationManager.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace {

// The body's fixed pieces; every text placed between them is JSON-escaped.
constexpr const char* kBodyOpening = "{";
constexpr const char* kBodyClosing = "}";
constexpr const char* kTagListOpening = "\"tags\":[";
constexpr const char* kTagListClosing = "]";
constexpr const char* kItemSeparator = ",";
constexpr std::size_t kTimeZoneBufferSize = 256;
constexpr int kRequestTimeoutMs = 30000;

// The request threads in flight: they are detached, so tests and shutdown wait here.
struct InFlight {
    // Guards running; idle is signalled when the count falls back to 0.
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};

InFlight& Requests() {
    static InFlight state;
    return state;
}

// Atomic because request threads raise it while another thread may be reading it.
std::atomic<int> sentRegistrations{0};

// Runs `work` on a detached thread counted in Requests(). The threads stay
// unnamed: a Linux thread name holds 15 characters, too few for a name made
// from a GUID. A failure is dropped without a message and not retried.
void RunDetached(std::function<void()> work) {
    {
        // Counted before the thread exists, so a WaitForIdle called straight after RunDetached
        // already sees the work.
        std::lock_guard lock(Requests().mutex);
        ++Requests().running;
    }
    std::thread([work = std::move(work)] {
        // An exception leaving a thread's function would end the process, and the count below
        // would never be lowered.
        try {
            work();
        } catch (...) {
        }
        std::lock_guard lock(Requests().mutex);
        if (--Requests().running == 0) Requests().idle.notify_all();
    }).detach();
}

// Dumping a JSON string adds the surrounding quotes as well as the escapes: a"b becomes "a\"b".
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// Whether the URL names an HTTP resource (http or https, any letter case).
bool IsHttpUrl(std::string_view url) {
    const auto startsWith = [url](std::string_view prefix) {
        // A bare prefix with nothing after it is refused too, hence <= and not <.
        if (url.size() <= prefix.size()) return false;
        // Only the URL's letters are lowered, so the prefixes must be written in lower case. The
        // cast to unsigned char keeps bytes above 127 within the range tolower accepts.
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::string TimeZoneName() {
    // Zero-filled, so the name comes out empty if the native call writes nothing.
    std::array<char, kTimeZoneBufferSize> buffer{};
    VromSys_GetTimeZoneName(buffer.data(), static_cast<std::int32_t>(buffer.size()));
    return std::string(buffer.data());
}

}  // namespace

// Takes copies, so the request thread needs no access to the manager. A missing user name or
// password becomes an empty text, while the optional values stay absent.
PushRegistrationValues PushRegistrationValues::From(const NotificationManager& manager) {
    PushRegistrationValues values;
    values.userName = manager.get_UserName().value_or("");
    values.password = manager.get_Password().value_or("");
    values.firstValue = manager.get_FirstValue();
    values.secondValue = manager.get_SecondValue();
    values.tags = manager.get_Tags();
    return values;
}

void PushRegistration::Install() {
    NotificationManager::set_RegistrationStarter([](NotificationManager& manager) {
        DetachedCoroutine(RegistrationRoutine(manager)).Start();
    });
}

void PushRegistration::RegisterWithConfiguredCredentials(NotificationManager& manager) {
    // The same pair the start-up registration sends.
    const std::optional<std::string> key = ConfigKeys::get_PushServiceKey();
    const std::optional<std::string> secret = ConfigKeys::get_PushServiceSecret();
    // Read here only to decide whether registration can go ahead; RegistrationUrl reads the entry
    // again when the request is made.
    const std::optional<std::string> url = ConfigKeys::GetValue(kRegistrationUrlEntry);
    const NotificationTypes types = NotificationTypes::Alert | NotificationTypes::Badge | NotificationTypes::Sound;
    if (!key || key->empty() || !secret || secret->empty() || !url || url->empty()) {
        engine::Debug::Log("Push registration skipped: no push service credentials are configured.");
        // The notification kinds are still registered, so leaving out the credentials does not
        // turn notifications off.
        manager.RegisterForRemoteNotifications(types, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr);
        return;
    }
    manager.RegisterForRemoteNotifications(types, key, secret, std::nullopt, std::nullopt, nullptr);
}

// The manager is held by reference across each wait, so it must outlive the routine.
engine::IEnumerator PushRegistration::RegistrationRoutine(NotificationManager& manager) {
    [[maybe_unused]] static const PushRegistrationLog log;
    while (true) {
        const std::optional<std::string> token = manager.GetDeviceToken();
        if (!token) {
            // An error ends the polling for good; without one the routine sleeps and asks again,
            // with no limit on the number of rounds.
            if (manager.GetRegistrationError()) co_return;
            co_yield engine::WaitForSeconds(kTokenPollSeconds);
            continue;
        }
        // An error stops the registration even when a token is present.
        if (manager.GetRegistrationError()) co_return;
        // Bound here, on the main thread: the request itself runs on a thread of its own.
        [[maybe_unused]] static const PushDeviceRequestLog requestLog;
        // The captures are evaluated now, on the main thread, and the new thread works on its own
        // copies of the token and values.
        RunDetached([token = *token, values = PushRegistrationValues::From(manager)] { RegisterDevice(token, values); });
        co_return;
    }
}

std::optional<std::string> PushRegistration::RegistrationUrl(const std::string& token) {
    const std::optional<std::string> prefix = ConfigKeys::GetValue(kRegistrationUrlEntry);
    if (!prefix || prefix->empty()) return std::nullopt;
    // The prefix is joined as it stands, so it must already end with any separator the address
    // needs. Escaping keeps characters such as / or ? in the token from changing the path.
    return *prefix + HttpRequest::EscapeDataString(token);
}

// With tags a and b, values 22:00 and 08:00 and zone UTC the body is
// {"tags":["a","b"],"quiettime":{"start":"22:00","end":"08:00"},"tz":"UTC"}. With no tags and no
// values it is {} and contentType is left untouched.
std::string PushRegistration::BuildBody(const PushRegistrationValues& values, const std::string& timeZoneName,
                                        std::string& contentType) {
    std::string body = kBodyOpening;
    // An empty tag list is treated like an absent one, so no empty array is written.
    const bool withTags = values.tags && !values.tags->empty();
    if (withTags) {
        body += kTagListOpening;
        for (std::size_t i = 0; i < values.tags->size(); ++i) {
            if (i > 0) body += kItemSeparator;
            body += Quoted((*values.tags)[i]);
        }
        body += kTagListClosing;
    }
    if (values.firstValue && values.secondValue) {
        if (withTags) body += kItemSeparator;
        if (!timeZoneName.empty()) {
            contentType = kContentType;
            body += "\"quiettime\":{\"start\":" + Quoted(*values.firstValue) + ",\"end\":" +
                    Quoted(*values.secondValue) + "},\"tz\":" + Quoted(timeZoneName);
        }
    }
    body += kBodyClosing;
    return body;
}

bool PushRegistration::RegisterDevice(const std::string& token, const PushRegistrationValues& values) {
    const std::optional<std::string> url = RegistrationUrl(token);
    if (!url) {
        engine::Debug::LogError(std::string("Push registration failed: the configuration entry ") +
                                kRegistrationUrlEntry + " is missing.");
        return false;
    }
    try {
        HttpRequest::PreparedRequest request;
        request.url = *url;
        request.method = kMethod;
        request.timeoutMs = kRequestTimeoutMs;
        request.headers.emplace_back("Authorization", HttpRequest::BasicAuthorization(values.userName, values.password));
        // BuildBody also fills request.contentType through its reference parameter, so this has to
        // come before the send. The time zone is read here, on the calling thread.
        request.body = BuildBody(values, TimeZoneName(), request.contentType);
        (void)HttpRequest::SendText(request);
        // Reached only when SendText returned without throwing; its answer is not looked at.
        ++sentRegistrations;
        return true;
    } catch (const std::exception&) {
        // Dropped without a message; the registration is not retried.
        return false;
    }
}

void PushRegistration::StartTextRequest(const std::string& url, TextRequestHandler handler) {
    [[maybe_unused]] static const PushTextRequestLog log;
    // The URL and handler are moved or copied into the thread's work, so the caller's own objects
    // may go away at once. What the handler itself refers to must last until it has run.
    RunDetached([url, handler = std::move(handler)] {
        // Not an HTTP request (another scheme, or no URL at all): nothing more happens.
        if (!IsHttpUrl(url)) return;
        TextRequestEventArgs args;
        try {
            HttpRequest::PreparedRequest request;
            request.url = url;
            request.timeoutMs = kRequestTimeoutMs;
            args.text = HttpRequest::SendText(request);
            if (handler) handler(args);
            return;
        } catch (const std::exception& exception) {
            engine::Debug::LogError("Push text request to " + url + " failed: " + exception.what());
        }
        // Reached only after the catch above, since success returns from inside the try.
        if (handler) handler(TextRequestEventArgs{kErrorText});
    });
}

bool PushRegistration::WaitForIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Requests().mutex);
    // The condition is tested before waiting, so an idle state returns true at once. The wait
    // releases the mutex, which lets finishing threads lower the count.
    return Requests().idle.wait_for(lock, timeout, [] { return Requests().running == 0; });
}

int PushRegistration::get_SentRegistrations() { return sentRegistrations.load(); }

}  // namespace game
