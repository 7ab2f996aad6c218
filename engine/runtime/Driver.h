#pragma once
// Runs the frame loop above every engine system: headless (fixed frame time, no window) or in
// a window. A driver's one unit of work is RunOneFrame; the loop around it belongs to the
// host, so all three hosts share the same frame:
//   - desktop and headless: `while (driver->RunOneFrame(world)) {}` (Driver::Run);
//   - browser: emscripten_set_main_loop_arg with a callback that calls RunOneFrame once and
//     cancels the main loop when it returns false. The window driver already skips its own
//     pacing there (the browser calls once per animation frame), so no system changes.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/RenderQuality.h"

namespace bh {

class World;

struct RunOptions {
    bool headless = false;
    int64_t frames = -1;            // stop after this many frames; -1 runs until quit
    double frameTime = 1.0 / 60.0;  // headless: the fixed time of one frame, seconds
    int windowWidth = 540;          // window points
    int windowHeight = 960;
    std::string screenshotPath;  // window: save the frame at screenshotAt and quit
    double screenshotAt = 0.0;   // seconds of game time
    bool stats = false;          // print frame CPU time and draw calls once a second
    // How much the GPU draws (RenderQuality): a browser follows its frame rate, a desktop
    // window draws the best picture unless asked otherwise.
#ifdef __EMSCRIPTEN__
    QualityMode quality = QualityMode::Auto;
#else
    QualityMode quality = QualityMode::High;
#endif
};

class Driver {
public:
    virtual ~Driver() = default;
    // False with `error` set when the driver cannot start (no display, no GL).
    virtual bool Init(const RunOptions& options, std::string& error) = 0;
    // One frame; false once the loop should end. Never blocks for input.
    virtual bool RunOneFrame(World& world) = 0;
    // The whole loop as a desktop or headless host runs it; the exit code of the program.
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
