/*
 * Fills a tween record from a request, resetting its values, clock and removal mark, and runs its
 * end callback on demand.
 */
#include "game/tween/TweenInformation.h"

#include <algorithm>
#include <cstddef>

void TweenInformation::SetTweenValue(EaseType type, TweenType tweenType,
                                     bh::GameObject* tweenObject, float duration, float delay,
                                     bool isLocal, bool isRigidbody, EventHandler hdr,
                                     std::span<const ChannelPair> list) {
    _easeType = type;
    _tweenType = tweenType;
    _targetObject = tweenObject;
    _isLocal = isLocal;
    // A request with one pair gives one channel, and the other two stay at the zeros filled in
    // below.
    _channelCount = static_cast<int>(std::min<std::size_t>(list.size(), kMaxChannels));
    _start.fill(0.0f);
    _end.fill(0.0f);
    _currentValue.fill(0.0f);
    _endEventHandler = std::move(hdr);
    _isRigidbody = isRigidbody;
    _targetRigidbody = nullptr;
    if (isRigidbody && tweenObject != nullptr) {
        _targetRigidbody = TweenPlatform::FindBody(*tweenObject);
    }
    for (int k = 0; k < _channelCount; ++k) {
        _start[static_cast<std::size_t>(k)] = list[static_cast<std::size_t>(k)].first;
        _end[static_cast<std::size_t>(k)] = list[static_cast<std::size_t>(k)].second;
    }
    // The clock runs from minus the delay up to the duration: a delay of 0.5 with a duration of 2
    // starts at -0.5, so 2.5 seconds lie ahead.
    _currentTime = 0.0f - delay;
    _time = duration;
    _removed = false;
}

void TweenInformation::PlayEndEventHandler() {
    if (_endEventHandler.IsSet()) _endEventHandler.Invoke();
}
