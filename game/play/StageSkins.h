#pragma once
// The stage's skins: which stored selections the catalogues can show, the selected ball skin's
// model on the loose cubes of a segment and on the starting cubes of the group, the
// background's scenery under the track root, and the skin's materials and colours for the
// cubes that join, the clash bursts and the finish hole. Skin 1 is the plain look; skin k of
// 2 and up is entry k - 2 of every per-skin list.
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "game/track/TrackStage.h"

namespace bh {
class Material;
}
class Block;
class MaterialData;
class ShopData;
enum class SkinKind;

class StageSkins {
public:
    // The catalogues and the track root are the stage controller's scene references.
    StageSkins(ShopData* const& shop, MaterialData* const& catalogue,
               const bh::Ref<bh::GameObject>& trackRoot)
        : shop_(shop), catalogue_(catalogue), trackRoot_(trackRoot) {}

    bool IsSkinSystem = false;
    int BallSkinIndex = 1;
    bh::Material* PlayerSkinMaterial = nullptr;
    bh::Color particleSkinColor;
    bh::Material* GoalParticleSkinMaterial = nullptr;

    // Skins are on, with the stored ball skin the catalogue can show ("BallSelect").
    void ChooseBallSkin();
    // The stored background the catalogue can show ("BGSelect").
    int ChosenBGSkin() const;
    // A ball skin other than the plain one is worn.
    bool skinned() const { return IsSkinSystem && BallSkinIndex != 1; }
    // The group's look as the track reads it; plain cubes that join wear `plainMaterial`.
    GroupLook Look(bh::Material* plainMaterial) const;

    // The skin set-up shows for a stored selection: the selection itself, or 1 (plain,
    // logged) when the shop catalogue cannot show it.
    int ShownSkin(SkinKind kind, int stored) const;
    // The skin's looks for what comes later; a list too short leaves that look plain, the
    // bursts in `themeCubeColor`.
    void TakeSkinLooks(int skin, const bh::Color& themeCubeColor);
    void SetSkinObject(int skinindex, const std::vector<Block*>& blocks);
    void SetPlayerSkinObject(int skinindex, bh::GameObject* play);
    void SetBGSkinObject(int skinindex);

private:
    ShopData* const& shop_;
    MaterialData* const& catalogue_;
    const bh::Ref<bh::GameObject>& trackRoot_;
};
