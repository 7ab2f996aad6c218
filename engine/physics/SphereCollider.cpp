#include "engine/physics/SphereCollider.h"

#include "engine/physics/WatchedFieldCodec.h"
#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(SphereCollider) {
    b.Field("radius", &SphereCollider::radius);
}

}  // namespace bh
