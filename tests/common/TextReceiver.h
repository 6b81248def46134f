#pragma once

#include <string>
#include <thread>
#include <vector>

#include "engine/MonoBehaviour.h"

// A registered behaviour ("Tests.TextReceiver") that records every text-carrying
// message native code sends it, with the thread that delivered it. Methods:
// "OpenURL", "OnStatus" and "OnMemoryWarning", each taking one string.
class TextReceiver : public engine::MonoBehaviour {
public:
    struct Received {
        std::string method;
        std::string text;
        std::thread::id thread;
    };

    // Defined beside the registration, so that every user links it.
    TextReceiver();

    void OpenURL(const std::string& text) { Record("OpenURL", text); }
    void OnStatus(const std::string& text) { Record("OnStatus", text); }
    void OnMemoryWarning(const std::string& text) { Record("OnMemoryWarning", text); }

    std::vector<Received> received;

private:
    void Record(const char* method, const std::string& text);
};
