#include "backends/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/Report.h"
#include "engine/Utf8.h"

namespace backends::sdl {

namespace {

// A font not used in this many frames is closed, and a width not asked for is forgotten: a
// window dragged to a new size leaves a trail of sizes nobody needs.
constexpr std::uint64_t kUnusedFrames = 300;
constexpr std::uint64_t kSweepEvery = 60;

constexpr char32_t kReplacement = engine::utf8::kReplacement;
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Marks that change how the character before them looks (variation selectors, joiners, tag
// characters) and are never drawn on their own: a font need not have them to draw the
// character they go with.
bool Invisible(char32_t c) {
  return (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200C || c == 0x200D ||
         (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

SDL_Surface* MakeSurface(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height),
                                                        32, SDL_PIXELFORMAT_ARGB8888);
  if (surface) SDL_FillRect(surface, nullptr, 0);  // transparent
  return surface;
}

// `part` copied, its transparency and all, into `into` at x, y.
void Place(SDL_Surface* part, SDL_Surface* into, int x, int y) {
  SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
  SDL_Rect at{x, y, part->w, part->h};
  SDL_BlitSurface(part, nullptr, into, &at);
}

}  // namespace

struct Fonts::State {
  // Face 0 is the game's own (regular or bold); faces from 1 on are the fallbacks in order.
  struct Open {
    TTF_Font* font = nullptr;
    std::uint64_t lastUsed = 0;
  };
  // A stretch of text drawn in one face, and shaped in one script and direction.
  struct Run {
    int face = 0;
    std::string script;  // its ISO 15924 code, empty where the face needs none
    bool rightToLeft = false;
    std::string text;
  };

  // A font file, and which of its faces (a collection holds several).
  struct FaceFile {
    std::string path;
    int index = 0;
  };

  std::string assetsDirectory;
  std::vector<FaceFile> fallbacks;  // those given, then those the system's fonts added
  std::set<char32_t> looked;        // characters the system's fonts were searched for
  FcConfig* fontconfig = nullptr;   // the system's fonts, read at the first search
  std::map<std::tuple<int, int, bool>, Open> open;  // by face, pixel size and boldness
  // Widths measured before, by pixel size, boldness and text: every frame lays its text out
  // again, and a paragraph is measured a word at a time, each character in its font.
  struct Measured {
    int width = 0;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, Measured> widths;
  std::set<std::string> reported;
  std::uint64_t frame = 0;

  ~State() {
    for (const auto& [key, font] : open)
      if (font.font) TTF_CloseFont(font.font);
    if (fontconfig) FcConfigDestroy(fontconfig);
  }

  FaceFile FileOf(int face, bool bold) const {
    if (face > 0) return fallbacks[static_cast<std::size_t>(face - 1)];
    return {assetsDirectory + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf")};
  }

  // The face at a pixel size (at 72 dots per inch a point is a pixel); nullptr when it cannot
  // be read, which is said once for the game's own faces and quietly taken for a fallback
  // that is not installed.
  TTF_Font* FontOf(int face, int pixels, bool bold) {
    auto [found, added] = open.try_emplace({face, pixels, bold});
    Open& entry = found->second;
    entry.lastUsed = frame;
    if (!added) return entry.font;
    const FaceFile file = FileOf(face, bold);
    entry.font = TTF_OpenFontIndex(file.path.c_str(), pixels, file.index);
    if (!entry.font) {
      if (face == 0 && reported.insert(file.path).second)
        engine::Report("cannot read the font " + file.path + ": " + TTF_GetError());
      return nullptr;
    }
    // A fallback face with no bold of its own is made bold by the renderer.
    if (face > 0 && bold) TTF_SetFontStyle(entry.font, TTF_STYLE_BOLD);
    return entry.font;
  }

  bool Has(int face, int pixels, bool bold, char32_t c) {
    TTF_Font* font = FontOf(face, pixels, bold);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
  }

  // The first face that has every character drawn of `characters`, the game's own first, then
  // the fallbacks, then one of the system's fonts that has them (found once, then kept among
  // the fallbacks); -1 when none has them all.
  int FaceFor(std::u32string_view characters, int pixels, bool bold) {
    const auto first = [&] {
      const int faces = 1 + static_cast<int>(fallbacks.size());
      for (int face = 0; face < faces; ++face) {
        const bool hasAll = std::all_of(characters.begin(), characters.end(), [&](char32_t c) {
          return Invisible(c) || Has(face, pixels, bold, c);
        });
        if (hasAll) return face;
      }
      return -1;
    };
    const int face = first();
    return face >= 0 || !AddSystemFontWith(characters) ? face : first();
  }

  // Asks fontconfig, the system's font configuration, for a font that has the characters,
  // once for each character no face had, and adds the best one it knows to the fallbacks.
  bool AddSystemFontWith(std::u32string_view characters) {
    bool asked = false;
    for (const char32_t c : characters) asked = looked.insert(c).second || asked;
    if (!asked) return false;
    if (!fontconfig) fontconfig = FcInitLoadConfigAndFonts();
    if (!fontconfig) return false;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    for (const char32_t c : characters)
      if (!Invisible(c)) FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(fontconfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(fontconfig, pattern, FcFalse, nullptr, &result);
    bool added = false;
    for (int i = 0; sorted && i < sorted->nfont && !added; ++i) {
      FcCharSet* has = nullptr;
      FcChar8* path = nullptr;
      int index = 0;
      if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
          FcCharSetSubtractCount(wanted, has) != 0 ||
          FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &path) != FcResultMatch)
        continue;
      FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
      FaceFile file{reinterpret_cast<const char*>(path), index};
      added = std::none_of(fallbacks.begin(), fallbacks.end(), [&](const FaceFile& known) {
        return known.path == file.path && known.index == file.index;
      });
      if (added) fallbacks.push_back(std::move(file));
    }
    if (sorted) FcFontSetDestroy(sorted);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return added;
  }

  // A character in a face, after the characters before it: a run of its own where the face or
  // the script changes, characters of no script of their own going with the run they are in.
  static void Add(std::vector<Run>& runs, int face, std::string_view script, char32_t c) {
    const bool common = script == "Zyyy" || script == "Zinh";
    if (runs.empty() || runs.back().face != face || (!common && runs.back().script != script))
      runs.push_back({face, common ? std::string() : std::string(script), false, {}});
    engine::utf8::Append(runs.back().text, c);
  }

  // A character as a player sees it (a letter with its accents, an emoji with its skin tone)
  // is drawn in one face, so that the face sets its parts together; only when no face has them
  // all does each part go to a face of its own, and a part that no face has is drawn as the
  // replacement sign.
  std::vector<Run> FacesOf(std::string_view text, int pixels, bool bold) {
    std::vector<Run> runs;
    const std::vector<std::size_t> clusters = engine::utf8::ClusterBoundaries(text);
    for (std::size_t i = 0; i + 1 < clusters.size(); ++i) {
      std::u32string cluster;
      for (std::size_t at = clusters[i]; at < clusters[i + 1];) {
        const engine::utf8::Character c = engine::utf8::Decode(text, at);
        at += c.length;
        if (c.code >= 0x20 || c.code == '\t' || c.code == '\n') cluster += c.code;
      }
      if (cluster.empty()) continue;  // control characters draw nothing
      const std::string_view script = engine::utf8::ScriptOf(cluster.front());
      int face =
          cluster == U"\n" ? (runs.empty() ? 0 : runs.back().face) : FaceFor(cluster, pixels, bold);
      if (face >= 0) {
        for (const char32_t c : cluster) Add(runs, face, script, c);
        continue;
      }
      for (char32_t c : cluster) {
        face = Invisible(c) && !runs.empty() ? runs.back().face : FaceFor({&c, 1}, pixels, bold);
        if (face < 0) {
          c = kReplacement;
          face = std::max(0, FaceFor({&c, 1}, pixels, bold));
        }
        Add(runs, face, script, c);
      }
    }
    return runs;
  }

  // The runs of a line in the order they stand, from the left: its stretches as the core
  // orders them, each cut where its face or script changes, the parts of a stretch that reads
  // right to left standing from the right.
  std::vector<Run> RunsOf(std::string_view text, int pixels, bool bold, bool rightToLeft) {
    std::vector<Run> runs;
    for (const engine::DirectedRun& stretch : engine::VisualRuns(text, rightToLeft)) {
      std::vector<Run> parts = FacesOf(stretch.text, pixels, bold);
      if (stretch.rightToLeft) std::reverse(parts.begin(), parts.end());
      for (Run& part : parts) {
        part.rightToLeft = stretch.rightToLeft;
        runs.push_back(std::move(part));
      }
    }
    return runs;
  }

  // The face of a run, set to shape it in its script and direction (HarfBuzz joins Arabic
  // letters and forms Devanagari conjuncts only when told which script it sets).
  TTF_Font* ShapingFont(const Run& run, int pixels, bool bold) {
    TTF_Font* font = FontOf(run.face, pixels, bold);
    if (!font) return nullptr;
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.script.empty() ? "Zzzz" : run.script.c_str());
    return font;
  }

  int Width(std::string_view text, int pixels, bool bold) {
    std::string key = std::to_string(pixels) + (bold ? "b\x1f" : "r\x1f");
    key += text;
    auto [found, added] = widths.try_emplace(std::move(key));
    Measured& measured = found->second;
    measured.lastUsed = frame;
    if (!added) return measured.width;
    // A line's width is the same whichever way it reads: its runs only stand in another order.
    for (const Run& run : RunsOf(text, pixels, bold, false)) {
      TTF_Font* font = ShapingFont(run, pixels, bold);
      int w = 0;
      int h = 0;
      if (font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) measured.width += w;
    }
    return measured.width;
  }

  void ReportOnce(const std::string& message) {
    if (reported.insert("text").second) engine::Report(message);
  }

  // Each run drawn in its face, side by side on one baseline.
  SDL_Surface* Line(std::string_view text, int pixels, bool bold, bool rightToLeft) {
    const std::vector<Run> runs = RunsOf(text, pixels, bold, rightToLeft);
    struct Part {
      SDL_Surface* surface;
      int ascent;
    };
    std::vector<Part> parts;
    int ascent = 0;
    bool failed = false;
    for (const Run& run : runs) {
      TTF_Font* font = ShapingFont(run, pixels, bold);
      SDL_Surface* surface =
          font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), kWhite) : nullptr;
      if (!surface) {
        failed = true;
        break;
      }
      parts.push_back({surface, TTF_FontAscent(font)});
      ascent = std::max(ascent, parts.back().ascent);
    }
    SDL_Surface* line = nullptr;
    if (!failed && parts.size() == 1) {
      line = parts.front().surface;
      parts.clear();
    } else if (!failed && !parts.empty()) {
      int width = 0;
      int height = 0;
      for (const Part& part : parts) {
        width += part.surface->w;
        height = std::max(height, ascent - part.ascent + part.surface->h);
      }
      line = MakeSurface(width, height);
      int x = 0;
      for (const Part& part : parts) {
        if (line) Place(part.surface, line, x, ascent - part.ascent);
        x += part.surface->w;
      }
    }
    for (const Part& part : parts) SDL_FreeSurface(part.surface);
    if (!line && !runs.empty()) ReportOnce(std::string("cannot draw text: ") + TTF_GetError());
    return line;
  }

  void EndFrame() {
    if (++frame % kSweepEvery != 0) return;
    std::erase_if(open, [&](const auto& entry) {
      const Open& font = entry.second;
      if (frame - font.lastUsed <= kUnusedFrames) return false;
      if (font.font) TTF_CloseFont(font.font);
      return true;
    });
    std::erase_if(widths,
                  [&](const auto& entry) { return frame - entry.second.lastUsed > kUnusedFrames; });
  }
};

Fonts::Fonts(std::string assetsDirectory, std::vector<std::string> fallbacks)
    : state_(std::make_unique<State>()) {
  state_->assetsDirectory = std::move(assetsDirectory);
  for (std::string& path : fallbacks) state_->fallbacks.push_back({std::move(path)});
}

Fonts::~Fonts() = default;

std::vector<std::string> Fonts::SystemFallbacks() {
  return {
      "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",  // Debian, Ubuntu
      "/usr/share/fonts/gdouros-symbola/Symbola.ttf",                // Fedora
      "/usr/share/fonts/TTF/Symbola.ttf",                            // Arch
  };
}

std::string Fonts::Check() const {
  for (const bool bold : {false, true}) {
    const std::string path = state_->FileOf(0, bold).path;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
    if (!font) return "cannot read the font " + path + ": " + TTF_GetError();
    TTF_CloseFont(font);
  }
  return {};
}

int Fonts::Width(std::string_view text, int pixels, bool bold) {
  return state_->Width(text, pixels, bold);
}

engine::FontMetrics Fonts::Metrics(int pixels, bool bold) {
  TTF_Font* font = state_->FontOf(0, pixels, bold);
  if (!font) return {};
  return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontHeight(font))};
}

SDL_Surface* Fonts::Line(std::string_view text, int pixels, bool bold, bool rightToLeft) {
  return state_->Line(text, pixels, bold, rightToLeft);
}

void Fonts::EndFrame() {
  state_->EndFrame();
}

}  // namespace backends::sdl
