#include "game/ui/SoundSwitches.h"

#include "engine/scene/Reflect.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMethods.h"
#include "game/content/SaveKeys.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/sound/GameSounds.h"

BH_REFLECT(SoundSwitches) {
    b.Field("sound", &SoundSwitches::sound);
    b.Field("music", &SoundSwitches::music);
    b.Field("soundLabel", &SoundSwitches::soundLabel);
    b.Field("musicLabel", &SoundSwitches::musicLabel);
    b.Field("vibrateLabel", &SoundSwitches::vibrateLabel);
    b.Field("localizationController", &SoundSwitches::localizationController);
}

BH_UI_METHODS(SoundSwitches) {
    m.Add("onSoundToggle", &SoundSwitches::onSoundToggle);
    m.Add("onMusicToggle", &SoundSwitches::onMusicToggle);
}

namespace {

bool Stored(const char* key, int fallback) {
    return bh::PlayerPrefs::GetInt(key, fallback) == 1;
}

void Store(const char* key, bool on, bh::Toggle* toggle) {
    bh::PlayerPrefs::SetInt(key, on ? 1 : 0);
    // What the store holds now is what the switch shows (a save that refused the write
    // keeps the old value in memory, and the switch says so).
    if (toggle) toggle->SetIsOnWithoutNotify(Stored(key, on ? 1 : 0));
    GameSounds::ApplyStoredSwitches();
}

void Caption(bh::Text* label, const std::string& text, const LocalizationController& texts) {
    if (!label || text.empty()) return;
    label->text = text;
    label->language = texts.textLanguage();
}

}  // namespace

void SoundSwitches::Start() {
    if (sound) sound->SetIsOnWithoutNotify(Stored(SaveKeys::Sound, SaveKeys::SoundDefault));
    if (music) music->SetIsOnWithoutNotify(Stored(SaveKeys::Music, SaveKeys::MusicDefault));
}

void SoundSwitches::Update() {
    if (captioned_) return;
    const LocalizationController* texts = localizationController.get();
    if (!texts || !texts->localData) return;
    const LocalizateData& d = *texts->localData;
    Caption(soundLabel, d.SoundString, *texts);
    Caption(musicLabel, d.MusicString, *texts);
    Caption(vibrateLabel, d.VibrateString, *texts);
    captioned_ = true;
}

void SoundSwitches::onSoundToggle(bool on) {
    Store(SaveKeys::Sound, on, sound);
}

void SoundSwitches::onMusicToggle(bool on) {
    Store(SaveKeys::Music, on, music);
}
