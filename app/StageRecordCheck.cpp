// A stage record, checked for what would spoil the stage without any loader noticing: a list
// without the entry that governs the stage, a segment the group cannot finish, star counts
// out of reach, finish balls the pools cannot give, a hole the balls roll over.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ContentCheckContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/content/MaterialData.h"
#include "game/content/StageData.h"
#include "game/play/EffectPoolController.h"
#include "game/play/GoalBound.h"
#include "game/track/Block.h"
#include "game/track/FinishBall.h"
#include "game/track/Goal.h"
#include "game/track/GoalChecker.h"
#include "game/track/Player.h"
#include "game/track/ResultPanelController.h"

namespace app {
namespace {

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// "levelList[1] (Prefabs/Levels/Level_Finish)"
std::string SegmentField(size_t index, const bh::GameObject& segment) {
    const std::string file = bh::Resources::PathOf(&segment);
    return "levelList[" + std::to_string(index) + "]" + (file.empty() ? "" : " (" + file + ")");
}

class StageCheck {
public:
    StageCheck(const StageData& stage, const std::string& path, CheckContext& ctx)
        : stage_(stage), path_(path), ctx_(ctx) {}

    void Run() {
        CheckGoverningEntries();
        CheckTheme();
        if (!std::isfinite(stage_.HoleSpeed) || stage_.HoleSpeed < 0) {
            Problem("HoleSpeed", Number(stage_.HoleSpeed) + " is below 0");
        }
        CheckGroup();
        CheckSegments();
        CheckPools();
        CheckStars();
    }

private:
    void Problem(const std::string& field, const std::string& what) {
        ctx_.problems.Add(path_, field, what);
    }

    // Entry 0 of each per-segment list governs the whole stage.
    void CheckGoverningEntries() {
        if (stage_.BallList.empty()) {
            Problem("BallList", "has no entry 0");
        } else if (stage_.BallList[0] <= 0) {
            Problem("BallList", "entry 0 (the target) is " + std::to_string(stage_.BallList[0]) +
                                    "; it must be above 0");
        }
        if (stage_.mapSpeedList.empty()) {
            Problem("mapSpeedList", "has no entry 0");
        } else if (stage_.mapSpeedList[0] <= 0) {
            Problem("mapSpeedList", "entry 0 (the speed) is " +
                                        std::to_string(stage_.mapSpeedList[0]) +
                                        "; it must be above 0");
        }
        if (stage_.cameraLevelList.empty()) {
            Problem("cameraLevelList", "has no entry 0");
        } else {
            const CameraLevel level = stage_.cameraLevelList[0];
            if (level != CameraLevel::Normal && level != CameraLevel::Middle &&
                level != CameraLevel::Long) {
                Problem("cameraLevelList", "entry 0 is camera level " +
                                               std::to_string(static_cast<int>(level)) +
                                               "; the levels are 0, 1 and 2");
            }
        }
        if (stage_.powerList.empty()) {
            Problem("powerList", "has no entry 0");
        } else if (!(stage_.powerList[0] > 0) || !std::isfinite(stage_.powerList[0])) {
            Problem("powerList", "entry 0 (the finish power) is " + Number(stage_.powerList[0]) +
                                     "; it must be above 0");
        }
    }

    void CheckTheme() {
        if (!ctx_.catalogue) return;  // the scene's own problem, reported with the scene
        const int themes = static_cast<int>(ctx_.catalogue->materailDataList.size());
        if (stage_.m_index < 0 || stage_.m_index >= themes) {
            Problem("m_index", std::to_string(stage_.m_index) + " is outside the " +
                                   std::to_string(themes) + " themes of " + ctx_.cataloguePath);
        }
    }

    void CheckGroup() {
        const bh::GameObject* group = stage_.Playerobj.get();
        if (!group) {
            Problem("Playerobj", "names no group template");
            return;
        }
        const std::vector<Player*> cubes = group->GetComponentsInChildren<Player>();
        if (cubes.empty()) {
            const std::string file = bh::Resources::PathOf(group);
            Problem("Playerobj", "the group template " + (file.empty() ? group->name : file) +
                                     " holds no active Player cube");
        }
    }

    void CheckSegments() {
        if (stage_.levelList.empty()) {
            Problem("levelList", "is empty");
            return;
        }
        for (size_t i = 0; i < stage_.levelList.size(); ++i) {
            const bh::GameObject* segment = stage_.levelList[i].get();
            if (!segment) {
                Problem("levelList[" + std::to_string(i) + "]", "names no segment template");
                continue;
            }
            const bool hasHole =
                segment->GetComponentInChildren<ResultPanelController>() != nullptr;
            if (i + 1 == stage_.levelList.size() && !hasHole) {
                Problem(SegmentField(i, *segment),
                        "the last segment has no finish hole (ResultPanelController)");
            }
            // What is wrong inside a segment is the template's to fix: said once, naming it.
            if (ctx_.checkedSegments.insert(segment).second) CheckSegmentTemplate(*segment);
            CheckThemePalette(*segment, stage_.m_index, SegmentFile(*segment), ctx_);
        }
    }

    static std::string SegmentFile(const bh::GameObject& segment) {
        std::string file = bh::Resources::PathOf(&segment);
        return file.empty() ? segment.name : file;
    }

    void CheckSegmentTemplate(const bh::GameObject& segment) {
        const std::string file = SegmentFile(segment);
        CheckGoal(segment, file);
        for (const ResultPanelController* hole :
             segment.GetComponentsInChildren<ResultPanelController>()) {
            CheckHole(*hole, segment, file);
        }
    }

    // The stage controller looks for the first direct child named "Goal".
    void CheckGoal(const bh::GameObject& segment, const std::string& file) {
        for (const bh::Transform* child : segment.transform()->children()) {
            const bh::GameObject* go = child->gameObject();
            if (go->name != "Goal") continue;
            if (!go->GetComponent<Goal>()) {
                ctx_.problems.Add(file, "Goal", "the segment's goal gate carries no Goal");
            }
            return;
        }
        ctx_.problems.Add(file, "Goal", "the segment has no direct child named Goal");
    }

    // A ball rolling on the floor (top at y = 0 in the segment's space) has its centre one
    // radius up, and counts whatever its ground ray meets as floor. A counter within the ray
    // would keep the balls driven across the hole instead of letting them drop.
    void CheckHole(const ResultPanelController& hole, const bh::GameObject& segment,
                   const std::string& file) {
        const std::vector<GoalChecker*> checkers =
            hole.gameObject()->GetComponentsInChildren<GoalChecker>();
        if (checkers.empty()) {
            ctx_.problems.Add(file, ObjectPath(*hole.gameObject(), &segment),
                              "the finish hole has no active GoalChecker");
            return;
        }
        if (ctx_.finishBallRadius <= 0) return;  // no ball known: reported with the scene
        const float reach = ctx_.finishBallRadius - FinishBall::kGroundRayLength;
        for (const GoalChecker* checker : checkers) {
            const std::string where = ObjectPath(*checker->gameObject(), &segment);
            const bh::BoxCollider* box = nullptr;
            for (const bh::BoxCollider* b :
                 checker->gameObject()->GetComponents<bh::BoxCollider>()) {
                if (b->isTrigger && b->enabled()) box = b;
            }
            if (!box) {
                ctx_.problems.Add(file, where, "the GoalChecker has no trigger BoxCollider");
                continue;
            }
            const float top = TopInSegment(*box, segment);
            if (top >= reach) {
                ctx_.problems.Add(file, where + ":BoxCollider",
                                  "the finish hole's counter reaches up to y = " + Number(top) +
                                      ", inside the finish balls' ground ray (its top must lie "
                                      "below y = " +
                                      Number(reach) + ")");
            }
        }
    }

    static float TopInSegment(const bh::BoxCollider& box, const bh::GameObject& segment) {
        const bh::Transform* t = box.gameObject()->transform();
        float top = -INFINITY;
        for (int corner = 0; corner < 8; ++corner) {
            const bh::Vector3 local{box.center.x + box.size.x * ((corner & 1) ? 0.5f : -0.5f),
                                    box.center.y + box.size.y * ((corner & 2) ? 0.5f : -0.5f),
                                    box.center.z + box.size.z * ((corner & 4) ? 0.5f : -0.5f)};
            const bh::Vector3 p =
                segment.transform()->InverseTransformPoint(t->TransformPoint(local));
            top = std::max(top, p.y);
        }
        return top;
    }

    // Stages are authored within the pools' usual size (the first segment's cubes and a
    // spare, and the gem pool); set-up would make more balls for a stage beyond it, at the
    // cost of cloning them while the stage loads.
    void CheckPools() {
        if (bound_.firstSegmentCubes < 0) return;
        const int plainPool = bound_.firstSegmentCubes + EffectPoolController::kFinishBallSpare;
        if (bound_.plainBalls > plainPool) {
            Problem("levelList",
                    "the group can need " + std::to_string(bound_.plainBalls) +
                        " finish balls; the pool holds " + std::to_string(plainPool) + " (" +
                        std::to_string(bound_.firstSegmentCubes) + " cubes in levelList[0] + " +
                        std::to_string(EffectPoolController::kFinishBallSpare) + " spare)");
        }
        if (bound_.gemBalls > EffectPoolController::kGemPoolSize) {
            Problem("levelList", "the gem cubes make " + std::to_string(bound_.gemBalls) +
                                     " gem balls; the gem pool holds " +
                                     std::to_string(EffectPoolController::kGemPoolSize));
        }
    }

    void CheckStars() {
        const int s1 = stage_.start1Count, s2 = stage_.start2Count, s3 = stage_.start3Count;
        if (s1 <= 0) Problem("start1Count", std::to_string(s1) + " must be above 0");
        if (s2 < s1) {
            Problem("start2Count",
                    std::to_string(s2) + " is below start1Count " + std::to_string(s1));
        }
        if (s3 < s2) {
            Problem("start3Count",
                    std::to_string(s3) + " is below start2Count " + std::to_string(s2));
        }
        const int most = bound_.plainBalls + bound_.gemBalls;
        if (bound_.complete && s3 > most) {
            Problem("start3Count", std::to_string(s3) + " is more than the " +
                                       std::to_string(most) + " balls the stage can give");
        }
    }

    const StageData& stage_;
    const std::string& path_;
    CheckContext& ctx_;
    const GoalBound bound_ = BoundGoal(stage_);
};

}  // namespace

std::vector<std::string> StageRecordPaths(const CheckContext& ctx) {
    std::vector<std::string> paths;
    for (int n = ctx.stages.first; n <= ctx.stages.last; ++n) paths.push_back(StageRecordPath(n));
    return paths;
}

void CheckStageRecord(const bh::Object& record, const std::string& path, CheckContext& ctx) {
    StageCheck(static_cast<const StageData&>(record), path, ctx).Run();
}

}  // namespace app
