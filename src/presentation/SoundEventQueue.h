#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/ContentPath.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class SoundEventDefinition;
class TSoundThemeEventClip;
class TSoundThemePlayer;

// Plays requested sound events strictly one after another, 0.333 s apart:
// announcer lines, hints and reactions that must not talk over each other. A
// request may wait a little first and is dropped once it has waited past its
// record's MaxWait. Requests with a sound theme player go first. The
// application root creates one on request (AppRoot::GetHelperComponent).
class SoundEventQueue : public engine::MonoBehaviour {
public:
    struct QueuedSoundEvent {
        std::string EventName;
        ContentPath Theme;
        float Delay = 0.0f;
        bool MissionOnly = false;
        const SoundEventDefinition* Record = nullptr;
        engine::Ref<TSoundThemePlayer> Player;
    };

    // The theme of requests that name none.
    static constexpr const char* kDefaultPath = "Sounds.Announcer";
    static constexpr float kGap = 0.333f;
    // Each queued sound that starts is logged: "Sound: 'name'".
    static constexpr const char* kLogPrefix = "Sound: ";

    SoundEventQueue() = default;

    void Awake() override;
    void Update() override;

    // Nothing for an empty name or theme; a suppressed name is dropped once.
    void Enqueue(const std::string& eventName, bool missionOnly, const ContentPath& theme, float delay);
    // An empty theme text means the default theme.
    void Enqueue(const std::string& eventName, bool missionOnly, const std::string& theme, float delay);
    // The player's configured event, behind the other player requests and
    // before every named one.
    void EnqueuePlayer(TSoundThemePlayer* player);
    void Suppress(const std::string& eventName);

    [[nodiscard]] const std::vector<QueuedSoundEvent>& get_Pending() const { return pending; }
    [[nodiscard]] const std::shared_ptr<TSoundThemeEventClip>& get_Current() const { return current; }
    [[nodiscard]] TSoundThemePlayer* get_Player() const { return player.get(); }
    [[nodiscard]] float get_Gap() const { return gap; }

private:
    static const bool registered;

    [[nodiscard]] static const SoundEventDefinition* FindRecord(const std::string& eventName);

    engine::Ref<TSoundThemePlayer> player;
    std::shared_ptr<TSoundThemeEventClip> current;
    float gap = 0.0f;
    ContentPath defaultTheme;
    std::vector<QueuedSoundEvent> pending;
    std::vector<std::string> suppressed;
};

}  // namespace game
