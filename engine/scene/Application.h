#pragma once
#include <string>

namespace bh {

class Application {
public:
    // The frame rate the game asks for; the window driver paces frames to it (-1: vsync).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the host to stop after this frame; OnApplicationQuit reaches every live behaviour.
    static void Quit();
    static bool quitRequested();
    // Two-letter language code of the system ("en", "ja", "zh-Hans", ...).
    static const std::string& systemLanguage();
    static void SetSystemLanguage(std::string code);
    static const std::string& persistentDataPath();
    // Resets everything above to start-up values (tests, a fresh world).
    static void Reset();
};

}  // namespace bh
