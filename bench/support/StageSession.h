#pragma once
// One game as the application starts it for a bot run, for the benchmarks that play a stage:
// a fresh world, a throwaway store, the physics layers, the build list, the autoplay bot as
// the finger. Frames are 1/60 s; a measured frame leaves the bot's own time and allocations
// out.
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "AutoplayBot.h"

namespace bh {
class World;
}

namespace benchsupport {

using Clock = std::chrono::steady_clock;

inline constexpr float kFrame = 1.0f / 60.0f;

double Ms(Clock::duration d);
double Ns(Clock::duration d);

// The ball skin and background the store holds when the scene loads; 1 is the plain look.
struct Look {
    int ball = 1;
    int bg = 1;
};

class StageSession {
public:
    StageSession();
    ~StageSession();
    StageSession(const StageSession&) = delete;
    StageSession& operator=(const StageSession&) = delete;

    bool ok() const { return ok_; }

    // The game scene reads the stage and the looks from the store as it is built; the
    // switch happens at the end of the next frame.
    void RequestStage(int stage, Look look = {});

    void Frame();

    struct Measured {
        Clock::duration time{};
        std::size_t allocations = 0;
    };
    // One frame, timed and with its heap allocations counted, the bot's share taken out.
    Measured MeasuredFrame();

    // Frames until the run is under way; false if the tap never took.
    bool StartRun();

private:
    std::unique_ptr<bh::World> world_;
    bool ok_ = false;
    app::AutoplayBot bot_{1};
    Clock::duration botTime_{};
    std::size_t carried_ = 0;  // counted in this frame before the bot paused the counter
};

struct FrameStats {
    double meanNs = 0, medianNs = 0, maxNs = 0;
};

FrameStats Summarise(std::vector<double> ns);

}  // namespace benchsupport
