#include "AutoplayResult.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace app {

const char* OutcomeName(AutoplayOutcome outcome) {
    switch (outcome) {
        case AutoplayOutcome::Clear:
            return "clear";
        case AutoplayOutcome::Fail:
            return "fail";
        case AutoplayOutcome::Timeout:
            return "timeout";
        case AutoplayOutcome::Stopped:
            return "stopped";
    }
    return "timeout";
}

std::string FormatResultJson(const AutoplayResult& r) {
    // JSON has no NaN or infinity; a broken clock must still give a line a parser accepts.
    const double seconds = std::isfinite(r.simSeconds) ? r.simSeconds : 0.0;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"stage\":%d,\"record\":%d,\"result\":\"%s\",\"saved\":%s,\"balls\":%d,"
                  "\"target\":%d,\"threshold\":%d,\"stars\":%d,\"gems\":%d,\"cubes_at_goal\":%d,"
                  "\"sim_seconds\":%.3f,\"frames\":%lld}",
                  r.stage, r.record, OutcomeName(r.result), r.saved ? "true" : "false", r.balls,
                  r.target, r.threshold, r.stars, r.gems, r.cubesAtGoal, seconds,
                  static_cast<long long>(r.frames));
    std::string line = buf;
    if (!r.reached.empty()) {
        line.pop_back();
        // A fixed word from the monitor; nlohmann quotes it anyway in case one ever is not.
        line += ",\"reached\":" + nlohmann::json(r.reached).dump() + "}";
    }
    return line;
}

bool ParseResultJson(const std::string& line, AutoplayResult& out, std::string& error) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    AutoplayResult r;
    auto integer = [&](const char* key, auto& field) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) {
            error = std::string("no whole number \"") + key + "\"";
            return false;
        }
        field = it->get<std::remove_reference_t<decltype(field)>>();
        return true;
    };
    if (!integer("stage", r.stage) || !integer("record", r.record) || !integer("balls", r.balls) ||
        !integer("target", r.target) || !integer("threshold", r.threshold) ||
        !integer("stars", r.stars) || !integer("gems", r.gems) ||
        !integer("cubes_at_goal", r.cubesAtGoal) || !integer("frames", r.frames)) {
        return false;
    }
    auto seconds = j.find("sim_seconds");
    if (seconds == j.end() || !seconds->is_number()) {
        error = "no number \"sim_seconds\"";
        return false;
    }
    r.simSeconds = seconds->get<double>();
    auto saved = j.find("saved");
    if (saved == j.end() || !saved->is_boolean()) {
        error = "no true or false \"saved\"";
        return false;
    }
    r.saved = saved->get<bool>();
    auto result = j.find("result");
    if (result == j.end() || !result->is_string()) {
        error = "no \"result\"";
        return false;
    }
    const std::string name = result->get<std::string>();
    bool known = false;
    for (AutoplayOutcome o : {AutoplayOutcome::Clear, AutoplayOutcome::Fail,
                              AutoplayOutcome::Timeout, AutoplayOutcome::Stopped}) {
        if (name == OutcomeName(o)) {
            r.result = o;
            known = true;
        }
    }
    if (!known) {
        error = "unknown result '" + name + "'";
        return false;
    }
    if (auto reached = j.find("reached"); reached != j.end()) {
        if (!reached->is_string()) {
            error = "\"reached\" is not a word";
            return false;
        }
        r.reached = reached->get<std::string>();
    }
    out = r;
    return true;
}

}  // namespace app
