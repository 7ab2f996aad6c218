#include "game/locale/LocalizedLabel.h"

#include "engine/scene/Reflect.h"
#include "engine/scene/TypeInfo.h"
#include "game/locale/LocalizateData.h"

BH_REFLECT(LocalizedLabel) {
    b.Field("field", &LocalizedLabel::field);
}

const std::string* LocalizedLabel::TextIn(const LocalizateData& data) const {
    for (const bh::FieldInfo& f : LocalizateData::StaticType().ownFields()) {
        if (f.kind != bh::FieldKind::String || f.name != field) continue;
        auto* owner = const_cast<bh::Object*>(static_cast<const bh::Object*>(&data));
        return static_cast<const std::string*>(f.address(owner));
    }
    return nullptr;
}
