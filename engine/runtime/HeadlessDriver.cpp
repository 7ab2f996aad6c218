#include "engine/runtime/Driver.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"

namespace bh {

int Driver::Run(World& world) {
    while (RunOneFrame(world)) {
    }
    return 0;
}

namespace {

// No window, no clock: every frame lasts exactly the configured frame time, so a run with
// the same seed and inputs gives the same result on any machine.
class HeadlessDriver final : public Driver {
public:
    bool Init(const RunOptions& options, std::string&) override {
        options_ = options;
        return true;
    }
    bool RunOneFrame(World& world) override {
        if (Application::quitRequested()) return false;
        if (options_.frames >= 0 && frame_ >= options_.frames) return false;
        world.Frame(static_cast<float>(options_.frameTime));
        ++frame_;
        // Nobody watches a headless run: broken content ends it (the caller says why).
        if (world.contentErrorCount() > 0) return false;
        return !Application::quitRequested();
    }

private:
    RunOptions options_;
    int64_t frame_ = 0;
};

}  // namespace

std::unique_ptr<Driver> CreateHeadlessDriver() {
    return std::make_unique<HeadlessDriver>();
}

}  // namespace bh
