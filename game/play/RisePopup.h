#pragma once
// A "+1" over the finish hole: it springs up to full size, rises, slows and fades out, then
// hides itself so its pool can show it again.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vector3.h"

namespace bh {
class Text;
}

class RisePopup : public bh::Behaviour {
    BH_TYPE(RisePopup, bh::Behaviour)
public:
    float rise = 2.4f;      // units climbed over its life
    float lifetime = 1.2f;  // seconds
    float popTime = 0.15f;  // seconds to spring to full size
    float fadeFrom = 0.7f;  // share of its life after which it fades

    // Shows it at `at`, from where it rises, reading "+1".
    void Play(const bh::Vector3& at);
    // Another "+1" landed while this one is young: it counts it ("+2", "+3", ...) and bumps
    // in scale instead of a second copy stacking on it; it stays up while they keep coming.
    void Merge();
    int count() const { return count_; }
    // Seconds since it was shown or last took a merge.
    float sinceLastCount() const { return sinceCount_; }
    // Bigger for a moment after each merge.
    static constexpr float kBump = 0.3f;
    static constexpr float kBumpTime = 0.2f;

    void Awake() override;
    void Update() override;

    // Height over its start and size and opacity `t` seconds into its life.
    struct Pose {
        float height, scale, alpha;
    };
    Pose PoseAt(float t) const;

private:
    void Apply();
    void WriteCount();
    bh::Vector3 start_;
    bh::Vector3 restScale_{1, 1, 1};
    float age_ = 0;
    float sinceCount_ = 0;
    int count_ = 1;
    std::vector<bh::Ref<bh::Text>> texts_;
    std::vector<bh::Color> textColors_, outlineColors_;
};
