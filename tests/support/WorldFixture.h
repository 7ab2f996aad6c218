#pragma once
// A fresh world per test, with the content root pointed at a folder of the test's choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "support/LogCapture.h"

namespace bh::test {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs n frames of `dt` seconds each.
    void Step(int n = 1, float dt = 1.0f / 60.0f);
    // A scratch folder under /tmp, removed after the test.
    const std::string& TempDir();
    // Writes `text` to TempDir()/relative, creating folders.
    std::string WriteFile(const std::string& relative, const std::string& text);

    std::unique_ptr<World> world;

private:
    std::string tempDir_;
};

}  // namespace bh::test
