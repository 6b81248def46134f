#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "storage/DateTime.h"

namespace game {

class VromiMeter;
class VromiText;

// A download's progress: a meter and the size text (megabytes done and in
// all, then the time left when there is any). A progress outside 0..1 hides
// the view.
class DownloadProgressView : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<VromiMeter> meter;
    engine::Ref<VromiText> sizeText;

    void SetProgress(std::int64_t totalBytes, float progress, float secondsRemaining);

private:
    static const bool registered;
};

// Forwards a download's figures to its progress view and shows the stalled
// mark while the device is offline, or when the progress has not moved for
// kStallSeconds of wall-clock time. A finished (or absent) download never stalls.
class ConnectionWatch : public engine::MonoBehaviour {
public:
    static constexpr double kStallSeconds = 15.0;

    engine::Ref<engine::GameObject> stalledMark;
    engine::Ref<DownloadProgressView> progressView;
    DateTime lastChange = DateTime::get_UtcNow();
    float lastProgress = 0.0f;

    void SetProgress(std::int64_t totalBytes, float progress, float extra);
    void Reset() { SetProgress(0, -1.0f, -1.0f); }
    [[nodiscard]] static bool IsInternetReachable();

    void Update() override { CheckStalled(); }
    void CheckStalled();

private:
    static const bool registered;
};

}  // namespace game
