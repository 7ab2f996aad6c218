#include "game/play/StageSkins.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/content/Ledger.h"
#include "game/content/MaterialData.h"
#include "game/content/ShopData.h"
#include "game/play/SkinPlacement.h"
#include "game/track/Block.h"
#include "game/track/Player.h"

namespace {

// The template of item `skin` (2 and up) in `templates`, or null when the list has no such
// entry.
bh::GameObject* TemplateOf(const std::vector<bh::Ref<bh::GameObject>>& templates, int skin) {
    if (skin < 2 || static_cast<size_t>(skin - 2) >= templates.size()) return nullptr;
    return templates[static_cast<size_t>(skin - 2)].get();
}

// Why a stored selection cannot be shown, or "" when it can. `count` is the catalogue's
// number of items (the plain one included).
std::string WhyNotShown(const ShopData* shop, int stored, int count,
                        const std::vector<bh::Ref<bh::GameObject>>* templates) {
    if (!shop) return "the stage has no shop catalogue";
    if (stored < 1 || stored > count)
        return "the catalogue holds items 1 to " + std::to_string(count);
    if (!TemplateOf(*templates, stored)) return "the catalogue has no template for it";
    return "";
}

void Place(bh::GameObject* model, const bh::Vector3& euler, float yOffset) {
    bh::Transform* t = model->transform();
    t->SetLocalEulerAngles(euler);
    t->SetLocalPosition({0, yOffset, 0});
}

}  // namespace

void StageSkins::ChooseBallSkin() {
    IsSkinSystem = true;
    BallSkinIndex = ShownSkin(SkinKind::Ball,
                              Ledger::Selection(SkinKind::Ball, shop_ ? shop_->ballCount() : 0));
}

int StageSkins::ChosenBGSkin() const {
    return ShownSkin(SkinKind::BG, Ledger::Selection(SkinKind::BG, shop_ ? shop_->bgCount() : 0));
}

GroupLook StageSkins::Look(bh::Material* plainMaterial) const {
    GroupLook look;
    look.skinSystem = IsSkinSystem;
    look.ballSkin = BallSkinIndex;
    look.skinMaterial = PlayerSkinMaterial;
    look.plainMaterial = plainMaterial;
    look.particleColor = particleSkinColor;
    look.goalParticleMaterial = GoalParticleSkinMaterial;
    return look;
}

// The store is outside input: a selection the catalogue cannot show leaves that look plain.
// The stored value stays as it is, so the shop still shows what the player picked and a
// catalogue that grows later brings the look back.
int StageSkins::ShownSkin(SkinKind kind, int stored) const {
    if (stored == 1) return 1;
    const bool ball = kind == SkinKind::Ball;
    const int count = shop_ ? (ball ? shop_->ballCount() : shop_->bgCount()) : 0;
    const auto* templates = shop_ ? (ball ? &shop_->skinBallList : &shop_->skinBGList) : nullptr;
    const std::string why = WhyNotShown(shop_, stored, count, templates);
    if (why.empty()) return stored;
    bh::Log::Error("StageSkins: stored ", ball ? "BallSelect " : "BGSelect ", stored,
                   " cannot be shown (", why, "); ",
                   ball ? "the cubes stay plain" : "the scenery stays plain");
    return 1;
}

// The selected skin's material for joining cubes, clash colour and hole material. A list
// too short for the skin leaves that one look plain: joining cubes keep their model's own
// material, the bursts take the theme's cube colour, the hole keeps its own effect.
void StageSkins::TakeSkinLooks(int skin, const bh::Color& themeCubeColor) {
    const size_t k = static_cast<size_t>(skin - 2);
    const std::vector<bh::Material*> none;
    const auto& mats = catalogue_ ? catalogue_->skinMaterailList : none;
    const auto& goals = catalogue_ ? catalogue_->skinGoalParticleMatList : none;
    const size_t colours = catalogue_ ? catalogue_->skinParticleColorList.size() : 0;

    PlayerSkinMaterial = k < mats.size() ? mats[k] : nullptr;
    particleSkinColor = k < colours ? catalogue_->skinParticleColorList[k] : themeCubeColor;
    GoalParticleSkinMaterial = k < goals.size() ? goals[k] : nullptr;

    std::string missing;
    if (!PlayerSkinMaterial) missing += " skinMaterailList";
    if (k >= colours) missing += " skinParticleColorList";
    if (!GoalParticleSkinMaterial) missing += " skinGoalParticleMatList";
    if (!missing.empty())
        bh::Log::Error("StageSkins: ball skin ", skin, " has no entry in", missing,
                       catalogue_ ? "" : " (no theme catalogue)", "; those looks stay plain");
}

// Gem cubes keep their own look: they must still read as gems on the track.
void StageSkins::SetSkinObject(int skinindex, const std::vector<Block*>& blocks) {
    bh::GameObject* model = shop_ ? TemplateOf(shop_->skinBallList, skinindex) : nullptr;
    if (!model) return;
    const SkinPlacement row = SkinPlacementFor(skinindex);
    for (Block* block : blocks) {
        if (!block || block->blocktype == Block::BlockType::gem) continue;
        bh::MeshRenderer* own = block->meshrenderer ? block->meshrenderer.get()
                                                    : block->GetComponent<bh::MeshRenderer>();
        if (own) own->SetEnabled(false);
        Place(bh::Instantiate(model, block->transform()), row.looseEuler, row.yOffset);
        // The cube's own (hidden) renderer is in the list too; the join gives all of them the
        // skin material.
        block->skinmeshrenderers.clear();
        for (bh::Renderer* r : block->GetComponentsInChildren<bh::Renderer>())
            block->skinmeshrenderers.emplace_back(r);
    }
}

void StageSkins::SetPlayerSkinObject(int skinindex, bh::GameObject* play) {
    bh::GameObject* model = shop_ ? TemplateOf(shop_->skinBallList, skinindex) : nullptr;
    if (!model || !play) return;
    const SkinPlacement row = SkinPlacementFor(skinindex);
    if (auto* r = play->GetComponent<bh::Renderer>()) r->SetEnabled(false);
    Place(bh::Instantiate(model, play->transform()), row.groupEuler, row.yOffset);
}

void StageSkins::SetBGSkinObject(int skinindex) {
    bh::GameObject* scenery = shop_ ? TemplateOf(shop_->skinBGList, skinindex) : nullptr;
    if (!scenery || !trackRoot_) return;
    bh::Instantiate(scenery, trackRoot_->transform());
}
