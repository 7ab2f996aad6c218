#pragma once
// The 32 object layers and their names. Content names layers in JSON; code asks by name.
#include <string>
#include <string_view>
#include <cstdint>
#include <initializer_list>

namespace bh {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // A mask with the bits of the named layers.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace bh
