#pragma once
// Runs the frame loop: headless (fixed frame time, no window) or in a window. The host may
// also drive frames one at a time (a browser calls RunOneFrame per animation frame).
#include <cstdint>
#include <memory>
#include <string>

namespace bh {

class World;

struct RunOptions {
    bool headless = false;
    int64_t frames = -1;            // stop after this many frames; -1 runs until quit
    double frameTime = 1.0 / 60.0;  // headless: the fixed time of one frame
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshotPath;  // window: save the frame at screenshotAt and quit
    double screenshotAt = 0.0;   // seconds of game time
    bool stats = false;          // print frame CPU time and draw calls once a second
};

class Driver {
public:
    virtual ~Driver() = default;
    // False with `error` set when the driver cannot start (no display, no GL).
    virtual bool Init(const RunOptions& options, std::string& error) = 0;
    // One frame; false once the loop should end.
    virtual bool RunOneFrame(World& world) = 0;
    // The whole loop; the exit code of the program.
    virtual int Run(World& world);
    // Saves the next frame drawn to a PNG at `path` (the bot's look at a screen before it
    // presses). False when this driver draws nothing (headless).
    virtual bool RequestScreenshot(const std::string& path) {
        (void)path;
        return false;
    }
};

std::unique_ptr<Driver> CreateHeadlessDriver();
// The SDL2 + OpenGL window driver.
std::unique_ptr<Driver> CreateWindowDriver();

}  // namespace bh
