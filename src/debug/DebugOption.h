#pragma once

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "engine/Color.h"

namespace game {

class DebugOptionGroup;

// A named, coloured debug value that a developer inspects and changes at run
// time and that game code reads on its hot paths: the base of every option kind.
// An option belongs to one page (DebugOptionGroup::get_Default() unless another
// is given), joins it as the last step of construction and leaves it when
// destroyed. Options are not copyable: their page refers to them by address.
// Main thread only.
class DebugOption {
public:
    // Around the unit text appended to the name of an option that has one.
    static constexpr const char* kUnitOpen = " [";
    static constexpr const char* kUnitClose = "]";
    // The colour of options created without one.
    static const engine::Color DefaultColour;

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
    // Lower-cased, or empty when the option has no unit.
    [[nodiscard]] const std::optional<std::string>& get_Unit() const { return unit; }
    // The colour given, lightened so that no option is drawn too dark.
    [[nodiscard]] const engine::Color& get_Colour() const { return colour; }
    // The page the option belongs to; null only once that page was destroyed.
    [[nodiscard]] DebugOptionGroup* get_Group() const { return group; }

    // numeric value, kept in [Min, Max]
    [[nodiscard]] float get_Value() const { return value; }
    [[nodiscard]] float get_Min() const { return min; }
    [[nodiscard]] float get_Max() const { return max; }
    [[nodiscard]] bool get_Stepped() const { return stepped; }
    [[nodiscard]] const std::string& get_ValueText() const { return valueText; }
    [[nodiscard]] const std::string& get_LastValueText() const { return lastValueText; }
    explicit operator float() const { return value; }

protected:
    DebugOption() = default;

    // Shared by every constructor; adds the option to `page` (the default page
    // when null) as its last step, so the page sees the final name and value.
    void Init(std::string name, bool isAction, std::any userData, std::optional<std::string> unit,
              DebugOptionGroup* page, bool stepped, float value, float min, float max, engine::Color colour);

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
    bool isAction = false;
    std::any userData;
    std::optional<std::string> unit;
    engine::Color colour = DefaultColour;
    DebugOptionGroup* group = nullptr;
};

}  // namespace game
