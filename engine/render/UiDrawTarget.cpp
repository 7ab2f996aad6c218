#include "engine/render/UiDrawList.h"

namespace bh {
namespace {

const UiDrawList* g_list = nullptr;

}  // namespace

void UiDrawTarget::Install(const UiDrawList* list) {
    g_list = list;
}
const UiDrawList* UiDrawTarget::Current() {
    return g_list;
}

}  // namespace bh
