#include "game/ui/SaveNotice.h"

#include "engine/scene/Reflect.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"

BH_REFLECT(SaveNotice) {
    b.Field("noticeObject", &SaveNotice::noticeObject);
    b.Field("noticeLabel", &SaveNotice::noticeLabel);
    b.Field("texts", &SaveNotice::texts);
}

void SaveNotice::Start() {
    if (noticeObject) noticeObject->SetActive(false);
    shown_ = false;
}

void SaveNotice::Update() {
    // Once lost, lost for the run: the store says so until the game quits.
    if (!shown_ && bh::PlayerPrefs::Store().LosesWrites()) {
        shown_ = true;
        if (noticeObject) noticeObject->SetActive(true);
    }
    // The scene's texts may load after the first frame: the designer's words until then.
    if (shown_ && !localized_) Localize();
}

void SaveNotice::Localize() {
    const LocalizationController* c = texts;
    if (!c || !c->localData) return;
    localized_ = true;
    if (noticeLabel && !c->localData->SaveFailedString.empty()) {
        noticeLabel->text = c->localData->SaveFailedString;
        noticeLabel->language = c->textLanguage();
    }
}
