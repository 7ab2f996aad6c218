#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"
#include "game/tween/EaseType.h"
#include "game/tween/EventHandler.h"
#include "game/tween/TweenInformation.h"

// The one tween driver of a scene. Callers fetch it with GetSharedInstance(), make a request
// and forget it: the manager keeps one TweenInformation per request, advances every record
// once a frame, and when a record's time is up writes the exact end value, calls its end
// callback and drops it.
//
// The manager sits on its own object of the active scene, made on first use, and dies with
// the scene; the records of an old scene are dropped without their callbacks.
//
// Requests never replace or merge with running records: two requests on one target and
// property both run, and the newer one's value is the one left on the object while both do.
// Durations and delays are seconds of scaled game time.
//
// Target destroyed while its record lives: the record is dropped, silently, by the first
// frame pass that finds the target gone, whether it was waiting, running or due to finish.
// No value is written and the end callback is not called: the callbacks of this game go on
// to touch the object they animated (chain the next tween, enable its buttons), so running
// them for a dead object would only move the fault. The other records are not affected.
class TweenManager : public bh::Behaviour {
    BH_TYPE(TweenManager, bh::Behaviour)
public:
    // The shared manager, made first (on a new object "TweenManager" of the active scene,
    // with an empty record list) when there is none or the last one has been destroyed.
    static TweenManager* GetSharedInstance();

    // --- Requests. Each makes one record (nothing is written until the next frame pass). A
    // request on a null target is refused with a warning.

    // Position from `start` to `end`, local (`isLocal`) or world; a world position with
    // `isRigidbody` set moves the target's physics body.
    void PositionEase(bh::GameObject* targetObject, EaseType type, const bh::Vector3& start,
                      const bh::Vector3& end, float duration, bool isLocal, bool isRigidbody,
                      EventHandler hdr = nullptr);
    // As above from where the target is now.
    void PositionEase(bh::GameObject* targetObject, EaseType type, const bh::Vector3& end,
                      float duration, bool isLocal, bool isRigidbody, EventHandler hdr = nullptr);
    // As above after `delay` seconds; the start is still read now, at the request.
    void PositionEaseDelay(bh::GameObject* targetObject, EaseType type, const bh::Vector3& end,
                           float duration, float delay, bool isLocal, bool isRigidbody,
                           EventHandler hdr = nullptr);
    // One coordinate; `tweentype` is PositionX, PositionY or PositionZ. The other two
    // coordinates are read back from the object every frame and kept.
    void PositionXYZEase(bh::GameObject* targetObject, EaseType type, TweenType tweentype,
                         float start, float end, float duration, bool isLocal, bool isRigidbody,
                         EventHandler hdr = nullptr);
    // As above after a wait. Note the order: `delay` comes before `duration` here.
    void PositionXYZEaseDelay(bh::GameObject* targetObject, EaseType type, TweenType tweentype,
                              float start, float end, float delay, float duration, bool isLocal,
                              bool isRigidbody, EventHandler hdr = nullptr);

    // Local scale.
    void ScaleEase(bh::GameObject* targetObject, EaseType type, const bh::Vector3& start,
                   const bh::Vector3& end, float duration, EventHandler hdr = nullptr);
    void ScaleEase(bh::GameObject* targetObject, EaseType type, const bh::Vector3& end,
                   float duration, EventHandler hdr = nullptr);
    // The start scale is read now, at the request.
    void ScaleEaseDelay(bh::GameObject* targetObject, EaseType type, const bh::Vector3& end,
                        float duration, float delay, EventHandler hdr = nullptr);

    // Rotation as Euler angles, each axis turning the shorter way (see ShortestTurnEnd).
    void RotationEase(bh::GameObject* targetObject, EaseType type, const bh::Quaternion& start,
                      const bh::Quaternion& end, float duration, bool isLocal,
                      EventHandler hdr = nullptr);
    void RotationEase(bh::GameObject* targetObject, EaseType type, const bh::Quaternion& end,
                      float duration, bool isLocal, EventHandler hdr = nullptr);
    // Makes no record yet: a sequence of the manager waits `delay` seconds and then makes
    // the request above, so the start rotation is the one the target has when the wait ends.
    // A target destroyed during the wait gets no record.
    void RotationEaseDelay(bh::GameObject* targetObject, EaseType type, const bh::Quaternion& end,
                           float duration, float delay, bool isLocal, EventHandler hdr = nullptr);

    // The scene's ambient light colour, r, g and b only (it is written with alpha 0).
    void AmbientLightEase(EaseType type, const bh::Color& start, const bh::Color& end,
                          float duration);
    // The global time scale. The record runs on scaled time, so it slows itself down.
    void TimeScaleEase(EaseType type, float start, float end, float duration);

    // --- Control. A stopped record calls no callback; its object keeps the last value
    // written. Each stop removes at most one record: the first in request order.

    // The first Position, PositionX, PositionY or PositionZ record of the target.
    void PositionEaseStop(bh::GameObject* targetObject);
    // The first Scale record of the target.
    void ScaleEaseStop(bh::GameObject* targetObject);
    // The first Rotation record of the target.
    void RotateEaseStop(bh::GameObject* targetObject);
    // Cancels the target's delayed rotations still waiting, then removes the first record of
    // the target whatever its kind.
    void RotationEaseStop(bh::GameObject* targetObject);

    // While paused the frame pass does nothing: no value, no time, no callback.
    void SetIsPause(bool onoff) { _isPause = onoff; }
    bool isPause() const { return _isPause; }

    // True while any record, waiting or running, of any kind, has `obj` as its target.
    // Delayed rotations still waiting have no record yet. False for null.
    bool IsTargetObject(const bh::GameObject* obj) const;

    // The curve value for a time fraction (the same lookup the frame pass uses).
    static float GetEaseTypeValue(EaseType easeType, float start, float end, float time);

    // The channel end of the shortest-turn rule: from `s` to `e` (degrees in [0, 360)),
    // `e` itself or `e` one turn away, whichever is nearer; a tie takes the turn away.
    static float ShortestTurnEnd(float s, float e);

    // The frame pass over every record, advancing time by `frameTime` seconds. Update runs
    // it with the scaled frame time; tests and benchmarks may drive it directly.
    void RunPass(float frameTime);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The shared instance.
    static bh::Ref<TweenManager> _tweenManager;
    // Every live record in request order; new records go at the end. Shared by whichever
    // manager is current, and emptied when a new one takes over or the current one goes.
    static std::vector<TweenInformation> _tweenObjectList;

private:
    // A delayed rotation still waiting: its sequence and its target, so RotationEaseStop can
    // cancel it.
    struct WaitingRotation {
        uint64_t id = 0;
        bh::CoroutineHandle sequence;
        bh::Ref<bh::GameObject> target;
    };

    static void TakeOver(TweenManager* manager);
    static bool IsAlive(const TweenManager* manager);
    static void DropAllRecords();
    static TweenInformation& NewRecord();
    static void RemoveRecordAt(std::size_t index);
    static void SweepRemoved();
    template <class Match>
    void RemoveFirst(const bh::GameObject* targetObject, Match match);

    bh::Coroutine RotationAfterWait(uint64_t id, bh::Ref<bh::GameObject> target, EaseType type,
                                    bh::Quaternion end, float duration, float delay, bool isLocal,
                                    EventHandler hdr);
    void ForgetWaitingRotation(uint64_t id);

    // The list is shared, so these are too. While a pass runs, records are only marked as
    // removed (a callback may stop records or make new ones) and swept when it ends; the
    // generation changes whenever the list is emptied, so a pass can tell its list is gone.
    static bool passRunning_;
    static bool removedDuringPass_;
    static uint64_t listGeneration_;

    bool _isPause = false;
    std::vector<WaitingRotation> waitingRotations_;
    uint64_t nextWaitingId_ = 1;
};
