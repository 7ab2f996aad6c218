#pragma once
// The 32 object layers (0..31) and their names. Content names layers in JSON; code asks by name.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bh {

class Layers {
public:
    static constexpr int kCount = 32;
    // Layers are 0..31; bit n of a mask is layer n. -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);  // layer 0..31
    static void SetName(int layer, std::string name);  // layer 0..31
    // A mask with the bits of the named layers.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace bh
