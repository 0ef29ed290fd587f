#pragma once

#include <string>

#include "engine/Accessibility.h"
#include "engine/Letterbox.h"

namespace backends::web {

// The engine's accessible tree as the page's mirror of it takes it (mirror.js): a JSON array
// of its nodes in the tree's order, each with its key, its element's Id(), the key of its
// parent, its ARIA role, name, text and state, and its place in the canvas's pixels as `view`
// fits the design canvas into them. The same tree always makes the same text, so a page
// given it once needs it again only when it changes.
std::string PageTree(const engine::AccessibleTree& tree, const engine::Letterbox& view);

}  // namespace backends::web
