#include "game/play/Compliments.h"

#include "engine/scene/Behaviour.h"
#include "game/content/MaterialData.h"
#include "game/play/StageScreen.h"

void Compliments::ComplementTest(int cubes, int goalCount) {
    if (showCompleMent) return;
    const bool full = cubes >= goalCount && nComplementCount <= 1;
    const bool half = cubes > static_cast<int>(goalCount * 0.5f) && nComplementCount <= 0;
    if (full || half) owner_.StartCoroutine(ComplementSequence());
}

bh::Coroutine Compliments::ComplementSequence() {
    showCompleMent = true;
    nComplementCount += 1;
    int index = -1;
    if (screen_) {
        // With fewer than two texts a different one can never come up: take what is drawn.
        const bool canDiffer = screen_->ComplementTextCount() >= 2;
        index = screen_->SetComplementText(nCompleteIndex);
        while (index == -1 && canDiffer) index = screen_->SetComplementText(nCompleteIndex);
        if (index == -1) index = nCompleteIndex;
    }
    nCompleteIndex = index;
    if (screen_) screen_->PopComplement(theme_.sizeUpTextColor);
    co_await bh::WaitForSeconds(1.0f);
    if (screen_) screen_->DropComplement();
    co_await bh::WaitForSeconds(0.6f);
    showCompleMent = false;
}
