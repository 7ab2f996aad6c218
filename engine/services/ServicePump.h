#pragma once
#include "engine/scene/EngineSystem.h"

namespace bh {

// Delivers the outside services' queued answers once a frame, before any game code runs, so
// a callback never arrives inside the call that asked for it.
class ServicePump : public EngineSystem {
public:
    int Order() const override { return -100; }
    void BeginFrame() override;
};

}  // namespace bh
