#pragma once
#include "engine/scene/EngineSystem.h"

namespace bh {

// Hands the sound service each frame's real seconds at the end of the frame, after every
// sound the frame asked for: the null device mixes that much (the speaker keeps its own
// clock and ignores it).
class AudioSystem : public EngineSystem {
public:
    int Order() const override { return 100; }
    void Render() override;
};

}  // namespace bh
