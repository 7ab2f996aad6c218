// A timed sequence: a behaviour that waits, acts, waits again, in straight-line code with
// C++20 coroutines. Shows: a behaviour's Start, StartCoroutine, waits in scaled seconds and
// in frames, and that waits follow game time (a slowed clock slows the sequence).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace demo {

class Countdown : public bh::Behaviour {
    BH_TYPE(Countdown, bh::Behaviour)
public:
    void Start() override { StartCoroutine(Run()); }

    bh::Coroutine Run() {
        for (int n = 3; n > 0; --n) {
            Mark(std::to_string(n));
            co_await bh::WaitForSeconds(1.0f);  // scaled game seconds
        }
        bh::Time::SetTimeScale(0.5f);  // slow motion: the next second takes two real ones
        co_await bh::WaitForSeconds(1.0f);
        co_await bh::NextFrame();
        Mark("go!");
        done = true;
    }
    void Mark(const std::string& what) {
        std::printf("game %.2f s, real %.2f s: %s\n", bh::Time::time(), bh::Time::unscaledTime(),
                    what.c_str());
        game.push_back(bh::Time::time());
        real.push_back(bh::Time::unscaledTime());
    }

    std::vector<float> game, real;
    bool done = false;
};

BH_REFLECT(Countdown) {}

}  // namespace demo

int main() {
    bh::World world;
    auto* countdown = bh::GameObject::Create("Countdown")->AddComponent<demo::Countdown>();

    // Ten real seconds at 50 frames a second; the sequence needs a little over five.
    const float frame = 0.02f;
    int frames = 0;
    for (; frames < 500 && !countdown->done; ++frames) world.Frame(frame);
    std::printf("finished after %d frames\n", frames);

    // 3, 2, 1 one second apart; then a second at full speed and one at half speed (two real
    // seconds) before "go".
    const std::vector<float>& g = countdown->game;
    const std::vector<float>& r = countdown->real;
    // A wait ends on the first frame at or past its time, so each may run up to a frame
    // over; the last stretch has two waits and a frame.
    const auto near = [&](float a, float b) { return std::fabs(a - b) < frame * 4; };
    const bool ok = countdown->done && g.size() == 4 && near(g[1] - g[0], 1) &&
                    near(g[2] - g[1], 1) && near(g[3] - g[2], 2) && near(r[3] - r[2], 3);
    std::printf("%s\n", ok ? "ok: one second per count, and the slowed second took two" : "FAILED");
    return ok ? 0 : 1;
}
