/*
 * Settles which renderer is worth trying from words, environment variables and device files,
 * without calling SDL or GL. RendererNamed compares a player's word with the spellings NameOf
 * gives, so reading and writing a name cannot drift apart. GraphicsDeviceUsable can answer before
 * a GL driver is loaded, while IsSoftwareRasteriser judges a driver by its name, be it a GL
 * renderer string or the value of GALLIUM_DRIVER.
 */
#include "backends/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace backends::sdl {

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The parameter is unsigned because std::tolower is undefined for negative values, which a plain
  // char may hold for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Mesa reads these: with either set, even a graphics card is driven in software.
bool MesaToldToDrawInSoftware() {
  // Empty, "0" and "false" in any case count as not set, and GALLIUM_DRIVER is then still looked
  // at.
  if (const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
      always && *always && std::string_view(always) != "0" && Lower(always) != "false")
    return true;
  if (const char* gallium = std::getenv("GALLIUM_DRIVER")) return IsSoftwareRasteriser(gallium);
  return false;
}

}  // namespace

std::optional<Renderer> RendererNamed(std::string_view name) {
  // The match is exact: "software" is found, "Software" is not.
  for (const Renderer renderer : {Renderer::Automatic, Renderer::Software, Renderer::Accelerated})
    if (name == NameOf(renderer)) return renderer;
  return std::nullopt;
}

std::string_view NameOf(Renderer renderer) {
  switch (renderer) {
    case Renderer::Automatic:
      return "automatic";
    case Renderer::Software:
      return "software";
    case Renderer::Accelerated:
      return "accelerated";
  }
  return "automatic";
}

Renderer RendererFromEnvironment(const char* value, std::string* report) {
  if (!value || !*value) return Renderer::Automatic;
  if (const std::optional<Renderer> named = RendererNamed(value)) return *named;
  if (report)
    *report = std::string("TICKROW_RENDERER=") + value +
              " is neither software, accelerated nor automatic; choosing automatically";
  return Renderer::Automatic;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  const std::string name = Lower(glRenderer);
  constexpr std::array<std::string_view, 6> kEmulations{
      "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render"};
  // A substring is enough, since drivers add details around the name: "llvmpipe (LLVM)" still
  // matches "llvmpipe".
  return std::any_of(kEmulations.begin(), kEmulations.end(), [&](std::string_view emulation) {
    return name.find(emulation) != std::string::npos;
  });
}

bool GraphicsDeviceUsable(const std::string& devices) {
  if (MesaToldToDrawInSoftware()) return false;
#ifdef __linux__
  namespace fs = std::filesystem;
  std::error_code error;
  // A missing dri folder sets `error` instead of throwing, which skips the loop and leaves the
  // nvidia0 check to decide.
  for (fs::directory_iterator entry(devices + "/dri", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // "renderD128" passes, "card0" does not.
    if (StartsWith(name, "renderD")) return true;
  }
  return fs::exists(devices + "/nvidia0", error);
#else
  // Elsewhere devices have other names: the GL driver's own name decides.
  (void)devices;
  return true;
#endif
}

}  // namespace backends::sdl
