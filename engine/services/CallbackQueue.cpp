#include "engine/services/CallbackQueue.h"

namespace bh {

void CallbackQueue::Push(Callback callback, bool value) {
    if (callback) pending_.emplace_back(std::move(callback), value);
}

void CallbackQueue::Deliver() {
    // A callback that polls again must not run the rest of this batch a second time.
    if (inDelivery_) return;
    inDelivery_ = true;
    delivering_.swap(pending_);
    for (auto& [callback, value] : delivering_) callback(value);
    delivering_.clear();
    inDelivery_ = false;
}

}  // namespace bh
