#include "engine/core/EngineContext.h"
#include "engine/render/UiDrawList.h"

namespace bh {
namespace {

struct Target : ContextState {
    static constexpr ContextPart kPart = ContextPart::UiDrawTarget;
    const UiDrawList* list = nullptr;
};

}  // namespace

void UiDrawTarget::Install(const UiDrawList* list) {
    EngineContext::Current().Get<Target>().list = list;
}
const UiDrawList* UiDrawTarget::Current() {
    return EngineContext::Current().Get<Target>().list;
}

}  // namespace bh
