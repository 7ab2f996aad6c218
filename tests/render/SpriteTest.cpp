#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLoader.h"
#include "engine/resources/Resources.h"

namespace bh::test {

class SpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Paths::SetAssetsDirectory(TempDir());
        // A 64 x 32 image: left half red, right half blue, top row green.
        std::vector<uint8_t> px(64 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &px[(y * 64 + x) * 4];
                p[0] = (y > 0 && x < 32) ? 255 : 0;
                p[1] = y == 0 ? 255 : 0;
                p[2] = (y > 0 && x >= 32) ? 255 : 0;
                p[3] = 255;
            }
        }
        WriteFile("Sprites/.keep", "");
        ASSERT_TRUE(ImageWriter::WritePng(TempDir() + "/Sprites/Flag.png", 64, 32, px));
    }
};

TEST_F(SpriteTest, PngRoundTripKeepsRowsTopFirst) {
    Texture2D* t = TextureLoader::Load("Sprites/Flag.png");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width(), 64);
    ASSERT_EQ(t->height(), 32);
    EXPECT_EQ(t->pixels()[1], 255);                         // top-left is green
    EXPECT_EQ(t->pixels()[(5 * 64 + 2) * 4 + 0], 255);      // then red on the left
    EXPECT_EQ(t->pixels()[(5 * 64 + 40) * 4 + 2], 255);     // and blue on the right
    EXPECT_EQ(TextureLoader::Load("Sprites/Flag.png"), t);  // cached
}

TEST_F(SpriteTest, LoadedImagesDecodeWhenTheirPixelsAreFirstUsed) {
    Texture2D* t = TextureLoader::Load("Sprites/Flag.png");
    ASSERT_NE(t, nullptr);
    // Its size is known from the header alone; the pixels wait until they are asked for.
    EXPECT_EQ(t->width(), 64);
    EXPECT_FALSE(t->decoded());
    const std::vector<uint8_t> lazy = t->pixels();
    EXPECT_TRUE(t->decoded());
    // The same pixels as decoding the file at once.
    std::string error;
    const auto bytes = fs::ReadFile(TempDir() + "/Sprites/Flag.png");
    ASSERT_TRUE(bytes);
    std::unique_ptr<Texture2D> eager(TextureLoader::Decode(*bytes, error));
    ASSERT_NE(eager, nullptr) << error;
    EXPECT_EQ(lazy, eager->pixels());
}

TEST_F(SpriteTest, DamagedPngFilesAreRefusedAtLoad) {
    const std::string good = fs::ReadFile(TempDir() + "/Sprites/Flag.png").value_or("");
    ASSERT_GT(good.size(), 60u);
    // The first chunk (the header) starts at 8; its data at 16, its checksum at 29.
    auto flipped = [&](size_t at) {
        std::string b = good;
        b[at] = static_cast<char>(b[at] ^ 0x40);
        return b;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"signature", flipped(1)},
        {"header data", flipped(18)},
        {"header checksum", flipped(29)},
        {"image data", flipped(good.size() - 20)},
        {"cut short", good.substr(0, good.size() - 12)},
        {"no end", good.substr(0, good.size() - 12) + "trailing"},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("Sprites/Damaged_") + c.name + ".png";
        WriteFile(path, c.bytes);
        LogCapture log;
        EXPECT_EQ(TextureLoader::Load(path), nullptr) << c.name;
        EXPECT_TRUE(log.Contains("Damaged_")) << c.name;
    }
}

TEST_F(SpriteTest, SpriteFileNamesItsImageAndRectangle) {
    WriteFile("Sprites/Half.json",
              R"({"$type": "Sprite", "texture": "Sprites/Flag.png", "rect": [32, 0, 32, 32],
                  "pixelsPerUnit": 32, "pivot": [0, 0]})");
    auto* s = Resources::Load<Sprite>("Sprites/Half");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->texture(), nullptr);
    float uv[4];
    s->uvRect(uv);
    EXPECT_FLOAT_EQ(uv[0], 0.5f);
    EXPECT_FLOAT_EQ(uv[1], 0.0f);
    EXPECT_FLOAT_EQ(uv[2], 0.5f);
    EXPECT_FLOAT_EQ(uv[3], 1.0f);
    EXPECT_EQ(s->worldSize(), (Vector2{1, 1}));

    // Drawn with its pivot at the object's origin: a 1 x 1 quad up and right of it.
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({2, 0, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = s;
    EXPECT_EQ(r->bounds().center, (Vector3{2.5f, 0.5f, 0}));
    MakeCamera({0, 0, -10});
    Step();
    EXPECT_EQ(stats().instances, 1);
}

TEST_F(SpriteTest, WholeImageSpritesFromAPngAlone) {
    // The way a content field names a sprite: by path, with no JSON beside the PNG.
    Sprite* s = Resources::Load<Sprite>("Sprites/Flag");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->worldSize(), (Vector2{0.64f, 0.32f}));
    // Once made, the resource cache hands the same sprite to every later load.
    EXPECT_EQ(Sprite::Load("Sprites/Flag"), s);
}

TEST_F(SpriteTest, MissingOrBrokenImagesAreReportedNotFatal) {
    WriteFile("Sprites/Broken.png", "not a png at all");
    LogCapture log;
    EXPECT_EQ(TextureLoader::Load("Sprites/Broken.png"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.png"));
    EXPECT_EQ(TextureLoader::Load("Sprites/Nowhere.png"), nullptr);
    EXPECT_EQ(TextureLoader::Load("../escape.png"), nullptr);
    EXPECT_EQ(Sprite::Load("Sprites/Nowhere"), nullptr);

    // A renderer whose sprite has no image draws nothing rather than failing.
    WriteFile("Sprites/Lost.json", R"({"$type": "Sprite", "texture": "Sprites/Lost.png"})");
    GameObject* go = GameObject::Create("Sprite");
    go->AddComponent<SpriteRenderer>()->sprite = Resources::Load<Sprite>("Sprites/Lost");
    MakeCamera({0, 0, -10});
    Step();
    EXPECT_EQ(stats().instances, 0);
}

}  // namespace bh::test
