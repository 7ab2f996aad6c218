// Ray casts against the physics world. Shows: static colliders, layers (0..31) and layer
// masks, what a hit reports (object, point, normal, distance in world units), and a miss.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

constexpr int kWallLayer = 8;

// One 1 m box on the ray's path, `z` metres ahead.
bh::GameObject* Crate(const char* name, float z, int layer) {
    bh::GameObject* go = bh::GameObject::Create(name);
    go->transform()->SetPosition({0, 0, z});
    go->SetLayer(layer);
    go->AddComponent<bh::BoxCollider>();
    return go;
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

}  // namespace

int main() {
    bh::World world;
    bh::GameObject* glass = Crate("Glass", 5, kWallLayer);
    bh::GameObject* rock = Crate("Rock", 10, 0);

    const bh::Vector3 eye{0, 0, 0};
    const bh::Vector3 ahead{0, 0, 1};
    bh::RaycastHit hit;

    // Every layer: the nearest box answers, at its front face.
    const bool first = bh::Physics::Raycast(eye, ahead, hit);
    std::printf("all layers: %s at z=%.2f, %.2f m away, normal z=%.0f\n",
                first ? hit.gameObject()->name.c_str() : "nothing", hit.point.z, hit.distance,
                hit.normal.z);
    const bool sawGlass =
        first && hit.gameObject() == glass && Near(hit.distance, 4.5f) && Near(hit.normal.z, -1);

    // A mask without the wall layer: the ray passes the glass and meets the rock.
    const uint32_t notWalls = bh::Physics::kDefaultRaycastLayers & ~(1u << kWallLayer);
    const bool second = bh::Physics::Raycast(eye, ahead, hit, bh::Physics::kInfinity, notWalls);
    std::printf("without layer %d: %s, %.2f m away\n", kWallLayer,
                second ? hit.gameObject()->name.c_str() : "nothing", hit.distance);
    const bool sawRock = second && hit.gameObject() == rock && Near(hit.distance, 9.5f);

    // Too short a ray, and a ray pointing away, both miss.
    const bool shortMiss = !bh::Physics::Raycast(eye, ahead, 4.0f);
    const bool awayMiss = !bh::Physics::Raycast(eye, {0, 1, 0});
    std::printf("4 m ray: %s; upward ray: %s\n", shortMiss ? "miss" : "hit",
                awayMiss ? "miss" : "hit");

    const bool ok = sawGlass && sawRock && shortMiss && awayMiss;
    std::printf("%s\n", ok ? "ok: nearest hit, masked hit and misses as expected" : "FAILED");
    return ok ? 0 : 1;
}
