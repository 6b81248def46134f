/*
 * Refreshes a debug overlay on every Update: frame rate, two profiler counters, memory, a free
 * label and a timed message. Three debug switches, shared by all instances, decide what is shown,
 * while the message follows only its own countdown. Frame rate and memory remember the last value
 * shown, so their texts are rebuilt only when the reading changes.
 */
#include "screens/LabelHolder.h"

#include "core/CompositeFormat.h"
#include "debug/DebugOptionBool.h"
#include "debug/FpsCounter.h"
#include "debug/PerformanceStats.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "services/NativeUtilities.h"
#include "vromi/VromiText.h"

namespace game {

const bool LabelHolder::registered = [] {
    engine::TypeRegistry::Register<LabelHolder, engine::MonoBehaviour>("LabelHolder")
        .Field("frameRateText", &LabelHolder::frameRateText)
        .Field("memoryText", &LabelHolder::memoryText)
        .Field("firstCounterText", &LabelHolder::firstCounterText)
        .Field("secondCounterText", &LabelHolder::secondCounterText)
        .Field("freeLabel", &LabelHolder::freeLabel)
        .Field("messageText", &LabelHolder::messageText);
    // The switches are on the debug pages from the start, before any overlay exists.
    (void)get_MemoryOption();
    (void)get_FrameRateOption();
    (void)get_LabelOption();
    return true;
}();

namespace {

void SetText(VromiText* text, const std::string& value) {
    if (text != nullptr) text->set_Text(value);
}

std::string Fill(const char* format, const FormatArg& value) {
    const FormatArg args[] = {value};
    return CompositeFormat::Format(format, args);
}

}  // namespace

LabelHolder::LabelHolder() : meter(std::make_unique<FpsCounter>()) {}
// Defined here, where FpsCounter's header is included, because unique_ptr needs the complete type
// to delete the meter.
LabelHolder::~LabelHolder() = default;

// The function-local static is built on first use, so the registration above can call this during
// static initialisation without depending on the order of other statics.
DebugOptionBool& LabelHolder::get_MemoryOption() {
    static DebugOptionBool option(ShowMemoryOption, false);
    return option;
}

DebugOptionBool& LabelHolder::get_FrameRateOption() {
    static DebugOptionBool option(std::string(PerformanceOptionGroup) + "/" + ShowFrameRateOption, false);
    return option;
}

DebugOptionBool& LabelHolder::get_LabelOption() {
    static DebugOptionBool option(std::string(LabelOptionGroup) + "/" + ShowLabelOption, false);
    return option;
}

void LabelHolder::SetLabelText(const std::string& text) { SetText(freeLabel.get(), text); }

std::string LabelHolder::GetLabelText() const { return freeLabel != nullptr ? freeLabel->get_Text() : std::string(); }

void LabelHolder::DestroySelf() { engine::Object::Destroy(get_gameObject()); }

// Each bound belongs to the faster band: 30 is fast, 29 fair, 19 mid and 14 slow. Update cuts off
// the fraction first, so 29.9 counts as 29.
engine::Color LabelHolder::ColourForRate(std::int32_t framesPerSecond) {
    if (framesPerSecond >= 30) return kFastColour;
    if (framesPerSecond >= 20) return kFairColour;
    if (framesPerSecond >= 15) return kMidColour;
    return kSlowColour;
}

void LabelHolder::Update() {
    // A switch turned off forgets the value shown, so that turning it on again
    // shows the value even when it has not changed meanwhile.
    if (!get_FrameRateOption().get_BoolValue()) {
        // No real frame rate is -1, so the next reading always differs from it and is drawn.
        lastFrameRate = -1;
        SetText(frameRateText.get(), "");
        SetText(firstCounterText.get(), "");
        SetText(secondCounterText.get(), "");
    } else {
        ShowFrameRate(static_cast<std::int32_t>(meter->GetFps()));
        ShowCounters();
    }
    if (!get_MemoryOption().get_BoolValue()) {
        lastMemory = -1.0f;
        SetText(memoryText.get(), "");
    } else {
        ShowMemory(NativeUtilities::GetResidentMemoryMB());
    }

    const bool labelOn = get_LabelOption().get_BoolValue();
    // Visibility is written only when the switch changes, so a value set elsewhere lasts until the
    // next change.
    if (labelOn != labelShown) {
        labelShown = labelOn;
        if (freeLabel != nullptr) freeLabel->set_Visible(labelOn);
    }
    UpdateMessage();
}

void LabelHolder::ShowFrameRate(std::int32_t framesPerSecond) {
    if (framesPerSecond == lastFrameRate) return;
    lastFrameRate = framesPerSecond;
    if (frameRateText == nullptr) return;
    frameRateText->set_Text(Fill(FrameRateFormat, FormatArg(framesPerSecond)));
    frameRateText->set_Color1(ColourForRate(framesPerSecond));
}

// A first counter of zero is taken to mean that the profiler isn't delivering yet. Profiling is
// then requested once and both texts are cleared; later zero readings return early and leave the
// texts alone.
void LabelHolder::ShowCounters() {
    const std::uint32_t first = PerformanceStats::GetProfilerCounterA();
    if (first != 0) {
        SetText(firstCounterText.get(), Fill(FirstCounterFormat, FormatArg(first)));
        SetText(secondCounterText.get(), Fill(SecondCounterFormat, FormatArg(PerformanceStats::GetProfilerCounterB())));
        return;
    }
    if (profilerStarted) return;
    profilerStarted = true;
    // Through the monitor, which calls the native profiler only on the device
    // that has it, and samples from then on.
    if (PerformanceStats* monitor = PerformanceStats::get_Instance()) monitor->SetProfiling(true);
    SetText(firstCounterText.get(), "");
    SetText(secondCounterText.get(), "");
}

void LabelHolder::ShowMemory(float megabytes) {
    // Exact comparison is enough here, as it only asks whether the same reading came back.
    if (megabytes == lastMemory) return;
    lastMemory = megabytes;
    SetText(memoryText.get(), Fill(MemoryFormat, FormatArg(megabytes)));
}

void LabelHolder::UpdateMessage() {
    // A positive time starts a message. Its text is copied only at this point, so a new text set
    // while one is showing isn't drawn, though a larger time left keeps the current one up longer.
    if (!messageShown && messageTimeLeft > 0.0f) {
        messageShown = true;
        if (messageText != nullptr) {
            messageText->set_Text(message);
            messageText->set_Visible(true);
        }
    }
    if (!messageShown) return;
    // The starting frame counts too: 2 seconds at 0.5 per frame leave 1.5, 1, 0.5 and 0, so the
    // message is hidden in the fourth Update.
    messageTimeLeft -= engine::Time::get_deltaTime();
    if (messageTimeLeft > 0.0f) return;
    messageShown = false;
    if (messageText != nullptr) {
        messageText->set_Text("");
        messageText->set_Visible(false);
    }
}

}  // namespace game
