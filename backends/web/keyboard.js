// The page's side of the game's name fields: a hidden text field, focused while a name is
// edited, so that a phone brings up its own keyboard (and a desktop's input method composes
// in it). It tells the game what the player typed; the game tells it the text it holds.
//
// A phone's keyboard makes the page shorter while it is up (the viewport's
// `interactive-widget=resizes-content`). The canvas does not follow: it keeps the size it had,
// so the game keeps its layout and the size its words are read at, and slides up just enough
// for the field being edited to stay in sight above the keyboard; it comes back down when the
// edit ends.

var TickrowKeyboardLibrary = {
  $TickrowKeyboard__deps: ['$Tickrow'],
  $TickrowKeyboard: {
    field: null,
    fieldText: '', // the game's text, which the field's changes are told against
    fieldPlace: '',
    composing: false,
    refocusing: false,
    held: null, // the page's size when the edit began, while the canvas is held at it
    fieldBox: null, // the field being edited: its top and bottom in CSS pixels of the canvas

    // The page's size now against the one the edit began at: only shorter, by a keyboard, the
    // canvas stays as it was, moved up to show the field a little above the page's foot.
    holdCanvas: function () {
      var style = Tickrow.canvas.style;
      var held = TickrowKeyboard.held;
      if (!held || window.innerWidth !== held.width || window.innerHeight >= held.height) {
        style.height = style.top = style.bottom = '';
        return;
      }
      var box = TickrowKeyboard.fieldBox || [0, 0];
      var air = 16;
      var shift = Math.max(window.innerHeight - held.height,
                           Math.min(0, window.innerHeight - air - box[1]));
      style.height = held.height + 'px';
      style.bottom = 'auto';
      style.top = shift + 'px';
    },

    releaseCanvas: function () {
      TickrowKeyboard.held = null;
      TickrowKeyboard.holdCanvas();
    },

    // Takes the page's hidden field and listens to what is typed in it.
    start: function (field) {
      TickrowKeyboard.field = field;
      field.addEventListener('compositionstart', function () {
        TickrowKeyboard.composing = true;
      });
      field.addEventListener('compositionend', function () {
        TickrowKeyboard.composing = false;
        TickrowKeyboard.fieldChanged();
      });
      field.addEventListener('input', TickrowKeyboard.fieldChanged);
      window.addEventListener('resize', TickrowKeyboard.holdCanvas);
      // The player put the keyboard away (a phone's "Done"); not the whole page losing the
      // focus to another window or tab, which gives it back.
      field.addEventListener('blur', function () {
        if (field.dataset.editing !== 'yes' || TickrowKeyboard.refocusing || !document.hasFocus()) {
          return;
        }
        Module['_tickrow_keyboard_hidden']();
      });
    },

    // Tells the game what the player changed in the hidden field, as characters deleted from
    // the end of the game's text and text typed after them, counting by code points as the
    // game does. Also while a word is being composed: a phone's keyboard composes every word,
    // and each letter shows as it comes.
    fieldChanged: function () {
      var before = Array.from(TickrowKeyboard.fieldText);
      var after = Array.from(TickrowKeyboard.field.value);
      var same = 0;
      while (same < before.length && same < after.length && before[same] === after[same]) same++;
      var typed = after.slice(same).join('');
      TickrowKeyboard.fieldText = TickrowKeyboard.field.value;
      if (same === before.length && typed === '') return;
      var length = lengthBytesUTF8(typed) + 1;
      var text = _malloc(length);
      stringToUTF8(typed, text, length);
      Module['_tickrow_edited'](before.length - same, text);
      _free(text);
    },

    // The game's text, for the field to go on from (the game may have refused a character or
    // cut the text at its longest). The field is not written while a word is composed, which
    // would break the composing; its end sets the field right. A fresh edit (of another field)
    // is written all the same: that ends the word being composed for the old field, which has
    // it already, and the browser tells no end of it.
    mirror: function (textPointer, fresh) {
      var field = TickrowKeyboard.field;
      var text = UTF8ToString(textPointer);
      TickrowKeyboard.fieldText = text;
      if (fresh) TickrowKeyboard.composing = false;
      else if (TickrowKeyboard.composing || field.value === text) return;
      field.value = text;
      field.setSelectionRange(field.value.length, field.value.length);
    },

    // The hidden field lies over the game's field being edited (a rectangle in the canvas's
    // pixels), where a desktop's input method shows what it composes.
    placeField: function (x, y, w, h) {
      var canvas = Tickrow.canvas;
      var rect = canvas.getBoundingClientRect();
      var down = canvas.height > 0 ? rect.height / canvas.height : 1;
      TickrowKeyboard.fieldBox = [y * down, (y + h) * down];
      TickrowKeyboard.holdCanvas();
      rect = canvas.getBoundingClientRect();
      var across = canvas.width > 0 ? rect.width / canvas.width : 1;
      var place = [rect.left + x * across, rect.top + y * down, w * across, h * down];
      var key = place.join();
      if (key === TickrowKeyboard.fieldPlace) return;
      TickrowKeyboard.fieldPlace = key;
      var style = TickrowKeyboard.field.style;
      style.left = place[0] + 'px';
      style.top = place[1] + 'px';
      style.width = place[2] + 'px';
      style.height = place[3] + 'px';
    },
  },

  // Brings up the keyboard for an edit of `text` in the game's field at (x, y, w, h) of the
  // canvas's pixels: the hidden field takes the typing. Called only while the player's tap or
  // key is handled, since a phone opens its keyboard only then; a field that has the focus
  // already is focused anew, which brings back a keyboard the player put away.
  tickrow_keyboard_open: function (textPointer, fresh, x, y, w, h) {
    var field = TickrowKeyboard.field;
    field.dataset.editing = 'yes';
    if (!TickrowKeyboard.held) {
      TickrowKeyboard.held = { width: window.innerWidth, height: window.innerHeight };
    }
    TickrowKeyboard.placeField(x, y, w, h);
    TickrowKeyboard.mirror(textPointer, fresh);
    if (document.activeElement === field) {
      TickrowKeyboard.refocusing = true;
      field.blur();
      TickrowKeyboard.refocusing = false;
    }
    field.focus({ preventScroll: true });
    field.setSelectionRange(field.value.length, field.value.length);
  },

  // The game's text and its field's place, after a frame; `fresh` when the edit is of
  // another field than the last frame's.
  tickrow_keyboard_text: function (textPointer, fresh, x, y, w, h) {
    TickrowKeyboard.placeField(x, y, w, h);
    TickrowKeyboard.mirror(textPointer, fresh);
  },

  tickrow_keyboard_close: function () {
    var field = TickrowKeyboard.field;
    if (field.dataset.editing !== 'yes') return;
    field.dataset.editing = 'no';
    field.blur();
    field.value = '';
    TickrowKeyboard.fieldText = '';
    TickrowKeyboard.releaseCanvas();
  },
};

autoAddDeps(TickrowKeyboardLibrary, '$TickrowKeyboard');
mergeInto(LibraryManager.library, TickrowKeyboardLibrary);
