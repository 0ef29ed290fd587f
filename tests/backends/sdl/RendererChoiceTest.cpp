// Which renderer draws: the names a player gives, how a software rasteriser is recognised, how
// a graphics device is looked for, and what the backend takes from its options and from
// TICKROW_RENDERER.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "SdlGame.h"
#include "backends/sdl/RendererChoice.h"
#include "support/TempFolder.h"

namespace {

using namespace sdltest;
using backends::sdl::GraphicsDeviceUsable;
using backends::sdl::IsSoftwareRasteriser;
using backends::sdl::Renderer;
using backends::sdl::RendererFromEnvironment;
using backends::sdl::RendererNamed;
using sdltest::PrintTo;

// Each name is turned back into its renderer, so a renderer added without a matching entry in
// either direction fails here. The loop lists the renderers by hand and has to be extended along
// with the enum.
TEST(RendererNames, ReadBackAsWrittenAndNothingElseIsAName) {
  for (const Renderer renderer : {Renderer::Automatic, Renderer::Software, Renderer::Accelerated})
    EXPECT_EQ(RendererNamed(backends::sdl::NameOf(renderer)), renderer);
  // The match is exact: a capital letter, a shortened word or a trailing space is enough to give
  // nullopt, and so is the empty string.
  for (const char* other : {"", "Software", "gpu", "soft", "software "})
    EXPECT_EQ(RendererNamed(other), std::nullopt) << other;
}

TEST(RendererNames, TheEnvironmentForcesEitherAndAnUnknownWordIsReported) {
  std::string said;
  // An unset variable and an empty one both mean no preference, and neither counts as a mistake to
  // report.
  EXPECT_EQ(RendererFromEnvironment(nullptr, &said), Renderer::Automatic);
  EXPECT_EQ(RendererFromEnvironment("", &said), Renderer::Automatic);
  EXPECT_EQ(RendererFromEnvironment("software", &said), Renderer::Software);
  EXPECT_EQ(RendererFromEnvironment("accelerated", &said), Renderer::Accelerated);
  // The same string went through all four calls above, so this one check proves that none of them
  // reported anything. It has to come before the unknown word, which does write to it.
  EXPECT_TRUE(said.empty()) << said;
  EXPECT_EQ(RendererFromEnvironment("opengl", &said), Renderer::Automatic);
  // An unknown word falls back to Automatic, and the report quotes both the variable and its value
  // so that a player can find the setting to change.
  EXPECT_NE(said.find("TICKROW_RENDERER=opengl"), std::string::npos) << said;
}

struct GlCase {
  // CaseName turns this into the test's name, so it may hold only letters and digits and must
  // differ from the other cases in its list.
  const char* name;
  const char* glRenderer;
  bool emulated;
};

class GlRendererName : public testing::TestWithParam<GlCase> {};

TEST_P(GlRendererName, NamesASoftwareRasteriserOrNot) {
  EXPECT_EQ(IsSoftwareRasteriser(GetParam().glRenderer), GetParam().emulated);
}

// The AmdCard string mentions LLVM, as llvmpipe's does, yet is a real card's, so LLVM alone must
// not decide. An empty name is not taken for a software rasteriser either.
INSTANTIATE_TEST_SUITE_P(
    Drivers, GlRendererName,
    testing::Values(GlCase{"Llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                    GlCase{"Softpipe", "softpipe", true}, GlCase{"Swrast", "swrast", true},
                    GlCase{"MesaClassic", "Software Rasterizer", true},
                    GlCase{"SwiftShader", "Google SwiftShader", true},
                    GlCase{"IntelCard", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    GlCase{"AmdCard", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                    GlCase{"NvidiaCard", "NVIDIA GeForce GTX 1660/PCIe/SSE2", false},
                    GlCase{"VirtualCard", "virgl (Mesa Intel(R) Xe Graphics)", false},
                    GlCase{"None", "", false}),
    CaseName());

struct DeviceCase {
  const char* name;
  // Paths may have folders in them, which the test creates first. An empty list leaves the devices
  // folder empty.
  std::vector<const char*> files;  // under the devices folder
  bool usable;
};

class GraphicsDevice : public testing::TestWithParam<DeviceCase> {};

TEST_P(GraphicsDevice, IsFoundByItsNode) {
  // Both variables are removed because either can make a card count as unusable, and a value set
  // on the machine running the tests would then fail the cases that expect true.
  ScopedEnvironment always("LIBGL_ALWAYS_SOFTWARE", nullptr);
  ScopedEnvironment gallium("GALLIUM_DRIVER", nullptr);
  testing_support::TempFolder devices;
  for (const char* file : GetParam().files) {
    const std::filesystem::path path = std::filesystem::path(devices.Path()) / file;
    // A folder that already exists is no error, which CardThatDraws relies on: its second file
    // finds dri already made by the first.
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream creates an empty file and closes it at once. It is an ordinary file, not
    // a device node, so these cases hold only while the search goes by path and not by file type.
    std::ofstream{path};
  }
  EXPECT_EQ(GraphicsDeviceUsable(devices.Path()), GetParam().usable);
}

// A render node is enough by itself, while card0 alone is not. In the same way nvidia0 beside
// nvidiactl counts, but nvidiactl alone does not.
INSTANTIATE_TEST_SUITE_P(
    Folders, GraphicsDevice,
    testing::Values(DeviceCase{"Nothing", {}, false},
                    DeviceCase{"EmptyDri", {"dri/by-path/none"}, false},
                    DeviceCase{"RenderNode", {"dri/renderD128"}, true},
                    DeviceCase{"DisplayOnly", {"dri/card0"}, false},
                    DeviceCase{"CardThatDraws", {"dri/card0", "dri/renderD128"}, true},
                    DeviceCase{"NvidiaDriver", {"nvidia0", "nvidiactl"}, true},
                    DeviceCase{"OnlyNvidiaControl", {"nvidiactl"}, false}),
    CaseName());

// The parameterised tests are registered as Folders/GraphicsDevice, so this plain test can use the
// name GraphicsDevice without mixing two fixtures in one suite.
TEST(GraphicsDevice, MesaToldToDrawInSoftwareMakesEvenACardUnusable) {
  testing_support::TempFolder devices;
  std::filesystem::create_directories(std::filesystem::path(devices.Path()) / "dri");
  std::ofstream{std::filesystem::path(devices.Path()) / "dri" / "renderD128"};
  {
    // The inner blocks end each setting before the next begins, as ScopedEnvironment restores the
    // old value when it is destroyed.
    ScopedEnvironment always("LIBGL_ALWAYS_SOFTWARE", "1");
    EXPECT_FALSE(GraphicsDeviceUsable(devices.Path()));
  }
  {
    // With the first variable at 0, which does not force software, only the driver's name can
    // cause the refusal.
    ScopedEnvironment always("LIBGL_ALWAYS_SOFTWARE", "0");
    ScopedEnvironment gallium("GALLIUM_DRIVER", "llvmpipe");
    EXPECT_FALSE(GraphicsDeviceUsable(devices.Path()));
  }
  ScopedEnvironment always("LIBGL_ALWAYS_SOFTWARE", "0");
  ScopedEnvironment gallium("GALLIUM_DRIVER", "radeonsi");
  // The same folder is usable once neither variable asks for software, which shows that the two
  // refusals above came from the variables and not from the files.
  EXPECT_TRUE(GraphicsDeviceUsable(devices.Path()));
}

// ---- The backend's choice ----------------------------------------------------------------

struct ChoiceCase {
  const char* name;
  Renderer option;
  const char* environment;  // TICKROW_RENDERER
  Renderer active;
  // Cases that leave this out get nullptr, which removes the variable, so a value set on the
  // machine cannot decide the result.
  const char* sdlRenderer = nullptr;  // SDL's own SDL_RENDER_DRIVER
};

class BackendRenderer : public testing::TestWithParam<ChoiceCase> {};

TEST_P(BackendRenderer, IsTheOneForcedAndDrawsTheFrame) {
  const ChoiceCase choice = GetParam();
  // Both variables must be in place before Create, which chooses the renderer.
  ScopedEnvironment forced("TICKROW_RENDERER", choice.environment);
  ScopedEnvironment sdlForced("SDL_RENDER_DRIVER", choice.sdlRenderer);
  SdlBackend::Options options = OffscreenOptions(450, 800);
  options.renderer = choice.option;
  auto backend = SdlBackend::Create(options);
  ASSERT_TRUE(backend) << backend.GetError().message;
  EXPECT_EQ((*backend)->ActiveRenderer(), choice.active);

  // At 450 x 800 a unit is 0.625 pixels, so this square of 200 units around the centre covers
  // about x 162 to 287. The first point read below is pixel (225, 400), inside it; the second is
  // (350, 400), on bare canvas.
  engine::DrawList frame{{{{0, 0}, {200, 200}}, nullptr, engine::ImageDraw{{}, kCoral}}};
  (*backend)->Draw(frame);
  const auto shot = (*backend)->TakeScreenshot();
  ASSERT_TRUE(shot) << shot.GetError().message;
  const ExpectedCanvas canvas(450, 800);
  EXPECT_TRUE(Near(At(*shot, canvas.Pixel({0, 0})), kCoral));
  EXPECT_TRUE(Near(At(*shot, canvas.Pixel({200, 0})), kCanvasColor));
}

// The first two cases set the option against an opposite environment, and the option wins. The
// next two leave the option Automatic, so the environment decides.
INSTANTIATE_TEST_SUITE_P(Choices, BackendRenderer,
                         testing::Values(ChoiceCase{"OptionSoftware", Renderer::Software,
                                                    "accelerated", Renderer::Software},
                                         ChoiceCase{"OptionAccelerated", Renderer::Accelerated,
                                                    "software", Renderer::Accelerated},
                                         ChoiceCase{"EnvironmentSoftware", Renderer::Automatic,
                                                    "software", Renderer::Software},
                                         ChoiceCase{"EnvironmentAccelerated", Renderer::Automatic,
                                                    "accelerated", Renderer::Accelerated},
                                         // SDL's own variable has the last word, and is told.
                                         ChoiceCase{"SdlsVariableSoftware", Renderer::Accelerated,
                                                    nullptr, Renderer::Software, "software"}),
                         CaseName());

// Whether the GL driver is mapped into the process: GL's libraries, Mesa's driver and, with
// `compiler`, the shader compiler behind Mesa's emulation of a graphics card, which is made
// never to be unloaded once loaded.
bool GlDriverLoaded(bool compiler = true) {
  // Linux lists the process's mapped files here. Where the list cannot be opened the loop reads
  // nothing and the answer is false.
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    for (const char* library : {"libGL", "libEGL", "_dri.so"})
      if (line.find(library) != std::string::npos) return true;
    if (compiler && line.find("libLLVM") != std::string::npos) return true;
  }
  return false;
}

TEST(BackendRenderer, WithoutAGraphicsDeviceTheDefaultIsSoftwareAndLoadsNoGlDriver) {
  if (GraphicsDeviceUsable()) GTEST_SKIP() << "this machine has a graphics device";
  // A library left mapped by an earlier test would make the last check fail whatever this backend
  // did, so the test means something only in a process that starts without one.
  if (GlDriverLoaded()) GTEST_SKIP() << "an earlier test in this process loaded the GL driver";
  ScopedEnvironment automatic("TICKROW_RENDERER", nullptr);
  SdlGame game;
  EXPECT_EQ(game.backend->ActiveRenderer(), Renderer::Software);
  game.Start([](engine::Screen& screen) { screen.AddRoot("Panel").AddImage(); });
  EXPECT_GT(FindInk(game.Frame(), kCanvasColor).count, 0);
  // Checked after a frame has been drawn and read back, so a driver loaded late, while drawing, is
  // caught too.
  EXPECT_FALSE(GlDriverLoaded());
}

// A render node that gives only Mesa's emulation of a graphics card (a virtual machine's, say):
// the accelerated renderer is tried, found to run on a software rasteriser and given up, and
// its window with it, so that the GL driver it loaded goes too. Only where a real graphics
// card answers is there nothing to give up.
TEST(BackendRenderer, AnEmulatedGraphicsCardIsGivenUpWithItsGlDriver) {
  ScopedEnvironment automatic("TICKROW_RENDERER", nullptr);
  // With either variable asking for software the device would count as unusable and the
  // accelerated renderer would not be tried, which is what this test needs to happen.
  ScopedEnvironment always("LIBGL_ALWAYS_SOFTWARE", nullptr);
  ScopedEnvironment gallium("GALLIUM_DRIVER", nullptr);
  testing_support::TempFolder devices;
  std::filesystem::create_directories(std::filesystem::path(devices.Path()) / "dri");
  std::ofstream{std::filesystem::path(devices.Path()) / "dri" / "renderD128"};
  SdlBackend::Options options = OffscreenOptions(450, 800);
  // The made-up render node gets the backend past its search for a device, while the GL that
  // answers is still the machine's own.
  options.devicesFolder = devices.Path();
  auto backend = SdlBackend::Create(options);
  ASSERT_TRUE(backend) << backend.GetError().message;
  const std::optional<std::string> asked = (*backend)->GlRendererAsked();
  // No value means the accelerated renderer was not tried, an empty one that the driver gave no
  // name. Both are ruled out before the name is used to choose a branch.
  ASSERT_TRUE(asked) << "the accelerated renderer was not tried";
  ASSERT_FALSE(asked->empty()) << "the GL driver was not asked its name";
  if (!IsSoftwareRasteriser(*asked)) {
    EXPECT_EQ((*backend)->ActiveRenderer(), Renderer::Accelerated);
    // Skipping does not hide a failure of the expectation above, since GoogleTest still counts the
    // test as failed.
    GTEST_SKIP() << "the GL here is a graphics card's: " << *asked;
  }
  EXPECT_EQ((*backend)->ActiveRenderer(), Renderer::Software) << *asked;
  // The shader compiler is left out of the search because it stays mapped after the driver has
  // gone.
  EXPECT_FALSE(GlDriverLoaded(false)) << *asked;

  // Drawing after the switch shows that the software renderer that took over works, not merely
  // that it is reported as active.
  engine::DrawList frame{{{{0, 0}, {200, 200}}, nullptr, engine::ImageDraw{{}, kCoral}}};
  (*backend)->Draw(frame);
  const auto shot = (*backend)->TakeScreenshot();
  ASSERT_TRUE(shot) << shot.GetError().message;
  EXPECT_TRUE(Near(At(*shot, ExpectedCanvas(450, 800).Pixel({0, 0})), kCoral));
}

}  // namespace
