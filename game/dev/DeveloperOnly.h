#pragma once
// Put on a control that only developers may see (the DEV button): outside developer mode
// the object hides itself as it is made, before it is ever drawn or pressed.
#include "engine/scene/Behaviour.h"

class DeveloperOnly : public bh::Behaviour {
    BH_TYPE(DeveloperOnly, bh::Behaviour)
public:
    void Awake() override;
};
