/*
 * Moves, scales and fades a counted label over its life, then switches its object off. PoseAt
 * depends only on the age it is given and the tuning fields, so Play, Merge and Update just change
 * the age, start or count and let Apply write the result. Apply builds on the scale and colours
 * kept by Awake.
 */
#include "game/play/RisePopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

BH_REFLECT(RisePopup) {
    b.Field("rise", &RisePopup::rise);
    b.Field("lifetime", &RisePopup::lifetime);
    b.Field("popTime", &RisePopup::popTime);
    b.Field("fadeFrom", &RisePopup::fadeFrom);
}

void RisePopup::Awake() {
    restScale_ = transform()->localScale();
    for (bh::Text* t : GetComponentsInChildren<bh::Text>(true)) {
        // The three lists share an index: entry i of each belongs to the same text.
        texts_.push_back(t);
        textColors_.push_back(t->color);
        outlineColors_.push_back(t->outlineColor);
    }
}

RisePopup::Pose RisePopup::PoseAt(float t) const {
    const float life = std::max(lifetime, 1e-3f);
    const float u = std::clamp(t / life, 0.0f, 1.0f);
    // Fast off the hole, slowing as it goes up.
    const float height = rise * (1.0f - (1.0f - u) * (1.0f - u));
    // Springs past full size and settles: 0.6 -> 1.25 -> 1.
    float scale = 1.0f;
    if (t < popTime) {
        scale = 0.6f + 0.65f * (t / popTime);
    } else if (t < 2 * popTime) {
        scale = 1.25f - 0.25f * ((t - popTime) / popTime);
    }
    // With fadeFrom at 0.7, u = 0.85 gives 1 - 0.15 / 0.3 = 0.5. A fadeFrom of 1 never divides by
    // zero, as u stops at 1.
    const float alpha = u <= fadeFrom ? 1.0f : 1.0f - (u - fadeFrom) / (1.0f - fadeFrom);
    return {height, scale, std::clamp(alpha, 0.0f, 1.0f)};
}

void RisePopup::Play(const bh::Vector3& at) {
    start_ = at;
    age_ = 0;
    sinceCount_ = 0;
    count_ = 1;
    WriteCount();
    gameObject()->SetActive(true);
    Apply();
}

void RisePopup::Merge() {
    ++count_;
    sinceCount_ = 0;
    WriteCount();
    // Kept short of its fade while the count goes on; moved so that it does not jump.
    const float keep = 2 * popTime;
    if (age_ > keep) {
        // Must come before the age is wound back. With the defaults, a merge at 0.6 seconds lifts
        // the start by 1.8 - 1.05 = 0.75.
        start_ += bh::Vector3{0, PoseAt(age_).height - PoseAt(keep).height, 0};
        age_ = keep;
    }
    Apply();
}

void RisePopup::WriteCount() {
    // "+" and the digits are rastered with the label (DIGITS): a merge costs no glyph.
    const std::string text = "+" + std::to_string(count_);
    for (const bh::Ref<bh::Text>& t : texts_)
        if (t && t->text != text) t->text = text;
}

void RisePopup::Apply() {
    const Pose p = PoseAt(age_);
    transform()->SetPosition(start_ + bh::Vector3{0, p.height, 0});
    // The first showing gets no bump; a merge starts at 1.3 and falls evenly to 1.
    const float bump =
        count_ > 1 ? 1.0f + kBump * std::max(0.0f, 1.0f - sinceCount_ / kBumpTime) : 1.0f;
    transform()->SetLocalScale(restScale_ * (p.scale * bump));
    for (size_t i = 0; i < texts_.size(); ++i) {
        bh::Text* t = texts_[i].get();
        if (!t) continue;
        // Starts from the kept colour, because scaling the current alpha would compound every
        // frame.
        bh::Color c = textColors_[i];
        c.a *= p.alpha;
        t->color = c;
        bh::Color o = outlineColors_[i];
        o.a *= p.alpha;
        t->outlineColor = o;
    }
}

void RisePopup::Update() {
    age_ += bh::Time::deltaTime();
    sinceCount_ += bh::Time::deltaTime();
    if (age_ >= lifetime) {
        gameObject()->SetActive(false);
        return;
    }
    Apply();
}
