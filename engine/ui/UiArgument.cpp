#include "engine/ui/UiArgument.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace bh {

bool UiArgument::AsBool() const {
    switch (kind) {
        case Kind::Bool:
            return flag;
        case Kind::Number:
            return number != 0;
        case Kind::String:
            return text == "true" || text == "True" || text == "1";
        default:
            return false;
    }
}

float UiArgument::AsFloat() const {
    switch (kind) {
        case Kind::Bool:
            return flag ? 1.0f : 0.0f;
        case Kind::Number:
            return static_cast<float>(number);
        case Kind::String: {
            char* end = nullptr;
            const float v = std::strtof(text.c_str(), &end);
            return end == text.c_str() || !std::isfinite(v) ? 0.0f : v;
        }
        default:
            return 0.0f;
    }
}

int UiArgument::AsInt() const {
    if (kind == Kind::String) {
        char* end = nullptr;
        const long v = std::strtol(text.c_str(), &end, 10);
        return end == text.c_str() ? 0 : static_cast<int>(v);
    }
    return static_cast<int>(std::lround(AsFloat()));
}

std::string UiArgument::AsString() const {
    switch (kind) {
        case Kind::Bool:
            return flag ? "True" : "False";
        case Kind::Number: {
            std::ostringstream out;
            out << number;
            return out.str();
        }
        case Kind::String:
            return text;
        default:
            return {};
    }
}

}  // namespace bh
