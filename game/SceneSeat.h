#pragma once
// The one object of a kind that the running scene holds, for objects that may not name its
// class (they sit below it): it takes the seat while it lives. A scene switch can destroy the
// old scene's one after the new scene's has taken the seat, so only the one seated can leave
// it; a late leave from an older one changes nothing.
template <class T>
class SceneSeat {
public:
    static T* Current() { return seated_; }
    static void Take(T* one) { seated_ = one; }
    static void Leave(T* one) {
        if (seated_ == one) seated_ = nullptr;
    }

private:
    static inline T* seated_ = nullptr;
};
