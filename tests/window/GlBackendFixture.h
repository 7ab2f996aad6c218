#pragma once
// Scenes of the world drawn into a fresh window of each GL flavour (3.3 core and ES 3.0), the
// last frame read back and kept as a PNG for a person to look at.
#include <string>

#include "WindowFixture.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/runtime/SdlGlWindow.h"

namespace bh::test {

class GlBackendTest : public WindowTest, public ::testing::WithParamInterface<GlFlavor> {
protected:
    // Draws `frames` frames of the world into a fresh window of the flavour under test and
    // reads the last one back.
    Image Draw(const char* shotName, int frames = 1) {
        SdlGlWindow::Options o;
        o.width = 256;
        o.height = 256;
        o.samples = samples;
        o.multisampling = multisampling;
        o.flavor = GetParam();
        o.vsync = false;
        std::string error;
        auto window = SdlGlWindow::Open(o, error);
        if (!window) {
            if (GetParam() == GlFlavor::Es && error.find("context") != std::string::npos) {
                skipped = "no OpenGL ES 3.0 context here: " + error;
                return {};
            }
            ADD_FAILURE() << error;
            return {};
        }
        gotSamples = window->samples();
        gotSceneScale = window->backend().SetSceneScale(sceneScale);
        int w, h;
        window->DrawableSize(w, h);
        Screen::Set(w, h);
        RenderSystem::Get().SetBackend(&window->backend());
        for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60.0f);
        Image img;
        img.width = w;
        img.height = h;
        EXPECT_TRUE(window->ReadPixels(img.pixels, img.width, img.height));
        ImageWriter::WritePng(
            ShotPath(std::string(shotName) + (GetParam() == GlFlavor::Es ? "-es" : "-gl33")),
            img.width, img.height, img.pixels);
        RenderSystem::Get().SetBackend(nullptr);
        return img;
    }
    std::string skipped;
    int samples = 4;  // asked of the next window
    Multisampling multisampling = Multisampling::Auto;
    int gotSamples = 0;       // what the last window had
    float sceneScale = 1.0f;  // the world's share of the next window's size
    float gotSceneScale = 0;  // what the last window's backend took
};

}  // namespace bh::test
