#pragma once
// Answers waiting for the next Poll of a service. Delivery runs only what was queued
// before it began: an answer that queues another request gets that answer a Poll later,
// so a delivery always ends.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace bh {

class CallbackQueue {
public:
    using Callback = std::function<void(bool)>;

    void Push(Callback callback, bool value);
    void Deliver();
    size_t Size() const { return pending_.size(); }
    void Clear() { pending_.clear(); }

private:
    std::vector<std::pair<Callback, bool>> pending_;
    std::vector<std::pair<Callback, bool>> delivering_;
    bool inDelivery_ = false;
};

}  // namespace bh
