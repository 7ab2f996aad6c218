// The gem award: the amount is stored first (the stage's own gems with the clear, a reward
// when it is claimed), then a label shows it and drifts up, one gem per awarded gem bursts
// out and flies into the counter, and the counter counts up to the total.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/content/Ledger.h"
#include "game/play/GameManager.h"
#include "game/sound/GameSounds.h"
#include "game/tween/TweenManager.h"
#include "game/ui/RandomGemEffect.h"
#include "game/ui/UIManager.h"

namespace {
// A gem's flight (0.2 s out, 0.55 s in) lasts as long as the wait before the count-up.
constexpr float kGemFlight = 0.75f;
const bh::Vector3 kLabelRise{0, 20, 0};
}  // namespace

void UIManager::BumpGemCounter() {
    gemBump_ = 1;
}

// The counter swells by a sixth and settles back within a tenth of a second and a half.
void UIManager::UpdateGemBump() {
    bh::GameObject* counter = gemUIIconObject;
    if (!counter || gemBump_ <= 0) return;
    gemBump_ = std::max(0.0f, gemBump_ - bh::Time::deltaTime() / 0.15f);
    const float s = 1.0f + 0.18f * std::sin(gemBump_ * 3.14159265f * 0.5f);
    counter->transform()->SetLocalScale({s, s, 1});
}

void UIManager::GemAddSave(int addGemCount) {
    Ledger::Add(addGemCount);
}

void UIManager::ShowGetGemEffect(bool isend) {
    const GameManager* gm = GameManager::Instance();
    const int gems = gm ? gm->GemCount() : 0;
    PlayGemAward(Ledger::Balance() - gems, gems, isend);
}

void UIManager::GetGemPlay(int currentgemCount, int addGem, bool isEnd) {
    // The total is final before anything moves: leaving mid-effect loses nothing.
    GemAddSave(addGem);
    PlayGemAward(currentgemCount, addGem, isEnd);
}

void UIManager::PlayGemAward(int currentgemCount, int addGem, bool isEnd) {
    bh::Vector3 p;
    if (GemCountGetRoot) {
        GemCountGetRoot->SetActive(true);
        p = GemCountGetRoot->transform()->localPosition();
        TweenManager::GetSharedInstance()->PositionEase(GemCountGetRoot, EaseType::Linear, p,
                                                        p + kLabelRise, 1.5f, true, false);
    }
    if (GemCountGetLabel) GemCountGetLabel->text = std::to_string(addGem);
    const int start = currentgemCount;
    const int end = static_cast<int>(
        std::min<long long>(static_cast<long long>(currentgemCount) + addGem, Ledger::kMostGems));
    if (isEnd) {
        StartCoroutine(GemSequenceWithBurst(start, end, p));
    } else {
        BurstGems(addGem);
        StartCoroutine(GemSequenceWithoutBurst(start, end, p));
    }
}

namespace {

// Hidden and back where the award found it (the top of its rise, moved down again). The rise
// and the wait both last 1.5 s, so the rise may have a frame left: it is stopped, and the
// label is put down at its start rather than below wherever that frame left it, so awards
// never make it creep.
void PutAmountLabelAway(bh::GameObject* root, const bh::Vector3& home) {
    if (!root) return;
    TweenManager::GetSharedInstance()->PositionEaseStop(root);
    root->SetActive(false);
    root->transform()->SetLocalPosition(home);
}

}  // namespace

bh::Coroutine UIManager::GemSequenceWithBurst(int start, int end, bh::Vector3 labelHome) {
    co_await bh::WaitForSeconds(kGemFlight);
    BurstGems(end - start);
    co_await bh::WaitForSeconds(kGemFlight);
    PutAmountLabelAway(GemCountGetRoot, labelHome);
    while (start < end) {
        start += 1;
        if (gemLabel) gemLabel->text = std::to_string(start);
        GameSounds::GemCounted();
        co_await bh::NextFrame();
    }
}

bh::Coroutine UIManager::GemSequenceWithoutBurst(int start, int end, bh::Vector3 labelHome) {
    co_await bh::WaitForSeconds(kGemFlight);
    while (start < end) {
        start += 1;
        if (gemLabel) gemLabel->text = std::to_string(start);
        GameSounds::GemCounted();
        co_await bh::NextFrame();
    }
    co_await bh::WaitForSeconds(kGemFlight);
    PutAmountLabelAway(GemCountGetRoot, labelHome);
}

void UIManager::BurstGems(int count) {
    const RandomGemEffect* templ = RandomgemEffect;
    if (!templ) return;
    const bh::GameObject* source = templ->gameObject();
    bh::Transform* parent = source->transform()->parent();
    const bh::Vector3 centre = source->transform()->localPosition();
    for (int i = 0; i < count; ++i) {
        bh::GameObject* clone = bh::Instantiate(source, parent);
        if (!clone) continue;
        clone->SetActive(true);
        if (auto* gem = clone->GetComponent<RandomGemEffect>()) {
            gem->beginPosition = centre;
            gem->Show();
        }
    }
}
