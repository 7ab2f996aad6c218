#pragma once
// Timed sequences as C++20 coroutines. A behaviour starts one with StartCoroutine; it runs
// at once up to its first wait, then resumes once per frame after Update when its wait is
// over:
//
//     bh::Coroutine Blink() {
//         co_await bh::WaitForSeconds(2.6f);  // scaled game time
//         co_await bh::NextFrame();
//         co_await OtherSequence();           // runs inline; we go on when it is done
//     }
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/scene/CoroutineFrames.h"

namespace bh {

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, Until };

class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t waitFrame = 0;  // the frame in which the wait began
        double resumeAt = 0;    // for the timed waits, on the matching clock
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;  // a sequence this one awaits
        std::coroutine_handle<> parent;

        static void* operator new(std::size_t size) { return CoroutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            CoroutineFrames::Free(frame, size);
        }

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                // A finished child hands control straight back to the sequence awaiting it.
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(o.handle_), parent_(o.parent_) {
        o.handle_ = {};
        o.parent_ = {};
    }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    Handle handle() const { return handle_; }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a sequence runs it inline as a child.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        parent_ = parent;
        parent.promise().child = handle_;
        handle_.promise().parent = parent;
        return handle_;  // start the child now, as a plain call would
    }
    void await_resume() noexcept {
        if (parent_) parent_.promise().child = {};
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
    Handle parent_;
};

// Wait until the next frame's sequence pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait this many seconds of scaled game time (frozen while the time scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait until the predicate holds, checked once per frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Names one running sequence of a behaviour, for StopCoroutine.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

}  // namespace bh
