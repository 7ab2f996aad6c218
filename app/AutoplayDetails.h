#pragma once
// What made one autoplay run hard, written beside the result line (--details FILE) so the
// result line itself stays as it is: cubes hazards knocked out of the group and the hazards
// that took at least one.
#include <string>

namespace app {

struct AutoplayDetails {
    int cubesLost = 0;
    int bombHits = 0;
};

// One line, no newline: {"cubes_lost":3,"bomb_hits":2}
std::string FormatDetailsJson(const AutoplayDetails& d);

// A line as FormatDetailsJson writes it, read back. False (with `error` saying what is
// wrong) for anything else.
bool ParseDetailsJson(const std::string& line, AutoplayDetails& out, std::string& error);

}  // namespace app
