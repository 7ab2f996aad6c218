#pragma once
// The main menu's side of the shop panel. The panel is the same in the game scene and in the
// main scene: in the game scene it finds its texts and the gem counter through the stage
// controller; in the main scene the menu controller hands them over through this interface,
// registering itself while it lives (Register in Awake, Unregister in OnDestroy). The shop
// never needs to know the menu's class.
#include "game/SceneSeat.h"

class LocalizationController;

class ShopMenuHost {
public:
    virtual ~ShopMenuHost() = default;

    // The menu scene's text controller (its record may still be empty before it starts).
    virtual LocalizationController* ShopTextController() = 0;
    // Shows the stored gem total on the menu's own counter after a purchase.
    virtual void GemRefresh() = 0;

    // The host of the running scene, or null (the game scene has none).
    static ShopMenuHost* Current() { return SceneSeat<ShopMenuHost>::Current(); }
    static void Register(ShopMenuHost* host) { SceneSeat<ShopMenuHost>::Take(host); }
    // Only the host that is registered goes; a late call from an older one changes nothing.
    static void Unregister(ShopMenuHost* host) { SceneSeat<ShopMenuHost>::Leave(host); }
};
