#include "AutoplayDecision.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Nearer things matter more: they are surer and there is less time to change course.
float Nearness(float dz, float lookAhead) {
    return 1.0f / (1.0f + std::max(dz, 0.0f) / (0.4f * lookAhead));
}

bool Overlaps(float centre, float spanLeft, float spanRight, const BotItem& item, float margin) {
    return item.x + item.halfWidth + margin > centre + spanLeft &&
           item.x - item.halfWidth - margin < centre + spanRight;
}

}  // namespace

float ChooseTargetX(const BotSnapshot& s, const BotTuning& t) {
    const float lo = s.laneMinX + t.laneMargin - s.spanLeft;
    const float hi = s.laneMaxX - t.laneMargin - s.spanRight;
    if (lo >= hi) return 0.5f * (lo + hi);  // wider than the lane: stay in the middle

    const float depth = std::max(s.frontZ - s.backZ, 0.0f);
    const float speed = std::max(s.speed, 0.1f);
    const float toGoal = s.goalZ - s.frontZ;
    // Lining up takes time, not distance: a boosted group needs to start sooner.
    const float endDistance = std::max(t.endDistance, speed * t.endSeconds);
    const bool endGame = s.hasHole && toGoal < endDistance;

    // A grid across the lane plus the places that matter exactly: staying put, the last
    // choice and the hole.
    const int steps = static_cast<int>(std::floor((hi - lo) / t.step));
    const float exact[] = {std::clamp(s.centerX, lo, hi), std::clamp(s.previousTargetX, lo, hi),
                           std::clamp(s.holeX, lo, hi), hi};
    float best = exact[0];
    float bestScore = -1e30f;
    for (int k = -4; k <= steps; ++k) {
        const float c = k < 0 ? exact[k + 4] : lo + t.step * static_cast<float>(k);
        const float shift = std::fabs(c - s.centerX);
        float score = 0;
        for (const BotItem& cube : s.cubes) {
            const float dz = cube.z - s.frontZ;
            if (dz < -depth - cube.halfWidth || dz > t.lookAhead) continue;
            if (cube.z > s.goalZ) continue;  // past the gate it can no longer join
            // Only what the group can reach sideways before the cube is level with it.
            const float reach = s.lateralSpeed * std::max(dz, 0.0f) / speed + cube.halfWidth;
            if (shift > reach) continue;
            if (Overlaps(c, s.spanLeft, s.spanRight, cube, 0)) {
                score += cube.value * Nearness(dz, t.lookAhead);
            }
        }
        for (const BotItem& bomb : s.bombs) {
            const float dz = bomb.z - s.frontZ;
            if (dz < -depth - bomb.halfWidth || dz > t.lookAhead) continue;
            if (Overlaps(c, s.spanLeft, s.spanRight, bomb, t.bombMargin)) {
                int inLine = 0;
                for (const BotItem& g : s.groupCubes) {
                    inLine += Overlaps(c + g.x, -g.halfWidth, g.halfWidth, bomb, t.bombMargin);
                }
                score -= (t.bombPenalty + t.bombPerCube * static_cast<float>(inLine)) *
                         Nearness(dz, t.lookAhead);
            }
            // Sliding sideways to c sweeps the lane between here and there: a bomb that the
            // group reaches before it has finished the slide is hit on the way.
            const float slideZ = s.speed * shift / std::max(s.lateralSpeed, 0.1f);
            if (dz < slideZ + 0.5f) {
                const float a = std::min(c, s.centerX), b = std::max(c, s.centerX);
                if (bomb.x + bomb.halfWidth + t.bombMargin > a + s.spanLeft &&
                    bomb.x - bomb.halfWidth - t.bombMargin < b + s.spanRight) {
                    score -= t.bombPenalty + 2 * t.bombPerCube;
                }
            }
        }
        if (endGame) {
            // Balls fly straight ahead from their cubes: the group's centre on the hole.
            const float closeness = 1.0f - std::max(toGoal, 0.0f) / endDistance;
            score -= t.holeWeight * (0.3f + 0.7f * closeness) * std::fabs(c - s.holeX);
        }
        score -= t.moveCost * (std::fabs(c - s.previousTargetX) + shift);
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

bh::Vector3 PredictShuttle(const bh::Vector3& start, const bh::Vector3& end, const bh::Vector3& now,
                           bool towardsEnd, float speed, float t) {
    const bh::Vector3 d = end - start;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len < 1e-3f || t <= 0 || speed <= 0) return now;
    // Unfold the back-and-forth into one run around a loop of twice the length.
    const bh::Vector3 rel = now - start;
    const float s = std::clamp((rel.x * d.x + rel.y * d.y + rel.z * d.z) / len, 0.0f, len);
    const float u = std::fmod((towardsEnd ? s : 2 * len - s) + t * speed, 2 * len);
    const float along = u <= len ? u : 2 * len - u;
    return start + d * (along / len);
}

Finger PlanPointer(const PointerPlanInput& in) {
    Finger out = in.finger;
    const float left = in.edgeMargin, right = in.screenWidth - in.edgeMargin;
    const float need = (in.desiredX - in.centerX) / in.gain;  // pixels still to travel
    if (!in.finger.held) {
        // Put the finger down with room for the whole travel on the side it goes to.
        out.held = true;
        out.x = std::clamp(0.5f * in.screenWidth - 0.5f * need, left, right);
        out.y = in.finger.y > 0 ? in.finger.y : 0.5f * in.screenHeight;
        return out;
    }
    const float x = in.anchor.pointerX + (in.desiredX - in.anchor.centerX) / in.gain;
    if (x < left || x > right) {
        // Off the screen: lift the finger; the next frame presses again.
        out.held = false;
        return out;
    }
    out.x = x;
    return out;
}

}  // namespace app
