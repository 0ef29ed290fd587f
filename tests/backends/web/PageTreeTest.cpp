// The words the page's accessible mirror is given for the engine's tree.

#include <gtest/gtest.h>

#include "backends/web/PageTree.h"

namespace {

using engine::AccessibleNode;
using engine::Role;

// The parent is an index into the tree being built, not a key, so a node's place in the list
// matters: -1 marks a root, and in the tree below the cell's 1 means the row at index 1.
AccessibleNode Node(std::string key, std::uint64_t element, int parent, Role role, std::string name,
                    engine::Rect rect) {
  AccessibleNode node;
  node.key = std::move(key);
  node.element = element;
  node.parent = parent;
  node.role = role;
  node.name = std::move(name);
  node.rect = rect;
  return node;
}

TEST(PageTree, EachNodeWithItsParentsKeyItsAriaRoleAndItsPlaceInTheCanvasPixels) {
  // The design canvas fitted into 360 x 640 pixels: half a pixel to a unit, origin in the middle.
  const engine::Letterbox view(360, 640);
  // Rects are given by centre and size, with y upwards, and come out as a top left corner with y
  // downwards. The board's left edge at -100 becomes 180 - 50 = 130 and its top at 100 becomes 320
  // - 50 = 270. The row and the cell share that corner, so all three are placed at 130, 270.
  engine::AccessibleTree tree = {
      Node("7", 7, -1, Role::Grid, "Board", {{0, 0}, {200, 200}}),
      Node("7/row0", 0, 0, Role::Row, "", {{0, 50}, {200, 100}}),
      Node("9", 9, 1, Role::Cell, "row 1, column 1, tick", {{-50, 50}, {100, 100}}),
  };
  tree[2].disabled = true;
  tree[2].focused = true;
  EXPECT_EQ(backends::web::PageTree(tree, view),
            "[{\"key\":\"7\",\"element\":7,\"parent\":\"\",\"role\":\"grid\",\"name\":\"Board\","
            "\"value\":\"\",\"placeholder\":\"\",\"x\":130,\"y\":270,\"width\":100,\"height\":100,"
            "\"checked\":0,\"disabled\":0,\"focused\":0,\"editing\":0},"
            "{\"key\":\"7/row0\",\"element\":0,\"parent\":\"7\",\"role\":\"row\",\"name\":\"\","
            "\"value\":\"\",\"placeholder\":\"\",\"x\":130,\"y\":270,\"width\":100,\"height\":50,"
            "\"checked\":0,\"disabled\":0,\"focused\":0,\"editing\":0},"
            "{\"key\":\"9\",\"element\":9,\"parent\":\"7/row0\",\"role\":\"gridcell\","
            "\"name\":\"row 1, column 1, tick\",\"value\":\"\",\"placeholder\":\"\",\"x\":130,"
            "\"y\":270,\"width\":50,\"height\":50,\"checked\":0,\"disabled\":1,\"focused\":1,"
            "\"editing\":0}]");
}

TEST(PageTree, WhatAPlayerTypedReachesThePageWholeAndWellQuoted) {
  engine::AccessibleTree tree = {Node("3", 3, -1, Role::TextField, "First player", {})};
  // The two bytes of the ë must pass through untouched, while the quote, the backslash and both
  // control characters need escaping to keep the JSON valid.
  tree[0].value = "Zo\xc3\xab \"\\\n\x01";
  tree[0].editing = true;
  const std::string page = backends::web::PageTree(tree, engine::Letterbox(720, 1280));
  EXPECT_NE(page.find("\"role\":\"textbox\""), std::string::npos);
  EXPECT_NE(page.find("\"value\":\"Zo\xc3\xab \\\"\\\\\\u000a\\u0001\""), std::string::npos)
      << page;
  EXPECT_NE(page.find("\"editing\":1"), std::string::npos);
}

}  // namespace
