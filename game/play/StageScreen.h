#pragma once
// The stage's screen as the stage controller knows it: what it shows of the stage while the
// stage is built and run. The in-game interface implements it (UIManager), and the controller
// names it in its scene (GameManager::UiManger); the controller reports to it and never
// reaches into its widgets.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "game/tween/EventHandler.h"

class ResultPanelController;

class StageScreen : public bh::Behaviour {
    BH_TYPE(StageScreen, bh::Behaviour)
public:
    // ---- Set-up.
    // The stage played and the next one, in the two circles of the top bar.
    virtual void ShowStageNumbers(int stage, int next) = 0;
    // The theme's colour on the stage circle and the progress bar.
    virtual void PaintProgress(const bh::Color& top) = 0;
    // The finish hole of the stage (the last one built) becomes the screen's, and its label
    // the goal count; none leaves the count where it was.
    virtual void SetFinishHole(ResultPanelController* hole) = 0;
    virtual ResultPanelController* FinishHole() const = 0;
    // The goal counts in the theme's text colour, the hole's on one line.
    virtual void StyleGoalCounts(const bh::Color& text) = 0;
    // Three-star mode: the thresholds, and their row beside the track at `z`.
    virtual void SetMapStarCount(int star1count, int star2count, int star3count) = 0;
    virtual void PlaceStarMap(float z) = 0;
    // The attempt after a rewarded revive: the countdown instead of the ready screen.
    virtual void ShowReviveCountdown() = 0;
    // No consent rules for this player: nothing to set, so no privacy button.
    virtual void HidePrivacyButton() = 0;
    // The cover of the scene change comes off.
    virtual void HideBlackScreen() = 0;

    // ---- The run.
    virtual void ShowBlockCount(int count) = 0;
    virtual void ShowGoalCount(int balls, int target) = 0;
    // The shop is over the ready screen: a press there is the shop's.
    virtual bool ShopCoversReadyScreen() const = 0;
    // The run starts: the ready screen goes, the progress bar comes.
    virtual void ShowRun() = 0;
    virtual void ShowReviveSecondsLeft(int seconds) = 0;
    // The countdown is over: the progress bar comes, the countdown goes.
    virtual void EndReviveCountdown() = 0;
    // The share of the revive offer's time left.
    virtual void ShowReviveGauge(float fill) = 0;
    virtual void ShowRevivePopup() = 0;
    virtual void CloseRevivePopup() = 0;
    // Compliments: the texts there are, one picked at random (-1 when it repeats `index`),
    // popped in in `color` and dropped again.
    virtual int ComplementTextCount() const = 0;
    virtual int SetComplementText(int index) = 0;
    virtual void PopComplement(const bh::Color& color) = 0;
    virtual void DropComplement() = 0;
    // The developer's block count readout.
    virtual void ShowBlockCountLabel(bool show) = 0;

    // ---- The goal and the end of the stage.
    // The ball that reaches the target: the count jumps in white; `done` when it has landed.
    virtual void JumpGoalCount(EventHandler done) = 0;
    virtual void SetGoalCountColor(const bh::Color& color) = 0;
    // The stage is cleared: the bar full, the goal circle popping in the theme's colour.
    virtual void FillProgress() = 0;
    virtual void PopLastGoal(const bh::Color& top) = 0;
    virtual void PlayMapStarFX(int index) = 0;
    virtual void ClearTextShow(int showType) = 0;
    // The result: the clear's reward screen, or the fail banner and tap to continue.
    virtual void ShowResultPopup(bool isClear) = 0;
};
