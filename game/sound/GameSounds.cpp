#include "game/sound/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/content/SaveKeys.h"

namespace {

enum Sound {
    kJoinPop,
    kKnockOff,
    kBombBoom,
    kSpinnerHit,
    kBoostWhoosh,
    kSpeedPadZip,
    kGoalGate,
    kHolePlink,
    kClearFanfare,
    kFailSting,
    kStarPop,
    kGemTick,
    kChestOpen,
    kPurchase,
    kSkinReveal,
    kButtonClick,
    kButtonBack,
    kMapSnap,
    kReviveTick,
    kMusicPlay,
    kMusicMenu,
    kSoundCount
};

// Made by tools/make_sounds.py. The volumes balance the files (all at the same loudness)
// against each other as the game uses them: the interface's ticks under play's events.
struct SoundInfo {
    const char* path;
    float volume;
};
constexpr std::array<SoundInfo, kSoundCount> kSounds{{
    {"Audio/JoinPop", 0.8f},     {"Audio/KnockOff", 0.9f},    {"Audio/BombBoom", 1.0f},
    {"Audio/SpinnerHit", 0.9f},  {"Audio/BoostWhoosh", 0.9f}, {"Audio/SpeedPadZip", 0.8f},
    {"Audio/GoalGate", 0.9f},    {"Audio/HolePlink", 0.7f},   {"Audio/ClearFanfare", 1.0f},
    {"Audio/FailSting", 0.9f},   {"Audio/StarPop", 0.9f},     {"Audio/GemTick", 0.45f},
    {"Audio/ChestOpen", 1.0f},   {"Audio/Purchase", 1.0f},    {"Audio/SkinReveal", 1.0f},
    {"Audio/ButtonClick", 0.6f}, {"Audio/ButtonBack", 0.6f},  {"Audio/MapSnap", 0.6f},
    {"Audio/ReviveTick", 0.8f},  {"Audio/MusicPlay", 1.0f},   {"Audio/MusicMenu", 1.0f},
}};

// C major pentatonic steps above a sound's own note, as playback rates: a streak climbs the
// scale and stays in tune with the music.
constexpr std::array<float, 11> kPentatonic{1.0f,     1.12246f, 1.25992f, 1.49831f, 1.68179f, 2.0f,
                                            2.24492f, 2.51984f, 2.99661f, 3.36359f, 4.0f};

// Joins closer together than this make a streak.
constexpr double kStreakSeconds = 0.45;
// Sounds of one kind closer than this are one sound (a cluster joining, balls dropping in a
// bunch): the ear hears one, the mixer keeps its voices.
constexpr double kJoinGapSeconds = 0.035;
constexpr double kPlinkGapSeconds = 0.03;
constexpr double kBoomGapSeconds = 0.08;
constexpr double kTickGapSeconds = 0.045;

constexpr const char* kBackMethods[] = {
    "OnClosePanel",   "PopupClose",        "GameReviveNoThankButton",
    "onHomeBTNClick", "onHomeButtonClick", "RandomPopupOKBTn"};

struct State {
    bh::SoundId ids[kSoundCount] = {};
    double lastJoin = -1e9;
    int joinStep = 0;
    double lastPlink = -1e9;
    int plinkStep = 0;
    double lastBoom = -1e9;
    double lastTick = -1e9;
    int gemTicks = 0;
    int reviveShown = -1;
};

State& S() {
    static State state;
    return state;
}

double Now() {
    return bh::Time::timeAsDouble();
}

void Play(Sound sound, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f) {
    bh::Audio::Play(S().ids[sound], kSounds[sound].volume * gain, pitch, pan);
}

float PanOf(float x) {
    return std::clamp(x / 10.0f, -0.5f, 0.5f);
}

void ClickListener(bh::Selectable& control) {
    GameSounds::ControlClicked(control);
}

bool HaveSounds() {
    return bh::fs::IsDirectory(bh::fs::Join(bh::Paths::AssetsDirectory(), "Audio"));
}

// A music loop takes as long to decode as all the effects together: each is opened by the
// scene that plays it, as it starts, and decoded as it plays. A run lands in the game scene,
// so the menu's loop waits for the menu.
bool IsMusic(size_t sound) {
    return sound == kMusicPlay || sound == kMusicMenu;
}

// Decoded on the first call, found again after (as Preload's effects are).
bh::SoundId MusicFor(Sound music) {
    return S().ids[music] = HaveSounds() ? bh::Audio::LoadMusic(kSounds[music].path) : 0;
}

}  // namespace

void GameSounds::Preload() {
    State& s = S();
    if (!HaveSounds()) {
        for (bh::SoundId& id : s.ids) id = 0;
        return;
    }
    for (size_t i = 0; i < kSounds.size(); ++i) {
        if (!IsMusic(i)) s.ids[i] = bh::Audio::LoadLater(kSounds[i].path);
    }
}

void GameSounds::ApplyStoredSwitches() {
    bh::Audio::SetEffectsOn(bh::PlayerPrefs::GetInt(SaveKeys::Sound, SaveKeys::SoundDefault) == 1);
    bh::Audio::SetMusicOn(bh::PlayerPrefs::GetInt(SaveKeys::Music, SaveKeys::MusicDefault) == 1);
}

void GameSounds::EnterScene(Scene scene) {
    Preload();
    ApplyStoredSwitches();
    State& s = S();
    s.joinStep = s.plinkStep = s.gemTicks = 0;
    s.lastJoin = s.lastPlink = s.lastBoom = s.lastTick = -1e9;
    s.reviveShown = -1;
    bh::Audio::SetMusicDucked(false);
    if (scene == Scene::Play) bh::Audio::PlayMusic(MusicFor(kMusicPlay), 1.2f);
    if (scene == Scene::Menu) bh::Audio::PlayMusic(MusicFor(kMusicMenu), 1.2f);
    // The effects, opened by the start-up scene, are decoded in the frames of the first scene
    // that plays them (or each whole at its first play), so the start-up decodes none.
    if (scene != Scene::Startup) bh::Audio::DecodeLaterSounds();
    if (bh::UiSystem* ui = bh::UiSystem::Find()) ui->SetClickListener(&ClickListener);
}

void GameSounds::CubeJoined(float x) {
    State& s = S();
    const double now = Now();
    if (now - s.lastJoin < kJoinGapSeconds) return;
    s.joinStep = now - s.lastJoin < kStreakSeconds
                     ? std::min(s.joinStep + 1, static_cast<int>(kPentatonic.size()) - 1)
                     : 0;
    s.lastJoin = now;
    Play(kJoinPop, kPentatonic[static_cast<size_t>(s.joinStep)], PanOf(x));
}

void GameSounds::CubeKnockedOff(float x) {
    Play(kKnockOff, 1.0f, PanOf(x), 0.8f);
}

void GameSounds::BombHit(float x, bool spinner) {
    State& s = S();
    const double now = Now();
    if (now - s.lastBoom < kBoomGapSeconds) return;
    s.lastBoom = now;
    Play(spinner ? kSpinnerHit : kBombBoom, 1.0f, PanOf(x));
}

void GameSounds::BoostTaken() {
    Play(kBoostWhoosh);
}

void GameSounds::SpeedPad() {
    Play(kSpeedPadZip);
}

void GameSounds::GoalGate() {
    Play(kGoalGate);
}

void GameSounds::BallInHole(bool gem) {
    State& s = S();
    const double now = Now();
    if (now - s.lastPlink < kPlinkGapSeconds) return;
    s.lastPlink = now;
    // Up the scale a step per ball, two octaves at most, then round again from the second
    // step: a long run of balls keeps climbing without leaving the key.
    const int steps = static_cast<int>(kPentatonic.size());
    const int step = s.plinkStep < steps ? s.plinkStep : 1 + (s.plinkStep - steps) % (steps - 1);
    ++s.plinkStep;
    Play(kHolePlink, kPentatonic[static_cast<size_t>(step)], 0.0f, 1.0f);
    if (gem) Play(kGemTick, 1.5f, 0.0f, 1.2f);
}

void GameSounds::ReviveCount(int shown) {
    State& s = S();
    if (shown == s.reviveShown) return;
    s.reviveShown = shown;
    if (shown > 0) Play(kReviveTick);
    if (shown == 0) Play(kReviveTick, 2.0f);  // go
}

void GameSounds::StageCleared() {
    Play(kClearFanfare);
    bh::Audio::SetMusicDucked(true);
}

void GameSounds::StageFailed() {
    Play(kFailSting);
    bh::Audio::SetMusicDucked(true);
}

void GameSounds::StarEarned(int index) {
    // A third and a fifth above the first.
    static constexpr float kStar[] = {1.0f, 1.25992f, 1.49831f};
    Play(kStarPop, kStar[std::clamp(index, 1, 3) - 1]);
}

void GameSounds::GemCounted() {
    State& s = S();
    const double now = Now();
    // The counter moves a gem a frame: one tick every few frames, rising slowly.
    if (now - s.lastTick < kTickGapSeconds) return;
    s.lastTick = now;
    const int step = std::min(s.gemTicks++ / 4, static_cast<int>(kPentatonic.size()) - 1);
    Play(kGemTick, kPentatonic[static_cast<size_t>(step)]);
}

void GameSounds::ChestOpened() {
    Play(kChestOpen);
}

void GameSounds::Purchased() {
    Play(kPurchase);
}

void GameSounds::SkinRevealed() {
    Play(kSkinReveal);
}

void GameSounds::ControlClicked(const bh::Selectable& control) {
    bool back = false;
    if (const auto* button = dynamic_cast<const bh::Button*>(&control)) {
        for (const bh::UiBinding& b : button->onClick.bindings)
            for (const char* m : kBackMethods) back = back || b.method == m;
    }
    Click(back);
}

void GameSounds::Click(bool back) {
    Play(back ? kButtonBack : kButtonClick);
}

void GameSounds::MapSnapped() {
    Play(kMapSnap);
}
