#include "support/FakeServices.h"

#include <memory>

#include "engine/scene/World.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/services/ServicePump.h"
#include "engine/services/Services.h"

namespace bh::test {

FakePublisherSdk* InstallFakeServices(World& world) {
    auto sdk = std::make_unique<FakePublisherSdk>();
    FakePublisherSdk* publisher = sdk.get();
    Services::SetPublisher(std::move(sdk));
    Services::SetAndroid(std::make_unique<FakeAndroidBridge>());
    Services::SetAnalytics(std::make_unique<FakeAnalytics>());
    world.GetOrAddSystem<ServicePump>();
    return publisher;
}

}  // namespace bh::test
