#include "engine/physics/BoxCollider.h"

#include "engine/physics/WatchedFieldCodec.h"
#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(BoxCollider) {
    b.Field("size", &BoxCollider::size);
}

}  // namespace bh
