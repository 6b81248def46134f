/*
 * Holds the quality values in one process-wide state that the static accessors read and write.
 * Setters for counts and limits force values into range, and Reset puts the defaults back. There
 * is no locking.
 */
#include "engine/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {

struct QualityState {
    int pixelLightCount = 4;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    int masterTextureLimit = 0;
    int vSyncCount = 1;
    std::vector<std::string> names{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    int level = 3;
};

// Built on first use, so it is ready even for callers running during static initialisation.
QualityState& State() {
    static QualityState state;
    return state;
}

}  // namespace

int QualitySettings::get_pixelLightCount() { return State().pixelLightCount; }
// Negative counts become 0; there is no upper limit.
void QualitySettings::set_pixelLightCount(int value) { State().pixelLightCount = std::max(0, value); }
AnisotropicFiltering QualitySettings::get_anisotropicFiltering() { return State().anisotropicFiltering; }
void QualitySettings::set_anisotropicFiltering(AnisotropicFiltering value) { State().anisotropicFiltering = value; }
int QualitySettings::get_masterTextureLimit() { return State().masterTextureLimit; }
void QualitySettings::set_masterTextureLimit(int value) { State().masterTextureLimit = std::max(0, value); }
int QualitySettings::get_vSyncCount() { return State().vSyncCount; }
void QualitySettings::set_vSyncCount(int value) { State().vSyncCount = std::clamp(value, 0, 4); }
const std::vector<std::string>& QualitySettings::get_names() { return State().names; }
int QualitySettings::GetQualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int index) {
    // With the six default names, 0 to 5 are accepted; -1 or 6 leaves the level as it was.
    if (index < 0 || index >= static_cast<int>(State().names.size())) return;
    State().level = index;
}

// Assigns into the same object, so a reference from get_names still refers to the list, though its
// elements are replaced.
void QualitySettings::Reset() { State() = QualityState(); }

}  // namespace engine
