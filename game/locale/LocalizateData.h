#pragma once
// The interface's words in one language: a record per language, loaded by path
// ("LanguageData/JA"; LanguageTable says which). Every field is text.
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

class LocalizateData : public bh::Asset {
    BH_TYPE(LocalizateData, bh::Asset)
public:
    std::string TapToContinue;
    std::string SwipToStart;
    std::string YouLose;
    std::string Continue;
    // Compliments; the stage shows one picked at random, never the same twice in a row.
    std::vector<std::string> m_clearTextList;
    std::string m_clearCompleteText;
    std::string GoalString;
    std::string NoThanksString;
    std::string CancelString;
    std::string LoadingString;
    std::string SkinString;
    std::string BGString;
    std::string RandomSkinString;
    std::string UnlockedString;
    std::string SkinBuyPopupString;
    std::string BGBuyPopupString;
    std::string RandomSkinPopupString;
    std::string RandomSkinNoAdsErrorSting;
    std::string CollectString;
    std::string OpenString;
    std::string SkinUnlockString;
    std::string GoshopString;
    std::string GetskinString;
    // The HUD's, the menu's and the shop's own buttons and titles, and the stand-in screen a
    // desktop build shows for a rewarded video.
    std::string NextString;
    std::string ClaimString;
    std::string RetryString;
    std::string ReviveTitleString;
    std::string GetReadyString;
    std::string ShopTitleString;
    std::string SettingsString;
    std::string PrivacyString;
    std::string DevString;
    std::string OkString;
    std::string VideoTitleString;
    std::string VideoNoteString;
    // The settings drawers' switch captions.
    std::string SoundString;
    std::string MusicString;
    std::string VibrateString;
    // The shop's note when the gems do not cover a price.
    std::string NotEnoughGemsString;
    // The notice shown while progress cannot be saved.
    std::string SaveFailedString;
};
