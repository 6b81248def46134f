#pragma once

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class MeshQuadColors;
class VromiMeter;
class VromiText;

// Sits beside a text or meter widget on one object and sees every new text or
// value the widget is given, through the widget's filter hooks. Its own writes to
// the widget (while busy) do not come back into its hooks. The hooks are bound on
// wake and removed on destroy.
class VromiModulator : public engine::MonoBehaviour {
public:
    ~VromiModulator() override;

    // engine messages
    void Awake() override { BindWidgets(); }
    void OnDestroy() override { UnbindWidgets(); }

    virtual void BindWidgets();
    // Nothing without a text widget.
    virtual void SetText(const std::string& value);
    // `display` and `source` both start as the new text; a replaced display is
    // shown only for texts set directly (SetTextDirect).
    virtual void ModulateText(std::string& display, const std::string& source);
    virtual void ModulateValue(float& value);

    // The widget's text, empty without one.
    [[nodiscard]] std::string GetText() const;
    // The meter's value, else the text parsed in the current culture (0 when it is no number).
    [[nodiscard]] float GetValue() const;
    // The meter's value, else the text in the culture's default float form.
    void SetValue(float value);

    // Numbers as texts in the current culture, in every style but hexadecimal: one
    // sign before or after the digits or parentheses around them (negative),
    // grouped digits, decimals and an exponent, white space around.
    [[nodiscard]] static bool TryParseNumber(const std::string& text, float& value);
    [[nodiscard]] static std::string FloatText(float value);

    engine::Ref<VromiText> text;
    engine::Ref<VromiMeter> meter;

protected:
    bool busy = false;

private:
    static const bool registered;

    void UnbindWidgets();

    int textToken = 0;
    int valueToken = 0;
};

// Moves a changing number to its new value over `duration` seconds of scaled
// game time instead of showing it at once. The first value is adopted without a
// count; a new value during a count restarts it from the value reached.
class VromiCountTo : public VromiModulator {
public:
    enum RoundingMode { RoundNone = 0, RoundNearest = 1, RoundRollingDigits = 2 };

    float duration = 1.0f;
    bool ignoreInitialValue = true;
    int roundingMode = RoundRollingDigits;
    std::string tickSound;
    float tickInterval = 0.1f;

    // engine messages
    void Start() override;
    void Update() override;

    void ModulateValue(float& value) override;
    void CountTo(float newTarget);

    [[nodiscard]] float get_Current() const { return current; }
    void set_Current(float value);
    [[nodiscard]] bool get_IsCounting() const { return counting; }
    [[nodiscard]] float get_Destination() const { return destination; }
    [[nodiscard]] std::optional<float> get_StartValue() const { return startValue; }

    // Rolling digits keep the leading digits the widget already shows and roll in
    // the rest: start 1000, destination 2000, x 1537, shown 1200 give 1530.
    [[nodiscard]] static float Round(int mode, float x, float start, float destination, float shown);

protected:
    virtual float AdjustTarget(float value) { return value; }
    virtual float Normalize(float value) { return value; }
    virtual void OnStep(float /*previous*/, float /*next*/) {}

    std::optional<float> startValue;
    float destination = 0.0f;
    float target = 0.0f;
    float current = 0.0f;

private:
    static const bool registered;

    void Tick(float now);

    bool counting = false;
    float startTime = 0.0f;
    float nextTickTime = 0.0f;
    float lastTickValue = 0.0f;
};

// A count on a number text.
class VromiTextCountTo : public VromiCountTo {
public:
    static constexpr const char* kMenuPath = "Vromi Modulator/Text CountTo";
    void BindWidgets() override;
    void ModulateText(std::string& display, const std::string& source) override;

private:
    static const bool registered;
};

// A count on a meter value (or a number text), optionally wrapping in the unit range.
class VromiValueCountTo : public VromiCountTo {
public:
    static constexpr const char* kMenuPath = "Vromi Modulator/Value CountTo";
    enum WrapMode { WrapNone = 0, WrapUnit = 1 };
    enum WrapDirection { WrapUpwards = 1, WrapDownwards = 2 };

    int wrapMode = WrapNone;
    int wrapDirection = 0;
    std::string actionOnWrapDown;
    std::string actionOnWrapUp;

    void BindWidgets() override;
    [[nodiscard]] std::pair<float, float> GetRange() const { return {0.0f, Range()}; }

protected:
    float AdjustTarget(float value) override;
    float Normalize(float value) override;
    void OnStep(float previous, float next) override;

private:
    static const bool registered;

    [[nodiscard]] float Range() const { return wrapMode == WrapUnit ? 1.0f : 0.0f; }
};

// Rewrites number texts: grouped whole numbers or clock and duration forms.
class VromiTextNumberFormat : public VromiModulator {
public:
    static constexpr const char* kMenuPath = "Vromi Modulator/Text Number Format";
    enum FormatMode { Number = 0, MinutesSeconds = 1, HoursMinutesSeconds = 2, LocalisedDuration = 3 };

    static constexpr const char* kTimeSeparator = ":";
    static constexpr const char* kZeroPad = "0";
    static constexpr const char* kUnitSeparator = " ";
    static constexpr const char* kUnitTable = "Time";
    static constexpr const char* kHoursKey = "HoursShort";
    static constexpr const char* kMinutesKey = "MinutesShort";
    static constexpr const char* kSecondsKey = "SecondsShort";

    int formatMode = Number;

    void ModulateText(std::string& display, const std::string& source) override;
    // Whole seconds, minutes and hours, each truncated; empty for another mode.
    [[nodiscard]] static std::string FormatDuration(int mode, float seconds);

private:
    static const bool registered;
};

// Puts a fixed text before and after every directly set text.
class VromiTextPrePostFix : public VromiModulator {
public:
    static constexpr const char* kMenuPath = "Vromi Modulator/Text PrePostFix";
    std::string prefix;
    std::string postfix;

    void ModulateText(std::string& display, const std::string& source) override;

private:
    static const bool registered;
};

// Reveals its text character by character, like a typewriter, on unscaled real
// time (it runs while the game is paused), with an optional cursor after the
// last shown character. Restarts when it starts and on Restart.
class VromiTextReveal : public VromiModulator {
public:
    float charsPerSecond = 15.0f;
    float startDelay = 0.0f;
    engine::Ref<engine::GameObject> cursor;
    bool hideCursorWhenDone = false;
    float cursorHideDelay = 0.0f;

    void BindWidgets() override;
    void Start() override { Restart(); }
    void Update() override;
    void Restart();
    // Shows the first `count` non-white-space characters.
    void Reveal(int count);
    [[nodiscard]] bool get_IsRevealing() const { return revealing; }

private:
    static const bool registered;
    void PlaceCursor(int quad);
    engine::Ref<MeshQuadColors> quads;
    engine::Ref<VromiText> textWidget;
    float revealStartTime = 0.0f;
    bool revealing = false;
    int lastCount = -1;
    float cursorOffset = 0.0f;
};

}  // namespace game
