#pragma once
// A number that changes whenever the picture of the current World would: the screen size and
// quality level, the lighting settings, the frame's immediate-mode labels, and for every shown
// object with something drawn or laid out on it (renderers, particles, lights, cameras, canvases,
// UI rectangles, graphics, buttons, sliders) its place in the hierarchy, its world placement, and
// each such component's enabled state, fields and assets (sprites, meshes, target textures, by
// identity). A playing particle system changes it every frame. Other components (the game's own)
// do not take part: they change the picture only through these.
//
// The window draws a new picture only when the number changes (with a slow refresh as a safety
// net), so a screen where nothing moves costs no rasterising.
#include <cstdint>

namespace engine {

uint64_t PictureSignature(int width, int height);

}  // namespace engine
