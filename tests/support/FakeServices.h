#pragma once
// The outside world of a test: scriptable fakes of the publisher SDK, the Android bridge and
// the analytics service, with the pump that delivers their answers, as the game installs the
// real ones. Services::Reset() in TearDown puts the defaults back.
namespace bh {
class FakePublisherSdk;
class World;
}  // namespace bh

namespace bh::test {

// The fake publisher it installed (owned by Services).
FakePublisherSdk* InstallFakeServices(World& world);

}  // namespace bh::test
