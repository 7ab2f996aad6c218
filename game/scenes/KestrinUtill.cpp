#include "game/scenes/KestrinUtill.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneManager.h"

bh::Ref<KestrinUtill> KestrinUtill::_instance;

BH_REFLECT(KestrinUtill) {
    b.Field("GameStartCount", &KestrinUtill::GameStartCount);
}

KestrinUtill* KestrinUtill::Instance() {
    if (KestrinUtill* existing = _instance) return existing;
    bh::GameObject* go = bh::GameObject::Create("KestrinUtill");
    _instance = go->AddComponent<KestrinUtill>();
    bh::Object::DontDestroyOnLoad(go);
    return _instance;
}

void KestrinUtill::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

void KestrinUtill::GoScene(const std::string& scene) {
    StartCoroutine(GoSceneSequence(scene));
}

bh::Coroutine KestrinUtill::GoSceneSequence(std::string scene) {
    if (isSceneLoading) co_return;  // the first request wins
    isSceneLoading = true;
    bh::AsyncOperation* load = bh::SceneManager::LoadSceneAsync(scene);
    if (!load) {
        // An unknown scene is logged by the scene manager. Nothing will ever switch, so
        // later requests must not be refused for it.
        isSceneLoading = false;
        co_return;
    }
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f && !load->superseded()) co_await bh::NextFrame();
    // A direct load (the shop, the developer panel and the stage reset load the start-up
    // scene at once) took this one's place: it will never switch, so stop waiting for it.
    if (load->superseded()) {
        isSceneLoading = false;
        co_return;
    }
    co_await bh::WaitForSeconds(1.0f);
    isSceneLoading = false;
    if (!load->superseded()) load->allowSceneActivation = true;
}
