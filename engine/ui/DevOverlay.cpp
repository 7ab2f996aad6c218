#include "engine/ui/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SdlGlSurface.h"
#include "engine/platform/WindowHooks.h"
#include "engine/text/FontFileCheck.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/DevInspector.h"

namespace bh {
namespace {

struct Panel {
    int id;
    std::string name;
    DevOverlay::Draw draw;
};

struct OverlayState {
    std::vector<Panel> panels;
    int nextId = 1;
    bool active = false;
    long long frames = 0;
    std::string fontBytes;  // ImGui reads the font from here; it must outlive the atlas
    void* window = nullptr;
    // A finger as ImGui's mouse (its SDL backend knows only the mouse): where it is, whether
    // it is down, a press not yet shown to ImGui (a tap shorter than a frame still clicks)
    // and whether ImGui has seen the finger's place before it (a button takes a press only
    // where the pointer already was), whether the overlay took it, and frames left to show a
    // lift before letting go.
    ImVec2 touch{-FLT_MAX, -FLT_MAX};
    bool touchDown = false, touchPressed = false, touchHovered = false, touchTaken = false;
    int touchLifted = 0;
    SDL_FingerID finger = 0;
};

OverlayState& State() {
    static OverlayState s;
    return s;
}

class OverlayHook final : public WindowHook {
public:
    void OnWindowCreated(void* window, void* glContext) override {
        OverlayState& s = State();
        if (s.active) return;
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // no imgui.ini next to the game
        ImGui::StyleColorsDark();
        auto* sdlWindow = static_cast<SDL_Window*>(window);
        if (!ImGui_ImplSDL2_InitForOpenGL(sdlWindow, glContext)) {
            Log::Warning("Developer overlay: the SDL backend did not start");
            ImGui::DestroyContext();
            return;
        }
        int profile = 0;
        SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
        const char* glsl =
            profile == SDL_GL_CONTEXT_PROFILE_ES ? "#version 300 es" : "#version 330 core";
        if (!ImGui_ImplOpenGL3_Init(glsl)) {
            Log::Warning("Developer overlay: the OpenGL backend did not start");
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
            return;
        }
        // DejaVu, big enough to hit with a finger on a phone-sized window. Sizes are in
        // window points (CSS pixels in a browser): ImGui scales points to pixels itself, so
        // sizing by pixels would scale twice on a dense screen. The font is rasterised at the
        // pixel size it is drawn at, so it stays sharp there.
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(sdlWindow, &w, &h);
        SdlGlSurface::DrawableSizeOf(sdlWindow, pw, ph);
        const float scale = std::max(1.0f, static_cast<float>(std::min(w, h)) / 540.0f);
        const float density = w > 0 ? std::max(1.0f, static_cast<float>(pw) / w) : 1.0f;
        const std::string& path = FontLibrary::Get().FontFile(FontLibrary::Role::LatinRegular);
        if (auto bytes = fs::ReadFile(path)) {
            // ImGui's rasteriser trusts the file as ours would; a damaged one leaves the
            // overlay with ImGui's built-in font.
            const FontFaceCheck check = CheckFontFace(*bytes, 0);
            if (check.ok()) {
                s.fontBytes = std::move(*bytes);
                ImFontConfig config;
                config.FontDataOwnedByAtlas = false;
                io.Fonts->AddFontFromMemoryTTF(s.fontBytes.data(),
                                               static_cast<int>(s.fontBytes.size()),
                                               15.0f * scale * density, &config);
                io.FontGlobalScale = 1.0f / density;
            } else {
                Log::Warning("Developer overlay: font file '", path, "' is damaged (",
                             check.problem, "); it uses ImGui's own font");
            }
        }
        ImGui::GetStyle().ScaleAllSizes(scale);
        s.window = sdlWindow;
        s.active = true;
    }

    bool OnEvent(const void* event) override {
        OverlayState& s = State();
        if (!s.active) return false;
        const auto* e = static_cast<const SDL_Event*>(event);
        if (e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_F1 && !e->key.repeat) {
            DevInspector::Toggle();
            return true;
        }
        ImGui_ImplSDL2_ProcessEvent(e);
        if (e->type == SDL_FINGERDOWN || e->type == SDL_FINGERMOTION || e->type == SDL_FINGERUP) {
            return OnFinger(s, e->tfinger, e->type);
        }
        if (s.panels.empty()) return false;
        const ImGuiIO& io = ImGui::GetIO();
        switch (e->type) {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
                return io.WantCaptureMouse;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
                return io.WantCaptureKeyboard;
            default:
                return false;
        }
    }

    void OnDraw() override {
        OverlayState& s = State();
        if (!s.active || s.panels.empty()) return;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        // The backend asks SDL for the drawable, which in a browser is not the canvas's
        // drawing buffer (the window driver sizes that).
        ImGuiIO& io = ImGui::GetIO();
        int pw = 0, ph = 0;
        SdlGlSurface::DrawableSizeOf(s.window, pw, ph);
        if (io.DisplaySize.x > 0 && io.DisplaySize.y > 0 && pw > 0 && ph > 0) {
            io.DisplayFramebufferScale = ImVec2(pw / io.DisplaySize.x, ph / io.DisplaySize.y);
        }
        FeedFinger(s, io);
        ImGui::NewFrame();
        // A panel may add or remove panels while it draws.
        const std::vector<Panel> panels = s.panels;
        for (const Panel& p : panels) {
            if (p.draw) p.draw();
        }
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        ++s.frames;
    }

    // A finger steers ImGui's mouse. A press over one of the overlay's windows is the
    // overlay's (with its moves and its lift); any other finger is left to the game.
    static bool OnFinger(OverlayState& s, const SDL_TouchFingerEvent& f, Uint32 type) {
        if (s.panels.empty()) return false;
        int w = 0, h = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(s.window), &w, &h);
        const ImVec2 at(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
        if (type == SDL_FINGERDOWN) {
            if (s.touchDown) return s.touchTaken && f.fingerId != s.finger;  // a second finger
            s.finger = f.fingerId;
            s.touch = at;
            s.touchDown = s.touchPressed = true;
            s.touchHovered = false;
            s.touchLifted = 0;
            s.touchTaken = Covers(at);
            ImGui::GetStyle().TouchExtraPadding = ImVec2(4.0f, 4.0f);
            return s.touchTaken;
        }
        if (!s.touchDown || f.fingerId != s.finger) return false;
        s.touch = at;
        if (type == SDL_FINGERUP) {
            s.touchDown = false;
            s.touchLifted = 2;
        }
        return s.touchTaken;
    }

    static bool Covers(ImVec2 p) {
        for (ImGuiWindow* w : GImGui->Windows) {
            if (w->WasActive && !w->Hidden && !(w->Flags & ImGuiWindowFlags_NoInputs) &&
                w->Rect().Contains(p)) {
                return true;
            }
        }
        return false;
    }

    static void FeedFinger(OverlayState& s, ImGuiIO& io) {
        if (!s.touchDown && !s.touchPressed && s.touchLifted == 0) return;
        io.MousePos = s.touch;
        if (s.touchPressed) {
            // First the pointer comes to where the finger is, then the press (shown for a
            // frame even when the finger has already lifted).
            io.MouseDown[0] = s.touchHovered;
            s.touchPressed = !s.touchHovered;
            s.touchHovered = true;
            return;
        }
        io.MouseDown[0] = s.touchDown;
        if (s.touchDown) return;
        // One frame shows the lift where it happened, the next takes the pointer away, so
        // nothing stays hovered under a finger that has gone.
        if (s.touchLifted == 1) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        --s.touchLifted;
    }

    void OnWindowDestroyed() override {
        OverlayState& s = State();
        if (!s.active) return;
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        s.active = false;
    }
};

OverlayHook g_hook;

struct Registrar {
    Registrar() { WindowHooks::Add(&g_hook); }
} g_registrar;

}  // namespace

int DevOverlay::AddPanel(std::string name, Draw draw) {
    OverlayState& s = State();
    s.panels.push_back({s.nextId, std::move(name), std::move(draw)});
    return s.nextId++;
}

void DevOverlay::RemovePanel(int id) {
    std::erase_if(State().panels, [id](const Panel& p) { return p.id == id; });
}

int DevOverlay::panelCount() {
    return static_cast<int>(State().panels.size());
}
bool DevOverlay::active() {
    return State().active;
}
long long DevOverlay::framesDrawn() {
    return State().frames;
}

bool DevOverlay::ColorPickerWithCode(const char* label, Color& color, bool alpha) {
    bool changed = false;
    ImGui::PushID(label);
    float rgba[4] = {color.r, color.g, color.b, color.a};
    ImGui::SetNextItemWidth(-1);
    const ImGuiColorEditFlags flags =
        ImGuiColorEditFlags_PickerHueWheel | ImGuiColorEditFlags_NoInputs |
        (alpha ? ImGuiColorEditFlags_AlphaBar : ImGuiColorEditFlags_NoAlpha);
    if (ImGui::ColorPicker4("##wheel", rgba, flags)) {
        color = Color(rgba[0], rgba[1], rgba[2], alpha ? rgba[3] : 1.0f);
        changed = true;
    }
    // One field is edited at a time; its text survives frames while it does not parse.
    static ImGuiID editing = 0;
    static char buffer[16];
    const ImGuiID id = ImGui::GetID("##code");
    if (editing != id) {
        const std::string hex = color.ToHex(alpha);
        std::snprintf(buffer, sizeof(buffer), "%s", hex.c_str());
    }
    if (ImGui::InputText(
            "Code", buffer, sizeof(buffer),
            ImGuiInputTextFlags_CharsHexadecimal | ImGuiInputTextFlags_CharsUppercase)) {
        if (const auto parsed = Color::FromHex(buffer)) {
            color = *parsed;
            changed = true;
        }
    }
    if (ImGui::IsItemActive()) {
        editing = id;
    } else if (editing == id) {
        editing = 0;
    }
    ImGui::PopID();
    return changed;
}

Vector2 DevOverlay::ToOverlay(Vector2 px) {
    if (!State().active) return px;
    const ImGuiIO& io = ImGui::GetIO();
    const float sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
    const float sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.0f;
    return {px.x / sx, io.DisplaySize.y - px.y / sy};
}

}  // namespace bh
