#pragma once
// Lets a UiEvent be a reflected field: its scene bindings load from JSON and are copied (and
// retargeted) when the widget is cloned. Include only in .cpp files that register widgets.
#include "engine/scene/Reflect.h"
#include "engine/ui/UiEvent.h"

namespace bh {

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    using Bindings = std::vector<UiBinding>;
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return "event"; }
    static void Load(UiEvent<Args...>& v, const Json& j, LoadContext& ctx) {
        FieldCodec<Bindings>::Load(v.bindings, j, ctx);
    }
    static std::string Describe(const UiEvent<Args...>& v) {
        return std::to_string(v.bindings.size()) + " bindings, " +
               std::to_string(v.listenerCount()) + " listeners";
    }
    static void Copy(UiEvent<Args...>& d, const UiEvent<Args...>& s, const CloneMap& map) {
        FieldCodec<Bindings>::Copy(d.bindings, s.bindings, map);
    }
};

}  // namespace bh
