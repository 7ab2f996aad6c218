#pragma once
// The SOUND and MUSIC switches of a settings drawer (the game scene's and the main menu's):
// each stores its key ("Sound", "Music": 1 on, 0 off) the moment it changes and switches the
// sound service at once. Before its first frame it shows what is stored; once the scene's
// texts are loaded it writes the switches' captions, the vibration switch's too, in the
// player's language.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace bh {
class Text;
class Toggle;
}  // namespace bh
class LocalizationController;

class SoundSwitches : public bh::Behaviour {
    BH_TYPE(SoundSwitches, bh::Behaviour)
public:
    bh::Ref<bh::Toggle> sound;
    bh::Ref<bh::Toggle> music;
    bh::Ref<bh::Text> soundLabel;
    bh::Ref<bh::Text> musicLabel;
    bh::Ref<bh::Text> vibrateLabel;
    bh::Ref<LocalizationController> localizationController;

    void Start() override;
    void Update() override;

    void onSoundToggle(bool on);
    void onMusicToggle(bool on);

private:
    bool captioned_ = false;
};
