// What a screen reader is told: the tree of what the screen in view says, made from the
// elements the frame draws, what the game announces, and a screen reader's focus and presses
// taken as the keyboard's.

#include "engine/Accessibility.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/Engine.h"
#include "engine/Walk.h"

namespace engine {

namespace {

// A player who hears nothing of them (a backend without a screen reader) is waiting for none.
constexpr std::size_t kKeptAnnouncements = 16;

// A node on its way into the tree.
struct Item {
  AccessibleNode node;
  const Element* element = nullptr;  // none for a row or a group
  std::size_t order = 0;  // where it stands in drawing order: the tree's order where two meet
  std::string group;      // a radio's
  std::vector<std::size_t> children;
};

Rect Union(const Rect& a, const Rect& b) {
  const float left = std::min(a.Left(), b.Left());
  const float right = std::max(a.Right(), b.Right());
  const float bottom = std::min(a.Bottom(), b.Bottom());
  const float top = std::max(a.Top(), b.Top());
  return {{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

bool WhollyInside(const Rect& inner, const Rect& outer) {
  return inner.Left() >= outer.Left() && inner.Right() <= outer.Right() &&
         inner.Bottom() >= outer.Bottom() && inner.Top() <= outer.Top();
}

bool IsContainer(Role role) {
  return role == Role::Grid || role == Role::Dialog;
}

bool IsControl(Role role) {
  return role == Role::Button || role == Role::Switch || role == Role::Radio ||
         role == Role::TextField || role == Role::Cell;
}

// Words that would be read: a text, a heading or an image that says nothing is left out.
bool SaysNothing(const AccessibleNode& node) {
  return node.name.empty() &&
         (node.role == Role::Text || node.role == Role::Heading || node.role == Role::Image);
}

// The colour an image fills its rectangle with, as the frame draws it.
Color FillOf(const Element& element, const Image& image) {
  const Button* button = element.FindButton();
  return button ? image.color * button->Tint() : image.color;
}

// A rectangle of colour with nothing seen through it: what lies wholly under it is out of sight.
bool FillsOpaquely(const Element& element) {
  const Image* image = element.FindImage();
  return image && image->picture.Empty() && FillOf(element, *image).a >= 1;
}

Role RoleOf(const Element& element) {
  const Accessible& accessible = element.Accessibility();
  if (accessible.role != Role::Automatic) return accessible.role;
  if (element.FindInput()) return Role::TextField;
  if (element.FindButton()) return Role::Button;
  const TextLabel* label = element.FindText();
  if (label && !label->text.empty() && label->color.a > 0) return Role::Text;
  const Image* image = element.FindImage();
  if (image && !accessible.name.empty() && FillOf(element, *image).a > 0) return Role::Image;
  return Role::None;
}

// Its given name, or else its label's words.
std::string WordsOf(const Element& element) {
  if (!element.Accessibility().name.empty()) return element.Accessibility().name;
  const TextLabel* label = element.FindText();
  return label ? label->text : std::string();
}

// Reading order: rows from the top, each from the left. An item belongs to the row of the
// topmost item not yet placed when its middle lies within that item's height, so that a small
// sign beside a name, or just under its middle, is read with it; where two stand at the same
// place, the tree's order decides.
std::vector<std::vector<std::size_t>> Rows(std::vector<std::size_t> items,
                                           const std::vector<Item>& all) {
  const auto rect = [&](std::size_t i) { return all[i].node.rect; };
  const auto before = [&](std::size_t a, std::size_t b) { return all[a].order < all[b].order; };
  std::stable_sort(items.begin(), items.end(), [&](std::size_t a, std::size_t b) {
    return rect(a).Top() > rect(b).Top() || (rect(a).Top() == rect(b).Top() && before(a, b));
  });
  std::vector<std::vector<std::size_t>> rows;
  float rowBottom = 0;
  for (const std::size_t item : items) {
    if (rows.empty() || rect(item).centre.y < rowBottom) {
      rows.emplace_back();
      rowBottom = rect(item).Bottom();
    }
    rows.back().push_back(item);
  }
  for (auto& row : rows)
    std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) {
      const float ax = rect(a).centre.x;
      const float bx = rect(b).centre.x;
      return ax < bx || (ax == bx && before(a, b));
    });
  return rows;
}

// A row or a group, made where `first` of what it gathers stands.
Item Made(std::string key, Role role, std::string name, const Item& first) {
  Item made;
  made.node.key = std::move(key);
  made.node.role = role;
  made.node.name = std::move(name);
  made.node.rect = first.node.rect;
  made.order = first.order;
  return made;
}

std::size_t Add(std::vector<Item>& all, Item item) {
  all.push_back(std::move(item));
  return all.size() - 1;
}

// Puts the children of `parent` in reading order: a grid's cells in rows, and the radios of
// a group gathered in it where the first of them is read.
void Arrange(std::vector<Item>& all, std::size_t parent) {
  const std::vector<std::vector<std::size_t>> rows = Rows(all[parent].children, all);
  std::vector<std::size_t> arranged;
  if (all[parent].node.role == Role::Grid) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      Item row = Made(all[parent].node.key + "/row" + std::to_string(r), Role::Row, "",
                      all[rows[r].front()]);
      for (const std::size_t cell : rows[r]) {
        row.children.push_back(cell);
        row.node.rect = Union(row.node.rect, all[cell].node.rect);
      }
      arranged.push_back(Add(all, std::move(row)));
    }
  } else {
    std::map<std::string, std::size_t, std::less<>> groups;  // a group's name -> its item
    for (const auto& row : rows)
      for (const std::size_t child : row) {
        if (all[child].node.role != Role::Radio || all[child].group.empty()) {
          arranged.push_back(child);
          continue;
        }
        auto group = groups.find(all[child].group);
        if (group == groups.end()) {
          const std::size_t index = Add(all, Made(all[child].node.key + "/group", Role::RadioGroup,
                                                  all[child].group, all[child]));
          arranged.push_back(index);
          group = groups.emplace(all[child].group, index).first;
        }
        Item& gathering = all[group->second];
        gathering.children.push_back(child);
        gathering.node.rect = Union(gathering.node.rect, all[child].node.rect);
      }
  }
  all[parent].children = std::move(arranged);
}

}  // namespace

AccessibleTree Engine::BuildAccessibleTree() const {
  // What the frame draws, in drawing order, and what hides what lies wholly under it: a fill
  // with nothing seen through it, or a dialog.
  std::vector<const Element*> drawn;
  std::vector<std::size_t> covers;
  const Rect canvas = Canvas();
  auto gather = [&](Element& e) {
    if (!e.Shown() || e.Destroyed() || CutOff(e)) return false;
    if (!e.WorldRect().Overlaps(canvas)) return true;
    if (FillsOpaquely(e) || RoleOf(e) == Role::Dialog) covers.push_back(drawn.size());
    drawn.push_back(&e);
    return true;
  };
  WalkEveryTree(gather);
  const auto inSight = [&](std::size_t i) {
    return std::none_of(covers.begin(), covers.end(), [&](std::size_t c) {
      return c > i && WhollyInside(drawn[i]->WorldRect(), drawn[c]->WorldRect());
    });
  };

  // A node for each element in sight that says something; item 0 holds those in no container.
  const std::vector<Element*> focusables = Focusables();
  const auto inReach = [&](const Element* e) {
    return std::find(focusables.begin(), focusables.end(), e) != focusables.end();
  };
  std::vector<Item> all(1);
  std::map<const Element*, std::size_t> itemOf;
  std::set<const Element*> labels;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Element& e = *drawn[i];
    const Role role = RoleOf(e);
    if (role == Role::None || !inSight(i)) continue;
    const Accessible& accessible = e.Accessibility();
    // Filled in by name: GCC 12 at -O3 takes a nested aggregate of strings for uninitialised.
    Item item;
    item.element = &e;
    item.order = i;
    item.group = accessible.group;
    AccessibleNode& node = item.node;
    node.key = std::to_string(e.Id());
    node.element = e.Id();
    node.role = role;
    node.name = WordsOf(e);
    node.rect = e.WorldRect();
    node.checked = accessible.checked;
    node.disabled = IsControl(role) && (!inReach(&e) || accessible.unavailable);
    node.focused = focusVisible_ && &e == focused_ && inReach(&e);
    node.editing = &e == editing_;
    if (const Element* label = accessible.labelledBy) {
      labels.insert(label);
      node.name = node.name.empty() ? WordsOf(*label) : WordsOf(*label) + " " + node.name;
    }
    if (const TextInput* input = e.FindInput()) {
      node.value = input->text;
      node.placeholder = input->placeholder;
    }
    if (SaysNothing(node)) continue;
    itemOf[&e] = Add(all, std::move(item));
  }
  // Each under the nearest container it lies in; what names another is read with it only.
  for (std::size_t i = 1; i < all.size(); ++i) {
    if (labels.contains(all[i].element)) continue;
    std::size_t parent = 0;
    for (const Element* up = all[i].element->Parent(); up; up = up->Parent()) {
      const auto found = itemOf.find(up);
      if (found != itemOf.end() && IsContainer(all[found->second].node.role) &&
          !labels.contains(up)) {
        parent = found->second;
        break;
      }
    }
    all[parent].children.push_back(i);
  }

  AccessibleTree tree;
  // Rows and groups are made in order; the root and the containers are put in order here.
  const auto emit = [&](const auto& self, std::size_t item, int parent) -> void {
    if (item == 0 || IsContainer(all[item].node.role)) Arrange(all, item);
    int at = parent;
    if (item != 0) {
      tree.push_back(all[item].node);
      tree.back().parent = parent;
      at = static_cast<int>(tree.size() - 1);
    }
    for (const std::size_t child : std::vector<std::size_t>(all[item].children))
      self(self, child, at);
  };
  emit(emit, 0, -1);
  // A dialog without a name of its own is named by its first heading.
  for (const AccessibleNode& node : tree) {
    if (node.role != Role::Heading) continue;
    for (int up = node.parent; up >= 0; up = tree[static_cast<std::size_t>(up)].parent) {
      AccessibleNode& dialog = tree[static_cast<std::size_t>(up)];
      if (dialog.role != Role::Dialog) continue;
      if (dialog.name.empty()) dialog.name = node.name;
      break;
    }
  }
  return tree;
}

void Engine::Announce(std::string text) {
  if (text.empty()) return;
  if (announcements_.size() == kKeptAnnouncements) announcements_.erase(announcements_.begin());
  announcements_.push_back(std::move(text));
}

// A screen reader reaches what the keyboard reaches, and presses it as Enter would; moving on
// from a name being edited ends its edit, as moving the keyboard's focus does.
void Engine::TakeAccess(const AccessEvent& event) {
  const std::vector<Element*> focusables = Focusables();
  const auto found = std::find_if(focusables.begin(), focusables.end(),
                                  [&](const Element* e) { return e->Id() == event.element; });
  if (found == focusables.end()) return;
  Element& target = **found;
  if (editing_ && editing_ != &target) EndEdit();
  focused_ = &target;
  focusVisible_ = true;
  if (event.action != AccessAction::Press) return;
  if (target.FindInput()) {
    if (editing_ != &target) BeginEdit(target);
  } else if (target.GetButton().interactable) {
    Press(target);
  }
}

}  // namespace engine
