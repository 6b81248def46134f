#include "services/OfferWallManager.h"

#include <cmath>
#include <limits>

#include "engine/Application.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/OfferWallClient.h"
#include "services/DeviceInfo.h"
#include "services/PlatformSystemEvents.h"
#include "vromi/VromiCoroutineRunner.h"

namespace game {

void OfferWallManager::Init(const std::string& appId_, const std::optional<std::string>& userId,
                            const std::string& securityToken, bool currencySuppressed_) {
    if (plugin.get() != nullptr) return;
    appId = appId_;
    if (!platform::OfferWallClient::IsAvailable()) return;
    engine::GameObject* host = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(host);
    platform::OfferWallClient* client = host->AddComponent<platform::OfferWallClient>();
    plugin = client;
    client->SetShowPayoffNotification(false);
    (void)client->coinDelta.Add([](double amount) { OnCoinDelta(amount); });
    (void)client->currencyRequestFailed.Add([](const std::string&) {});
    (void)client->offerWallResult.Add([](const std::string&) { OnOfferWallResult(); });
    client->Start(appId, userId.value_or(""), securityToken);
    currencySuppressed = currencySuppressed_;
    if (!suspendHandler) suspendHandler = PlatformSystemEvents::add_SuspendResume([](bool paused) { OnSuspendResume(paused); });
}

void OfferWallManager::Show() {
    platform::OfferWallClient* client = plugin.get();
    if (client == nullptr || !showArmed) return;
    client->LaunchOfferWall(std::nullopt, std::nullopt, std::nullopt);
    showArmed = false;
}

void OfferWallManager::RequestCoins() {
    platform::OfferWallClient* client = plugin.get();
    if (client == nullptr || currencySuppressed) return;
    client->RequestNewCoins(std::nullopt, std::nullopt, std::nullopt);
}

std::uint32_t OfferWallManager::ToCoins(double amount) {
    if (!(amount > 0.0)) return 0;  // also NaN
    const double whole = std::trunc(amount);
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    return whole >= kMax ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(whole);
}

void OfferWallManager::OnCoinDelta(double amount) {
    const std::uint32_t coins = ToCoins(amount);
    if (currencySuppressed || coins == 0) return;
    coinsReceived.Invoke(coins);
}

void OfferWallManager::OnOfferWallResult() {
    closed.Invoke();
    // A plain class: the framework's hidden host runs the routine.
    if (engine::Application::get_isPlaying() && !DeviceInfo::get_IsQuitting())
        (void)VromiCoroutineRunner::StartRoutine(Rearm());
    else
        showArmed = true;  // no frames to wait for (quitting)
}

engine::IEnumerator OfferWallManager::Rearm() {
    co_yield nullptr;
    showArmed = true;
}

void OfferWallManager::OnSuspendResume(bool paused) {
    if (!paused) RequestCoins();
}

void OfferWallManager::Reset() {
    if (platform::OfferWallClient* client = plugin.get()) engine::Object::DestroyImmediate(client->get_gameObject());
    plugin = nullptr;
    appId.clear();
    currencySuppressed = false;
    showArmed = true;
    coinsReceived.Clear();
    closed.Clear();
    if (suspendHandler) PlatformSystemEvents::remove_SuspendResume(*suspendHandler);
    suspendHandler.reset();
}

}  // namespace game
