// The page's drawing side of the web backend: the canvas in device pixels, pictures (tinted
// as the game asks), text in the game's fonts, and where a point of the page is on it.

var TickrowCanvasLibrary = {
  $TickrowCanvas__deps: ['$Tickrow'],
  $TickrowCanvas: {
    context: null,
    // Made when the game starts (the library's own values are copied as plain data).
    pictures: null, // name -> { image, ready }
    tinted: null, // key -> canvas, the oldest first
    pixels: null, // the canvas's size in device pixels, as the browser reports it
    safeArea: null, // an unseen element padded by the page's safe-area insets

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
      var found = TickrowCanvas.tinted.get(key);
      if (found) {
        TickrowCanvas.tinted.delete(key);
        TickrowCanvas.tinted.set(key, found);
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
      TickrowCanvas.tinted.set(key, made);
      if (TickrowCanvas.tinted.size > 64) {
        TickrowCanvas.tinted.delete(TickrowCanvas.tinted.keys().next().value);
      }
      return made;
    },

    // The canvas's size in device pixels: exact where the browser reports it, otherwise from
    // its size on the page and the pixel ratio.
    canvasPixels: function () {
      return TickrowCanvas.pixels || TickrowCanvas.measuredPixels();
    },

    measuredPixels: function () {
      var rect = Tickrow.canvas.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      return { width: Math.round(rect.width * ratio), height: Math.round(rect.height * ratio) };
    },

    // Takes the page's canvas: a new size or pixel ratio (a rotation, a zoom, another screen)
    // is drawn anew. The size in device pixels the browser reports is taken only when it
    // agrees with the pixel ratio (a browser imitating another screen may report its own).
    start: function (canvas) {
      TickrowCanvas.pictures = new Map();
      TickrowCanvas.tinted = new Map();
      TickrowCanvas.context = canvas.getContext('2d');
      var observer = new ResizeObserver(function (entries) {
        var box = entries[entries.length - 1].devicePixelContentBoxSize;
        var measured = TickrowCanvas.measuredPixels();
        TickrowCanvas.pixels = box && box[0] && Math.abs(box[0].inlineSize - measured.width) <= 1 &&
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
          TickrowCanvas.pixels = null; // measured until the browser reports the new size
          watchRatio();
          Tickrow.wake();
        }, { once: true });
      };
      watchRatio();
      // The safe-area insets are read from an element padded by them, whose size changes with
      // them (a phone turned, the browser's bars coming and going).
      var safeArea = (TickrowCanvas.safeArea = document.createElement('div'));
      safeArea.setAttribute('aria-hidden', 'true');
      safeArea.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
          'pointer-events:none;padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
          'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
      document.body.appendChild(safeArea);
      new ResizeObserver(function () {
        Tickrow.wake();
      }).observe(safeArea, { box: 'border-box' });
    },
  },

  // The page's loading picture gives way to the game, and the page hears of it (it then
  // keeps the game for offline play). For measurements, the page marks when it first showed
  // the game, and when it first answered the player's tap or key.
  tickrow_first_frame__deps: ['$TickrowSound'],
  tickrow_first_frame: function () {
    performance.mark('tickrow first frame');
    var loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
    setTimeout(TickrowSound.makeAudio, 0);
    if (Module['firstFrameDrawn']) Module['firstFrameDrawn']();
  },

  tickrow_first_answer: function () {
    performance.mark('tickrow first answer');
  },

  // The canvas in device pixels, made to match its size on the page. That clears it, so only
  // a frame asks, and draws it at once.
  tickrow_canvas_size: function (width, height) {
    var canvas = Tickrow.canvas;
    var size = TickrowCanvas.canvasPixels();
    var w = Math.max(1, size.width);
    var h = Math.max(1, size.height);
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
  },

  // The page's safe-area insets in the canvas's pixels: the parts of the screen that a notch,
  // rounded corners or a home indicator keep from the player.
  tickrow_safe_insets: function (top, right, bottom, left) {
    var canvas = Tickrow.canvas;
    var rect = canvas.getBoundingClientRect();
    var style = getComputedStyle(TickrowCanvas.safeArea);
    var across = rect.width > 0 ? canvas.width / rect.width : 1;
    var down = rect.height > 0 ? canvas.height / rect.height : 1;
    var inset = function (side, ratio) {
      return Math.max(0, Math.round((parseFloat(style['padding' + side]) || 0) * ratio));
    };
    HEAP32[top >> 2] = inset('Top', down);
    HEAP32[right >> 2] = inset('Right', across);
    HEAP32[bottom >> 2] = inset('Bottom', down);
    HEAP32[left >> 2] = inset('Left', across);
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
    var context = TickrowCanvas.context;
    context.save();
    context.beginPath();
    context.rect(x, y, w, h);
    context.clip();
  },

  tickrow_unclip: function () {
    TickrowCanvas.context.restore();
  },

  tickrow_fill: function (x, y, w, h, radius, r, g, b, a) {
    var context = TickrowCanvas.context;
    context.fillStyle = TickrowCanvas.colour(r, g, b, a);
    if (radius <= 0) {
      context.fillRect(x, y, w, h);
    } else {
      TickrowCanvas.roundedRect(context, x, y, w, h, radius);
      context.fill();
    }
  },

  // An outline whose outer edge is the rectangle's edge.
  tickrow_outline: function (x, y, w, h, radius, stroke, r, g, b, a) {
    var context = TickrowCanvas.context;
    var half = stroke / 2;
    context.strokeStyle = TickrowCanvas.colour(r, g, b, a);
    context.lineWidth = stroke;
    TickrowCanvas.roundedRect(context, x + half, y + half, w - stroke, h - stroke, radius - half);
    context.stroke();
  },

  // The size a picture is drawn at inside a w x h box, keeping its proportions; zero while
  // it is still loading (the game is woken when it arrives) or when it cannot be read.
  tickrow_picture_size: function (namePointer, w, h, width, height) {
    var name = UTF8ToString(namePointer);
    var picture = TickrowCanvas.pictures.get(name);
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
      TickrowCanvas.pictures.set(name, picture);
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

  // Drawn at x, y, w, h; tinted at its size at rest, tintW x tintH, so that a picture growing
  // or shrinking for a moment is not tinted anew at every size.
  tickrow_picture: function (namePointer, x, y, w, h, tintW, tintH, r, g, b, a) {
    var name = UTF8ToString(namePointer);
    var picture = TickrowCanvas.pictures.get(name);
    if (!picture || !picture.ready) return;
    var context = TickrowCanvas.context;
    var image = picture.image;
    if (r !== 255 || g !== 255 || b !== 255) {
      image = TickrowCanvas.tintedPicture(name, image, tintW, tintH, r, g, b);
    }
    context.globalAlpha = a;
    context.drawImage(image, x, y, w, h);
    context.globalAlpha = 1;
  },

  tickrow_text_width: function (textPointer, pixels, bold) {
    var context = TickrowCanvas.context;
    context.font = TickrowCanvas.font(pixels, bold);
    return context.measureText(UTF8ToString(textPointer)).width;
  },

  // The font's ascent and the height of a line, in pixels.
  tickrow_font_metrics: function (pixels, bold, ascent, height) {
    var context = TickrowCanvas.context;
    context.font = TickrowCanvas.font(pixels, bold);
    // Measured on letters of the part of the face the intro's first frame has (the bounds are
    // the face's own, whatever its letters), so that no other part is fetched for it.
    var metrics = context.measureText('hg');
    var up = metrics.fontBoundingBoxAscent;
    var down = metrics.fontBoundingBoxDescent;
    if (!(up > 0)) {
      up = 0.93 * pixels;
      down = 0.24 * pixels;
    }
    HEAPF32[ascent >> 2] = up;
    HEAPF32[height >> 2] = up + down;
  },

  // A line that reads right to left orders its stretches from the right; its left end stays
  // at x.
  tickrow_text: function (textPointer, x, baseline, pixels, bold, r, g, b, a, rightToLeft) {
    var context = TickrowCanvas.context;
    context.font = TickrowCanvas.font(pixels, bold);
    context.textBaseline = 'alphabetic';
    context.textAlign = 'left';
    context.direction = rightToLeft ? 'rtl' : 'ltr';
    context.fillStyle = TickrowCanvas.colour(r, g, b, a);
    context.fillText(UTF8ToString(textPointer), x, baseline);
  },
};

autoAddDeps(TickrowCanvasLibrary, '$TickrowCanvas');
mergeInto(LibraryManager.library, TickrowCanvasLibrary);
