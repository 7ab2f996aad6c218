#include "game/track/Block.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/sound/GameSounds.h"
#include "game/track/TrackStage.h"

BH_REFLECT(Block) {
    b.Field("extend", &Block::extend);
    b.Field("meshrenderer", &Block::meshrenderer);
    b.Field("FinishBallCount", &Block::FinishBallCount, {0, Block::kMaxFinishBalls});
    b.Field("_rigidbody", &Block::_rigidbody);
    b.Field("blocktype", &Block::blocktype, {0, 1});
    b.Field("m_Animator", &Block::m_Animator);
    b.Field("skinmeshrenderers", &Block::skinmeshrenderers);
}

namespace {

bh::Vector3 HalfSize(bh::MeshRenderer* r) {
    return r ? r->bounds().extents : bh::Vector3{};
}

// Turns one loose cube into a kinematic member of the group: body, look, tag, register and
// its animated model. `go` is the object that joins (the cube's own, or the loose object
// whose descendant carries the Block).
void JoinGroup(TrackStage& stage, const GroupLook& look, bh::GameObject* go, Block& cube,
               bh::MeshRenderer* receiverMaterialFrom) {
    if (bh::Rigidbody* body = cube._rigidbody.get()) {
        body->useGravity = false;
        body->collisionDetectionMode = bh::CollisionDetectionMode::ContinuousSpeculative;
        body->isKinematic = true;
        body->constraints = bh::RigidbodyConstraints::None;
    }
    const bool normal = cube.blocktype == Block::BlockType::normal;
    if (look.skinned()) {
        // Without a skin material (a short list in the theme catalogue) the model keeps its
        // own.
        if (normal && look.skinMaterial) {
            for (auto& r : cube.skinmeshrenderers) {
                if (r) r->SetMaterial(look.skinMaterial);
            }
        }
    } else if (normal) {
        if (bh::MeshRenderer* r = cube.meshrenderer.get()) r->SetMaterial(look.plainMaterial);
    }
    go->tag = "Player";
    stage.AddBlockObject(go, cube._rigidbody.get());
    stage.CubeJoined(*go);
    if (bh::Animator* anim = cube.m_Animator.get()) {
        anim->SetBool("Run", true);
        bh::Renderer* model = anim->GetComponentInChildren<bh::Renderer>();
        if (model && receiverMaterialFrom) model->SetMaterial(receiverMaterialFrom->sharedMaterial);
    }
}

// Kept between joins (and sized as cubes wake) so that a cluster joining does not allocate.
std::vector<Block*>& ClusterScratch() {
    static std::vector<Block*> cluster;
    return cluster;
}
std::vector<bh::Vector3>& ClusterPlaces() {
    static std::vector<bh::Vector3> places;
    return places;
}

}  // namespace

void Block::Awake() {
    ClusterScratch().reserve(64);
    ClusterPlaces().reserve(64);
    _rigidbody = GetComponent<bh::Rigidbody>();
    m_Animator = GetComponentInChildren<bh::Animator>();
    meshrenderer = GetComponent<bh::MeshRenderer>();
    extend = HalfSize(meshrenderer.get());
}

void Block::OnCollisionEnter(const bh::Collision& collision) {
    // A loose cube never attaches anything: the group's side of the pair does the work.
    if (!gameObject()->CompareTag("Player")) return;
    Attach(collision, *gameObject(), extend, transform()->parent(), meshrenderer.get());
}

void Block::Snap(bh::Transform& loose, const bh::Vector3& looseHalf, const bh::Vector3& receiverPos,
                 const bh::Vector3& receiverExtend, const bh::Vector3& normal) {
    const bh::Vector3& g = receiverPos;
    const bh::Vector3& e = receiverExtend;
    const bh::Vector3& h = looseHalf;
    bh::Vector3 l = loose.position();
    if (normal.x > 0.1f) {
        if (l.x > g.x - e.x - h.x) l.x = g.x - e.x - h.x;
    } else if (normal.x < -0.1f) {
        if (l.x < g.x + e.x + h.x) l.x = g.x + e.x + h.x;
    } else if (normal.z > 0.1f) {
        if (l.z > g.z - e.z - h.z) l.z = g.z - e.z - h.z;
    } else if (normal.z < -0.1f) {
        if (l.z < g.z + e.z + h.z) l.z = g.z + e.z + h.z;
    }
    loose.SetPosition({l.x, loose.position().y, l.z});
}

void Block::Attach(const bh::Collision& collision, bh::GameObject& receiver,
                   const bh::Vector3& receiverExtend, bh::Transform* root,
                   bh::MeshRenderer* receiverMaterialFrom) {
    bh::GameObject* loose = collision.gameObject;
    // A cube on its way out this frame (a colour ball got it first) must not enter the
    // register, which would then hold a cube that is gone.
    if (!loose || !loose->CompareTag("Block") || loose->isBeingDestroyed()) return;
    TrackStage* stage = TrackStage::Current();
    if (!stage) return;
    const bh::Vector3 normal =
        collision.contacts.empty() ? bh::Vector3{} : collision.contacts[0].normal;
    const bh::Vector3 g = receiver.transform()->position();
    bh::Transform* lt = loose->transform();
    bh::Transform* clusterRoot = lt->parent();

    if (!clusterRoot || !clusterRoot->gameObject()->CompareTag("BlockGroup")) {
        Block* cube = loose->GetComponentInChildren<Block>();
        if (!cube) return;
        Snap(*lt, HalfSize(cube->meshrenderer.get()), g, receiverExtend, normal);
        lt->SetParent(root);
        JoinGroup(*stage, stage->Look(), loose, *cube, receiverMaterialFrom);
        stage->PlayVibration();
        GameSounds::CubeJoined(lt->position().x);
        return;
    }

    // A rigid cluster joins as a whole: every cube slides by the touched one's snap (the snap
    // only slides). Places are taken before the snap and written whole, because a cube may
    // sit under another cube of the cluster and would otherwise move once with its parent
    // and once on its own.
    std::vector<Block*>& cluster = ClusterScratch();
    cluster.clear();
    clusterRoot->gameObject()->GetComponentsInChildren<Block>(cluster);
    if (cluster.empty()) return;
    std::vector<bh::Vector3>& places = ClusterPlaces();
    places.clear();
    // Cubes of the cluster on their way out stay behind and go with the frame.
    std::erase_if(cluster, [](Block* c) { return c->gameObject()->isBeingDestroyed(); });
    if (cluster.empty()) return;
    for (Block* c : cluster) places.push_back(c->transform()->position());
    const bh::Vector3 before = lt->position();
    Snap(*lt, HalfSize(cluster.front()->meshrenderer.get()), g, receiverExtend, normal);
    const bh::Vector3 moved = lt->position() - before;
    for (size_t i = 0; i < cluster.size(); ++i) {
        Block* c = cluster[i];
        bh::Transform* ct = c->transform();
        ct->SetPosition(places[i] + moved);
        ct->SetParent(root);
        JoinGroup(*stage, stage->Look(), c->gameObject(), *c, receiverMaterialFrom);
    }
    stage->PlayVibration();
    GameSounds::CubeJoined(lt->position().x);
}
