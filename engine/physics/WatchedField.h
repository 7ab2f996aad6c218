#pragma once
// A component field whose writes the physics world must notice. Every write adds one to a
// process-wide tally; the physics world compares the tally with the one it saw last and looks
// at its components' fields again only when it moved, so queries between two writes cost
// nothing extra. Reads are plain reads. No Bullet in here: public headers include it.
#include <cstdint>

#include "engine/scene/Vector3.h"

namespace bh {

namespace phys {
class FieldWrites {
public:
    static uint64_t Count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};
}  // namespace phys

template <class T>
class Watched {
public:
    Watched() = default;
    Watched(const T& value) : value_(value) {}  // NOLINT: stands in for a plain field
    Watched(const Watched& other) : value_(other.value_) {}
    Watched& operator=(const T& value) {
        value_ = value;
        phys::FieldWrites::Note();
        return *this;
    }
    Watched& operator=(const Watched& other) { return *this = other.value_; }

    operator const T&() const { return value_; }  // NOLINT: reads like the plain field
    const T& get() const { return value_; }

    friend bool operator==(const Watched& a, const T& b) { return a.value_ == b; }
    friend bool operator==(const Watched& a, const Watched& b) { return a.value_ == b.value_; }

private:
    T value_{};
};

// A vector field: read it like a Vector3; write it whole (`size = {2, 1, 1}`), since a write to
// one coordinate alone goes unnoticed.
template <>
class Watched<Vector3> : public Vector3 {
public:
    Watched() = default;
    Watched(const Vector3& value) : Vector3(value) {}  // NOLINT: stands in for a plain field
    Watched(const Watched& other) = default;
    Watched& operator=(const Vector3& value) {
        Vector3::operator=(value);
        phys::FieldWrites::Note();
        return *this;
    }
    Watched& operator=(const Watched& other) { return *this = other.get(); }

    const Vector3& get() const { return *this; }
};

}  // namespace bh
