#pragma once
// The register of the player's group: its cubes and their physics bodies, in the order they
// joined; entry i of one list belongs to entry i of the other. The stage controller owns it
// and keeps it as cubes join and are knocked off; the steering reads it every fixed step.
#include <cstddef>
#include <vector>

namespace bh {
class GameObject;
class Rigidbody;
}  // namespace bh

class CubeRegister {
public:
    std::vector<bh::GameObject*> cubes;
    std::vector<bh::Rigidbody*> bodies;

    void Add(bh::GameObject* go, bh::Rigidbody* rig) {
        cubes.push_back(go);
        bodies.push_back(rig);
    }
    // Removes the first entry of `go` and the first of `rig`; true when `go` was registered.
    bool Remove(bh::GameObject* go, bh::Rigidbody* rig);
    // Room for `n` cubes, so joining never allocates in play.
    void Reserve(size_t n) {
        cubes.reserve(n);
        bodies.reserve(n);
    }
    size_t room() const { return bodies.capacity(); }
    int count() const { return static_cast<int>(cubes.size()); }
};
