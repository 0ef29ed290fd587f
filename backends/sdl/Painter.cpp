#include "backends/sdl/Painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "backends/sdl/Fonts.h"
#include "engine/Palette.h"
#include "engine/Report.h"
#include "engine/TextLayout.h"

namespace backends::sdl {

using engine::Color;
using engine::DrawItem;
using engine::Error;
using engine::FocusRingDraw;
using engine::ImageDraw;
using engine::Picture;
using engine::Rect;
using engine::Report;
using engine::TextDraw;

namespace {

using engine::drawing::kBarColor;
using engine::drawing::kCanvasColor;
using engine::drawing::kFocusColor;

// A texture not used in this many painted frames is let go: a score that counts up
// or a window being dragged to a new size leaves a trail of sizes and texts nobody needs.
constexpr std::uint64_t kUnusedFrames = 300;
constexpr std::uint64_t kSweepEvery = 60;

Uint8 ToByte(float component) {
  return static_cast<Uint8>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string SvgOpen(int width, int height) {
  const std::string w = Number(width);
  const std::string h = Number(height);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\">";
}

// White, so that one texture serves every colour through the texture's colour modulation.
std::string RoundedRectSvg(int width, int height, int radius) {
  const std::string r = Number(radius);
  return SvgOpen(width, height) + "<rect width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" rx=\"" + r + "\" ry=\"" + r + "\" fill=\"#ffffff\"/></svg>";
}

// The stroke lies inside the image: its outer edge is the image's edge.
std::string RoundedOutlineSvg(int width, int height, int radius, int stroke) {
  const double half = stroke / 2.0;
  const std::string r = Number(std::max(0.0, radius - half));
  return SvgOpen(width, height) + "<rect x=\"" + Number(half) + "\" y=\"" + Number(half) +
         "\" width=\"" + Number(width - stroke) + "\" height=\"" + Number(height - stroke) +
         "\" rx=\"" + r + "\" ry=\"" + r + "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" +
         Number(stroke) + "\"/></svg>";
}

SDL_Rect ToSdl(const PixelRect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

struct Painter::State {
  struct Texture {
    SDL_Texture* texture = nullptr;  // nullptr: it could not be made, and that was reported
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer;
  std::string assetsDirectory;
  std::unordered_map<std::string, Texture> textures;
  Fonts fonts;
  std::set<std::string, std::less<>> reported;
  std::uint64_t frame = 0;

  State(SDL_Renderer& target, std::string assets)
      : renderer(&target),
        assetsDirectory(std::move(assets)),
        fonts(assetsDirectory, Fonts::SystemFallbacks()) {}

  ~State() { ForgetTextures(); }

  void ForgetTextures() {
    for (const auto& [key, texture] : textures)
      if (texture.texture) SDL_DestroyTexture(texture.texture);
    textures.clear();
  }

  void Sweep() {
    std::erase_if(textures, [&](const auto& entry) {
      const Texture& texture = entry.second;
      if (frame - texture.lastUsed <= kUnusedFrames) return false;
      if (texture.texture) SDL_DestroyTexture(texture.texture);
      return true;
    });
  }

  void ReportOnce(const std::string& what, const std::string& message) {
    if (reported.insert(what).second) Report(message);
  }

  // Finds a texture made before, or makes it with `make` (which returns a surface, or
  // nullptr after reporting why not).
  template <class Make>
  const Texture& TextureOf(const std::string& key, Make&& make) {
    auto [found, added] = textures.try_emplace(key);
    Texture& texture = found->second;
    texture.lastUsed = frame;
    if (!added) return texture;
    if (SDL_Surface* surface = make()) {
      texture.texture = SDL_CreateTextureFromSurface(renderer, surface);
      texture.width = surface->w;
      texture.height = surface->h;
      SDL_FreeSurface(surface);
      if (texture.texture) {
        SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
      } else {
        ReportOnce("texture", std::string("cannot make a texture: ") + SDL_GetError());
      }
    }
    return texture;
  }

  const Texture& Picture(const std::string& name, int width, int height) {
    const std::string key =
        "picture\x1f" + name + "\x1f" + std::to_string(width) + "x" + std::to_string(height);
    return TextureOf(key, [&]() -> SDL_Surface* {
      const std::string path = assetsDirectory + "/" + name + ".svg";
      // Through SDL's files, which on a phone reach into the app's package too.
      std::size_t size = 0;
      SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
      void* bytes = file ? SDL_LoadFile_RW(file, &size, 1) : nullptr;
      if (!bytes) {
        ReportOnce(name, "cannot read picture \"" + name + "\" (" + path + "): " + SDL_GetError());
        return nullptr;
      }
      // SDL_image keeps what it parsed of an SVG without a size, so a file that is no SVG at
      // all does not go to it.
      const std::string_view text(static_cast<const char*>(bytes), size);
      SDL_Surface* surface = nullptr;
      if (text.find("<svg") == std::string_view::npos) {
        ReportOnce(name, "cannot draw picture \"" + name + "\" (" + path + "): it is no SVG");
      } else if (SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size))) {
        // The loader keeps the picture's proportions inside the size asked for.
        surface = IMG_LoadSizedSVG_RW(memory, width, height);
        SDL_RWclose(memory);
        if (!surface)
          ReportOnce(name,
                     "cannot draw picture \"" + name + "\" (" + path + "): " + IMG_GetError());
      }
      SDL_free(bytes);
      return surface;
    });
  }

  const Texture& Shape(const std::string& key, const std::string& svg) {
    return TextureOf(key, [&]() -> SDL_Surface* {
      SDL_RWops* memory = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
      SDL_Surface* surface = memory ? IMG_LoadSizedSVG_RW(memory, 0, 0) : nullptr;
      if (memory) SDL_RWclose(memory);
      if (!surface) ReportOnce("shape", std::string("cannot draw a shape: ") + IMG_GetError());
      return surface;
    });
  }

  void Blit(const Texture& texture, int x, int y, Color color) {
    if (!texture.texture) return;
    SDL_SetTextureColorMod(texture.texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture.texture, ToByte(color.a));
    const SDL_Rect target{x, y, texture.width, texture.height};
    SDL_RenderCopy(renderer, texture.texture, nullptr, &target);
  }

  void Fill(const PixelRect& rect, Color color) {
    // An opaque colour replaces what is under it: the same pixels as blending, for a fraction
    // of the work in software.
    SDL_SetRenderDrawBlendMode(renderer,
                               ToByte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    const SDL_Rect target = ToSdl(rect);
    SDL_RenderFillRect(renderer, &target);
  }

  void PaintImage(const PixelRect& box, const ImageDraw& image, const Letterbox& letterbox) {
    if (!image.picture.Empty()) {
      const Texture& picture = Picture(image.picture.name, box.width, box.height);
      Blit(picture, box.x + (box.width - picture.width) / 2,
           box.y + (box.height - picture.height) / 2, image.color);
      return;
    }
    const int radius = letterbox.CornerRadius(box, image.cornerRadius);
    if (radius <= 0) {  // square corners are exact without a rasterised shape
      Fill(box, image.color);
      return;
    }
    const std::string key = "panel\x1f" + std::to_string(box.width) + "x" +
                            std::to_string(box.height) + "r" + std::to_string(radius);
    Blit(Shape(key, RoundedRectSvg(box.width, box.height, radius)), box.x, box.y, image.color);
  }

  void PaintRing(const Rect& rect, float cornerRadius, const Letterbox& letterbox) {
    const auto [box, radius, stroke] = letterbox.FocusRing(rect, cornerRadius);
    if (box.width <= 0 || box.height <= 0) return;
    const std::string key = "ring\x1f" + std::to_string(box.width) + "x" +
                            std::to_string(box.height) + "r" + std::to_string(radius) + "s" +
                            std::to_string(stroke);
    Blit(Shape(key, RoundedOutlineSvg(box.width, box.height, radius, stroke)), box.x, box.y,
         kFocusColor);
  }

  void PaintText(const PixelRect& box, const TextDraw& text, const Letterbox& letterbox) {
    const float scale = letterbox.Scale();
    const int pixels = engine::FontPixels(text.fontSize, scale);
    const engine::FontMetrics font = fonts.Metrics(pixels, text.bold);
    if (font.lineHeight <= 0) return;  // the font cannot be read, which was reported
    const engine::TextLayout layout = engine::LayOutText(
        box, text, scale, font,
        [&](std::string_view part) { return fonts.Width(part, pixels, text.bold); });
    for (const engine::TextLayout::Line& line : layout.lines) {
      // Rendered white and tinted when drawn, like pictures, so one texture serves every
      // colour the line is shown in.
      const std::string key =
          "text\x1f" + std::to_string(pixels) + (text.bold ? "b" : "r") + "\x1f" + line.text;
      Blit(TextureOf(key, [&] { return fonts.Line(line.text, pixels, text.bold); }), line.x,
           line.top, text.color);
    }
    if (layout.caret) Fill(*layout.caret, text.color);
  }

  static bool CoversCanvas(const DrawItem& item, const Letterbox& letterbox) {
    const auto* image = std::get_if<ImageDraw>(&item.what);
    if (!image || !image->picture.Empty() || ToByte(image->color.a) != 255) return false;
    const PixelRect box = letterbox.Snap(item.rect);
    const PixelRect canvas = letterbox.Canvas();
    return letterbox.CornerRadius(box, image->cornerRadius) <= 0 && box.x <= canvas.x &&
           box.y <= canvas.y && box.x + box.width >= canvas.x + canvas.width &&
           box.y + box.height >= canvas.y + canvas.height;
  }

  void Paint(const DrawList& items, const Letterbox& letterbox) {
    ++frame;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ToByte(kBarColor.r), ToByte(kBarColor.g), ToByte(kBarColor.b),
                           255);
    SDL_RenderClear(renderer);
    const PixelRect canvas = letterbox.Canvas();
    if (canvas.width <= 0 || canvas.height <= 0) return;
    // What lies under an opaque rectangle that covers the whole canvas cannot be seen, so
    // painting starts at the last such one: a screen on top of another hides it.
    std::size_t first = items.size();
    while (first > 0 && !CoversCanvas(items[first - 1], letterbox)) --first;
    if (first == 0) {
      Fill(canvas, kCanvasColor);
    } else {
      --first;
    }

    // Whatever reaches past the canvas stays out of the bars.
    const SDL_Rect clip = ToSdl(canvas);
    SDL_RenderSetClipRect(renderer, &clip);
    for (std::size_t i = first; i < items.size(); ++i) {
      const DrawItem& item = items[i];
      std::visit(
          [&](const auto& what) {
            using What = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<What, FocusRingDraw>) {
              PaintRing(item.rect, what.cornerRadius, letterbox);
            } else {
              const PixelRect box = letterbox.Snap(item.rect);
              if (box.width <= 0 || box.height <= 0) return;
              if constexpr (std::is_same_v<What, ImageDraw>) {
                PaintImage(box, what, letterbox);
              } else {
                PaintText(box, what, letterbox);
              }
            }
          },
          item.what);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (frame % kSweepEvery == 0) Sweep();
    fonts.EndFrame();
  }
};

Expected<std::unique_ptr<Painter>> Painter::Create(SDL_Renderer& renderer,
                                                   std::string assetsDirectory) {
  auto state = std::make_unique<State>(renderer, std::move(assetsDirectory));
  // Without its fonts the game cannot show a word, so it does not start without them.
  if (std::string failed = state->fonts.Check(); !failed.empty()) return Error{std::move(failed)};
  return std::unique_ptr<Painter>(new Painter(std::move(state)));
}

Painter::Painter(std::unique_ptr<State> state) : state_(std::move(state)) {}

Painter::~Painter() = default;

void Painter::Paint(const DrawList& items, const Letterbox& letterbox) {
  state_->Paint(items, letterbox);
}

void Painter::ForgetTextures() {
  state_->ForgetTextures();
}

}  // namespace backends::sdl
