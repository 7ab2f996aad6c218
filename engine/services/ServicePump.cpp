#include "engine/services/ServicePump.h"

#include "engine/scene/Time.h"
#include "engine/services/Services.h"

namespace bh {

void ServicePump::BeginFrame() { Services::Poll(Time::realtimeSinceStartupAsDouble()); }

}  // namespace bh
