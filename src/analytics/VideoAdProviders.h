#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/MulticastEvent.h"

namespace game {

// One source of rewarded videos.
class IVideoAdProvider {
public:
    virtual ~IVideoAdProvider() = default;
    [[nodiscard]] virtual MulticastEvent<>& VideoStarted() = 0;
    [[nodiscard]] virtual MulticastEvent<>& VideoFinished() = 0;
    // (amount)
    [[nodiscard]] virtual MulticastEvent<std::int32_t>& Reward() = 0;
    // Starts / stops listening to the ad network's play callbacks.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // Plays a rewarded video when one is available.
    virtual void Show() = 0;
    [[nodiscard]] virtual bool IsAvailable() = 0;
    [[nodiscard]] virtual std::int32_t GetRewardAmount() = 0;
    // A text naming the provider in the registry's description.
    [[nodiscard]] virtual std::string GetName() const = 0;
};

// Makes a provider; the registry is handed these, never providers.
class IVideoAdProviderFactory {
public:
    virtual ~IVideoAdProviderFactory() = default;
    [[nodiscard]] virtual std::unique_ptr<IVideoAdProvider> CreateProvider() const = 0;
};

// What the registry's current state answers.
class IVideoAdState {
public:
    virtual ~IVideoAdState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Show() = 0;
    [[nodiscard]] virtual bool IsAvailable() = 0;
    [[nodiscard]] virtual std::int32_t GetRewardAmount() = 0;
};

// Holds one current state: the old one exits before the new one enters. A
// state replaced from inside one of its own handlers stays alive until that
// handler returns (states are shared).
template <class State>
class StateHolder {
public:
    [[nodiscard]] const std::shared_ptr<State>& get_Current() const { return current; }
    void SetState(std::shared_ptr<State> state, const std::function<void()>& callback) {
        if (current != nullptr) current->Exit();
        current = nullptr;
        if (callback) callback();
        current = std::move(state);
        if (current != nullptr) current->Enter();
    }

private:
    std::shared_ptr<State> current;
};

// No provider has a video: nothing to show, reward 0.
class NoVideoAdState : public IVideoAdState {
public:
    void Enter() override {}
    void Exit() override {}
    void Show() override {}
    [[nodiscard]] bool IsAvailable() override { return false; }
    [[nodiscard]] std::int32_t GetRewardAmount() override { return 0; }
};

// One provider's videos. Counts as available while its video shows, so the
// registry never switches away in the middle of a video.
class VideoAdProviderState : public IVideoAdState, public std::enable_shared_from_this<VideoAdProviderState> {
public:
    explicit VideoAdProviderState(IVideoAdProvider& provider) : provider(provider) {}

    void Enter() override;
    void Exit() override;
    void Show() override;
    [[nodiscard]] bool IsAvailable() override { return provider.IsAvailable() || showing; }
    [[nodiscard]] std::int32_t GetRewardAmount() override { return provider.GetRewardAmount(); }
    [[nodiscard]] IVideoAdProvider& get_Provider() const { return provider; }
    [[nodiscard]] bool get_IsShowing() const { return showing; }

private:
    void OnVideoStarted();
    void OnVideoFinished();

    IVideoAdProvider& provider;
    bool showing = false;
    MulticastEvent<>::HandlerId startedHandler = 0;
    MulticastEvent<>::HandlerId finishedHandler = 0;
};

// The registry of video-ad providers: set up once from factories, it keeps
// one current state over the first available provider (or none) and gives
// the game one front. Before Initialize it answers unavailable and 0 and
// shows nothing (logged). Main thread only.
class VideoAdProviders {
public:
    // The text after each provider's name in the description.
    static constexpr const char* kSeparator = "; ";

    // Replaces the custom id on every call; makes the providers only once.
    static void Initialize(std::span<const IVideoAdProviderFactory* const> factories,
                           std::optional<std::string> customId = std::nullopt);

    static void Show();
    [[nodiscard]] static bool IsVideoAvailable();
    [[nodiscard]] static std::int32_t GetRewardAmount();

    // The empty text while there is none.
    [[nodiscard]] static const std::string& get_CustomId();
    [[nodiscard]] static bool get_HasCustomId();
    [[nodiscard]] static const std::string& get_Description();
    [[nodiscard]] static bool get_IsInitialized();
    [[nodiscard]] static IVideoAdState* get_CurrentState();

    [[nodiscard]] static MulticastEvent<>& VideoStarted();
    [[nodiscard]] static MulticastEvent<>& VideoFinished();
    [[nodiscard]] static MulticastEvent<std::int32_t>& Reward();

    // Keeps the current state while it is available, else the first available
    // provider's, else the no-video state (entered once).
    static void Reselect();
    static void OnProviderReward(std::int32_t amount);

    // Forgets the providers, the state, the texts and the handlers (tests).
    static void Reset();

    VideoAdProviders() = delete;
};

}  // namespace game
