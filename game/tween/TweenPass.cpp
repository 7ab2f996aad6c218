// The frame pass of TweenManager: one walk over the record list, in request order.
#include <array>
#include <cstddef>
#include <utility>

#include "engine/scene/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/tween/EaseCurves.h"
#include "game/tween/TweenManager.h"
#include "game/tween/TweenPlatform.h"

namespace {

using Channels = std::array<float, TweenInformation::kMaxChannels>;

bool HasTarget(TweenType kind) {
    switch (kind) {
        case TweenType::Position:
        case TweenType::Scale:
        case TweenType::Rotation:
        case TweenType::PositionX:
        case TweenType::PositionY:
        case TweenType::PositionZ:
            return true;
        default:
            return false;
    }
}

void WritePosition(TweenInformation& r, bh::Transform& t, const bh::Vector3& p) {
    if (r._isLocal) {
        t.SetLocalPosition(p);
    } else if (!r._isRigidbody) {
        t.SetPosition(p);
    } else if (TweenPlatform::Body* body = r._targetRigidbody.get()) {
        TweenPlatform::MoveBody(*body, p);
    } else {
        // The body went while its object stayed: the object still goes where it should.
        t.SetPosition(p);
    }
}

void WriteOneAxis(TweenInformation& r, bh::Transform& t, int axis, float value) {
    bh::Vector3 p = r._isLocal ? t.localPosition() : t.position();
    p[axis] = value;
    if (r._isLocal) {
        t.SetLocalPosition(p);
    } else {
        t.SetPosition(p);
    }
}

// Writes channel values (a, b, c) to the property the record drives. `target` is the live
// target for the kinds that have one.
void Write(TweenInformation& r, bh::GameObject* target, const Channels& v) {
    switch (r._tweenType) {
        case TweenType::Position:
            WritePosition(r, *target->transform(), {v[0], v[1], v[2]});
            break;
        case TweenType::Scale:
            target->transform()->SetLocalScale({v[0], v[1], v[2]});
            break;
        case TweenType::Rotation: {
            const bh::Quaternion q = bh::Quaternion::Euler(v[0], v[1], v[2]);
            if (r._isLocal) {
                target->transform()->SetLocalRotation(q);
            } else {
                target->transform()->SetRotation(q);
            }
            break;
        }
        case TweenType::Ambient:
            TweenPlatform::SetAmbientLight({v[0], v[1], v[2], 0.0f});
            break;
        case TweenType::TimeScale:
            bh::Time::SetTimeScale(v[0]);
            break;
        case TweenType::PositionX:
            WriteOneAxis(r, *target->transform(), 0, v[0]);
            break;
        case TweenType::PositionY:
            WriteOneAxis(r, *target->transform(), 1, v[0]);
            break;
        case TweenType::PositionZ:
            WriteOneAxis(r, *target->transform(), 2, v[0]);
            break;
        default:
            break;  // an unknown kind writes nothing
    }
}

}  // namespace

void TweenManager::Update() {
    // Only the shared manager drives the shared list; a stray second one must not advance
    // every record twice.
    if (_tweenManager.get() != this) return;
    RunPass(bh::Time::deltaTime());
}

void TweenManager::RunPass(float frameTime) {
    if (_isPause || passRunning_) return;
    struct PassScope {
        PassScope() { passRunning_ = true; }
        ~PassScope() {
            passRunning_ = false;
            SweepRemoved();
        }
    } scope;
    const uint64_t generation = listGeneration_;

    // Index loop against the current length: end callbacks may append records, which this
    // same pass then reaches. Nothing is erased until the pass ends, so indices hold.
    for (std::size_t i = 0; i < _tweenObjectList.size(); ++i) {
        TweenInformation& r = _tweenObjectList[i];
        if (r._removed) continue;
        bh::GameObject* target = r._targetObject.get();
        if (target == nullptr && HasTarget(r._tweenType)) {
            r._removed = removedDuringPass_ = true;  // target destroyed: dropped unsaid
            continue;
        }
        if (r._currentTime < 0.0f) {
            r._currentTime += frameTime;
            continue;
        }
        if (r._currentTime < r._time) {
            if (const EaseCurves::EaseFunction curve = EaseCurves::GetEaseFunction(r._easeType)) {
                const float fraction = r._currentTime / r._time;
                for (int k = 0; k < r._channelCount; ++k) {
                    const auto c = static_cast<std::size_t>(k);
                    r._currentValue[c] = curve(r._start[c], r._end[c], fraction);
                }
            }
            Write(r, target, r._currentValue);
            r._currentTime += frameTime;
            continue;
        }

        Write(r, target, r._end);
        if (HasTarget(r._tweenType) && r._endEventHandler.IsSet()) {
            // The callback may append records and so move this one: it runs from a local.
            EventHandler callback = std::move(r._endEventHandler);
            callback.Invoke();
            if (listGeneration_ != generation) return;  // a new manager took the list over
        }
        _tweenObjectList[i]._removed = removedDuringPass_ = true;
    }
}
