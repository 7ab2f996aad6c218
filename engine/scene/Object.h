#pragma once
// Base of everything the world owns (objects, components) and of content assets. Each
// object holds a slot in a table of live objects, so a Ref can tell that what it points
// to has been destroyed instead of dangling.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace bh {

class TypeInfo;
class GameObject;

class ObjectSlots {
public:
    static bool Alive(uint32_t slot, uint32_t generation);

private:
    friend class Object;
    static void Acquire(uint32_t& slot, uint32_t& generation);
    static void Release(uint32_t slot);
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const TypeInfo& GetType() const = 0;
    static const TypeInfo& StaticType();

    // Unique for the life of the process; never reused.
    uint64_t GetInstanceID() const { return instanceId_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // Destroys a GameObject (with its children) or a Component at the end of the frame, or
    // after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);
    // Keeps a root object alive across scene switches.
    static void DontDestroyOnLoad(GameObject* object);

private:
    uint64_t instanceId_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A reference that turns null once its object is destroyed. Converts to T* so it reads like
// a pointer in game code: `if (ref) ref->Foo();`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Assign(other.get());
    }
    Ref& operator=(T* object) {
        Assign(object);
        return *this;
    }

    T* get() const { return ptr_ && ObjectSlots::Alive(slot_, gen_) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "use of a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    void Assign(T* object) {
        ptr_ = object;
        if (object) {
            const Object* base = object;
            slot_ = base->slot();
            gen_ = base->generation();
        } else {
            slot_ = gen_ = 0;
        }
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace bh
