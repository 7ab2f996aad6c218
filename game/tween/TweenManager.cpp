/*
 * Turns tween requests into records in one static list and takes them out again on stop calls or
 * when the shared manager changes or is destroyed. A request pairs start and end values per
 * channel and appends a record; those that drive an object are refused without one. Delayed
 * rotations instead wait in a coroutine, tracked in waitingRotations_, and become records only
 * after the wait. While passRunning_ is set, removal only marks records and SweepRemoved erases
 * them later, so the indices of a running pass stay valid.
 */
#include "game/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/tween/EaseCurves.h"

BH_REFLECT(TweenManager) {}

bh::Ref<TweenManager> TweenManager::_tweenManager;
std::vector<TweenInformation> TweenManager::_tweenObjectList;
// Decides how records leave the list: marked while this is true, erased at once otherwise.
bool TweenManager::passRunning_ = false;
bool TweenManager::removedDuringPass_ = false;
// Goes up each time all records are dropped, so comparing it with an earlier reading tells whether
// that has happened in between.
uint64_t TweenManager::listGeneration_ = 0;

namespace {

// Room for the busiest screen's tweens, so requests rarely grow the list mid-game.
constexpr std::size_t kReservedRecords = 256;

using Pairs3 = std::array<TweenInformation::ChannelPair, 3>;
using Pairs1 = std::array<TweenInformation::ChannelPair, 1>;

Pairs3 VectorPairs(const bh::Vector3& start, const bh::Vector3& end) {
    return {{{start.x, end.x}, {start.y, end.y}, {start.z, end.z}}};
}

// Returns true when the request must be dropped. Callers test this before they read the target's
// transform.
bool Refused(const bh::GameObject* target, const char* request) {
    if (target != nullptr) return false;
    bh::Log::Warning("tween ", request, " without a target object: ignored");
    return true;
}

bool IsPositionKind(TweenType kind) {
    return kind == TweenType::Position || kind == TweenType::PositionX ||
           kind == TweenType::PositionY || kind == TweenType::PositionZ;
}

}  // namespace

// --- The shared instance

bool TweenManager::IsAlive(const TweenManager* manager) {
    // A manager whose object is being torn down counts as gone, like a destroyed one.
    return manager != nullptr && !manager->gameObject()->isDestroyed();
}

TweenManager* TweenManager::GetSharedInstance() {
    if (TweenManager* current = _tweenManager.get(); IsAlive(current)) return current;
    bh::GameObject* object = bh::GameObject::Create("TweenManager");
    auto* manager = object->AddComponent<TweenManager>();
    // Awake has taken over already, unless the world holds lifecycle calls back right now.
    if (_tweenManager.get() != manager) TakeOver(manager);
    return manager;
}

// Records left from an earlier manager are dropped here, so the new one starts without them. The
// reserve costs nothing once the list has that capacity.
void TweenManager::TakeOver(TweenManager* manager) {
    _tweenManager = manager;
    DropAllRecords();
    _tweenObjectList.reserve(kReservedRecords);
}

// No end callback is called for the dropped records. During a pass they stay in place, marked,
// because clearing the list would pull it from under the loop walking it.
void TweenManager::DropAllRecords() {
    ++listGeneration_;
    if (passRunning_) {
        for (TweenInformation& r : _tweenObjectList) r._removed = true;
        removedDuringPass_ = true;
    } else {
        _tweenObjectList.clear();
    }
}

void TweenManager::Awake() {
    // A manager placed in a scene by content serves as the shared one when there is none.
    if (!IsAlive(_tweenManager.get())) TakeOver(this);
}

void TweenManager::OnDestroy() {
    // The old scene's records die with its manager, callbacks unsaid. Only the current
    // manager may do this: one that has already been replaced leaves its successor's
    // records alone, whichever order the two are torn down and set up in.
    if (_tweenManager.get() != this) return;
    DropAllRecords();
    _tweenManager = nullptr;
}

// --- Records

TweenInformation& TweenManager::NewRecord() {
    // The reference holds only until the list next grows or shrinks, so callers fill the record in
    // the same statement and don't keep it.
    return _tweenObjectList.emplace_back();
}

void TweenManager::RemoveRecordAt(std::size_t index) {
    if (passRunning_) {
        _tweenObjectList[index]._removed = true;
        removedDuringPass_ = true;
    } else {
        // Later records move down by one, so a loop that calls this must not go on with its old
        // index.
        _tweenObjectList.erase(_tweenObjectList.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void TweenManager::SweepRemoved() {
    if (!removedDuringPass_) return;
    // Keeps the remaining records in the order they were requested, which the stop calls rely on
    // to find the oldest one.
    std::erase_if(_tweenObjectList, [](const TweenInformation& r) { return r._removed; });
    removedDuringPass_ = false;
}

// --- Requests

void TweenManager::PositionEase(bh::GameObject* targetObject, EaseType type,
                                const bh::Vector3& start, const bh::Vector3& end, float duration,
                                bool isLocal, bool isRigidbody, EventHandler hdr) {
    if (Refused(targetObject, "PositionEase")) return;
    const Pairs3 pairs = VectorPairs(start, end);
    NewRecord().SetTweenValue(type, TweenType::Position, targetObject, duration, 0.0f, isLocal,
                              isRigidbody, std::move(hdr), pairs);
}

void TweenManager::PositionEase(bh::GameObject* targetObject, EaseType type, const bh::Vector3& end,
                                float duration, bool isLocal, bool isRigidbody, EventHandler hdr) {
    if (Refused(targetObject, "PositionEase")) return;
    // Without a given start, the tween begins at the target's present position, read in the same
    // space, local or world, as the end value.
    const bh::Transform* t = targetObject->transform();
    PositionEase(targetObject, type, isLocal ? t->localPosition() : t->position(), end, duration,
                 isLocal, isRigidbody, std::move(hdr));
}

void TweenManager::PositionEaseDelay(bh::GameObject* targetObject, EaseType type,
                                     const bh::Vector3& end, float duration, float delay,
                                     bool isLocal, bool isRigidbody, EventHandler hdr) {
    if (Refused(targetObject, "PositionEaseDelay")) return;
    const bh::Transform* t = targetObject->transform();
    // The start is read when the request is made, not when the delay is over. RotationEaseDelay
    // does the opposite and reads it after the wait.
    const Pairs3 pairs = VectorPairs(isLocal ? t->localPosition() : t->position(), end);
    NewRecord().SetTweenValue(type, TweenType::Position, targetObject, duration, delay, isLocal,
                              isRigidbody, std::move(hdr), pairs);
}

void TweenManager::PositionXYZEase(bh::GameObject* targetObject, EaseType type, TweenType tweentype,
                                   float start, float end, float duration, bool isLocal,
                                   bool isRigidbody, EventHandler hdr) {
    // The delay comes before the duration in this call, the reverse of PositionEaseDelay. Both are
    // floats, so the compiler won't notice a swap.
    PositionXYZEaseDelay(targetObject, type, tweentype, start, end, 0.0f, duration, isLocal,
                         isRigidbody, std::move(hdr));
}

void TweenManager::PositionXYZEaseDelay(bh::GameObject* targetObject, EaseType type,
                                        TweenType tweentype, float start, float end, float delay,
                                        float duration, bool isLocal, bool isRigidbody,
                                        EventHandler hdr) {
    if (Refused(targetObject, "PositionXYZEase")) return;
    // One pair makes a single-channel record, and tweentype carries the axis it drives.
    const Pairs1 pairs = {{{start, end}}};
    NewRecord().SetTweenValue(type, tweentype, targetObject, duration, delay, isLocal, isRigidbody,
                              std::move(hdr), pairs);
}

void TweenManager::ScaleEase(bh::GameObject* targetObject, EaseType type, const bh::Vector3& start,
                             const bh::Vector3& end, float duration, EventHandler hdr) {
    if (Refused(targetObject, "ScaleEase")) return;
    const Pairs3 pairs = VectorPairs(start, end);
    // Scale is always eased as a local value and never through a physics body, hence the fixed
    // true and false.
    NewRecord().SetTweenValue(type, TweenType::Scale, targetObject, duration, 0.0f, true, false,
                              std::move(hdr), pairs);
}

void TweenManager::ScaleEase(bh::GameObject* targetObject, EaseType type, const bh::Vector3& end,
                             float duration, EventHandler hdr) {
    ScaleEaseDelay(targetObject, type, end, duration, 0.0f, std::move(hdr));
}

void TweenManager::ScaleEaseDelay(bh::GameObject* targetObject, EaseType type,
                                  const bh::Vector3& end, float duration, float delay,
                                  EventHandler hdr) {
    if (Refused(targetObject, "ScaleEase")) return;
    // Reads the present scale at the time of the request, so a delay doesn't put off the choice of
    // start value.
    const Pairs3 pairs = VectorPairs(targetObject->transform()->localScale(), end);
    NewRecord().SetTweenValue(type, TweenType::Scale, targetObject, duration, delay, true, false,
                              std::move(hdr), pairs);
}

// Picks the end angle, e or its equal one full turn away, that lies nearer to s; both must be in
// [0, 360). From 350 to 10, turned is 370, and 20 degrees beat 340, so the result is 370. From 10
// to 350 it is -10. At exactly half a turn the strict comparison picks turned: 0 to 180 gives
// -180.
float TweenManager::ShortestTurnEnd(float s, float e) {
    const float turned = s > e ? e + 360.0f : e - 360.0f;
    return std::fabs(s - e) < std::fabs(s - turned) ? e : turned;
}

void TweenManager::RotationEase(bh::GameObject* targetObject, EaseType type,
                                const bh::Quaternion& start, const bh::Quaternion& end,
                                float duration, bool isLocal, EventHandler hdr) {
    if (Refused(targetObject, "RotationEase")) return;
    const bh::Vector3 s = start.eulerAngles();  // each in [0, 360)
    const bh::Vector3 e = end.eulerAngles();
    // Each axis takes its own shorter way, so the stored end angles may lie below 0 or above 360.
    // Wrapping them back into range would send the tween the long way round.
    const Pairs3 pairs = {{{s.x, ShortestTurnEnd(s.x, e.x)},
                           {s.y, ShortestTurnEnd(s.y, e.y)},
                           {s.z, ShortestTurnEnd(s.z, e.z)}}};
    NewRecord().SetTweenValue(type, TweenType::Rotation, targetObject, duration, 0.0f, isLocal,
                              false, std::move(hdr), pairs);
}

void TweenManager::RotationEase(bh::GameObject* targetObject, EaseType type,
                                const bh::Quaternion& end, float duration, bool isLocal,
                                EventHandler hdr) {
    if (Refused(targetObject, "RotationEase")) return;
    const bh::Transform* t = targetObject->transform();
    // The start rotation is taken at the moment of this call, which for a delayed rotation is
    // after its wait.
    RotationEase(targetObject, type, isLocal ? t->localRotation() : t->rotation(), end, duration,
                 isLocal, std::move(hdr));
}

void TweenManager::RotationEaseDelay(bh::GameObject* targetObject, EaseType type,
                                     const bh::Quaternion& end, float duration, float delay,
                                     bool isLocal, EventHandler hdr) {
    if (Refused(targetObject, "RotationEaseDelay")) return;
    const uint64_t id = nextWaitingId_++;
    // The entry goes in before the coroutine starts, so that the coroutine finds it to remove even
    // if it gets past its wait within the start call. Added afterwards, it would stay behind for
    // good.
    waitingRotations_.push_back({id, {}, targetObject});
    const bh::CoroutineHandle sequence = StartCoroutine(
        RotationAfterWait(id, targetObject, type, end, duration, delay, isLocal, std::move(hdr)));
    // Looks the entry up by id again, since the list may have changed during the start call. If
    // the entry is already gone, nothing is stored.
    for (WaitingRotation& w : waitingRotations_) {
        if (w.id == id) w.sequence = sequence;
    }
    // An empty handle means there is no sequence left to stop, so the entry has no further use.
    if (!sequence) ForgetWaitingRotation(id);
}

// Takes its arguments by value because it outlives the call that started it. If the target is gone
// after the wait, no record is made and hdr is not called.
bh::Coroutine TweenManager::RotationAfterWait(uint64_t id, bh::Ref<bh::GameObject> target,
                                              EaseType type, bh::Quaternion end, float duration,
                                              float delay, bool isLocal, EventHandler hdr) {
    co_await bh::WaitForSeconds(delay);
    // The entry goes first, so that from here on a stop call finds the record and no longer a
    // sequence that is past its wait.
    ForgetWaitingRotation(id);
    if (bh::GameObject* object = target.get()) {
        RotationEase(object, type, end, duration, isLocal, std::move(hdr));
    }
}

void TweenManager::ForgetWaitingRotation(uint64_t id) {
    std::erase_if(waitingRotations_, [id](const WaitingRotation& w) { return w.id == id; });
}

void TweenManager::AmbientLightEase(EaseType type, const bh::Color& start, const bh::Color& end,
                                    float duration) {
    const Pairs3 pairs = {{{start.r, end.r}, {start.g, end.g}, {start.b, end.b}}};
    // The record has no target object, so the stop calls and IsTargetObject, which turn null away,
    // can't reach it. It has no end callback either.
    NewRecord().SetTweenValue(type, TweenType::Ambient, nullptr, duration, 0.0f, false, false,
                              nullptr, pairs);
}

void TweenManager::TimeScaleEase(EaseType type, float start, float end, float duration) {
    const Pairs1 pairs = {{{start, end}}};
    NewRecord().SetTweenValue(type, TweenType::TimeScale, nullptr, duration, 0.0f, false, false,
                              nullptr, pairs);
}

// --- Control

template <class Match>
void TweenManager::RemoveFirst(const bh::GameObject* targetObject, Match match) {
    // Ambient and time scale records hold a null target, so without this check a null argument
    // would match them.
    if (targetObject == nullptr) return;
    for (std::size_t i = 0; i < _tweenObjectList.size(); ++i) {
        const TweenInformation& r = _tweenObjectList[i];
        // Skipping marked records lets a second stop within the same pass reach the next match
        // instead of finding the first one again.
        if (r._removed || r._targetObject.get() != targetObject || !match(r._tweenType)) continue;
        // Only the oldest match goes, and its end callback is not called. An object with two
        // position tweens needs two stops.
        RemoveRecordAt(i);
        return;
    }
}

void TweenManager::PositionEaseStop(bh::GameObject* targetObject) {
    // Single-axis tweens count as position tweens here, so a PositionY record can be the one that
    // is stopped.
    RemoveFirst(targetObject, IsPositionKind);
}

void TweenManager::ScaleEaseStop(bh::GameObject* targetObject) {
    RemoveFirst(targetObject, [](TweenType kind) { return kind == TweenType::Scale; });
}

void TweenManager::RotateEaseStop(bh::GameObject* targetObject) {
    RemoveFirst(targetObject, [](TweenType kind) { return kind == TweenType::Rotation; });
}

void TweenManager::RotationEaseStop(bh::GameObject* targetObject) {
    if (targetObject == nullptr) return;
    // The index moves on only when an entry is kept, because erasing brings the next one to the
    // same place. All waiting rotations of the target are cancelled, not just the first.
    for (std::size_t i = 0; i < waitingRotations_.size();) {
        if (waitingRotations_[i].target.get() == targetObject) {
            StopCoroutine(waitingRotations_[i].sequence);
            waitingRotations_.erase(waitingRotations_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // The match accepts every kind, so the oldest record of the target goes, be it a move, a scale
    // or a turn. RotateEaseStop takes rotations only.
    RemoveFirst(targetObject, [](TweenType) { return true; });
}

// A position or scale tween counts from its request on, even during its delay. A delayed rotation
// counts only after its wait, when it gets a record.
bool TweenManager::IsTargetObject(const bh::GameObject* obj) const {
    if (obj == nullptr) return false;
    return std::any_of(
        _tweenObjectList.begin(), _tweenObjectList.end(),
        [obj](const TweenInformation& r) { return !r._removed && r._targetObject.get() == obj; });
}

float TweenManager::GetEaseTypeValue(EaseType easeType, float start, float end, float time) {
    return EaseCurves::GetEaseTypeValue(easeType, start, end, time);
}
