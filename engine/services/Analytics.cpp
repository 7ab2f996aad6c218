/*
 * Maps a progression status to the lower-case word used in event records; a value outside the enum
 * gives "?".
 */
#include "engine/services/Analytics.h"

namespace bh {

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "?";
}

}  // namespace bh
