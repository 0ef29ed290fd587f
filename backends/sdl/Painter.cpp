#include "backends/sdl/Painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "backends/sdl/Blend.h"
#include "backends/sdl/Fonts.h"
#include "engine/Paint.h"
#include "engine/Report.h"

namespace backends::sdl {

using engine::Color;
using engine::DrawList;
using engine::Error;
using engine::Expected;
using engine::PixelRect;
using engine::PixelSize;
using engine::Report;
using engine::Status;

namespace {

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

// A colour so faint that it blends to the very pixels under it (a fade's first and last
// frames): drawing it would cost a whole blend for nothing.
bool Unseen(Color color) {
  return ToByte(color.a) == 0;
}

SDL_Rect ToSdl(const PixelRect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

// Four bytes a pixel, each channel one whole byte of them: what Blend.h blends.
bool ByteChannels(const SDL_PixelFormat& format) {
  const auto whole = [](Uint8 loss, Uint8 shift) { return loss == 0 && shift % 8 == 0; };
  return format.BytesPerPixel == 4 && whole(format.Rloss, format.Rshift) &&
         whole(format.Gloss, format.Gshift) && whole(format.Bloss, format.Bshift) &&
         (format.Amask == 0 || whole(format.Aloss, format.Ashift));
}

}  // namespace

struct Painter::State final : engine::Surface {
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
  std::uint64_t frame = 0;  // frames painted

  // What the screens will show later, the first `laterMade` of them made and kept by key.
  std::vector<engine::PictureLater> later;
  std::size_t laterMade = 0;
  std::set<std::string, std::less<>> laterKeys;

  engine::FramePainter frames;
  // The software renderer draws into the window's own pixels, which SDL keeps; any other
  // draws into `kept`, which is copied to the screen for each frame shown.
  bool software = false;
  SDL_Texture* kept = nullptr;
  PixelSize keptSize;
  std::optional<SDL_Rect> clip;  // where drawing is confined now, if anywhere

  State(SDL_Renderer& target, std::string assets)
      : renderer(&target),
        assetsDirectory(std::move(assets)),
        fonts(assetsDirectory, Fonts::SystemFallbacks()) {
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
  }

  ~State() override { ForgetTextures(); }

  void ForgetTextures() {
    for (const auto& [key, texture] : textures)
      if (texture.texture) SDL_DestroyTexture(texture.texture);
    textures.clear();
    if (kept) SDL_DestroyTexture(kept);
    kept = nullptr;
    frames.Forget();
    laterMade = 0;
    laterKeys.clear();
  }

  void Sweep() {
    std::erase_if(textures, [&](const auto& entry) {
      const Texture& texture = entry.second;
      if (frame - texture.lastUsed <= kUnusedFrames || laterKeys.contains(entry.first))
        return false;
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

  static std::string PictureKey(const std::string& name, int width, int height) {
    return "picture\x1f" + name + "\x1f" + std::to_string(width) + "x" + std::to_string(height);
  }

  const Texture& PictureTexture(const std::string& name, int width, int height) {
    return TextureOf(PictureKey(name, width, height), [&]() -> SDL_Surface* {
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

  // The texture, or the `part` of it, tinted by `color` and drawn at `to` (stretched to it
  // where it is of another size).
  void Blit(const Texture& texture, const PixelRect& to, Color color,
            const PixelRect* part = nullptr) {
    if (!texture.texture || Unseen(color)) return;
    SDL_SetTextureColorMod(texture.texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture.texture, ToByte(color.a));
    const SDL_Rect target = ToSdl(to);
    const SDL_Rect source = part ? ToSdl(*part) : SDL_Rect{};
    SDL_RenderCopy(renderer, texture.texture, part ? &source : nullptr, &target);
  }
  void Blit(const Texture& texture, int x, int y, Color color) {
    Blit(texture, {x, y, texture.width, texture.height}, color);
  }

  // ---- The surface ------------------------------------------------------------------------

  PixelSize Size() override {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer, &size.width, &size.height);
    return size;
  }

  void Clip(const PixelRect& rect) override {
    clip = ToSdl(rect);
    SDL_RenderSetClipRect(renderer, &*clip);
  }

  void Unclip() override {
    clip.reset();
    SDL_RenderSetClipRect(renderer, nullptr);
  }

  void Fill(const PixelRect& rect, float radius, Color color) override {
    const int corner =
        std::min(static_cast<int>(std::lround(radius)), std::min(rect.width, rect.height) / 2);
    if (corner > 0) {
      // Only the corners are rasterised, a quarter each of one disc: the straight parts are
      // plain rectangles, which cost far less to fill than a shape the size of the panel.
      const std::string key = "corner\x1f" + std::to_string(corner);
      const Texture& disc = Shape(key, RoundedRectSvg(2 * corner, 2 * corner, corner));
      const int right = rect.x + rect.width - corner;
      const int bottom = rect.y + rect.height - corner;
      const auto quarter = [&](int x, int y, int toX, int toY) {
        const PixelRect part{x, y, corner, corner};
        Blit(disc, {toX, toY, corner, corner}, color, &part);
      };
      quarter(0, 0, rect.x, rect.y);
      quarter(corner, 0, right, rect.y);
      quarter(0, corner, rect.x, bottom);
      quarter(corner, corner, right, bottom);
      FillRect({rect.x + corner, rect.y, rect.width - 2 * corner, corner}, color);
      FillRect({rect.x, rect.y + corner, rect.width, rect.height - 2 * corner}, color);
      FillRect({rect.x + corner, bottom, rect.width - 2 * corner, corner}, color);
      return;
    }
    FillRect(rect, color);
  }

  // Square corners are exact without a rasterised shape, and an opaque colour replaces what
  // is under it: the same pixels as blending, for a fraction of the work in software.
  void FillRect(const PixelRect& rect, Color color) {
    if (rect.width <= 0 || rect.height <= 0 || Unseen(color)) return;
    if (software && ToByte(color.a) < 255 && BlendInWindow(rect, color)) return;
    SDL_SetRenderDrawBlendMode(renderer,
                               ToByte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    const SDL_Rect target = ToSdl(rect);
    SDL_RenderFillRect(renderer, &target);
  }

  // A translucent rectangle on the software renderer, blended straight into the window's
  // pixels (Blend.h) once what was drawn before has reached them: SDL's own pixels, in a
  // fraction of its time. False where the pixels are laid out otherwise, for SDL to blend.
  bool BlendInWindow(const PixelRect& rect, Color color) {
    SDL_RenderFlush(renderer);
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* pixels = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!pixels || !ByteChannels(*pixels->format)) return false;
    SDL_Rect area = ToSdl(rect);
    const SDL_Rect all{0, 0, pixels->w, pixels->h};
    if (!SDL_IntersectRect(&area, &all, &area) ||
        (clip && !SDL_IntersectRect(&area, &*clip, &area)))
      return true;
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return false;
    const Uint8 alpha = ToByte(color.a);
    const auto premultiplied = [alpha](float c) {
      return static_cast<Uint8>(ToByte(c) * alpha / 255);
    };
    const std::ptrdiff_t first =
        static_cast<std::ptrdiff_t>(area.y) * pixels->pitch + std::ptrdiff_t{4} * area.x;
    BlendOver(static_cast<std::uint8_t*>(pixels->pixels) + first, pixels->pitch, area.w, area.h,
              SDL_MapRGBA(pixels->format, premultiplied(color.r), premultiplied(color.g),
                          premultiplied(color.b), alpha),
              alpha);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
    return true;
  }

  void Outline(const PixelRect& rect, float radius, float stroke, Color color) override {
    const int corner = static_cast<int>(std::lround(radius));
    const int width = static_cast<int>(std::lround(stroke));
    const std::string key = "ring\x1f" + std::to_string(rect.width) + "x" +
                            std::to_string(rect.height) + "r" + std::to_string(corner) + "s" +
                            std::to_string(width);
    Blit(Shape(key, RoundedOutlineSvg(rect.width, rect.height, corner, width)), rect.x, rect.y,
         color);
  }

  PixelSize PictureSize(const std::string& name, PixelSize box) override {
    const Texture& picture = PictureTexture(name, box.width, box.height);
    if (!picture.texture) return {};
    return {picture.width, picture.height};
  }

  void Picture(const std::string& name, PixelSize box, const PixelRect& rect,
               Color color) override {
    Blit(PictureTexture(name, box.width, box.height), rect, color);
  }

  float TextWidth(std::string_view text, int pixels, bool bold) override {
    return static_cast<float>(fonts.Width(text, pixels, bold));
  }

  engine::FontMetrics Metrics(int pixels, bool bold) override {
    return fonts.Metrics(pixels, bold);
  }

  void Text(const std::string& text, float x, float baseline, int pixels, bool bold, Color color,
            bool rightToLeft) override {
    // Rendered white and tinted when drawn, like pictures, so one texture serves every colour
    // the line is shown in. The line's top is where the font's ascent puts it.
    const std::string key = "text\x1f" + std::to_string(pixels) + (bold ? "b" : "r") +
                            (rightToLeft ? "<" : ">") + "\x1f" + text;
    const float top = baseline - fonts.Metrics(pixels, bold).ascent;
    Blit(TextureOf(key, [&] { return fonts.Line(text, pixels, bold, rightToLeft); }),
         static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top)), color);
  }

  // ---- Pictures shown later ----------------------------------------------------------------

  void ShowLater(std::vector<engine::PictureLater> pictures) {
    later = std::move(pictures);
    laterMade = 0;
    laterKeys.clear();
  }

  // At the size the painter makes it for a frame that shows it at rest (engine/Paint.cpp).
  bool MakeOneLater() {
    if (laterMade == later.size()) return false;
    const engine::PictureLater& next = later[laterMade++];
    const PixelSize output = Size();
    const PixelRect box =
        engine::Letterbox(output.width, output.height, SafeInsets()).Snap(next.rect);
    if (box.width > 0 && box.height > 0) {
      PictureTexture(next.picture.name, box.width, box.height);
      laterKeys.insert(PictureKey(next.picture.name, box.width, box.height));
    }
    return true;
  }

  // ---- Frames -----------------------------------------------------------------------------

  // Where frames are painted: the window's own pixels for the software renderer; else the
  // kept texture, made again at the output's size when that changed (and then painted
  // whole), or the screen's buffer, painted whole every frame, where no texture can be made.
  void Target() {
    if (software) return;
    PixelSize output;
    SDL_GetRendererOutputSize(renderer, &output.width, &output.height);
    if (kept && output != keptSize) {
      SDL_DestroyTexture(kept);
      kept = nullptr;
    }
    if (!kept && output.width > 0 && output.height > 0) {
      kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               output.width, output.height);
      if (kept) {
        SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(kept, SDL_ScaleModeNearest);
        keptSize = output;
      } else {
        ReportOnce("kept frame", std::string("cannot keep the frame (") + SDL_GetError() +
                                     "); every frame is painted whole");
      }
      frames.Forget();
    }
    if (kept) SDL_SetRenderTarget(renderer, kept);
  }

  std::vector<PixelRect> Paint(const DrawList& items, bool whole) {
    if (whole) frames.Forget();
    Target();
    std::vector<PixelRect> painted = frames.Paint(items, *this);
    if (kept) SDL_SetRenderTarget(renderer, nullptr);
    if (!software && !kept) frames.Forget();  // the screen's buffers keep nothing
    if (painted.empty()) return painted;
    ++frame;
    if (frame % kSweepEvery == 0) Sweep();
    fonts.EndFrame();
    return painted;
  }

  std::vector<PixelRect> Show(const DrawList& items, bool whole) {
    std::vector<PixelRect> painted = Paint(items, whole);
    if (painted.empty()) return painted;
    if (software) {
      // Only what changed goes to the screen.
      std::vector<SDL_Rect> rects(painted.size());
      std::transform(painted.begin(), painted.end(), rects.begin(), ToSdl);
      SDL_RenderFlush(renderer);
      SDL_Window* window = SDL_RenderGetWindow(renderer);
      if (window &&
          SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) == 0)
        return painted;
    } else if (kept) {
      // The screen's buffer keeps nothing of the frame before: the bars are cleared anew, which
      // is quicker than copying them, and the canvas is copied from the kept frame.
      const SDL_Rect canvas = ToSdl(engine::Letterbox(keptSize.width, keptSize.height).Canvas());
      const Color bars = engine::drawing::kBarColor;
      SDL_SetRenderDrawColor(renderer, ToByte(bars.r), ToByte(bars.g), ToByte(bars.b), 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, kept, &canvas, &canvas);
    }
    SDL_RenderPresent(renderer);
    return painted;
  }

  Status Read(std::uint8_t* rgba, int pitch) {
    // Where nothing is kept, or the output changed size since, the last list is painted again.
    Paint(DrawList(frames.Shown()), false);
    if (kept) SDL_SetRenderTarget(renderer, kept);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba, pitch);
    if (kept) SDL_SetRenderTarget(renderer, nullptr);
    if (read != 0) return Error{std::string("cannot read the frame back: ") + SDL_GetError()};
    return {};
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

std::vector<PixelRect> Painter::Show(const DrawList& items, bool whole) {
  return state_->Show(items, whole);
}

Status Painter::Read(std::uint8_t* rgba, int pitch) {
  return state_->Read(rgba, pitch);
}

void Painter::ForgetTextures() {
  state_->ForgetTextures();
}

void Painter::ShowLater(std::vector<engine::PictureLater> pictures) {
  state_->ShowLater(std::move(pictures));
}

bool Painter::MakeOneLater() {
  return state_->MakeOneLater();
}

}  // namespace backends::sdl
