#include "game/menu/LocalizateData.h"

#include "engine/scene/Reflect.h"

BH_REFLECT(LocalizateData) {
    b.Field("TapToContinue", &LocalizateData::TapToContinue);
    b.Field("SwipToStart", &LocalizateData::SwipToStart);
    b.Field("YouLose", &LocalizateData::YouLose);
    b.Field("Continue", &LocalizateData::Continue);
    b.Field("m_clearTextList", &LocalizateData::m_clearTextList);
    b.Field("m_clearCompleteText", &LocalizateData::m_clearCompleteText);
    b.Field("GoalString", &LocalizateData::GoalString);
    b.Field("NoThanksString", &LocalizateData::NoThanksString);
    b.Field("CancelString", &LocalizateData::CancelString);
    b.Field("LoadingString", &LocalizateData::LoadingString);
    b.Field("SkinString", &LocalizateData::SkinString);
    b.Field("BGString", &LocalizateData::BGString);
    b.Field("RandomSkinString", &LocalizateData::RandomSkinString);
    b.Field("UnlockedString", &LocalizateData::UnlockedString);
    b.Field("SkinBuyPopupString", &LocalizateData::SkinBuyPopupString);
    b.Field("BGBuyPopupString", &LocalizateData::BGBuyPopupString);
    b.Field("RandomSkinPopupString", &LocalizateData::RandomSkinPopupString);
    b.Field("RandomSkinNoAdsErrorSting", &LocalizateData::RandomSkinNoAdsErrorSting);
    b.Field("CollectString", &LocalizateData::CollectString);
    b.Field("OpenString", &LocalizateData::OpenString);
    b.Field("SkinUnlockString", &LocalizateData::SkinUnlockString);
    b.Field("GoshopString", &LocalizateData::GoshopString);
    b.Field("GetskinString", &LocalizateData::GetskinString);
    b.Field("SoundString", &LocalizateData::SoundString);
    b.Field("MusicString", &LocalizateData::MusicString);
    b.Field("VibrateString", &LocalizateData::VibrateString);
    b.Field("NotEnoughGemsString", &LocalizateData::NotEnoughGemsString);
    b.Field("SaveFailedString", &LocalizateData::SaveFailedString);
}
