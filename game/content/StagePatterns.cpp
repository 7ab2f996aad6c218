#include "game/content/StagePatterns.h"

#include "engine/scene/Reflect.h"

namespace {
constexpr bh::FieldLimits kStage{1, 100000};
constexpr bh::FieldLimits kCount{1, 100000};
}  // namespace

BH_REFLECT(StagePatterns) {
    b.Field("stage", &StagePatterns::stage, kStage);
    b.Field("patterns", &StagePatterns::patterns);
    b.Field("segments", &StagePatterns::segments, kCount);
}
