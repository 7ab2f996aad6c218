#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"

namespace play_test {
namespace {

class DevDisplayTest : public PlayTest {
protected:
    void StoreDisplayKeys() {
        bh::PlayerPrefs::SetInt(SaveKeys::PlayerShow, 1);
        bh::PlayerPrefs::SetInt(SaveKeys::CameraPosChange, 1);
        bh::PlayerPrefs::SetFloat(SaveKeys::CMFov, 33);
        bh::PlayerPrefs::SetFloat(SaveKeys::PosX, 4);
    }
    bool AnyCubeDrawn() const {
        for (bh::GameObject* go : gm->m_AddBlockList)
            if (go->GetComponent<bh::Renderer>()->enabled()) return true;
        return false;
    }
};

TEST_F(DevDisplayTest, StoredSettingsAreIgnoredOutsideDeveloperMode) {
    WriteSimpleStage(1, 2, 5);
    StoreDisplayKeys();
    Build();
    EXPECT_FALSE(gm->IsCM);
    EXPECT_TRUE(AnyCubeDrawn());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(DevDisplayTest, DeveloperModeAppliesThemBeforeTheFirstFrame) {
    WriteSimpleStage(1, 2, 5);
    StoreDisplayKeys();
    bh::PlayerPrefs::SetInt(SaveKeys::CM, 1);
    Build();
    EXPECT_TRUE(gm->IsCM);
    EXPECT_FALSE(AnyCubeDrawn());  // "PlayerShow" = 1 hides the starting cubes
    EXPECT_FLOAT_EQ(camera->fieldOfView, 33);
    const bh::Vector3 p = rig->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 30);  // keys not stored keep the rig's own coordinate
    EXPECT_FLOAT_EQ(p.z, -11);
}

}  // namespace
}  // namespace play_test
