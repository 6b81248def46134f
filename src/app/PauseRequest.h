#pragma once

namespace game {

// What a caller of TimeScaleController::Pause asks of the pause; handed on to the
// Paused handlers.
struct PauseRequest {
    PauseRequest() = default;
    explicit PauseRequest(bool keepAudio) : keepAudio(keepAudio) {}

    // Leave music and the audio listener running (tutorial steps); the mission is
    // paused all the same.
    bool keepAudio = false;
};

}  // namespace game
