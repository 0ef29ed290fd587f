// The page's side of the accessible mirror: the screen in view as the page's own elements, for
// screen readers, which cannot read a canvas. After every frame the game gives the tree of
// what its screen says (PageTree.cpp); each node is an element with its ARIA role, name and
// state, laid over the place where the game draws it (unseen: it is wholly transparent), so
// that exploring the screen by touch finds it there, and the page's touches still reach the
// game through the stage that holds both. The mirror keeps its elements from one frame to the
// next, so a screen reader keeps its place. It tells the game where a screen reader moved the
// focus and what it pressed; it never acts on the game itself. What the game announces goes
// into a polite live region.
//
// The page provides #access (the mirror, a landmark laid over the canvas), #keyboard (the
// hidden field that takes a name's typing, which the mirror names while a name is edited and
// hides from screen readers otherwise) and the canvas, which screen readers skip.

var TickrowMirrorLibrary = {
  $TickrowMirror__deps: ['$Tickrow'],
  $TickrowMirror: {
    root: null,
    log: null,
    elements: null, // a node's key -> its element
    nodes: [], // the tree last given
    focused: null, // the key of the node the game's focus was last seen on
    moving: false, // the mirror itself is moving the page's focus

    // Messages the live region keeps: enough to read the last few moves again.
    kept: 8,

    start: function () {
      var root = (TickrowMirror.root = document.getElementById('access'));
      TickrowMirror.elements = new Map();
      var log = (TickrowMirror.log = document.createElement('div'));
      log.className = 'said';
      log.setAttribute('role', 'log');
      log.setAttribute('aria-live', 'polite');
      root.appendChild(log);
      // A screen reader's focus, and its press (a click of its own: no pointer's, which the
      // game has taken already from the pointer itself).
      root.addEventListener('focusin', function (event) {
        if (TickrowMirror.moving) return;
        var element = TickrowMirror.elementOf(event.target);
        if (element) Module['_tickrow_access'](element, false);
      });
      root.addEventListener('click', function (event) {
        if (event.detail !== 0) return;
        var element = TickrowMirror.elementOf(event.target);
        if (!element) return;
        event.preventDefault();
        Module['_tickrow_access'](element, true);
      });
      window.addEventListener('resize', function () {
        TickrowMirror.place();
      });
    },

    // The engine's element a page element stands for, or 0.
    elementOf: function (target) {
      for (var at = target; at && at !== TickrowMirror.root; at = at.parentElement) {
        if (at.dataset && at.dataset.element) return Number(at.dataset.element);
      }
      return 0;
    },

    // The element for a node: the one it had, unless its role changed.
    elementFor: function (node) {
      var element = TickrowMirror.elements.get(node.key);
      if (element && element.dataset.role === node.role) return element;
      if (element) element.remove();
      var tag = node.role === 'heading' ? 'h1' : node.role === 'text' ? 'p' : 'div';
      element = document.createElement(tag);
      element.dataset.role = node.role;
      if (node.role !== 'heading' && node.role !== 'text') element.setAttribute('role', node.role);
      if (node.role === 'dialog') element.setAttribute('aria-modal', 'true');
      TickrowMirror.elements.set(node.key, element);
      return element;
    },

    set: function (element, attribute, value) {
      if (value === null) {
        if (element.hasAttribute(attribute)) element.removeAttribute(attribute);
      } else if (element.getAttribute(attribute) !== value) {
        element.setAttribute(attribute, value);
      }
    },

    text: function (element, text) {
      if (element.textContent !== text) element.textContent = text;
    },

    // What a node's element says and how it can be reached. A control is reached by the
    // keyboard's Tab (which the game moves itself) and by a screen reader; one the game takes
    // no press on says it is disabled. A cell that a press plays holds a button of that name.
    describe: function (element, node) {
      var set = TickrowMirror.set;
      var control = ['button', 'switch', 'radio', 'textbox'].indexOf(node.role) >= 0;
      set(element, 'data-element', node.element ? String(node.element) : null);
      set(element, 'tabindex', node.element ? (control && !node.disabled ? '0' : '-1') : null);
      set(element, 'aria-disabled', control && node.disabled ? 'true' : null);
      var named = ['img', 'grid', 'radiogroup', 'dialog', 'textbox'].indexOf(node.role) >= 0;
      set(element, 'aria-label', named && node.name ? node.name : null);
      if (node.role === 'switch' || node.role === 'radio') {
        set(element, 'aria-checked', node.checked ? 'true' : 'false');
      }
      if (node.role === 'textbox') {
        set(element, 'aria-placeholder', node.placeholder || null);
        TickrowMirror.text(element, node.value);
      } else if (node.role === 'gridcell') {
        var button = element.firstElementChild;
        if (node.disabled) {
          if (button) button.remove();
          TickrowMirror.text(element, node.name);
        } else {
          if (!button) {
            element.textContent = '';
            button = document.createElement('div');
            button.setAttribute('role', 'button');
            button.setAttribute('tabindex', '0');
            element.appendChild(button);
          }
          TickrowMirror.text(button, node.name);
        }
      } else if (!named && node.role !== 'row') {
        TickrowMirror.text(element, node.name);
      }
    },

    // Each element over the place where its node is drawn, in the page's pixels.
    place: function () {
      var canvas = Tickrow.canvas;
      var rect = canvas.getBoundingClientRect();
      var across = canvas.width > 0 ? rect.width / canvas.width : 1;
      var down = canvas.height > 0 ? rect.height / canvas.height : 1;
      TickrowMirror.nodes.forEach(function (node) {
        var style = TickrowMirror.elements.get(node.key).style;
        style.left = rect.left + node.x * across + 'px';
        style.top = rect.top + node.y * down + 'px';
        style.width = node.width * across + 'px';
        style.height = node.height * down + 'px';
      });
    },

    // The game's focus, followed by the page's as it moves, unless a name is being edited (the
    // hidden field has the page's focus then); and found again where the element that had it
    // went (a cell's button once the cell has its mark). A screen reader that moved the focus
    // somewhere the game's cannot go is left there.
    followFocus: function () {
      var focused = null;
      var editing = null;
      TickrowMirror.nodes.forEach(function (node) {
        if (node.focused) focused = node;
        if (node.editing) editing = node;
      });
      var field = document.getElementById('keyboard');
      TickrowMirror.set(field, 'aria-hidden', editing ? null : 'true');
      if (editing) TickrowMirror.set(field, 'aria-label', editing.name);
      var key = focused ? focused.key : null;
      var lost = !document.activeElement || document.activeElement === document.body;
      if (editing || (key === TickrowMirror.focused && !lost)) return;
      TickrowMirror.focused = key;
      if (!focused) return;
      var element = TickrowMirror.elements.get(key);
      var target = element.querySelector('[role="button"]') || element;
      if (document.activeElement === target) return;
      TickrowMirror.moving = true;
      target.focus({ preventScroll: true });
      TickrowMirror.moving = false;
    },

    update: function (nodes) {
      var root = TickrowMirror.root;
      var seen = new Set();
      var placed = new Map(); // a parent's key -> how many of its children are in place
      nodes.forEach(function (node) {
        var element = TickrowMirror.elementFor(node);
        seen.add(node.key);
        TickrowMirror.describe(element, node);
        var parent = node.parent ? TickrowMirror.elements.get(node.parent) : root;
        var index = placed.get(node.parent) || 0;
        placed.set(node.parent, index + 1);
        var before = parent.children[index] || (parent === root ? TickrowMirror.log : null);
        if (before !== element) parent.insertBefore(element, before);
      });
      TickrowMirror.elements.forEach(function (element, key) {
        if (seen.has(key)) return;
        element.remove();
        TickrowMirror.elements.delete(key);
      });
      TickrowMirror.nodes = nodes;
      TickrowMirror.place();
      TickrowMirror.followFocus();
    },
  },

  tickrow_mirror: function (treePointer) {
    if (!TickrowMirror.root) TickrowMirror.start();
    TickrowMirror.update(JSON.parse(UTF8ToString(treePointer)));
  },

  tickrow_announce: function (textPointer) {
    if (!TickrowMirror.root) TickrowMirror.start();
    var log = TickrowMirror.log;
    var said = document.createElement('p');
    said.textContent = UTF8ToString(textPointer);
    log.appendChild(said);
    while (log.childElementCount > TickrowMirror.kept) log.firstElementChild.remove();
  },

  // The game has closed: its screen is gone, and so is what the mirror said of it.
  tickrow_mirror_close: function () {
    if (!TickrowMirror.root) return;
    TickrowMirror.update([]);
    TickrowMirror.root.hidden = true;
  },
};

autoAddDeps(TickrowMirrorLibrary, '$TickrowMirror');
mergeInto(LibraryManager.library, TickrowMirrorLibrary);
