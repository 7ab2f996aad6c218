#include "engine/render/RenderBackend.h"

#include "engine/render/NullBackend.h"

namespace bh {
namespace {

RenderBackend* g_active = nullptr;

}  // namespace

RenderBackend* RenderBackend::Active() {
    static NullBackend* fallback = new NullBackend();  // lives as long as the program
    return g_active ? g_active : fallback;
}

void RenderBackend::SetActive(RenderBackend* backend) {
    g_active = backend;
}

}  // namespace bh
