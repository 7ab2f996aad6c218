#include "AutoplayDetails.h"

#include <nlohmann/json.hpp>

namespace app {

std::string FormatDetailsJson(const AutoplayDetails& d) {
    return "{\"cubes_lost\":" + std::to_string(d.cubesLost) +
           ",\"bomb_hits\":" + std::to_string(d.bombHits) + "}";
}

bool ParseDetailsJson(const std::string& line, AutoplayDetails& out, std::string& error) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    AutoplayDetails d;
    for (auto [key, field] :
         {std::pair{"cubes_lost", &d.cubesLost}, std::pair{"bomb_hits", &d.bombHits}}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
            it->get<long long>() > 1000000) {
            error = std::string("no count \"") + key + "\"";
            return false;
        }
        *field = it->get<int>();
    }
    out = d;
    return true;
}

}  // namespace app
