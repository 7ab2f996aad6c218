#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// An event with no arguments and no result, used as the end callback of a tween. Callbacks
// can be attached and detached; Invoke calls every attached callback in the order attached.
//
// Identity: Attach returns a token and Detach takes it. Callables cannot be compared in C++,
// so the token is the only handle. Tokens are never reused by a handler; a copy of a handler
// keeps its source's tokens, so a token detaches the same callback from either.
//
// Changes made while Invoke runs (from inside a callback):
//  - a callback attached during an invocation is not called by that invocation; it runs
//    from the next one on;
//  - a callback detached during an invocation is not called again, not even later in that
//    same invocation (its owner is often on the way out); a callback may detach itself, and
//    its callable stays alive until the outermost invocation returns;
//  - Clear() behaves like detaching every callback;
//  - a callback may invoke its own handler again (a nested invocation).
// A callback must not destroy, move or assign to the handler that is running it. An owner
// that may drop the handler from inside a callback moves it to a local first.
//
// Invoke does not allocate; attaching does (one callable each).
class EventHandler {
public:
    using Callback = std::function<void()>;
    using Token = std::uint64_t;
    // Never returned for an attached callback; Attach returns it for an empty callable.
    static constexpr Token kNoToken = 0;

    EventHandler() = default;
    // No callback, as a tween request without an end callback passes.
    EventHandler(std::nullptr_t) {}
    // One callback, so a request can take a lambda where it takes a handler.
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, EventHandler> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_v<F&>)
        EventHandler(F&& callback) {
        Attach(Callback(std::forward<F>(callback)));
    }

    EventHandler(const EventHandler& other);
    EventHandler& operator=(const EventHandler& other);
    EventHandler(EventHandler&& other) noexcept;
    EventHandler& operator=(EventHandler&& other) noexcept;
    ~EventHandler() = default;

    // Adds `callback` at the end of the order. An empty callable is not attached and gives
    // kNoToken.
    Token Attach(Callback callback);
    // Removes the callback of `token`; false when no attached callback has that token.
    bool Detach(Token token);
    // Detaches every callback.
    void Clear();

    // Calls every attached callback in the order attached.
    void Invoke();
    void operator()() { Invoke(); }

    // True while at least one callback is attached.
    bool IsSet() const { return Count() > 0; }
    explicit operator bool() const { return IsSet(); }
    std::size_t Count() const;

private:
    struct Entry {
        Token token = kNoToken;
        // Boxed so that the callable stays put when the list grows during an invocation.
        std::unique_ptr<Callback> callback;
        bool attached = true;
    };

    void RemoveDetached();

    std::vector<Entry> entries_;
    Token nextToken_ = 1;
    int invokeDepth_ = 0;
};
