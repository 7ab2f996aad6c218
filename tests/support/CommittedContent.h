#pragma once
// A world on the repository's committed content, as the game starts it: the assets root, an
// in-memory save, fake services with their pump, the physics layers and the build list, in
// English. For tests that load the real scenes.
#include <string>

#include "support/WorldFixture.h"

namespace bh {
class FakePublisherSdk;
}

namespace bh::test {

class CommittedContentTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string Assets();
    FakePublisherSdk* publisher = nullptr;  // owned by Services

private:
    std::string savedLanguage_;
};

}  // namespace bh::test
