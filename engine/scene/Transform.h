#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace bh {

class Scene;
class Transform;

enum class Space { World, Self };

// Told whenever the world pose of the transform it watches changes: a write to that transform or
// to one above it. Several may watch one transform; they chain through themselves, so a write
// costs one pointer test when nobody watches and nothing is allocated to watch.
class TransformWatcher {
public:
    // What a change may have done to the watched transform's world pose, as bits: a write of a
    // position moves (kMoved) only; a rotation or a scale may also turn, scale or shear
    // (kReshaped); a new parent may change all of that and the depth in the tree
    // (kReparented).
    static constexpr uint8_t kMoved = 1, kReshaped = 2, kReparented = 4;
    static constexpr uint8_t kEverything = kMoved | kReshaped | kReparented;

    virtual void TransformChanged(uint8_t what) = 0;

protected:
    TransformWatcher() = default;
    // A copy watches nothing: the chain belongs to the watcher that joined it.
    TransformWatcher(const TransformWatcher&) noexcept {}
    TransformWatcher& operator=(const TransformWatcher&) noexcept { return *this; }
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

// Position, rotation and scale of an object, relative to its parent. Positions are in world
// units (metres for physics; canvas units under a canvas), Euler angles in degrees (read back
// in [0, 360)), scale is a factor. The world pose is cached and recomputed only after
// something above it changed; after a move alone only its position is.
class Transform final : public Component {
    BH_TYPE(Transform, Component)
public:
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const { return localToWorldMatrix().GetPosition(); }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        if (stale_) ComputeWorld();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // World scale, exact without shear.
    Vector3 lossyScale() const;

    // Changes whenever the world pose may have changed (a write to this transform, to one
    // above it, or a new parent), so a value worked out from it can be kept until then.
    uint32_t worldVersion() const { return worldVersion_; }
    // Changes whenever the world rotation, scale or shear may have changed; not on a move.
    uint32_t frameVersion() const { return frameVersion_; }

    const Matrix4x4& localToWorldMatrix() const {
        if (stale_) ComputeWorld();
        return world_;
    }
    // Kept until the world pose changes: writing the world pose of many children of one parent
    // (a group's cubes after a step) inverts the parent's matrix once.
    const Matrix4x4& worldToLocalMatrix() const {
        if (stale_) ComputeWorld();
        if (!inverseKept_) {
            inverse_ = world_.inverse();
            inverseKept_ = true;
        }
        return inverse_;
    }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (the local one is recomputed); otherwise the
    // local pose is kept and the world pose follows the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for n children, for a parent that gathers objects during play (no allocation
    // as they join).
    void ReserveChildren(size_t n) { children_.reserve(n); }
    // A direct child by name, or a path of names "A/B/C" below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    // `watcher` is told of every later change of this transform's world pose until it is
    // removed. A watcher watches one transform at a time; removing one that is not there is
    // harmless.
    void AddWatcher(TransformWatcher* watcher);
    void RemoveWatcher(TransformWatcher* watcher);
    bool HasWatcher(const TransformWatcher* watcher) const;

    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform() override;

private:
    friend class GameObject;
    friend class World;
    friend class Object;
    friend class CloneBuilder;
    friend class ObjectBuilder;
    void MarkDirty(uint8_t what = TransformWatcher::kEverything);
    void ComputeWorld() const;
    void ComputeWorldPosition() const;
    static void SetSceneRecursive(GameObject* go, Scene* scene);

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // What of the cached world pose is stale: its position, and its frame (rotation, scale
    // and shear, with the rotation). A move above changes the position only.
    static constexpr uint8_t kStalePosition = 1, kStaleFrame = 2;
    mutable Matrix4x4 world_;
    mutable Matrix4x4 inverse_;
    mutable Quaternion worldRotation_;
    mutable uint8_t stale_ = kStalePosition | kStaleFrame;
    mutable bool inverseKept_ = false;
    uint32_t worldVersion_ = 1;
    uint32_t frameVersion_ = 1;
    TransformWatcher* watchers_ = nullptr;
};

}  // namespace bh
