#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/Screen.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DefaultMaterials.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InsertionSort.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace bh {

RenderSystem::RenderSystem() {
    stopped_.reserve(64);
    listeners_.reserve(16);
    // Built-in shapes are made on first use; making them now keeps that out of play (the
    // first particle effect would otherwise build its quad mid-run).
    for (int i = 0; i < static_cast<int>(BuiltinMesh::Count); ++i) {
        Mesh::Builtin(static_cast<BuiltinMesh>(i));
    }
    DefaultMaterials::Lit();
    DefaultMaterials::Sprite();
    DefaultMaterials::Text();
    DefaultMaterials::Particle();
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() {
    return *World::Get().GetOrAddSystem<RenderSystem>();
}

RenderSystem* RenderSystem::Find() {
    World* w = World::Current();
    return w ? w->GetSystem<RenderSystem>() : nullptr;
}

RenderBackend& RenderSystem::backend() const {
    return backend_ ? *backend_ : *RenderBackend::Active();
}

void RenderSystem::Add(Renderer* r) {
    renderers_.Add(r);
}
void RenderSystem::Remove(Renderer* r) {
    renderers_.Remove(r);
}
void RenderSystem::Add(ParticleSystem* p) {
    particles_.Add(p);
}
void RenderSystem::Remove(ParticleSystem* p) {
    particles_.Remove(p);
}
void RenderSystem::Add(Animator* a) {
    animators_.Add(a);
}
void RenderSystem::Remove(Animator* a) {
    animators_.Remove(a);
}
void RenderSystem::Add(Animation* a) {
    animations_.Add(a);
}
void RenderSystem::Remove(Animation* a) {
    animations_.Remove(a);
}

void RenderSystem::Add(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::Remove(Camera* c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

void RenderSystem::Add(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}

void RenderSystem::Remove(Light* l) {
    lights_.erase(std::remove(lights_.begin(), lights_.end(), l), lights_.end());
}

Material* RenderSystem::AdoptInstance(std::unique_ptr<Material> m) {
    instances_.push_back(std::move(m));
    return instances_.back().get();
}

Material* RenderSystem::MakeInstance(const Material& from, Renderer* owner) {
    std::unique_ptr<Material> m;
    if (spareInstances_.empty()) {
        m = std::make_unique<Material>();
    } else {
        m = std::move(spareInstances_.back());
        spareInstances_.pop_back();
    }
    from.CopyAsInstanceInto(*m, owner);
    return AdoptInstance(std::move(m));
}

void RenderSystem::ReserveMaterialInstances(size_t count) {
    // Room for the names and paths content uses (a material's name, " (Instance)", a path
    // under assets/) and a few named colours.
    constexpr size_t kNameRoom = 96, kPathRoom = 160, kColours = 4;
    spareInstances_.reserve(count);
    while (spareInstances_.size() < count) {
        auto m = std::make_unique<Material>();
        m->name.reserve(kNameRoom);
        m->assetPath.reserve(kPathRoom);
        m->texture.reserve(kPathRoom);
        m->colors.reserve(kColours);
        spareInstances_.push_back(std::move(m));
    }
    instances_.reserve(instances_.size() + spareInstances_.size());
}

size_t RenderSystem::ReleaseUnusedInstances() {
    std::vector<const Material*> used;
    for (const Renderer* r : Renderer::All()) {
        r->ForEachMaterial(
            [](const Material* m, void* user) {
                static_cast<std::vector<const Material*>*>(user)->push_back(m);
            },
            &used);
    }
    std::sort(used.begin(), used.end());
    const size_t before = instances_.size();
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(),
                                    [&](const std::unique_ptr<Material>& m) {
                                        return !std::binary_search(used.begin(), used.end(),
                                                                   m.get());
                                    }),
                     instances_.end());
    return before - instances_.size();
}

void RenderSystem::OnSceneChanged() {
    ReleaseUnusedInstances();
}

void RenderSystem::AfterUpdate() {
    const float dt = Time::deltaTime();
    for (Animator* a : animators_.items()) a->Tick(dt);
    for (Animation* a : animations_.items()) a->Tick(dt);

    stopped_.clear();
    for (ParticleSystem* p : particles_.items()) {
        p->Simulate(dt);
        if (p->TakeStoppedNotice()) stopped_.emplace_back(p);
    }
    // Told after the pass: a behaviour that hides its effect (back into a pool) takes the
    // system out of the list being walked.
    for (const Ref<ParticleSystem>& ref : stopped_) {
        ParticleSystem* p = ref.get();
        if (!p) continue;
        listeners_.clear();
        p->gameObject()->GetComponents<Behaviour>(listeners_);
        for (Behaviour* b : listeners_) {
            if (b->isActiveAndEnabled()) b->OnParticleSystemStopped();
        }
        // A behaviour told above may already have hidden or destroyed the effect.
        if (!ref.get() || !p->gameObject()->activeInHierarchy()) continue;
        if (p->stopAction == ParticleStopAction::Disable) {
            p->gameObject()->SetActive(false);
        } else if (p->stopAction == ParticleStopAction::Destroy) {
            Object::Destroy(p->gameObject());
        }
    }
}

bool RenderSystem::PrepareShadows(const Camera& camera, CameraFrame& frame, ShadowPass& pass,
                                  Frustum& casterBox) const {
    if (RenderSettings::shadows() == ShadowQuality::Off || camera.cullingMask == 0) return false;
    if (RenderSettings::shadowResolution() <= 0) return false;
    if (frame.lightColor.r + frame.lightColor.g + frame.lightColor.b <= 0) return false;
    pass.resolution = RenderSettings::shadowResolution();
    const float reachFar = std::min(camera.farClipPlane, RenderSettings::shadowDistance());
    const float reachNear = std::min(camera.nearClipPlane, reachFar * 0.5f);
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        corners[i] = camera.ViewportToWorldPoint(
            {(i & 1) ? 1.0f : 0.0f, (i & 2) ? 1.0f : 0.0f, (i & 4) ? reachFar : reachNear});
    }
    // Casters up to a third of the slice behind it (toward the light) still reach into it.
    const ShadowFit fit =
        FitShadowMap(corners, frame.lightDirection, pass.resolution, reachFar * 0.35f);
    pass.viewProjection = fit.viewProjection;
    casterBox = fit.frustum;
    frame.shadows = true;
    frame.shadowViewProjection = fit.viewProjection;
    frame.shadowTexel = fit.texel;
    return true;
}

void RenderSystem::DrawCamera(const Camera& camera) {
    const CameraView view = camera.BuildView();
    CameraFrame frame = camera.BuildFrame();
    if (const Light* l = light()) {
        frame.lightDirection = l->transform()->forward();
        frame.lightColor = l->color * l->intensity;
    } else {
        frame.lightColor = Color::clear();
    }
    frame.ambient = RenderSettings::ambientLight();
    frame.fog = RenderSettings::fog();
    frame.fogStart = RenderSettings::fogStartDistance();
    frame.fogEnd = RenderSettings::fogEndDistance();

    ShadowPass shadowPass;
    Frustum casterBox{};
    const bool shadows = PrepareShadows(camera, frame, shadowPass, casterBox);

    drawList_.Clear();
    shadowList_.Clear();
    for (Renderer* r : renderers_.items()) {
        if (((view.cullingMask >> r->gameObject()->layer()) & 1u) == 0) continue;
        const Bounds b = r->bounds();
        if (shadows && r->castsShadows() && casterBox.Intersects(b)) r->CollectShadow(shadowList_);
        if (!view.frustum.Intersects(b)) {
            ++stats_.renderersCulled;
            continue;
        }
        ++stats_.renderersVisible;
        r->visible_ = true;
        r->Collect(view, b, drawList_);
    }
    drawList_.Build();
    const auto& batches = drawList_.batches();
    const auto& instances = drawList_.sortedInstances();
    const auto submit = std::chrono::steady_clock::now();
    if (shadows && shadowList_.size() > 0) {
        shadowList_.Build();
        const auto& sb = shadowList_.batches();
        const auto& si = shadowList_.sortedInstances();
        stats_.shadowDrawCalls +=
            backend().DrawShadowMap(shadowPass, sb.data(), sb.size(), si.data(), si.size());
        stats_.shadowCasters += static_cast<int>(si.size());
    } else {
        // Nothing casts: receivers would read a map nobody drew.
        frame.shadows = false;
    }
    stats_.drawCalls += backend().DrawCamera(frame, batches.data(), batches.size(),
                                             instances.data(), instances.size());
    stats_.backendMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - submit)
            .count();
    stats_.batches += static_cast<int>(batches.size());
    stats_.instances += static_cast<int>(instances.size());
    for (const DrawBatch& b : batches) {
        stats_.triangles += static_cast<int>(b.count) * (b.mesh ? b.mesh->triangleCount() : 0);
    }
    ++stats_.cameras;
}

void RenderSystem::ReserveForAll() {
    // Every renderer that exists, shown or hidden, has room in the lists, so pooled objects
    // going live in play (finish balls, effects) do not grow them. Particles get a fixed
    // allowance on top, trails counting twice.
    constexpr size_t kParticleInstances = 2048;
    const size_t all = Renderer::All().size();
    if (all > reservedFor_) {
        // Hidden effects (pooled bursts) get their particle room now rather than at their
        // first play.
        for (Renderer* r : Renderer::All()) {
            if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(r)) {
                if (ParticleSystem* ps = pr->system()) ps->ReserveParticles();
            }
        }
    }
    reservedFor_ = all;
    renderers_.Reserve(all);
    particles_.Reserve(all);  // every particle system comes with its renderer
    drawList_.Reserve(all + kParticleInstances);
    // Casters are mesh renderers only; the slack covers the few made in play (a clone or
    // two at the goal) without growing the list mid-run.
    constexpr size_t kLateCasters = 256;
    shadowList_.Reserve(all + kLateCasters);
}

void RenderSystem::Render() {
    const auto start = std::chrono::steady_clock::now();
    stats_ = RenderStats{};
    for (Renderer* r : renderers_.items()) r->visible_ = false;
    ReserveForAll();

    RenderBackend& out = backend();
    const int w = Screen::width(), h = Screen::height();
    const auto begin = std::chrono::steady_clock::now();
    out.BeginFrame(w, h);
    stats_.backendMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();

    cameraOrder_.assign(cameras_.begin(), cameras_.end());
    InsertionSort(cameraOrder_.begin(), cameraOrder_.end(),
                  [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : cameraOrder_) DrawCamera(*c);

    if (const UiDrawList* ui = UiDrawTarget::Current(); ui && !ui->empty()) {
        const auto submit = std::chrono::steady_clock::now();
        stats_.drawCalls += out.DrawUi(*ui, w, h);
        stats_.backendMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - submit)
                .count();
    }
    const auto end = std::chrono::steady_clock::now();
    out.EndFrame();
    stats_.backendMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - end).count();
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bh
