#pragma once

#include <string>
#include <string_view>

#include "app/IDataRecordInit.h"
#include "engine/ScriptableObject.h"

namespace game {

// A group of actor-pen assets that applies while its theme is current.
class ThemedContentDefinition : public engine::ScriptableObject, public IDataRecordInit {
public:
    // The kind an empty kind name stands for.
    static constexpr const char* kDefaultKindName = "Default";

    // stored fields
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    [[nodiscard]] const std::string& get_FirstAssetName() const { return firstAssetName; }
    void set_FirstAssetName(std::string value) { firstAssetName = std::move(value); }
    [[nodiscard]] const std::string& get_KindName() const { return kindName; }
    void set_KindName(std::string value) { kindName = std::move(value); }
    [[nodiscard]] const std::string& get_SecondAssetName() const { return secondAssetName; }
    void set_SecondAssetName(std::string value) { secondAssetName = std::move(value); }
    [[nodiscard]] const std::string& get_Theme() const { return theme; }
    void set_Theme(std::string value) { theme = std::move(value); }

    // Recomputes the complete switch (both asset names set) and fills an empty
    // kind name; runs after loading.
    void Refresh();
    void OnRecordLoaded() override { Refresh(); }
    [[nodiscard]] bool get_IsComplete() const { return complete; }

    // True for an empty theme; else whether the current theme (empty: none) is
    // this theme, ignoring ASCII case.
    [[nodiscard]] bool MatchesTheme(std::string_view currentTheme) const;
    [[nodiscard]] bool IsActive(std::string_view currentTheme) const { return complete && MatchesTheme(currentTheme); }
    // The same against the game state's theme.
    [[nodiscard]] bool MatchesTheme() const;
    [[nodiscard]] bool IsActive() const { return complete && MatchesTheme(); }

private:
    static const bool registered;

    std::string id;
    std::string firstAssetName;
    std::string kindName;
    std::string secondAssetName;
    std::string theme;
    bool complete = false;  // run time
};

}  // namespace game
