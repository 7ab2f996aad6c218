/*
 * Checks the icon images in the source tree by loading them as sprites and examining their alpha
 * values, then builds a small scene from JSON text to see that an Image finds its sprite by path.
 * Both tests rely on the fixture, which points the assets directory at the source tree and puts
 * the former one back afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "support/WorldFixture.h"

namespace bh::test {
namespace {

class IconFilesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        saved_ = Paths::AssetsDirectory();
        Paths::SetAssetsDirectory(std::string(BH_SOURCE_DIR) + "/assets");
    }
    // The assets directory is a process-wide setting, so leaving it changed would affect later
    // tests.
    void TearDown() override {
        Paths::SetAssetsDirectory(saved_);
        WorldTest::TearDown();
    }
    std::string saved_;
};

// The generated icons load as sprites: square, transparent at the corners, solid inside,
// with soft (antialiased) edges rather than hard steps.
TEST_F(IconFilesTest, GeneratedIconsLoadAsCleanSprites) {
    for (const char* name : {"Star", "StarEmpty", "Gem", "Chest", "Lock", "ArrowRight", "ArrowLeft",
                             "ArrowUp", "ArrowDown", "Finger", "Check", "Circle"}) {
        SCOPED_TRACE(name);
        Sprite* sprite = Sprite::Load(std::string("Sprites/") + name);
        ASSERT_TRUE(sprite);
        const Texture2D* t = sprite->texture();
        ASSERT_TRUE(t);
        // The size must be settled before any pixel is read, because the lambda below assumes 256
        // pixels a row and checks no bounds. A failed ASSERT ends the whole test, leaving the
        // remaining icons unchecked.
        ASSERT_EQ(t->width(), 256);
        ASSERT_EQ(t->height(), 256);
        const auto alpha = [t](int x, int y) {
            // Four bytes a pixel with alpha last: for (255, 255) the index is 65535 * 4 + 3 =
            // 262143, the final byte of the image.
            return t->pixels()[(static_cast<size_t>(y) * 256 + x) * 4 + 3];
        };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(255, 255), 0);
        int opaque = 0, partial = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const int a = alpha(x, y);
                opaque += a == 255;
                partial += a > 0 && a < 255;
            }
        }
        // More than an eighth of the pixels, 8192 of 65536, must be fully opaque. An icon with
        // only hard edges would have a partial count of 0 and fail the next check.
        EXPECT_GT(opaque, 256 * 256 / 8);
        EXPECT_GT(partial, 200);
    }
}

TEST_F(IconFilesTest, ScenesNameIconsByPath) {
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [{"name": "Star", "components": [
         {"type": "RectTransform"}, {"type": "Image", "sprite": "Sprites/Star",
                                     "preserveAspect": true}]}]}]})");
    ObjectBuilder::BuildScene(scene, World::Get().activeScene(), "icons.json");
    auto* image = GameObject::Find("Canvas/Star")->GetComponent<Image>();
    ASSERT_TRUE(image->sprite);
    // The JSON gives no size, so 256 by 256 has to come from the loaded sprite.
    EXPECT_EQ(image->NativeSize(), (Vector2{256, 256}));
}

}  // namespace
}  // namespace bh::test
