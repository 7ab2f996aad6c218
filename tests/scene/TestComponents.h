#pragma once
// Components with one field of each kind the content uses, for the loader and clone tests.
#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"

namespace bh::test {

enum class Mode { A = 0, B = 1, C = 2 };

struct Pair {
    BH_STRUCT(Pair)
public:
    int a = 0;
    float b = 0;
};

class Record : public Asset {
    BH_TYPE(Record, Asset)
public:
    std::vector<int> numbers;
    std::vector<Pair> pairs;
    Ref<GameObject> prefab;
    float speed = 3;
};

class Holder : public Behaviour {
    BH_TYPE(Holder, Behaviour)
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vector3 offset;
    Color tint;
    Mode mode = Mode::A;
    Ref<GameObject> target;
    Ref<Holder> peer;
    std::vector<Ref<GameObject>> objects;
    Record* record = nullptr;
    // Fields with content limits of their own.
    int level = 0;
    std::vector<float> weights;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

// A component that keeps some of its fields in a part of its own and forwards them, as a
// controller split by concern does: content names them on the component.
struct Gauge {
    float level = 1;
    Ref<GameObject> needle;
};

class PartedHolder : public Behaviour {
    BH_TYPE(PartedHolder, Behaviour)
public:
    int own = 0;
    Gauge& gauge() { return gauge_; }

private:
    Gauge gauge_;
};

}  // namespace bh::test
