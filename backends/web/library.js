// The browser's side of the web backend: the canvas, pictures, text, sound, storage, the
// hidden text field that brings up a phone's keyboard, the page's history (so that a phone's
// back gesture reaches the game) and the quiet page shown once the game has closed. The C++
// side decides what happens; this only carries it out.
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
    sounds: null, // name -> { buffer, wanted, failed }
    audio: null,
    audioPaused: false,
    audioAllowed: false, // the browser has let sound start once
    playing: 0,
    resting: 0,
    field: null,
    fieldText: '',
    composing: false,
    historyArmed: false,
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

    // Every touch, click or key tries again until the browser lets sound start.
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

    // Mirrors the game's text into the hidden field and reports what the player changed
    // there as deleted characters and typed text. Counting by code points, as the game does.
    fieldChanged: function () {
      if (Tickrow.composing) return;
      var before = Array.from(Tickrow.fieldText);
      var after = Array.from(Tickrow.field.value);
      var same = 0;
      while (same < before.length && same < after.length && before[same] === after[same]) same++;
      var typed = after.slice(same).join('');
      Tickrow.fieldText = Tickrow.field.value;
      var length = lengthBytesUTF8(typed) + 1;
      var text = _malloc(length);
      stringToUTF8(typed, text, length);
      Module['_tickrow_edited'](before.length - same, text);
      _free(text);
    },
  },

  tickrow_start: function () {
    Tickrow.pictures = new Map();
    Tickrow.tinted = new Map();
    Tickrow.sounds = new Map();
    Tickrow.reported = new Set();
    Tickrow.canvas = document.getElementById('game');
    Tickrow.context = Tickrow.canvas.getContext('2d');
    new ResizeObserver(Tickrow.wake).observe(Tickrow.canvas);
    window.addEventListener('resize', Tickrow.wake);

    // Sound starts suspended until the player first touches the page, as browsers require;
    // without Web Audio the game is silent.
    try {
      var AudioContext = window.AudioContext || window.webkitAudioContext;
      if (AudioContext) Tickrow.audio = new AudioContext();
    } catch (error) {
      Tickrow.reportOnce('audio', 'playing without sound (' + error.message + ')');
    }
    ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
      window.addEventListener(type, Tickrow.unlockAudio, { capture: true });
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
    // The page's own history entry: a back gesture while the game runs comes back here as a
    // history step, which the game takes as its back key.
    if (!history.state || history.state.tickrow !== 'game') {
      history.replaceState({ tickrow: 'base' }, '');
      history.pushState({ tickrow: 'game' }, '');
    }
    Tickrow.historyArmed = true;
    // The page is left or its tab closed: like a window closed on the desktop, the game ends,
    // keeping what it keeps when it quits.
    window.addEventListener('pagehide', function () {
      Module['_tickrow_page_left']();
    });
    window.addEventListener('popstate', function () {
      if (!Tickrow.historyArmed || history.state && history.state.tickrow === 'game') return;
      Tickrow.historyArmed = false;
      Module['_tickrow_history_back']();
    });
  },

  tickrow_history_rearm: function () {
    if (Tickrow.historyArmed) return;
    history.pushState({ tickrow: 'game' }, '');
    Tickrow.historyArmed = true;
  },

  // For measurements: when the page first showed the game.
  tickrow_first_frame: function () {
    performance.mark('tickrow first frame');
  },

  // The canvas in device pixels, made to match its size on the page.
  tickrow_canvas_size: function (width, height) {
    var canvas = Tickrow.canvas;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
  },

  // Device pixels per CSS pixel of the canvas, for pointer positions.
  tickrow_pixel_ratio: function () {
    var canvas = Tickrow.canvas;
    return canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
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

  tickrow_play: function (namePointer) {
    if (!Tickrow.audio) return;
    var name = UTF8ToString(namePointer);
    var sound = Tickrow.sounds.get(name);
    if (!sound) {
      sound = { buffer: null, wanted: true, failed: false };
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
          // The first play of a clip waits for it to arrive, a few milliseconds.
          if (sound.wanted) Tickrow.startSound(sound);
          sound.wanted = false;
        })
        .catch(function (error) {
          sound.failed = true;
          Tickrow.reportOnce(name, 'cannot play sound "' + name + '": ' + error.message);
        });
      return;
    }
    if (sound.buffer) Tickrow.startSound(sound);
  },

  // While paused (a full-screen ad) nothing is heard; afterwards the context rests until the
  // next sound.
  tickrow_audio_paused: function (paused) {
    Tickrow.audioPaused = paused;
    if (Tickrow.audio && paused) Tickrow.audio.suspend().catch(function () {});
  },

  // Brings up the keyboard for an edit of `text`: the hidden field takes the typing. Called
  // while the player's tap is being handled, since a phone opens its keyboard only then.
  tickrow_keyboard_open: function (textPointer) {
    var field = Tickrow.field;
    var text = UTF8ToString(textPointer);
    field.dataset.editing = 'yes';
    if (!Tickrow.composing && field.value !== text) field.value = text;
    Tickrow.fieldText = field.value;
    if (document.activeElement !== field) field.focus({ preventScroll: true });
    field.setSelectionRange(field.value.length, field.value.length);
  },

  // The game's text after a frame, for the field to go on from (the game may have refused
  // a character or cut the text at its longest).
  tickrow_keyboard_text: function (textPointer) {
    var text = UTF8ToString(textPointer);
    if (Tickrow.composing || Tickrow.field.value === text) return;
    Tickrow.field.value = text;
    Tickrow.fieldText = text;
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
      return 0;
    } catch (error) {
      return error && (error.name === 'QuotaExceededError' || error.code === 22) ? 1 : 2;
    }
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
    Tickrow.historyArmed = false;
    if (leave) history.back();
  },
};

autoAddDeps(TickrowLibrary, '$Tickrow');
mergeInto(LibraryManager.library, TickrowLibrary);
