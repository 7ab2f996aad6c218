#pragma once
// One flying gem of a gem award: it bursts out from where the template sits, then flies into
// the gem counter's icon and hides there.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Vector3.h"

class RandomGemEffect : public bh::Behaviour {
    BH_TYPE(RandomGemEffect, bh::Behaviour)
public:
    float angle = 0;       // radians
    float moveradius = 1;  // interface units
    // The centre of the burst: the local position the object had when it was made.
    bh::Vector3 beginPosition;

    void Awake() override;

    void Show();
    void PrevEnd();
    void GemEnd();

    const bh::Vector3& wayPointEnd() const { return WayPoint_End; }

private:
    bh::Vector3 WayPoint_End;
};
