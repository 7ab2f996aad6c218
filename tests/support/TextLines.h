#pragma once
// Lines of a report printed as text.
#include <sstream>
#include <string>

namespace bh::test {

// The line of `text` that starts with `start` once its leading spaces are dropped, or "".
inline std::string LineStarting(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, start.size(), start) == 0) {
            return line;
        }
    }
    return "";
}

}  // namespace bh::test
