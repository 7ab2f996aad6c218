#include "engine/services/VideoStandIn.h"

#include <cmath>
#include <string>

#include "engine/scene/Object.h"
#include "engine/services/DesktopPublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bh {
namespace {

RectTransform* Rect(GameObject* go, Vector2 anchor, Vector2 size, Vector2 at) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(at);
    return rt;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, float size,
            Vector2 box, Vector2 at, const std::string& language = "en") {
    GameObject* go = GameObject::Create(name, parent);
    Rect(go, {0.5f, 0.5f}, box, at);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = FontStyle::Bold;
    t->color = Color{1, 1, 1, 1};
    t->raycastTarget = false;
    t->language = language;
    // Words of another language may be longer: they shrink to one line of their box.
    t->wrapping = false;
    t->bestFit = true;
    t->minFontSize = size / 2;
    return t;
}

}  // namespace

void VideoStandIn::BeginFrame() {
    auto* sdk = dynamic_cast<DesktopPublisherSdk*>(&Services::Publisher());
    const bool showing = sdk && sdk->IsShowingVideo();
    if (!showing) {
        if (cover_) Object::Destroy(cover_.get());
        cover_ = nullptr;
        close_ = nullptr;
        countdown_ = nullptr;
        shownSeconds_ = -1;
        return;
    }
    if (!cover_) Build(*sdk);
    const int seconds = static_cast<int>(std::ceil(sdk->VideoSecondsRemaining()));
    if (countdown_ && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->text = std::to_string(seconds);
    }
}

void VideoStandIn::OnSceneChanged() {
    // The cover lives in the scene that was active when the video began.
    cover_ = nullptr;
    close_ = nullptr;
    countdown_ = nullptr;
    shownSeconds_ = -1;
}

void VideoStandIn::Build(DesktopPublisherSdk& sdk) {
    GameObject* root = GameObject::Create("RewardedVideoStandIn");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 10000;  // over every interface of the game
    GameObject* back = GameObject::Create("Video", root->transform());
    auto* backRect = back->AddComponent<RectTransform>();
    backRect->anchorMin = {0, 0};
    backRect->anchorMax = {1, 1};
    backRect->sizeDelta = {0, 0};
    auto* image = back->AddComponent<Image>();
    image->color = Color{0.08f, 0.06f, 0.16f, 1};  // takes every press: the game waits
    const PublisherSdk::ScreenTexts& words = sdk.screenTexts();
    Label("Title", root->transform(), words.videoTitle, 96, {1000, 160}, {0, 300}, words.language);
    Label("Note", root->transform(), words.videoNote, 48, {1000, 90}, {0, 180}, words.language);
    countdown_ = Label("Countdown", root->transform(), "", 300, {600, 400}, {0, -120});

    GameObject* close = GameObject::Create("Close", root->transform());
    Rect(close, {1, 1}, {220, 220}, {-150, -150});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->color = Color{1, 1, 1, 0.2f};
    auto* button = close->AddComponent<Button>();
    button->targetGraphic = closeImage;
    DesktopPublisherSdk* target = &sdk;
    button->onClick.AddListener([target] {
        if (dynamic_cast<DesktopPublisherSdk*>(&Services::Publisher()) == target)
            target->CloseVideo();
    });
    Label("X", close->transform(), "X", 120, {200, 200}, {0, 0});
    cover_ = root;
    close_ = close;
}

}  // namespace bh
