#pragma once
// Draws the world once a frame: every live camera in depth order, then the interface draw
// list. Live renderers, cameras, lights, particle systems and animators register themselves
// as they go live, so nothing walks the scene. After Update it advances particles, animators
// and clip players with scaled time.
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Registry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Object.h"

namespace bh {

class Animation;
class Animator;
class Behaviour;
class Camera;
class Light;
class Material;
class ParticleSystem;
class RenderBackend;
class Renderer;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    int Order() const override { return 100; }
    void AfterUpdate() override;
    void Render() override;
    void OnSceneChanged() override;

    // The system of the current world (made on first use) / nullptr when it has none.
    static RenderSystem& Get();
    static RenderSystem* Find();

    // A backend for this system only (tests); nullptr goes back to RenderBackend::Active().
    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend& backend() const;

    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_.items(); }
    Light* light() const { return lights_.empty() ? nullptr : lights_.front(); }

    // Renderer-owned material copies live here until a scene change finds them unused.
    Material* AdoptInstance(std::unique_ptr<Material> m);
    // A renderer's own copy of `from` (what Renderer::material() makes), taken from the spares
    // when there are any.
    Material* MakeInstance(const Material& from, Renderer* owner);
    // Makes `count` spare copies ready, so that as many renderers can take their own
    // material in play without allocating (a stage declares the cubes it may recolour).
    void ReserveMaterialInstances(size_t count);
    size_t spareMaterialInstances() const { return spareInstances_.size(); }
    size_t instanceMaterialCount() const { return instances_.size(); }
    // Frees copies no renderer refers to any more; answers how many went.
    size_t ReleaseUnusedInstances();

    const RenderStats& stats() const { return stats_; }

private:
    void DrawCamera(const Camera& camera);
    // Fits the light's depth pass to `camera`; false when this camera draws no shadows.
    bool PrepareShadows(const Camera& camera, CameraFrame& frame, ShadowPass& pass,
                        Frustum& casterBox) const;
    void ReserveForAll();
    size_t reservedFor_ = 0;  // how many renderers existed at the last ReserveForAll

    RenderBackend* backend_ = nullptr;
    Registry<Renderer> renderers_;
    Registry<ParticleSystem> particles_;
    Registry<Animator> animators_;
    Registry<Animation> animations_;
    std::vector<Camera*> cameras_;  // in the order they went live
    std::vector<Light*> lights_;
    std::vector<std::unique_ptr<Material>> instances_;
    std::vector<std::unique_ptr<Material>> spareInstances_;

    DrawList drawList_;
    DrawList shadowList_;  // casters of the light's depth pass, batched by mesh
    std::vector<Camera*> cameraOrder_;
    std::vector<Ref<ParticleSystem>> stopped_;
    std::vector<Behaviour*> listeners_;  // of one stopped system; kept to avoid allocating
    RenderStats stats_;
};

}  // namespace bh
