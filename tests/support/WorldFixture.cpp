#include "support/WorldFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Random.h"

namespace bh::test {

void WorldTest::SetUp() {
    world = std::make_unique<World>();
    Random::InitState(1);
}

void WorldTest::TearDown() {
    world.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

void WorldTest::Step(int n, float dt) {
    for (int i = 0; i < n; ++i) world->Frame(dt);
}

const std::string& WorldTest::TempDir() {
    if (tempDir_.empty()) {
        char pattern[] = "/tmp/bh-test-XXXXXX";
        tempDir_ = mkdtemp(pattern);
    }
    return tempDir_;
}

std::string WorldTest::WriteFile(const std::string& relative, const std::string& text) {
    const std::string path = fs::Join(TempDir(), relative);
    fs::CreateDirectories(std::filesystem::path(path).parent_path().string());
    fs::WriteFileAtomic(path, text);
    return path;
}

}  // namespace bh::test
