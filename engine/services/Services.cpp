#include "engine/services/Services.h"

#include "engine/core/EngineContext.h"
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/DesktopAndroidBridge.h"
#include "engine/services/DesktopPublisherSdk.h"

namespace bh {
namespace {

struct Installed : ContextState {
    static constexpr ContextPart kPart = ContextPart::Services;
    std::unique_ptr<AndroidBridge> android;
    std::unique_ptr<PublisherSdk> publisher;
    std::unique_ptr<::bh::Analytics> analytics;
};

Installed& State() {
    return EngineContext::Current().Get<Installed>();
}

}  // namespace

AndroidBridge& Services::Android() {
    auto& android = State().android;
    if (!android) android = std::make_unique<DesktopAndroidBridge>();
    return *android;
}

PublisherSdk& Services::Publisher() {
    auto& publisher = State().publisher;
    if (!publisher) publisher = std::make_unique<DesktopPublisherSdk>();
    return *publisher;
}

::bh::Analytics& Services::Analytics() {
    auto& analytics = State().analytics;
    if (!analytics) analytics = std::make_unique<DesktopAnalytics>();
    return *analytics;
}

void Services::SetAndroid(std::unique_ptr<AndroidBridge> bridge) {
    State().android = std::move(bridge);
}

void Services::SetPublisher(std::unique_ptr<PublisherSdk> sdk) {
    State().publisher = std::move(sdk);
}

void Services::SetAnalytics(std::unique_ptr<::bh::Analytics> analytics) {
    State().analytics = std::move(analytics);
}

void Services::Reset() {
    Installed& s = State();
    s.android.reset();
    s.publisher.reset();
    s.analytics.reset();
}

void Services::Poll(double nowSeconds) {
    Publisher().Poll(nowSeconds);
}

}  // namespace bh
