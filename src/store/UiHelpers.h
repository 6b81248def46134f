#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Vector2.h"
#include "storage/TimeSpan.h"

namespace engine {
class BoxCollider;
class Camera;
class GameObject;
class Transform;
struct Vector3;
}  // namespace engine

namespace game {

class ItemDefinition;
class VromiFont;
class VromiRenderTarget;
class VromiText;
class VromiWidget;

// The game's one door to its interface texts, and the number, price and
// duration texts, null-safe widget switches and the menu camera switch every
// screen uses. Every key and pattern below is a text of the game's content.
class UiHelpers {
public:
    // The string table that the game's interface texts come from.
    static constexpr const char* kMainTable = "Main";
    // Key + this suffix: the variant text of a display name (its plural form).
    static constexpr const char* kPluralSuffix = ".plural";
    // Put before a price's amount (the currency marker the labels turn into an icon).
    static constexpr const char* kPricePrefix = "@";
    // What a label shows for a key without text: never an empty label.
    static constexpr const char* kMissingTextPattern = "[{0}]";
    // {0} amount, {1} currency id
    static constexpr const char* kPricePattern = "@{0}{1}";
    static constexpr const char* kAmountFormat = "N0";
    static constexpr const char* kNumberFormat = "F1";
    static constexpr const char* kStatPattern = "{0}";
    static constexpr const char* kBonusPattern = "+{0}";
    // {0} red, {1} green, {2} blue, {3} text
    static constexpr const char* kColourPattern = "[{0}{1}{2}]{3}[-]";
    static constexpr const char* kByteFormat = "X2";
    static constexpr const char* kMinutesKey = "ui_duration_minutes";
    static constexpr const char* kHoursKey = "ui_duration_hours";
    static constexpr const char* kHoursMinutesKey = "ui_duration_hours_minutes";
    // {0} label, {1} hours, {2} minutes, {3} seconds; the long one {1} days, then the rest one on.
    static constexpr const char* kShortTimeSpanKey = "ui_timespan_short";
    static constexpr const char* kLongTimeSpanKey = "ui_timespan_long";
    // {0} megabytes done, {1} megabytes in all
    static constexpr const char* kDownloadProgressPath = "Main.ui_download_progress";
    // {0} the whole percentage done
    static constexpr const char* kDownloadPercentKey = "ui_download_percent";
    // The action that closes the overlays over the screens.
    static constexpr const char* kCloseAction = "HideOverlays";
    // The menu camera's child that is shown with it.
    static constexpr const char* kMenuCameraChild = "MenuOverlay";
    // The layer a render-target widget is drawn on while the view is captured.
    static constexpr const char* kCaptureLayerName = "Portrait";
    // The black copy of a fitted model, and the shader it is drawn with.
    static constexpr const char* kCloneName = "Silhouette";
    static constexpr const char* kCloneShaderName = "Transparent/Diffuse";

    // ---- texts
    // The main string table's text, or the missing-text pattern filled with the
    // key; an empty key is returned as it is.
    [[nodiscard]] static std::string Localize(const std::string& key);
    // The key's variant text (key + kPluralSuffix) when the table has one, else Localize(key).
    [[nodiscard]] static std::string LocalizeVariant(const std::string& key);
    [[nodiscard]] static std::string LocalizePlural(const std::string& key) { return LocalizeVariant(key); }
    // Minutes under an hour, whole hours, or hours and minutes, by the three
    // duration patterns; the span's own text when the pattern is missing.
    [[nodiscard]] static std::string FormatDuration(TimeSpan span);
    // The short pattern under a day, else the long one (no missing-text marker).
    [[nodiscard]] static std::string FormatTimeSpan(TimeSpan span, const std::string& label);
    // The prefix that delivery durations are formatted with.
    static inline std::string DeliveryTimePrefix;
    // Empty for a null currency, else FormatAmount(amount, its id).
    [[nodiscard]] static std::string FormatPrice(std::int64_t amount, const ItemDefinition* currency);
    [[nodiscard]] static std::string FormatAmount(std::int64_t amount, const std::string& currencyId);
    // The float's own text, or the fixed number format when that has a fraction.
    [[nodiscard]] static std::string FormatNumber(float value);
    [[nodiscard]] static std::string FormatStatWithBonus(float value, float bonus, const engine::Color& positive,
                                                         const engine::Color& negative);
    // Uses the y components only.
    [[nodiscard]] static std::string FormatStatWithBonus(const engine::Vector2& value, const engine::Vector2& bonus,
                                                         const engine::Color& positive,
                                                         const engine::Color& negative);
    // The text in the colour markup (alpha is not used).
    [[nodiscard]] static std::string ColorizeText(const std::string& text, const engine::Color32& colour);
    // Megabytes done and in all through the progress pattern; reuses one text
    // buffer, as it runs every frame of a download (main thread only).
    [[nodiscard]] static const std::string& FormatDownloadProgress(std::int64_t totalBytes, float fraction);
    // The same line followed by the whole percentage done (when its pattern
    // has a text) and the time left (when there is any).
    [[nodiscard]] static const std::string& FormatDownloadProgress(std::int64_t totalBytes, float fraction,
                                                                   float secondsRemaining);
    [[nodiscard]] static engine::Color WithAlpha(engine::Color colour, float alpha);
    // The characters of the text that the font has glyphs for, in order; a null
    // map keeps the text, a null text gives the empty text.
    [[nodiscard]] static std::string FilterToCharacterMap(const char* text, const VromiFont* map);

    // ---- null-safe switches
    static void SetDisplayMode(VromiWidget* widget, int mode);
    // GameObject.SetActive that does nothing for a missing or destroyed object.
    static void SetActiveSafe(engine::GameObject* object, bool active);
    // Plays every particle system under the object, itself included; stopped first when asked.
    static void PlayParticles(engine::GameObject* object, bool restart);
    // Not null, enabled and on an object active in the hierarchy.
    [[nodiscard]] static bool IsBehaviourLive(const engine::Behaviour* behaviour);
    template <class T>
    static bool AddIfLive(T* behaviour, std::vector<T*>& list) {
        if (!IsBehaviourLive(behaviour)) return false;
        list.push_back(behaviour);
        return true;
    }

    // ---- views
    // Enables the application root's menu camera and its overlay child and
    // turns the shooter rig's cameras off; null when the root holds no camera.
    static engine::Camera* ActivateAppRootCamera();
    // Turns the menu camera and its overlay child off; the rig's cameras come
    // back on when the root asks to restore the shooter view.
    static void DeactivateAppRootCamera(engine::Camera* camera);
    // Switches the rig's cameras; without a mission set up, also the music
    // between menu and mission.
    static void SetGameplayViewEnabled(bool on);
    // Renders the live cameras (rig world camera, rig camera, root camera, root
    // view camera) into the widget's texture with the listed objects hidden and
    // the widget shown on the capture layer; everything is put back after.
    static void CaptureToRenderTarget(VromiRenderTarget* widget, const std::vector<engine::GameObject*>& objects);
    // Travels to the location (and the part of it whose missions are listed; none:
    // all): the game-flow screen takes it, else the mission session keeps it and
    // the screen is opened; the overlays close in every case.
    static void GoToLocation(const std::string& sceneName, const std::optional<std::string>& subLocationName);
    // Inputs 0.5-0.8 to view angles 35-55, clamped.
    [[nodiscard]] static float RemapToViewAngle(float value);

    // ---- layout
    [[nodiscard]] static float GetLeftEdgeX(const VromiWidget* widget);
    // Puts the widget's left edge at the anchor text's left edge, past its line
    // `index` and the gap when the text has that line. A null anchor places nothing.
    static void PlaceAfterEntry(const VromiText* anchor, int index, VromiWidget* widget, float gap);
    // Fits the model, under the pivot, into the box (scaled to its width or
    // height, lower-left corners together) and gives it a black copy at the offset.
    // Nothing without a model or a pivot.
    static void FitCloneInCollider(const engine::Vector3& offset, engine::GameObject* model, engine::Transform* pivot,
                                   engine::BoxCollider* box);
    // Tints every widget of the hierarchy; the colour the first one met had.
    static std::optional<engine::Color> SetColorRecursive(engine::GameObject* object, const engine::Color& colour);

    // ---- main string table
    // A text set here stands in for the table's (run-time texts, tests) until cleared.
    static void SetText(const std::string& key, std::string text);
    static void ClearTexts();
    // The key's text: one set here, else the main table's through the text
    // locale (the bundle's before the content store is ready); empty when absent.
    [[nodiscard]] static std::string GetText(const std::string& key);
};

}  // namespace game
