// The browser's side of the web backend: the canvas, pictures, text, sound, storage, the
// hidden text field that brings up a phone's keyboard, the page's history (so that a phone's
// back gesture reaches the game), the page being hidden, left and shown again, and the quiet
// page shown once the game has closed. The C++ side decides what happens; this only carries
// it out.
//
// The page provides the elements #game (the canvas), #keyboard (the hidden text field) and
// #closed (the "closed" page), and calls nothing here itself: the game starts when its
// WebAssembly has loaded.

var TickrowLibrary = {
  $Tickrow: {
    canvas: null,
    context: null,
    // Made when the game starts (the library's own values are copied as plain data).
    pictures: null, // name -> { image, ready }
    tinted: null, // key -> canvas, the oldest first
    sounds: null, // name -> { buffer, askedAt }
    pixels: null, // the canvas's size in device pixels, as the browser reports it
    audio: null,
    audioPaused: false,
    audioAllowed: false, // the browser has let sound start once
    playing: 0,
    resting: 0,
    field: null,
    fieldText: '', // the game's text, which the field's changes are told against
    fieldPlace: '',
    composing: false,
    refocusing: false,
    historyArmed: false,
    storageKept: false,
    stopped: false,
    reported: null,

    // Asks the game for a frame: a picture arrived, the canvas changed size, text was typed.
    wake: function () {
      Module['_tickrow_wake']();
    },

    reportOnce: function (what, message) {
      if (Tickrow.reported.has(what)) return;
      Tickrow.reported.add(what);
      console.error('tickrow: ' + message);
    },

    colour: function (r, g, b, a) {
      return 'rgba(' + r + ',' + g + ',' + b + ',' + a + ')';
    },

    roundedRect: function (context, x, y, w, h, radius) {
      var r = Math.max(0, Math.min(radius, w / 2, h / 2));
      context.beginPath();
      context.moveTo(x + r, y);
      context.arcTo(x + w, y, x + w, y + h, r);
      context.arcTo(x + w, y + h, x, y + h, r);
      context.arcTo(x, y + h, x, y, r);
      context.arcTo(x, y, x + w, y, r);
      context.closePath();
    },

    font: function (pixels, bold) {
      return (bold ? 'bold ' : '') + pixels + 'px "Tickrow Sans", sans-serif';
    },

    // A picture multiplied by a colour, made once for each size and colour it is drawn in.
    // Button tints fade through many colours, so only the most recent ones are kept.
    tintedPicture: function (name, image, w, h, r, g, b) {
      var key = name + '|' + w + 'x' + h + '|' + r + ',' + g + ',' + b;
      var found = Tickrow.tinted.get(key);
      if (found) {
        Tickrow.tinted.delete(key);
        Tickrow.tinted.set(key, found);
        return found;
      }
      var made = document.createElement('canvas');
      made.width = w;
      made.height = h;
      var context = made.getContext('2d');
      context.drawImage(image, 0, 0, w, h);
      context.globalCompositeOperation = 'multiply';
      context.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      context.fillRect(0, 0, w, h);
      context.globalCompositeOperation = 'destination-in';
      context.drawImage(image, 0, 0, w, h);
      Tickrow.tinted.set(key, made);
      if (Tickrow.tinted.size > 64) Tickrow.tinted.delete(Tickrow.tinted.keys().next().value);
      return made;
    },

    // The canvas's size in device pixels: exact where the browser reports it, otherwise from
    // its size on the page and the pixel ratio.
    canvasPixels: function () {
      return Tickrow.pixels || Tickrow.measuredPixels();
    },

    measuredPixels: function () {
      var rect = Tickrow.canvas.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      return { width: Math.round(rect.width * ratio), height: Math.round(rect.height * ratio) };
    },

    // The player's touch, click or key, the first and every one after: sound may start, and
    // the page's history entry for the back gesture is made. A browser's back button skips
    // an entry made before the player did anything on the page, so it is made only now.
    activated: function () {
      Tickrow.unlockAudio();
      if (Tickrow.historyArmed || Tickrow.stopped) return;
      history.pushState({ tickrow: 'game' }, '');
      Tickrow.historyArmed = true;
    },

    // Tries again at every touch, click or key until the browser lets sound start.
    unlockAudio: function () {
      var audio = Tickrow.audio;
      if (!audio || Tickrow.audioPaused || Tickrow.audioAllowed) return;
      audio.resume().then(function () {
        Tickrow.audioAllowed = true;
        Tickrow.rest();
      }).catch(function () {});
    },

    // A running audio context keeps the sound device busy even in silence, so between sounds
    // it rests, a moment after the last one has ended.
    rest: function () {
      clearTimeout(Tickrow.resting);
      Tickrow.resting = setTimeout(function () {
        if (Tickrow.playing === 0 && Tickrow.audio.state === 'running') Tickrow.audio.suspend();
      }, 1000);
    },

    startSound: function (sound) {
      var audio = Tickrow.audio;
      if (!Tickrow.audioAllowed || Tickrow.audioPaused) return;
      clearTimeout(Tickrow.resting);
      if (audio.state !== 'running') audio.resume().catch(function () {});
      var source = audio.createBufferSource();
      source.buffer = sound.buffer;
      source.connect(audio.destination);
      source.onended = function () {
        Tickrow.playing--;
        if (Tickrow.playing === 0) Tickrow.rest();
      };
      Tickrow.playing++;
      source.start();
    },

    // Tells the game what the player changed in the hidden field, as characters deleted from
    // the end of the game's text and text typed after them, counting by code points as the
    // game does. Also while a word is being composed: a phone's keyboard composes every word,
    // and each letter shows as it comes.
    fieldChanged: function () {
      var before = Array.from(Tickrow.fieldText);
      var after = Array.from(Tickrow.field.value);
      var same = 0;
      while (same < before.length && same < after.length && before[same] === after[same]) same++;
      var typed = after.slice(same).join('');
      Tickrow.fieldText = Tickrow.field.value;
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
      var field = Tickrow.field;
      var text = UTF8ToString(textPointer);
      Tickrow.fieldText = text;
      if (fresh) Tickrow.composing = false;
      else if (Tickrow.composing || field.value === text) return;
      field.value = text;
      field.setSelectionRange(field.value.length, field.value.length);
    },

    // The hidden field lies over the game's field being edited (a rectangle in the canvas's
    // pixels), where a desktop's input method shows what it composes.
    placeField: function (x, y, w, h) {
      var canvas = Tickrow.canvas;
      var rect = canvas.getBoundingClientRect();
      var across = canvas.width > 0 ? rect.width / canvas.width : 1;
      var down = canvas.height > 0 ? rect.height / canvas.height : 1;
      var place = [rect.left + x * across, rect.top + y * down, w * across, h * down];
      var key = place.join();
      if (key === Tickrow.fieldPlace) return;
      Tickrow.fieldPlace = key;
      var style = Tickrow.field.style;
      style.left = place[0] + 'px';
      style.top = place[1] + 'px';
      style.width = place[2] + 'px';
      style.height = place[3] + 'px';
    },

    // Asked once, at the first save: that the browser keep the site's storage even when the
    // device runs short of space.
    keepStorage: function () {
      if (Tickrow.storageKept) return;
      Tickrow.storageKept = true;
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {});
      }
    },
  },

  tickrow_start: function () {
    Tickrow.pictures = new Map();
    Tickrow.tinted = new Map();
    Tickrow.sounds = new Map();
    Tickrow.reported = new Set();
    var canvas = (Tickrow.canvas = document.getElementById('game'));
    Tickrow.context = canvas.getContext('2d');
    // A new size or pixel ratio (a rotation, a zoom, another screen) is drawn anew. The size
    // in device pixels the browser reports is taken only when it agrees with the pixel ratio
    // (a browser imitating another screen may report its own).
    var observer = new ResizeObserver(function (entries) {
      var box = entries[entries.length - 1].devicePixelContentBoxSize;
      var measured = Tickrow.measuredPixels();
      Tickrow.pixels = box && box[0] && Math.abs(box[0].inlineSize - measured.width) <= 1 &&
          Math.abs(box[0].blockSize - measured.height) <= 1
        ? { width: box[0].inlineSize, height: box[0].blockSize }
        : null;
      Tickrow.wake();
    });
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch (error) {
      observer.observe(canvas);
    }
    var watchRatio = function () {
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function () {
        Tickrow.pixels = null; // measured until the browser reports the new size
        watchRatio();
        Tickrow.wake();
      }, { once: true });
    };
    watchRatio();

    // Sound starts suspended until the player first touches the page, as browsers require;
    // without Web Audio the game is silent.
    try {
      var AudioContext = window.AudioContext || window.webkitAudioContext;
      if (AudioContext) Tickrow.audio = new AudioContext();
    } catch (error) {
      Tickrow.reportOnce('audio', 'playing without sound (' + error.message + ')');
    }
    // The events a browser counts as the player's own doing.
    ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, Tickrow.activated, { capture: true });
    });

    var field = (Tickrow.field = document.getElementById('keyboard'));
    field.addEventListener('compositionstart', function () {
      Tickrow.composing = true;
    });
    field.addEventListener('compositionend', function () {
      Tickrow.composing = false;
      Tickrow.fieldChanged();
    });
    field.addEventListener('input', Tickrow.fieldChanged);
    // The player put the keyboard away (a phone's "Done"); not the whole page losing the
    // focus to another window or tab, which gives it back.
    field.addEventListener('blur', function () {
      if (field.dataset.editing !== 'yes' || Tickrow.refocusing || !document.hasFocus()) return;
      Module['_tickrow_keyboard_hidden']();
    });

    // The page's own history entry: a back gesture while the game runs comes back here as a
    // history step, which the game takes as its back key. The entry is made at the player's
    // first touch (above), and again at the next one after a back; a reload finds it made.
    if (history.state && history.state.tickrow === 'game') {
      Tickrow.historyArmed = true;
    } else {
      history.replaceState({ tickrow: 'base' }, '');
    }
    window.addEventListener('popstate', function () {
      if (!Tickrow.historyArmed || history.state && history.state.tickrow === 'game') return;
      Tickrow.historyArmed = false;
      Module['_tickrow_history_back']();
    });

    // A phone may end a page in the background without a word, so what the game keeps is
    // kept as the page is hidden. The page left for good (or its tab closed, or reloaded)
    // ends the game like a window closed on the desktop; a page the browser keeps to come
    // back to goes on when it does, or starts afresh if the game had closed.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module['_tickrow_page_suspended']();
    });
    window.addEventListener('pagehide', function (event) {
      if (event.persisted) Module['_tickrow_page_suspended']();
      else Module['_tickrow_page_left']();
    });
    window.addEventListener('pageshow', function (event) {
      if (!event.persisted) return;
      if (Tickrow.stopped) location.reload();
      else Tickrow.wake();
    });
  },

  // For measurements: when the page first showed the game.
  tickrow_first_frame: function () {
    performance.mark('tickrow first frame');
  },

  // The canvas in device pixels, made to match its size on the page. That clears it, so only
  // a frame asks, and draws it at once.
  tickrow_canvas_size: function (width, height) {
    var canvas = Tickrow.canvas;
    var size = Tickrow.canvasPixels();
    var w = Math.max(1, size.width);
    var h = Math.max(1, size.height);
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
  },

  // A point of the page in the canvas's pixels as it shows them now, and the canvas's size.
  tickrow_to_canvas: function (clientX, clientY, x, y, width, height) {
    var canvas = Tickrow.canvas;
    var rect = canvas.getBoundingClientRect();
    HEAPF32[x >> 2] = rect.width > 0 ? (clientX - rect.left) * canvas.width / rect.width : 0;
    HEAPF32[y >> 2] = rect.height > 0 ? (clientY - rect.top) * canvas.height / rect.height : 0;
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
  },

  tickrow_clip: function (x, y, w, h) {
    var context = Tickrow.context;
    context.save();
    context.beginPath();
    context.rect(x, y, w, h);
    context.clip();
  },

  tickrow_unclip: function () {
    Tickrow.context.restore();
  },

  tickrow_fill: function (x, y, w, h, radius, r, g, b, a) {
    var context = Tickrow.context;
    context.fillStyle = Tickrow.colour(r, g, b, a);
    if (radius <= 0) {
      context.fillRect(x, y, w, h);
    } else {
      Tickrow.roundedRect(context, x, y, w, h, radius);
      context.fill();
    }
  },

  // An outline whose outer edge is the rectangle's edge.
  tickrow_outline: function (x, y, w, h, radius, stroke, r, g, b, a) {
    var context = Tickrow.context;
    var half = stroke / 2;
    context.strokeStyle = Tickrow.colour(r, g, b, a);
    context.lineWidth = stroke;
    Tickrow.roundedRect(context, x + half, y + half, w - stroke, h - stroke, radius - half);
    context.stroke();
  },

  // The size a picture is drawn at inside a w x h box, keeping its proportions; zero while
  // it is still loading (the game is woken when it arrives) or when it cannot be read.
  tickrow_picture_size: function (namePointer, w, h, width, height) {
    var name = UTF8ToString(namePointer);
    var picture = Tickrow.pictures.get(name);
    if (!picture) {
      picture = { image: new Image(), ready: false };
      picture.image.onload = function () {
        picture.ready = true;
        Tickrow.wake();
      };
      picture.image.onerror = function () {
        Tickrow.reportOnce(name, 'cannot read picture "' + name + '"');
      };
      picture.image.src = 'assets/' + name + '.svg';
      Tickrow.pictures.set(name, picture);
    }
    var fitW = 0;
    var fitH = 0;
    var image = picture.image;
    if (picture.ready && image.naturalWidth > 0 && image.naturalHeight > 0) {
      var scale = Math.min(w / image.naturalWidth, h / image.naturalHeight);
      fitW = Math.max(1, Math.round(image.naturalWidth * scale));
      fitH = Math.max(1, Math.round(image.naturalHeight * scale));
    }
    HEAP32[width >> 2] = fitW;
    HEAP32[height >> 2] = fitH;
  },

  tickrow_picture: function (namePointer, x, y, w, h, r, g, b, a) {
    var name = UTF8ToString(namePointer);
    var picture = Tickrow.pictures.get(name);
    if (!picture || !picture.ready) return;
    var context = Tickrow.context;
    var image = picture.image;
    if (r !== 255 || g !== 255 || b !== 255) image = Tickrow.tintedPicture(name, image, w, h, r, g, b);
    context.globalAlpha = a;
    context.drawImage(image, x, y, w, h);
    context.globalAlpha = 1;
  },

  tickrow_text_width: function (textPointer, pixels, bold) {
    var context = Tickrow.context;
    context.font = Tickrow.font(pixels, bold);
    return context.measureText(UTF8ToString(textPointer)).width;
  },

  // The font's ascent and the height of a line, in pixels.
  tickrow_font_metrics: function (pixels, bold, ascent, height) {
    var context = Tickrow.context;
    context.font = Tickrow.font(pixels, bold);
    var metrics = context.measureText('Hg');
    var up = metrics.fontBoundingBoxAscent;
    var down = metrics.fontBoundingBoxDescent;
    if (!(up > 0)) {
      up = 0.93 * pixels;
      down = 0.24 * pixels;
    }
    HEAPF32[ascent >> 2] = up;
    HEAPF32[height >> 2] = up + down;
  },

  tickrow_text: function (textPointer, x, baseline, pixels, bold, r, g, b, a) {
    var context = Tickrow.context;
    context.font = Tickrow.font(pixels, bold);
    context.textBaseline = 'alphabetic';
    context.textAlign = 'left';
    context.fillStyle = Tickrow.colour(r, g, b, a);
    context.fillText(UTF8ToString(textPointer), x, baseline);
  },

  // A clip is fetched the first time it is played, and that play waits for it; if it comes
  // so late that the sound would no longer go with the move, that play is dropped.
  tickrow_play: function (namePointer) {
    if (!Tickrow.audio) return;
    var name = UTF8ToString(namePointer);
    var sound = Tickrow.sounds.get(name);
    if (!sound) {
      sound = { buffer: null, askedAt: performance.now() };
      Tickrow.sounds.set(name, sound);
      fetch('assets/' + name + '.wav')
        .then(function (response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        })
        .then(function (bytes) {
          return Tickrow.audio.decodeAudioData(bytes);
        })
        .then(function (buffer) {
          sound.buffer = buffer;
          if (performance.now() - sound.askedAt < 250) Tickrow.startSound(sound);
        })
        .catch(function (error) {
          Tickrow.reportOnce(name, 'cannot play sound "' + name + '": ' + error.message);
        });
      return;
    }
    if (sound.buffer) Tickrow.startSound(sound);
  },

  // While paused (a full-screen ad) nothing is heard, and no sound is kept for later, when it
  // would no longer go with anything; afterwards the context rests until the next sound.
  tickrow_audio_paused: function (paused) {
    Tickrow.audioPaused = paused;
    if (Tickrow.audio && paused) Tickrow.audio.suspend().catch(function () {});
  },

  // Brings up the keyboard for an edit of `text` in the game's field at (x, y, w, h) of the
  // canvas's pixels: the hidden field takes the typing. Called only while the player's tap or
  // key is handled, since a phone opens its keyboard only then; a field that has the focus
  // already is focused anew, which brings back a keyboard the player put away.
  tickrow_keyboard_open: function (textPointer, fresh, x, y, w, h) {
    var field = Tickrow.field;
    field.dataset.editing = 'yes';
    Tickrow.placeField(x, y, w, h);
    Tickrow.mirror(textPointer, fresh);
    if (document.activeElement === field) {
      Tickrow.refocusing = true;
      field.blur();
      Tickrow.refocusing = false;
    }
    field.focus({ preventScroll: true });
    field.setSelectionRange(field.value.length, field.value.length);
  },

  // The game's text and its field's place, after a frame; `fresh` when the edit is of
  // another field than the last frame's.
  tickrow_keyboard_text: function (textPointer, fresh, x, y, w, h) {
    Tickrow.placeField(x, y, w, h);
    Tickrow.mirror(textPointer, fresh);
  },

  tickrow_keyboard_close: function () {
    var field = Tickrow.field;
    if (field.dataset.editing !== 'yes') return;
    field.dataset.editing = 'no';
    field.blur();
    field.value = '';
    Tickrow.fieldText = '';
  },

  // 0 when a new tab was opened, 1 when the browser refused (a blocked pop-up).
  tickrow_open: function (addressPointer) {
    try {
      var opened = window.open(UTF8ToString(addressPointer), '_blank');
      if (!opened) return 1;
      opened.opener = null;
      return 0;
    } catch (error) {
      return 1;
    }
  },

  // Storage: one value per file, a string. 0 done, 1 the storage is full, 2 there is no
  // storage for this page (blocked by the browser's settings).
  tickrow_storage_get: function (keyPointer, status) {
    var value;
    try {
      value = window.localStorage.getItem(UTF8ToString(keyPointer));
    } catch (error) {
      HEAP32[status >> 2] = 2;
      return 0;
    }
    HEAP32[status >> 2] = 0;
    if (value === null) return 0;
    var length = lengthBytesUTF8(value) + 1;
    var copy = _malloc(length);
    stringToUTF8(value, copy, length);
    return copy;
  },

  tickrow_storage_put: function (keyPointer, valuePointer) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPointer), UTF8ToString(valuePointer));
    } catch (error) {
      return error && (error.name === 'QuotaExceededError' || error.code === 22) ? 1 : 2;
    }
    Tickrow.keepStorage();
    return 0;
  },

  // Every key, one a line (the game's own hold no line breaks); 0 when there is no storage.
  tickrow_storage_keys: function (status) {
    var keys = [];
    try {
      for (var i = 0; i < window.localStorage.length; i++) keys.push(window.localStorage.key(i));
    } catch (error) {
      HEAP32[status >> 2] = 2;
      return 0;
    }
    HEAP32[status >> 2] = 0;
    var joined = keys.join('\n');
    var length = lengthBytesUTF8(joined) + 1;
    var copy = _malloc(length);
    stringToUTF8(joined, copy, length);
    return copy;
  },

  tickrow_storage_remove: function (keyPointer) {
    try {
      window.localStorage.removeItem(UTF8ToString(keyPointer));
      return 0;
    } catch (error) {
      return 2;
    }
  },

  // The game has ended: its canvas gives way to the "closed" page. After a back gesture the
  // player meant to leave, so the page goes back to wherever they came from, if anywhere.
  tickrow_closed: function (leave) {
    Tickrow.canvas.hidden = true;
    document.getElementById('closed').hidden = false;
    document.title = 'Tickrow (closed)';
    if (Tickrow.audio) Tickrow.audio.close().catch(function () {});
    Tickrow.stopped = true;
    Tickrow.historyArmed = false;
    if (leave) history.back();
  },
};

autoAddDeps(TickrowLibrary, '$Tickrow');
mergeInto(LibraryManager.library, TickrowLibrary);
