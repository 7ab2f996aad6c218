#include "game/locale/LocalizationController.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/locale/LanguageTable.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizedLabel.h"

BH_REFLECT(LocalizationController) {
    b.Field("localData", &LocalizationController::localData);
    b.Field("sysLanguage", &LocalizationController::sysLanguage);
    b.Field("Main_B_SwipeToContinueText", &LocalizationController::Main_B_SwipeToContinueText);
    b.Field("Main_W_SwipeToContinueText", &LocalizationController::Main_W_SwipeToContinueText);
    b.Field("Result_SuccessText", &LocalizationController::Result_SuccessText);
    b.Field("Result_B_TapToContinueText", &LocalizationController::Result_B_TapToContinueText);
    b.Field("Result_W_TapToContinueText", &LocalizationController::Result_W_TapToContinueText);
    b.Field("Result_FailText", &LocalizationController::Result_FailText);
    b.Field("Result_ContinueText", &LocalizationController::Result_ContinueText);
    b.Field("Result_B_NoThanksText", &LocalizationController::Result_B_NoThanksText);
    b.Field("Result_W_NoThanksText", &LocalizationController::Result_W_NoThanksText);
    b.Field("LoadingText", &LocalizationController::LoadingText);
    b.Field("GoalText", &LocalizationController::GoalText);
}

void LocalizationController::Start() {
    sysLanguage = bh::Application::systemLanguage();
    const LanguageRecord record = LanguageTable::RecordFor(sysLanguage);
    textLanguage_ = record.textLanguage;
    // A record that does not load is reported as a content error by the loader.
    localData = bh::Resources::Load<LocalizateData>(record.path);
    SetLanguage(localData);
}

void LocalizationController::SetLanguage(const LocalizateData* data) {
    // Without a record the labels keep the scene's own texts; the load has said why.
    if (!data) return;
    const auto put = [&](bh::Text* label, const std::string& text) {
        if (!label) return;
        label->text = text;
        label->language = textLanguage_;
    };
    put(Main_B_SwipeToContinueText, data->SwipToStart);
    put(Main_W_SwipeToContinueText, data->SwipToStart);
    put(Result_SuccessText, data->m_clearCompleteText);
    put(Result_B_TapToContinueText, data->TapToContinue);
    put(Result_W_TapToContinueText, data->TapToContinue);
    put(Result_FailText, data->YouLose);
    if (Result_ContinueText) {
        // The label and every label below it (a button's caption and its shadow).
        for (bh::Text* label : Result_ContinueText->GetComponentsInChildren<bh::Text>(true))
            put(label, data->Continue);
    }
    put(Result_B_NoThanksText, data->NoThanksString);
    put(Result_W_NoThanksText, data->NoThanksString);
    put(LoadingText, data->LoadingString);
    put(GoalText, data->GoalString);

    // The scene's other captions name their field themselves.
    if (bh::Scene* scene = gameObject()->scene()) {
        for (bh::GameObject* root : scene->rootObjects()) {
            for (LocalizedLabel* marked : root->GetComponentsInChildren<LocalizedLabel>(true)) {
                const std::string* text = marked->TextIn(*data);
                if (!text) {
                    bh::Log::Error("LocalizedLabel on '", marked->gameObject()->name,
                                   "': the language record has no text '", marked->field, "'");
                    continue;
                }
                put(marked->GetComponent<bh::Text>(), *text);
            }
        }
    }
    // The words of the publisher's own screens (a desktop build's stand-in video).
    bh::Services::Publisher().SetScreenTexts(
        {data->VideoTitleString, data->VideoNoteString, textLanguage_});
}
