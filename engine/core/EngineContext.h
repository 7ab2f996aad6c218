#pragma once
// The engine's one context: every piece of state the engine keeps between calls lives in one
// EngineContext instead of in statics spread over the layers (the current world, time, the
// application flags, the renderer list, the active render backend, the interface draw list,
// the built-in meshes and materials, the fonts, the installed services and save store, ...).
// The public static calls the game uses (Time::deltaTime(), World::Get(), Services::...) stay
// as they are and forward to the current context.
//
// Order. Each layer keeps its state in a part, a ContextState subclass named by one ContextPart
// below and owned by one source file. Parts are made on first use and torn down in the reverse
// order of the list, the context still current while they go. The rule that makes this safe:
// a part may reach only parts listed before it, in its destructor too. So a mesh of the
// built-in set, dying with its part, still finds the GPU release queue and the object slot
// table it releases into; no static can outlive the table it needs. A part remade while the
// context goes (a part reaching one listed after it) stops the program with a message. A
// world lives inside one context: make the context first, end the world first.
//
// Which context. Making an EngineContext makes it current until it is destroyed (contexts
// nest like scopes; destroy them in reverse order of making). Without one the engine uses a
// process default, made on first use and never torn down, for static initialisers and tests
// that do not care. main() makes its own, so a run's exit order is the one above; a test makes
// one for a clean slate (no services, store, fonts or renderers left over from another test).
//
// What is not here: tables of the program itself rather than of a run, filled by static
// initialisers before main and never changed after (the type registry, the interface method
// table, the loaders by file type, the window hooks, the provider of the default glyph
// source); the process's own settings (the log's level, file and sink, the data and assets
// folders, set from the command line); and the physics world, whose own pointer the physics
// layer keeps while a world steps.
//
// Objects, refs and render resources belong to the context they were made in: do not carry
// them from one context into another.
#include <array>
#include <cstddef>
#include <memory>

namespace bh {

class World;

enum class ContextPart : unsigned {
    // platform
    Screen,  // drawable size and density
    // scene
    Objects,      // the slot table every Object and Ref checks, instance ids
    Time,         // frame and fixed-step clocks
    Application,  // quit request, frame rate, language
    Random,       // the game's random stream
    Sequences,    // timed-sequence ids
    Layers,       // layer names, as the content names them
    // resources
    ResourceLoads,  // the chain of nested loads under way
    // render
    GpuRelease,        // GL handles released by meshes and textures, per backend
    RenderBackend,     // the active backend and the null fallback
    Renderers,         // every live renderer, for the render pass
    Particles,         // the seed of the next particle system
    BuiltinMeshes,     // the engine's own meshes (cube, sphere, quad, ...)
    DefaultMaterials,  // what a renderer, sprite, text or particle draws with by default
    UiDrawTarget,      // the interface's draw list for this frame
    Glyphs,            // the glyph source text meshes use
    // text
    FontLibrary,  // the font files, loaded on first use
    FontAtlas,    // the interface's shared glyph atlas
    AtlasGlyphs,  // 3D text's glyphs, on an atlas of its own
    // ui
    UiWarnings,  // interface binding problems already reported
    // storage, services
    Storage,   // the installed key-value store behind PlayerPrefs
    Services,  // Android bridge, publisher SDK, analytics
    // audio
    Audio,  // the sound bank, the device and its mixer, the player's switches
    Count
};

// Base of every part's state, so the context can own them all.
class ContextState {
public:
    virtual ~ContextState() = default;
};

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The context engine calls use now: the newest live one, else the process default.
    static EngineContext& Current() { return current_ ? *current_ : Default(); }

    // Parts that are plain counters, seeds and small lists register here (through
    // BH_EAGER_CONTEXT_PART in their own file) and are made with every context, so the first
    // coroutine or particle of a play frame does not allocate its part. Any other part is
    // made on first use.
    using PartFactory = std::unique_ptr<ContextState> (*)();
    static bool RegisterEagerPart(ContextPart part, PartFactory make);

    // The part `State` names by its `static constexpr ContextPart kPart`, made on first use.
    template <class State>
    State& Get() {
        std::unique_ptr<ContextState>& slot = parts_[static_cast<size_t>(State::kPart)];
        if (!slot) slot = std::make_unique<State>();
        return static_cast<State&>(*slot);
    }

    // The world being played in this context, null when there is none. A world sets it
    // while it lives.
    World* world() const { return world_; }
    void SetWorld(World* world) { world_ = world; }

private:
    struct DefaultTag {};
    void MakeEagerParts();
    explicit EngineContext(DefaultTag);
    static EngineContext& Default();

    static inline EngineContext* current_ = nullptr;

    std::array<std::unique_ptr<ContextState>, static_cast<size_t>(ContextPart::Count)> parts_;
    World* world_ = nullptr;
    EngineContext* previous_ = nullptr;
    bool bound_ = false;
};

}  // namespace bh

// At namespace scope in the part's file, after its state type: makes the part with every
// context (see EngineContext::RegisterEagerPart).
#define BH_EAGER_CONTEXT_PART(State)                                                         \
    [[maybe_unused]] const bool bhEagerPart##State = ::bh::EngineContext::RegisterEagerPart( \
        State::kPart,                                                                        \
        []() -> std::unique_ptr<::bh::ContextState> { return std::make_unique<State>(); })
