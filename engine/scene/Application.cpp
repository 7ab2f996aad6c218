#include "engine/scene/Application.h"

#include "engine/core/EngineContext.h"
#include "engine/platform/Paths.h"

namespace bh {
namespace {

struct AppState : ContextState {
    static constexpr ContextPart kPart = ContextPart::Application;
    int targetFrameRate = -1;
    bool quitRequested = false;
    std::string language = "en";
};

AppState& State() {
    return EngineContext::Current().Get<AppState>();
}

}  // namespace

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
void Application::Quit() {
    State().quitRequested = true;
}
bool Application::quitRequested() {
    return State().quitRequested;
}
const std::string& Application::systemLanguage() {
    return State().language;
}
void Application::SetSystemLanguage(std::string code) {
    State().language = std::move(code);
}
const std::string& Application::persistentDataPath() {
    return Paths::DataDirectory();
}
void Application::Reset() {
    AppState& s = State();
    const std::string language = s.language;
    s = AppState{};
    s.language = language;
}

}  // namespace bh
