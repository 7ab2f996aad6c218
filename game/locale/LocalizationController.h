#pragma once
// The texts of a scene ("GameScene", "MainScene"): before the first frame it loads the text
// record of the system language and writes it into the scene's fixed labels and into every
// label marked with a LocalizedLabel, and hands the publisher SDK the words of its screens.
// The scene's other controllers keep a reference to it and read further texts from localData.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace bh {
class Text;
}  // namespace bh
class LocalizateData;

class LocalizationController : public bh::Behaviour {
    BH_TYPE(LocalizationController, bh::Behaviour)
public:
    // The record in use; none until Start has run.
    LocalizateData* localData = nullptr;
    // The system language's tag ("ja-JP"), read before the first frame.
    std::string sysLanguage = "en";

    // Every label is optional: a scene wires the ones it has.
    bh::Ref<bh::Text> Main_B_SwipeToContinueText;
    bh::Ref<bh::Text> Main_W_SwipeToContinueText;
    bh::Ref<bh::Text> Result_SuccessText;
    bh::Ref<bh::Text> Result_B_TapToContinueText;
    bh::Ref<bh::Text> Result_W_TapToContinueText;
    bh::Ref<bh::Text> Result_FailText;
    // Written together with every label below it.
    bh::Ref<bh::Text> Result_ContinueText;
    bh::Ref<bh::Text> Result_B_NoThanksText;
    bh::Ref<bh::Text> Result_W_NoThanksText;
    bh::Ref<bh::Text> LoadingText;
    bh::Ref<bh::Text> GoalText;

    void Start() override;
    void SetLanguage(const LocalizateData* data);

    // The language whose glyph forms suit the record in use ("ja", "zh-Hant"), for labels
    // that other controllers fill from it.
    const std::string& textLanguage() const { return textLanguage_; }

private:
    std::string textLanguage_ = "en";
};
