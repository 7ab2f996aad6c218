#include "TestComponents.h"

#include "engine/scene/Reflect.h"

namespace bh::test {

BH_REFLECT(Pair) {
    b.Field("a", &Pair::a);
    b.Field("b", &Pair::b);
}

BH_REFLECT(Record) {
    b.Field("numbers", &Record::numbers);
    b.Field("pairs", &Record::pairs);
    b.Field("prefab", &Record::prefab);
    b.Field("speed", &Record::speed);
}

BH_REFLECT(Holder) {
    b.Field("count", &Holder::count);
    b.Field("speed", &Holder::speed);
    b.Field("flag", &Holder::flag);
    b.Field("label", &Holder::label);
    b.Field("offset", &Holder::offset);
    b.Field("tint", &Holder::tint);
    b.Field("mode", &Holder::mode);
    b.Field("target", &Holder::target);
    b.Field("peer", &Holder::peer);
    b.Field("objects", &Holder::objects);
    b.Field("level", &Holder::level, {1, 10});
    b.Field("weights", &Holder::weights, {0, 1});
    b.Field("record", &Holder::record);
}

BH_REFLECT(PartedHolder) {
    b.Field("own", &PartedHolder::own);
    b.Forward("level", [](PartedHolder& h) -> float& { return h.gauge().level; });
    b.Forward("needle", [](PartedHolder& h) -> Ref<GameObject>& { return h.gauge().needle; });
}

}  // namespace bh::test
