#pragma once

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "debug/DebugCallback.h"
#include "engine/Color.h"

namespace game {

class DebugOption;
class DebugOptionGroup;

// Called with (new value, option) when a numeric option's value is set with
// notification, incremented or decremented.
using DebugOptionCallback = DebugCallback<float, DebugOption&>;

// A named, coloured debug value that a developer inspects and changes at run
// time and that game code reads on its hot paths: the base of every option kind.
// An option belongs to one page (DebugOptionGroup::get_Default() unless another
// is given), joins it as the last step of construction (so the page's presets
// see the final name and the clamped value) and leaves it when destroyed.
// Options are not copyable: their page refers to them by address. Main thread only.
class DebugOption {
public:
    // Around the unit text appended to the name of an option that has one.
    static constexpr const char* kUnitOpen = " [";
    static constexpr const char* kUnitClose = "]";
    // Between the name and the value text in ToString.
    static constexpr const char* kSeparator = ": ";
    // The colour of options created without one.
    static const engine::Color DefaultColour;

    // construction: a numeric option on the default page unless a page is given
    DebugOption(std::string name, float value, float min, float max);
    DebugOption(std::string name, DebugOptionCallback callback, float value, float min, float max);
    DebugOption(std::string name, DebugOptionCallback callback, bool isAction, float value, float min, float max);
    DebugOption(std::string name, DebugOptionCallback callback, bool isAction, std::any userData, float value,
                float min, float max);
    DebugOption(std::string name, DebugOptionCallback callback, bool isAction, std::any userData,
                std::optional<std::string> unit, float value, float min, float max);
    DebugOption(std::string name, DebugOptionCallback callback, bool isAction, std::any userData,
                std::optional<std::string> unit, bool stepped, float value, float min, float max, engine::Color colour);
    // An action on `page`: IsAction true.
    DebugOption(DebugOptionGroup& page, std::string name, DebugOptionCallback callback, std::any userData, float value,
                float min, float max, engine::Color colour);

    virtual ~DebugOption();
    DebugOption(const DebugOption&) = delete;
    DebugOption& operator=(const DebugOption&) = delete;

    // identity
    // As given (a leading '!' kept), then the unit decoration when a unit was given.
    [[nodiscard]] const std::string& get_Name() const { return name; }
    // Replaces the name as passed: no '!' or unit handling.
    void set_Name(std::string value) { name = std::move(value); }
    // False when the constructor's name started with '!'.
    [[nodiscard]] bool get_Enabled() const { return enabled; }
    [[nodiscard]] bool get_IsAction() const { return isAction; }
    // Whatever the registering code attached; handlers read it back.
    [[nodiscard]] const std::any& get_UserData() const { return userData; }
    void set_UserData(std::any value) { userData = std::move(value); }
    // Lower-cased (TextCase, culture-free), or empty when the option has no unit.
    [[nodiscard]] const std::optional<std::string>& get_Unit() const { return unit; }
    // The colour given, lightened so that no option is drawn too dark.
    [[nodiscard]] const engine::Color& get_Colour() const { return colour; }
    // The page the option belongs to; null only once that page was destroyed.
    [[nodiscard]] DebugOptionGroup* get_Group() const { return group; }

    // kind queries, for the menu's presentation
    // True for an on/off option.
    [[nodiscard]] virtual bool IsBool() const { return false; }
    // True for a choice among an enumeration's values.
    [[nodiscard]] virtual bool IsEnum() const { return false; }

    // numeric value, kept in [Min, Max]
    [[nodiscard]] float get_Value() const { return value; }
    [[nodiscard]] float get_Min() const { return min; }
    [[nodiscard]] float get_Max() const { return max; }
    // Raising Min above Max raises Max too; a value left outside is re-set, with notification.
    void set_Min(float v);
    // Lowering Max below Min lowers Min too; a value left outside is re-set, with notification.
    void set_Max(float v);
    [[nodiscard]] bool get_Stepped() const { return stepped; }
    explicit operator float() const { return value; }
    // With notification.
    void SetValue(float v) { SetValue(v, true); }
    // Clamps into [Min, Max]; when notifying, calls back even if the value did not move.
    virtual void SetValue(float v, bool notify);
    // By 1 when Stepped, wrapping to Min past Max; calls back even if the value did not move.
    virtual void Increment();
    // By 1 when Stepped, wrapping to Max below Min; calls back even if the value did not move.
    virtual void Decrement();
    void SetCallback(DebugOptionCallback callback) { this->callback = std::move(callback); }

    // text, built on request only
    // The shortest text that reads back to the value, with the game culture's
    // decimal separator (TextLocale::get_Culture).
    [[nodiscard]] virtual std::string GetValueText() const;
    [[nodiscard]] virtual std::string ToString() const;
    // The value text as of the last UpdateValueText, for the menu; at construction
    // the invariant form ('.' decimals), as the culture is not known that early.
    [[nodiscard]] const std::string& get_ValueText() const { return valueText; }
    [[nodiscard]] const std::string& get_LastValueText() const { return lastValueText; }
    // Sets ValueText and LastValueText to GetValueText's text of the numeric value.
    void UpdateValueText();

protected:
    DebugOption() = default;

    // Shared by every constructor; adds the option to `page` (the default page
    // when null) as its last step, so the page sees the final name and value.
    void Init(std::string name, bool isAction, std::any userData, std::optional<std::string> unit,
              DebugOptionGroup* page, bool stepped, float value, float min, float max, engine::Color colour);
    // Sets the stored value without clamping or callback (presets, kind-specific setters).
    void StoreValue(float v) { value = v; }

private:
    friend class DebugOptionGroup;

    std::string name;
    bool enabled = true;
    std::string valueText;
    std::string lastValueText;
    bool stepped = true;
    float value = 0.0f;
    float min = 0.0f;
    float max = 0.0f;
    DebugOptionCallback callback;
    bool isAction = false;
    std::any userData;
    std::optional<std::string> unit;
    engine::Color colour = DefaultColour;
    DebugOptionGroup* group = nullptr;
};

}  // namespace game
