#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/tween/EaseType.h"
#include "game/tween/EventHandler.h"
#include "game/tween/TweenPlatform.h"

// One tween: what it drives, along which curve, for how long, and what to call at the end.
// The manager keeps one per request in its list and advances it once a frame.
//
// The three channel arrays are fixed at three floats, of which the first `_channelCount`
// are used, so a record never allocates after it is made and the per-frame pass stays free
// of the heap.
class TweenInformation {
public:
    static constexpr int kMaxChannels = 3;
    // One (start, end) pair per channel, in channel order.
    using ChannelPair = std::pair<float, float>;

    // Fills a fresh record. `list` holds one (start, end) pair per channel; pairs past the
    // third are ignored. The time starts at minus `delay`, so a positive delay waits first
    // and a negative one starts part-way through the run. With `isRigidbody` set the
    // target's physics body is looked up now.
    void SetTweenValue(EaseType type, TweenType tweenType, bh::GameObject* tweenObject,
                       float duration, float delay, bool isLocal, bool isRigidbody,
                       EventHandler hdr, std::span<const ChannelPair> list);

    // Calls the end callback when one is set.
    void PlayEndEventHandler();

    int channelCount() const { return _channelCount; }

    bh::Ref<bh::GameObject> _targetObject;
    bh::Ref<TweenPlatform::Body> _targetRigidbody;
    EaseType _easeType = EaseType::Linear;
    TweenType _tweenType = TweenType::Position;
    std::array<float, kMaxChannels> _start{};
    std::array<float, kMaxChannels> _end{};
    // The values written by the latest running frame; zeros before the first one.
    std::array<float, kMaxChannels> _currentValue{};
    float _currentTime = 0.0f;  // seconds; negative while a delay is pending
    float _time = 0.0f;         // duration in seconds
    bool _isLocal = false;
    bool _isRigidbody = false;
    EventHandler _endEventHandler;

private:
    friend class TweenManager;
    int _channelCount = 0;
    // Set when the record is taken out during a frame pass; the pass sweeps it at its end.
    bool _removed = false;
};
