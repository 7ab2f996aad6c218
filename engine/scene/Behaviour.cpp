/*
 * Runs a behaviour's sequences: starts them, resumes those whose wait is over and frees the
 * finished or stopped ones. StartCoroutine puts a root handle in coroutines_ and runs it to its
 * first wait; ResumeCoroutines later continues each sequence from its innermost child. Stopping
 * only sets a flag, and Sweep destroys frames once resumeDepth_ is back to zero, when no sequence
 * of this behaviour is on the call stack.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/EngineContext.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"

namespace bh {

BH_REFLECT(Behaviour) {}

namespace {

// Ids start at 1 because 0 marks an empty CoroutineHandle. The counter sits in the context, not in
// each behaviour, so a handle given to the wrong behaviour matches nothing there.
struct SequenceIds : ContextState {
    static constexpr ContextPart kPart = ContextPart::Sequences;
    uint64_t next = 1;
};

Coroutine::Handle Innermost(Coroutine::Handle h) {
    while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
    return h;
}

// Apart from None, a wait needs a later frame than the one it began in: begun in frame 10, even a
// zero-second wait ends in frame 11 at the earliest.
bool WaitIsOver(const Coroutine::promise_type& p) {
    const int64_t frame = Time::frameCount();
    switch (p.wait) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return frame > p.waitFrame;
        case WaitKind::ScaledSeconds:
            return frame > p.waitFrame && Time::timeAsDouble() >= p.resumeAt;
        case WaitKind::RealSeconds:
            return frame > p.waitFrame && Time::realtimeSinceStartupAsDouble() >= p.resumeAt;
        case WaitKind::Until:
            return frame > p.waitFrame && (!p.until || p.until());
    }
    return true;
}

}  // namespace

Behaviour::~Behaviour() {
    for (Running& r : coroutines_) {
        // An awaited child is owned by a Coroutine object inside its parent's frame, so destroying
        // the root frees the whole chain.
        if (r.root) r.root.destroy();
    }
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine sequence) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warning("sequence not started: '", gameObject() ? gameObject()->name : "",
                     "' is inactive");
        return {};
    }
    Coroutine::Handle h = sequence.Release();
    if (!h) return {};
    const uint64_t id = EngineContext::Current().Get<SequenceIds>().next++;
    // A few at once is usual; room for them with the first, so later starts do not allocate.
    if (coroutines_.capacity() == 0) coroutines_.reserve(8);
    coroutines_.push_back({id, h});
    // Holds Sweep off while the sequence runs: if it stops itself, its frame must outlive this
    // resume.
    ++resumeDepth_;
    h.resume();
    --resumeDepth_;
    if (resumeDepth_ == 0) Sweep();
    return {id};
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    for (Running& r : coroutines_) {
        if (r.id == handle.id) r.stopped = true;
    }
    if (resumeDepth_ == 0) Sweep();
}

void Behaviour::StopAllCoroutines() {
    for (Running& r : coroutines_) r.stopped = true;
    if (resumeDepth_ == 0) Sweep();
}

bool Behaviour::IsRunning(CoroutineHandle handle) const {
    for (const Running& r : coroutines_) {
        if (r.id == handle.id) return !r.stopped && !r.root.done();
    }
    return false;
}

int Behaviour::runningCoroutineCount() const {
    int n = 0;
    for (const Running& r : coroutines_) n += (!r.stopped && !r.root.done()) ? 1 : 0;
    return n;
}

void Behaviour::ResumeCoroutines() {
    ++resumeDepth_;
    // Index loop: a sequence may start others while it runs, which grows the list.
    for (size_t i = 0; i < coroutines_.size(); ++i) {
        if (coroutines_[i].stopped || coroutines_[i].root.done()) continue;
        // A root waiting on a child must not be resumed itself; when the child ends, its final
        // awaiter passes control back to the parent.
        Coroutine::Handle leaf = Innermost(coroutines_[i].root);
        if (!WaitIsOver(leaf.promise())) continue;
        leaf.promise().wait = WaitKind::None;
        leaf.resume();
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) Sweep();
}

void Behaviour::Sweep() {
    size_t keep = 0;
    for (size_t i = 0; i < coroutines_.size(); ++i) {
        Running& r = coroutines_[i];
        if (r.stopped || r.root.done()) {
            r.root.destroy();
        } else {
            coroutines_[keep++] = r;
        }
    }
    coroutines_.resize(keep);
}

}  // namespace bh
