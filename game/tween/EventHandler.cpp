/*
 * Keeps callables in the order attached, each in its own heap box under a rising token, and runs
 * them on request. Detaching during an invocation only marks an entry, and the outermost
 * invocation erases the marked ones as it ends, so index loops and running callables stay valid.
 */
#include "game/tween/EventHandler.h"

#include <algorithm>

// Detached entries are left out, and the depth starts at 0 even when the source is being invoked.
// Taking over nextToken_ keeps tokens given out later from clashing with the copied ones.
EventHandler::EventHandler(const EventHandler& other) : nextToken_(other.nextToken_) {
    entries_.reserve(other.entries_.size());
    for (const Entry& entry : other.entries_) {
        if (!entry.attached) continue;
        entries_.push_back({entry.token, std::make_unique<Callback>(*entry.callback), true});
    }
}

EventHandler& EventHandler::operator=(const EventHandler& other) {
    // The copy is finished before anything here changes, so a callable that throws while being
    // copied leaves this handler as it was.
    if (this != &other) *this = EventHandler(other);
    return *this;
}

EventHandler::EventHandler(EventHandler&& other) noexcept
    : entries_(std::move(other.entries_)), nextToken_(other.nextToken_) {
    other.entries_.clear();
}

EventHandler& EventHandler::operator=(EventHandler&& other) noexcept {
    if (this != &other) {
        entries_ = std::move(other.entries_);
        nextToken_ = other.nextToken_;
        other.entries_.clear();
    }
    return *this;
}

EventHandler::Token EventHandler::Attach(Callback callback) {
    if (!callback) return kNoToken;
    const Token token = nextToken_++;
    entries_.push_back({token, std::make_unique<Callback>(std::move(callback)), true});
    return token;
}

bool EventHandler::Detach(Token token) {
    if (token == kNoToken) return false;
    const auto it = std::find_if(entries_.begin(), entries_.end(), [token](const Entry& entry) {
        return entry.attached && entry.token == token;
    });
    if (it == entries_.end()) return false;
    if (invokeDepth_ > 0) {
        // The callable may be the one running right now: keep it until the invocation ends.
        it->attached = false;
    } else {
        entries_.erase(it);
    }
    return true;
}

void EventHandler::Clear() {
    if (invokeDepth_ > 0) {
        for (Entry& entry : entries_) entry.attached = false;
    } else {
        entries_.clear();
    }
}

void EventHandler::Invoke() {
    // Callbacks attached from here on land past `count` and wait for the next invocation.
    // Entries are only erased when no invocation runs, so indices stay valid throughout.
    const std::size_t count = entries_.size();
    struct DepthGuard {
        EventHandler& handler;
        ~DepthGuard() {
            // Runs on an exception too. A nested invocation brings the depth from 2 to 1 and
            // erases nothing, because the outer loop still counts on its indices.
            if (--handler.invokeDepth_ == 0) handler.RemoveDetached();
        }
    };
    ++invokeDepth_;
    const DepthGuard guard{*this};
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].attached) continue;
        // Refers to the boxed callable, not to the entry, which may move if the callback attaches
        // another one.
        Callback& callback = *entries_[i].callback;
        callback();
    }
}

std::size_t EventHandler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.attached; }));
}

void EventHandler::RemoveDetached() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.attached; });
}
