#pragma once
// A loose cube on the track (tag "Block"), alone or in a "BlockGroup" cluster. Once it has
// joined the group (tag "Player") it attaches further loose cubes that touch it, as a
// starting cube does.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"

namespace bh {
class Animator;
class MeshRenderer;
class Renderer;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace bh

class Block : public bh::Behaviour {
    BH_TYPE(Block, bh::Behaviour)
public:
    enum class BlockType : int32_t { normal = 0, gem = 1 };

    // Half-size of the cube's own mesh renderer's world bounds, taken when created.
    bh::Vector3 extend;
    bh::Ref<bh::MeshRenderer> meshrenderer;
    // Finish balls this cube turns into at the goal.
    int FinishBallCount = 1;
    // The most content may ask of one cube: the pools hold about fifty spare balls.
    static constexpr int kMaxFinishBalls = 100;
    bh::Ref<bh::Rigidbody> _rigidbody;
    BlockType blocktype = BlockType::normal;
    // First animator on the cube or below it, if any.
    bh::Ref<bh::Animator> m_Animator;
    // Renderers of the cube's skin model, filled when a ball skin is in use.
    std::vector<bh::Ref<bh::Renderer>> skinmeshrenderers;

    void Awake() override;
    void OnCollisionEnter(const bh::Collision& collision) override;

    // Pushes `loose` out of the receiver along one axis (x before z, y untouched) so the two
    // faces meet. `receiverPos`/`receiverExtend` describe the group cube, `looseHalf` the
    // loose cube's half-size, `normal` the contact normal as the group cube received it.
    static void Snap(bh::Transform& loose, const bh::Vector3& looseHalf,
                     const bh::Vector3& receiverPos, const bh::Vector3& receiverExtend,
                     const bh::Vector3& normal);

    // Attaches the loose cube (or its whole cluster) of `collision` to the group under
    // `root`. `receiver` is the group cube that was touched; `receiverMaterialFrom` gives the
    // material for an animated model of the joining cube. Ignores anything not tagged "Block".
    static void Attach(const bh::Collision& collision, bh::GameObject& receiver,
                       const bh::Vector3& receiverExtend, bh::Transform* root,
                       bh::MeshRenderer* receiverMaterialFrom);
};
