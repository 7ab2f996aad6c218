#pragma once
// The developer panel as the scenes' controllers hold it (GameManager and MainMenuManager name
// it in their scenes): something to open. The panel itself sits above every controller it
// drives and implements this.
#include "engine/scene/Behaviour.h"

class DevPanelHandle : public bh::Behaviour {
    BH_TYPE(DevPanelHandle, bh::Behaviour)
public:
    // Shows the panel; it takes over from there.
    virtual void Open() = 0;
};
