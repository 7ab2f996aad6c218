#pragma once
// The page around the browser build: what the game tells it, and what it asks of the
// browser itself. Off the browser every call does nothing (and CanVibrate is false).
#include <string>
#include <string_view>

namespace bh::BrowserPage {

// Tells the page the game cannot start, so it shows the player why in the player's language
// instead of a dark canvas. `kind` is "address" (the address's options cannot be used) or
// "start" (anything else); `detail` is the game's own line, for a bug report.
void StartFailed(std::string_view kind, std::string_view detail);

// Whether the browser offers a vibrator (navigator.vibrate).
bool CanVibrate();
// One vibration of `milliseconds`. Browsers allow it only after the player has touched the
// page; before that it is skipped quietly rather than logged as a refused call.
void Vibrate(int milliseconds);

// The GPU the page's WebGL context draws with, as the browser names it unmasked ("ANGLE
// (Google, Vulkan 1.3.0 (SwiftShader Device ...))"); empty where the browser will not say.
std::string GpuRenderer();

}  // namespace bh::BrowserPage
