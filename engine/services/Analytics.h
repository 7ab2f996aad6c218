#pragma once
// The analytics service: progression events, one per stage started, cleared or failed.
#include <string>

namespace bh {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail".
const char* ToString(ProgressionStatus status);

class Analytics {
public:
    virtual ~Analytics() = default;
    // progression names what progressed: the stage number as decimal text.
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
};

}  // namespace bh
