#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/Guard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"

namespace bh {

BH_REFLECT(Transform) {}

Transform::~Transform() {
    // Watchers go before the transform they watch; any left are only let go of.
    while (watchers_) {
        TransformWatcher* w = watchers_;
        watchers_ = w->nextWatcher_;
        w->nextWatcher_ = nullptr;
    }
}

void Transform::AddWatcher(TransformWatcher* watcher) {
    if (HasWatcher(watcher)) return;
    watcher->nextWatcher_ = watchers_;
    watchers_ = watcher;
}

void Transform::RemoveWatcher(TransformWatcher* watcher) {
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link != watcher) continue;
        *link = watcher->nextWatcher_;
        watcher->nextWatcher_ = nullptr;
        return;
    }
}

bool Transform::HasWatcher(const TransformWatcher* watcher) const {
    for (const TransformWatcher* w = watchers_; w; w = w->nextWatcher_) {
        if (w == watcher) return true;
    }
    return false;
}

void Transform::MarkDirty(uint8_t what) {
    // The whole subtree goes stale, and whoever watches a transform in it is told; a group of a
    // few hundred cubes makes this a short walk.
    const bool frame = (what & (TransformWatcher::kReshaped | TransformWatcher::kReparented)) != 0;
    stale_ |= frame ? kStalePosition | kStaleFrame : kStalePosition;
    ++worldVersion_;
    if (frame) ++frameVersion_;
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformChanged(what);
    // A turn or a new parent above also moves what hangs below.
    const uint8_t below =
        what & TransformWatcher::kReshaped ? what | TransformWatcher::kMoved : what;
    for (Transform* c : children_) c->MarkDirty(below);
}

namespace {

// parent * local for two affine matrices (bottom row 0 0 0 1), summed in the order of the
// full product so that the result is the same to the bit: the terms left out are zeros, and
// a sum that starts at +0 never turns -0.
Matrix4x4 ComposeAffine(const Matrix4x4& parent, const Matrix4x4& local) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 3; ++row) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += parent.at(row, k) * local.at(k, c);
            if (c == 3) sum += parent.at(row, 3);
            r.at(row, c) = sum;
        }
    }
    return r;
}

}  // namespace

void Transform::ComputeWorld() const {
    if (stale_ == 0) return;
    if (!(stale_ & kStaleFrame)) {
        ComputeWorldPosition();
        return;
    }
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        world_ = ComposeAffine(parent_->localToWorldMatrix(), local);
        worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    stale_ = 0;
    inverseKept_ = false;
}

void Transform::ComputeWorldPosition() const {
    // The frame is as cached: only the translation column of parent * local changes, and it
    // is summed as ComposeAffine sums it.
    if (parent_) {
        const Matrix4x4& p = parent_->localToWorldMatrix();
        const float local[3] = {localPosition_.x, localPosition_.y, localPosition_.z};
        for (int row = 0; row < 3; ++row) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += p.at(row, k) * local[k];
            world_.at(row, 3) = sum + p.at(row, 3);
        }
    } else {
        world_.at(0, 3) = localPosition_.x;
        world_.at(1, 3) = localPosition_.y;
        world_.at(2, 3) = localPosition_.z;
    }
    stale_ = 0;
    inverseKept_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty(TransformWatcher::kMoved);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkDirty(TransformWatcher::kReshaped);
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty(TransformWatcher::kReshaped);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    Quaternion local;
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        local = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
    } else {
        localPosition_ = p;
        local = q.normalized();
    }
    // The same rotation to the bit (a body written back after a move alone): the frame stands
    // and only the position goes stale, for this transform and everything below it.
    const bool turned = std::memcmp(&local, &localRotation_, sizeof local) != 0;
    localRotation_ = local;
    MarkDirty(turned ? TransformWatcher::kMoved | TransformWatcher::kReshaped
                     : TransformWatcher::kMoved);
}

Vector3 Transform::lossyScale() const {
    const Matrix4x4& m = localToWorldMatrix();
    const Vector3 cx{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
    const Vector3 cy{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
    const Vector3 cz{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    // Keep the sign of the local scale so mirrored objects read back mirrored.
    const Vector3 sign{localScale_.x < 0 ? -1.f : 1.f, localScale_.y < 0 ? -1.f : 1.f,
                       localScale_.z < 0 ? -1.f : 1.f};
    return {cx.magnitude() * sign.x, cy.magnitude() * sign.y, cz.magnitude() * sign.z};
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self) {
        SetPosition(position() + rotation() * delta);
    } else {
        SetPosition(position() + delta);
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->gameObject()->name == part && !c->gameObject()->isDestroyed()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        if (Scene* s = gameObject()->scene()) {
            const auto& roots = s->rootObjects();
            auto it = std::find(roots.begin(), roots.end(), gameObject());
            return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
        }
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* go = gameObject();
    BH_GUARD(!newParent || !newParent->IsChildOf(this), "cannot parent '", go->name,
             "' under its own descendant '", newParent->gameObject()->name, "'");
    BH_GUARD(!newParent || newParent->gameObject()->isTemplate() == go->isTemplate(),
             "cannot mix template and scene objects: '", go->name, "' under '",
             newParent->gameObject()->name, "'");
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (Scene* s = go->scene()) {
        s->RemoveRoot(go);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (parent_->gameObject()->scene() != go->scene()) {
            SetSceneRecursive(go, parent_->gameObject()->scene());
        }
    } else if (Scene* s = go->scene()) {
        s->AddRoot(go);
    }

    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized();
            const Vector3 ps = parent_->lossyScale();
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    const bool parentActive = !parent_ || parent_->gameObject()->activeInHierarchy();
    go->RefreshActiveInHierarchy(parentActive);
}

void Transform::SetSceneRecursive(GameObject* go, Scene* scene) {
    go->scene_ = scene;
    for (Transform* c : go->transform_->children_) SetSceneRecursive(c->gameObject(), scene);
}

}  // namespace bh
