/*
 * Chooses which provider's videos the game sees and relays that provider's events through one set
 * of shared events. Initialize builds the providers from their factories, and Reselect puts a
 * state over one of them. The public calls reselect first and then ask the state, so their answer
 * follows current availability. A state hears its provider's start and finish events only between
 * Enter and Exit, whereas rewards are wired once per provider, whichever state is current. The
 * finish of a video triggers the next selection.
 */
#include "analytics/VideoAdProviders.h"

#include "engine/Debug.h"

namespace game {

namespace {

struct Registry {
    std::optional<std::string> customId;
    // Engaged once Initialize has run its factories, even if the list stayed empty; this is what
    // stops a second round of creation.
    std::optional<std::vector<std::unique_ptr<IVideoAdProvider>>> providers;
    // Null until Initialize, which is how Ready and get_IsInitialized tell. Declared after
    // providers, so it is destroyed before them, while the provider its state refers to still
    // exists.
    std::unique_ptr<StateHolder<IVideoAdState>> stateHolder;
    std::string description;
    MulticastEvent<> videoStarted;
    MulticastEvent<> videoFinished;
    MulticastEvent<std::int32_t> reward;
};

Registry& Shared() {
    static Registry registry;
    return registry;
}

// The registry's front is not to be used before Initialize: it answers as if no video existed.
bool Ready(const char* operation) {
    if (Shared().stateHolder != nullptr) return true;
    engine::Debug::LogError(std::string("VideoAdProviders: ") + operation + " before Initialize; no video is available.");
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// provider state

void VideoAdProviderState::Enter() {
    provider.Activate();
    // The handlers hold the state weakly: kept in the provider's event, they neither prolong its
    // life nor act once it is gone. This needs a state owned by a shared_ptr, as Reselect makes
    // it.
    const std::weak_ptr<VideoAdProviderState> self = weak_from_this();
    startedHandler = provider.VideoStarted().Add([self] {
        if (const auto state = self.lock()) state->OnVideoStarted();
    });
    finishedHandler = provider.VideoFinished().Add([self] {
        if (const auto state = self.lock()) state->OnVideoFinished();
    });
}

void VideoAdProviderState::Exit() {
    provider.Deactivate();
    (void)provider.VideoStarted().Remove(startedHandler);
    (void)provider.VideoFinished().Remove(finishedHandler);
    startedHandler = 0;
    finishedHandler = 0;
}

void VideoAdProviderState::Show() {
    if (!provider.IsAvailable()) return;
    // Set before the provider plays: if the finish event arrives during the call, OnVideoFinished
    // clears the flag and it stays cleared.
    showing = true;
    provider.Show();
}

void VideoAdProviderState::OnVideoStarted() { VideoAdProviders::VideoStarted().Invoke(); }

void VideoAdProviderState::OnVideoFinished() {
    // Reselect may replace this state; it lives on until the handler returns.
    const std::shared_ptr<VideoAdProviderState> keep = shared_from_this();
    // Cleared before anything is told: with the flag still set, IsAvailable would answer true and
    // Reselect would keep this state even with no further video.
    showing = false;
    VideoAdProviders::VideoFinished().Invoke();
    VideoAdProviders::Reselect();
}

// ---------------------------------------------------------------------------
// registry

void VideoAdProviders::Initialize(std::span<const IVideoAdProviderFactory* const> factories,
                                  std::optional<std::string> customId) {
    Registry& registry = Shared();
    // Stored ahead of the early return, so a repeated call still replaces the id, or removes it
    // when none is given.
    registry.customId = std::move(customId);
    if (registry.providers) return;
    registry.providers.emplace();
    std::string description;
    for (const IVideoAdProviderFactory* factory : factories) {
        if (factory == nullptr) continue;
        std::unique_ptr<IVideoAdProvider> provider = factory->CreateProvider();
        if (provider == nullptr) continue;
        (void)provider->Reward().Add([](std::int32_t amount) { OnProviderReward(amount); });
        // A single provider named AdColony gives "AdColony; ": the separator also follows the last
        // name.
        description += provider->GetName() + kSeparator;
        registry.providers->push_back(std::move(provider));
    }
    registry.description = description;
    registry.stateHolder = std::make_unique<StateHolder<IVideoAdState>>();
    Reselect();
}

void VideoAdProviders::Reselect() {
    Registry& registry = Shared();
    if (registry.stateHolder == nullptr) return;
    const std::shared_ptr<IVideoAdState>& current = registry.stateHolder->get_Current();
    // A current state that is still available wins, even if a provider earlier in the list has a
    // video again.
    if (current != nullptr && current->IsAvailable()) return;
    // List order is priority: if the first has no video and the second and third do, the second is
    // taken.
    for (const std::unique_ptr<IVideoAdProvider>& provider : *registry.providers) {
        if (!provider->IsAvailable()) continue;
        registry.stateHolder->SetState(std::make_shared<VideoAdProviderState>(*provider), nullptr);
        return;
    }
    // Already in the no-video state, so it is not exited and entered again on every query.
    if (dynamic_cast<NoVideoAdState*>(registry.stateHolder->get_Current().get()) != nullptr) return;
    registry.stateHolder->SetState(std::make_shared<NoVideoAdState>(), nullptr);
}

void VideoAdProviders::Show() {
    if (!Ready("Show")) return;
    Reselect();
    // Hold the state: its Show may reach handlers that replace it.
    const std::shared_ptr<IVideoAdState> current = Shared().stateHolder->get_Current();
    // No null test is needed: Reselect has left at least the no-video state in place.
    current->Show();
}

bool VideoAdProviders::IsVideoAvailable() {
    if (!Ready("IsVideoAvailable")) return false;
    Reselect();
    return Shared().stateHolder->get_Current()->IsAvailable();
}

std::int32_t VideoAdProviders::GetRewardAmount() {
    if (!Ready("GetRewardAmount")) return 0;
    Reselect();
    return Shared().stateHolder->get_Current()->GetRewardAmount();
}

const std::string& VideoAdProviders::get_CustomId() {
    static const std::string none;
    // The static empty text gives the returned reference something lasting to refer to.
    return Shared().customId ? *Shared().customId : none;
}

bool VideoAdProviders::get_HasCustomId() { return Shared().customId.has_value(); }
const std::string& VideoAdProviders::get_Description() { return Shared().description; }
bool VideoAdProviders::get_IsInitialized() { return Shared().stateHolder != nullptr; }

IVideoAdState* VideoAdProviders::get_CurrentState() {
    return Shared().stateHolder != nullptr ? Shared().stateHolder->get_Current().get() : nullptr;
}

MulticastEvent<>& VideoAdProviders::VideoStarted() { return Shared().videoStarted; }
MulticastEvent<>& VideoAdProviders::VideoFinished() { return Shared().videoFinished; }
MulticastEvent<std::int32_t>& VideoAdProviders::Reward() { return Shared().reward; }

void VideoAdProviders::OnProviderReward(std::int32_t amount) { Shared().reward.Invoke(amount); }

void VideoAdProviders::Reset() {
    Registry& registry = Shared();
    // The state goes before the providers it refers to.
    if (registry.stateHolder != nullptr) registry.stateHolder->SetState(nullptr, nullptr);
    registry.stateHolder.reset();
    // Disengaging the list lets the next Initialize run its factories again.
    registry.providers.reset();
    registry.customId.reset();
    registry.description.clear();
    registry.videoStarted.Clear();
    registry.videoFinished.Clear();
    registry.reward.Clear();
}

}  // namespace game
