#pragma once
// Numbers into labels without a stream, so a play frame that counts allocates nothing.
#include <cstdio>

#include "engine/ui/Text.h"

namespace CountLabels {

// "12"
inline void WriteNumber(bh::Text* label, int value) {
    if (!label) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    label->text.assign(buf);
}

// "3/8"
inline void WriteCount(bh::Text* label, int a, int b) {
    if (!label) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d", a, b);
    label->text.assign(buf);
}

}  // namespace CountLabels
