#pragma once
// The platform's high-resolution clock, for pacing real frames. Headless runs never read it.
namespace bh {

class Clock {
public:
    // Seconds since an arbitrary start; only differences mean anything.
    static double Now();
    // Blocks the thread for about `seconds`. Desktop pacing only: a browser paces its frames
    // itself and must never be blocked.
    static void Sleep(double seconds);
};

}  // namespace bh
