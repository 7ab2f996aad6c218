#include <gtest/gtest.h>

#include <memory>

#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace bh::test {

using Kind = GpuReleaseQueue::Kind;

// What a dying texture or mesh hands back reaches the backend that made it, once; names
// of a backend that is gone are dropped, since its context took them along.
TEST(GpuReleaseQueueTest, DeadResourcesReachTheirOwnBackendOnce) {
    const uint32_t mine = GpuReleaseQueue::NewOwner();
    const uint32_t other = GpuReleaseQueue::NewOwner();
    {
        auto tex = std::make_unique<Texture2D>(4, 4);
        tex->gpu.owner = mine;
        tex->gpu.handle = 17;
        auto mesh = std::make_unique<Mesh>();
        mesh->gpu.owner = other;
        mesh->gpu.handle = 3;
        Texture2D neverUploaded(2, 2);  // handle 0: nothing to free
    }
    std::vector<GpuReleaseQueue::Entry> got;
    GpuReleaseQueue::Take(mine, got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Kind::Texture);
    EXPECT_EQ(got[0].handle, 17u);
    got.clear();
    GpuReleaseQueue::Take(mine, got);
    EXPECT_TRUE(got.empty());

    GpuReleaseQueue::Forget(other);
    GpuReleaseQueue::Take(other, got);
    EXPECT_TRUE(got.empty());
    GpuReleaseQueue::Post(Kind::Mesh, other, 9);  // after its backend went
    GpuReleaseQueue::Take(other, got);
    EXPECT_TRUE(got.empty());
    GpuReleaseQueue::Forget(mine);
}

}  // namespace bh::test
