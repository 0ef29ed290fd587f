/*
 * Hands the page the engine's accessible tree as text when it differs from the last one sent, then
 * the announcements waiting in the engine.
 */
#include "backends/web/AccessibleMirror.h"

#include "backends/web/PageCalls.h"
#include "backends/web/PageTree.h"
#include "engine/Letterbox.h"

namespace backends::web {

void AccessibleMirror::Follow(engine::Engine& engine, engine::Surface& canvas) {
  const engine::PixelSize size = canvas.Size();
  std::string tree = PageTree(engine.BuildAccessibleTree(),
                              engine::Letterbox(size.width, size.height, canvas.SafeInsets()));
  if (tree != shown_) {
    // Sent before the move below, which gives up the text.
    tickrow_mirror(tree.c_str());
    shown_ = std::move(tree);
  }
  for (const std::string& said : engine.TakeAnnouncements()) tickrow_announce(said.c_str());
}

void AccessibleMirror::Close() {
  tickrow_mirror_close();
  shown_.clear();
}

}  // namespace backends::web
