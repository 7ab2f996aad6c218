#pragma once
// Where game code finds the outside services. The application installs the ones it wants
// (desktop ones configured from the command line, fakes in tests); whatever is not
// installed is the desktop default. Installing nullptr goes back to the default.
#include <memory>

#include "engine/services/Analytics.h"
#include "engine/services/AndroidBridge.h"
#include "engine/services/PublisherSdk.h"

namespace bh {

class Services {
public:
    static AndroidBridge& Android();
    static PublisherSdk& Publisher();
    static ::bh::Analytics& Analytics();

    static void SetAndroid(std::unique_ptr<AndroidBridge> bridge);
    static void SetPublisher(std::unique_ptr<PublisherSdk> sdk);
    static void SetAnalytics(std::unique_ptr<::bh::Analytics> analytics);

    // Everything back to the desktop defaults (tests call it between cases).
    static void Reset();
    // Once per frame from the engine, with unscaled seconds since start.
    static void Poll(double nowSeconds);
};

}  // namespace bh
