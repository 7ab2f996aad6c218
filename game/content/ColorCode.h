#pragma once
// A colour as the developer panel stores it and the stage reads it back: a colour code, "#"
// optional, in the forms #RGB, #RGBA, #RRGGBB and #RRGGBBAA. Anything else is logged and reads
// as white, so a damaged save never stops a scene.
#include <string>

#include "engine/scene/Color.h"

namespace ColorCode {

bh::Color Read(std::string text);

}  // namespace ColorCode
