#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "storage/DateTime.h"

namespace game {

class ContentEntry;

// A limited-time event: its dates, priority, kinds, the store item it offers and
// its artwork per content language. The scheduled-event service chooses and
// orders the events and fills in the seen switch and the loaded artwork.
class ScheduledEventDefinition : public engine::ScriptableObject {
public:
    static constexpr std::size_t kLanguageCount = 11;
    // The content languages with an artwork name of their own, in artwork order.
    static constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {
        "en", "fr", "de", "it", "es", "pt", "ru", "ja", "ko", "zh-Hans", "zh-Hant"};

    // The scheduled-event service's answer whether an event id is marked seen.
    using SeenQuery = std::function<bool(const std::string& eventId)>;

    // identity and order
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    // Higher sorts first.
    [[nodiscard]] std::int32_t get_Priority() const { return priority; }
    void set_Priority(std::int32_t value) { priority = value; }
    // 0 to 5; the service treats kinds 4 and 5 apart.
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    [[nodiscard]] std::int32_t get_SecondKind() const { return secondKind; }
    [[nodiscard]] std::int32_t get_ThirdKind() const { return thirdKind; }
    // 0 for the same object, -1 for null; else higher priority first, then the
    // earlier second date, then the earlier first date.
    [[nodiscard]] std::int32_t CompareTo(const ScheduledEventDefinition* other) const;

    // dates
    [[nodiscard]] const DateTime& get_FirstDate() const { return firstDate; }
    void set_FirstDate(const DateTime& value) { firstDate = value; }
    [[nodiscard]] const DateTime& get_SecondDate() const { return secondDate; }
    void set_SecondDate(const DateTime& value) { secondDate = value; }
    [[nodiscard]] const DateTime& get_ThirdDate() const { return thirdDate; }
    void set_ThirdDate(const DateTime& value) { thirdDate = value; }

    // the window (first and second date, both ends inclusive)
    [[nodiscard]] const DateTime& get_Start() const { return firstDate; }
    void set_Start(const DateTime& value) { firstDate = value; }
    [[nodiscard]] const DateTime& get_End() const { return secondDate; }
    void set_End(const DateTime& value) { secondDate = value; }
    // the mission-result trigger of kind 4: the mission (text 1) and the result
    // (first value: 1 success, 2 failure, 0 either)
    static constexpr std::int32_t kMissionResultKind = 4;
    static constexpr std::int32_t kAnyKind = 5;
    [[nodiscard]] const std::string& get_MissionId() const { return text1; }
    void set_MissionId(std::string value) { text1 = std::move(value); }
    [[nodiscard]] std::int32_t get_Outcome() const { return firstValue; }
    void set_Outcome(std::int32_t value) { firstValue = value; }
    void set_Kind(std::int32_t value) { kind = value; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }

    // offer and texts
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    [[nodiscard]] std::int32_t get_FirstValue() const { return firstValue; }
    [[nodiscard]] std::int32_t get_SecondValue() const { return secondValue; }
    [[nodiscard]] const std::string& get_Text1() const { return text1; }
    [[nodiscard]] const std::string& get_Text2() const { return text2; }

    // the announcement panel's action: the kind (0 none, 1 to 6) is the second
    // kind, a location by group (third kind) and 1-based index (second value),
    // a web address in text 2; the end time is the window's end
    [[nodiscard]] std::int32_t get_ActionKind() const { return secondKind; }
    void set_ActionKind(std::int32_t value) { secondKind = value; }
    [[nodiscard]] std::int32_t get_LocationGroup() const { return thirdKind; }
    void set_LocationGroup(std::int32_t value) { thirdKind = value; }
    [[nodiscard]] std::int32_t get_LocationIndex() const { return secondValue; }
    void set_LocationIndex(std::int32_t value) { secondValue = value; }
    [[nodiscard]] const std::string& get_Url() const { return text2; }
    void set_Url(std::string value) { text2 = std::move(value); }
    [[nodiscard]] const DateTime& get_EndTime() const { return secondDate; }

    // artwork
    [[nodiscard]] const std::string& get_ArtworkPath() const { return artworkPath; }
    void set_ArtworkPath(std::string value) { artworkPath = std::move(value); }
    [[nodiscard]] const std::string& get_DefaultArtworkName() const { return defaultArtworkName; }
    void set_DefaultArtworkName(std::string value) { defaultArtworkName = std::move(value); }
    // The artwork name of language position 0 to 10; empty for other positions.
    [[nodiscard]] std::string GetArtworkName(std::size_t position) const;
    void SetArtworkName(std::size_t position, std::string value);
    // The position of a content language code (exact), or -1.
    [[nodiscard]] static std::int32_t GetLanguagePosition(std::string_view languageCode);
    // The artwork path's directory (up to its last '/'), the language's artwork
    // name (the default name for an unknown or empty language) and the path's
    // extension, concatenated; empty when the artwork path is empty.
    [[nodiscard]] std::string GetLocalizedAssetPath(std::string_view contentLanguage) const;
    // The same for the content loader's current content language.
    [[nodiscard]] std::string GetLocalizedAssetPath() const;
    // The artwork the service loaded (the texture entry's texture), or null.
    [[nodiscard]] const engine::Object* GetTexture() const { return texture.get(); }
    void set_Texture(const engine::Object* value) { texture = value; }
    // The content entry the artwork was loaded through; null for a built-in
    // resource or while none is loaded.
    [[nodiscard]] const std::shared_ptr<ContentEntry>& get_TextureEntry() const { return textureEntry; }
    void set_TextureEntry(std::shared_ptr<ContentEntry> value) { textureEntry = std::move(value); }
    // True without artwork to show; else once the artwork is loaded.
    [[nodiscard]] bool IsReady(std::string_view contentLanguage) const;
    [[nodiscard]] bool IsReady() const;

    // seen
    [[nodiscard]] bool get_Seen() const { return seen; }
    void set_Seen(bool value) { seen = value; }
    // Stores the service's answer for the id (false without a query) and returns it.
    bool RefreshSeen(const SeenQuery& query);
    // The same with the scheduled-event service's seen marks.
    bool RefreshSeen();

    [[nodiscard]] std::string ToString() const override;

private:
    static const bool registered;
    static const std::array<std::string ScheduledEventDefinition::*, kLanguageCount> kArtworkNameFields;
    std::string id;
    std::int32_t priority = 0;
    std::int32_t kind = 0;
    DateTime firstDate;
    DateTime secondDate;
    DateTime thirdDate;
    std::int32_t secondKind = 0;
    std::string storeItemId;
    std::int32_t thirdKind = 0;
    std::int32_t firstValue = 0;
    std::string text1;
    std::string text2;
    std::int32_t secondValue = 0;
    std::string artworkPath;
    std::string defaultArtworkName;
    std::string artworkName1;
    std::string artworkName2;
    std::string artworkName3;
    std::string artworkName4;
    std::string artworkName5;
    std::string artworkName6;
    std::string artworkName7;
    std::string artworkName8;
    std::string artworkName9;
    std::string artworkName10;
    std::string artworkName11;
    bool seen = false;
    // Held as a handle: it keeps the artwork loaded, and reads null should the engine destroy it.
    engine::Ref<const engine::Object> texture;
    std::shared_ptr<ContentEntry> textureEntry;
};

}  // namespace game
