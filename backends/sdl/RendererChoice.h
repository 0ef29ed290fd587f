#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backends::sdl {

// How frames reach the screen. The accelerated renderer draws through the graphics card's
// GL driver; the software renderer draws into plain memory that the window system shows. On
// a machine whose only GL is a software rasteriser (an emulation of a graphics card that
// compiles shaders on the processor), the software renderer starts several times faster, in
// a fraction of the memory, and draws the game's frames for less processor time.
enum class Renderer { Automatic, Software, Accelerated };

// "automatic", "software" or "accelerated", as a player writes it on the command line or in
// TICKROW_RENDERER; nothing for any other word.
std::optional<Renderer> RendererNamed(std::string_view name);
std::string_view NameOf(Renderer renderer);

// The renderer asked for by TICKROW_RENDERER: Automatic when it is unset or empty; an unknown
// word is reported through `report` and taken as Automatic.
Renderer RendererFromEnvironment(const char* value, std::string* report);

// Whether a GL renderer string (GL_RENDERER) names a software rasteriser, such as Mesa's
// llvmpipe, softpipe or swrast.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// Whether the machine could have a GL driver that is no software rasteriser at all: a
// graphics device under `devices` that draws (a DRM render node, dri/renderD*, or a driver of
// its own such as nvidia0), and Mesa not told to draw in software. A device with only a
// display node, dri/card*, shows pictures but draws none (the firmware's frame buffer, a
// virtual machine's plain display adapter). Without one, the only GL there can be is a
// software rasteriser, so the accelerated renderer is not even tried: once tried, the
// rasteriser's shader compiler stays in memory for good.
bool GraphicsDeviceUsable(const std::string& devices = "/dev");

}  // namespace backends::sdl
