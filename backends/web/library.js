// The browser's side of the web backend, for the page as a whole: what its parts share, its
// start, the page's history (so that a phone's back gesture reaches the game), the page being
// hidden, left and shown again, new tabs, and the quiet page shown once the game has closed.
// Its parts beside it: canvas.js draws, sound.js plays, keyboard.js keeps the hidden text
// field that brings up a phone's keyboard, language.js finds and fetches the player's
// language, storage.js stores, mirror.js lays the screen in view out for screen readers. The
// C++ side decides what happens; these only carry it out.
//
// The page provides the elements #game (the canvas), #stage (which holds the canvas and
// mirror.js's #access, the accessible mirror laid over it), #keyboard (the hidden text field),
// #note (a quiet word of the page's own) and #closed (the "closed" page), and may provide
// #loading (its picture until the first frame) and Module.firstFrameDrawn (told of that
// frame); it calls nothing here itself: the game starts when its WebAssembly has loaded.

var TickrowLibrary = {
  // What every part shares.
  $Tickrow: {
    canvas: null,
    reported: null, // made when the game starts

    // Asks the game for a frame: a picture arrived, the canvas changed size, text was typed.
    wake: function () {
      Module['_tickrow_wake']();
    },

    reportOnce: function (what, message) {
      if (Tickrow.reported.has(what)) return;
      Tickrow.reported.add(what);
      console.error('tickrow: ' + message);
    },
  },

  // The page itself.
  $TickrowPage__deps: ['$Tickrow', '$TickrowSound'],
  $TickrowPage: {
    historyArmed: false,
    stopped: false,

    // The player's touch, click or key, the first and every one after: sound may start, and
    // the page's history entry for the back gesture is made. A browser's back button skips
    // an entry made before the player did anything on the page, so it is made only now.
    activated: function () {
      TickrowSound.unlockAudio();
      if (TickrowPage.historyArmed || TickrowPage.stopped) return;
      history.pushState({ tickrow: 'game' }, '');
      TickrowPage.historyArmed = true;
    },

    // A quiet word at the foot of the page, which takes no touch and goes by itself after
    // long enough to be read.
    say: function (text) {
      var note = document.getElementById('note');
      note.textContent = text;
      note.hidden = false;
      setTimeout(function () {
        note.classList.add('gone');
        setTimeout(function () {
          note.hidden = true;
        }, 400);
      }, 7000);
    },
  },

  tickrow_start__deps:
    ['$Tickrow', '$TickrowPage', '$TickrowCanvas', '$TickrowSound', '$TickrowKeyboard',
     '$TickrowStorage'],
  tickrow_start: function () {
    Tickrow.reported = new Set();
    var canvas = (Tickrow.canvas = document.getElementById('game'));
    TickrowCanvas.start(canvas);
    TickrowSound.start();
    // The events a browser counts as the player's own doing.
    ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, TickrowPage.activated, { capture: true });
    });
    TickrowKeyboard.start(document.getElementById('keyboard'));
    if (TickrowStorage.untold()) {
      TickrowPage.say('This browser keeps no settings for this page: your options last only ' +
                      'while you play.');
    }

    // Where the player asks the system for reduced motion the browser says so: the game is
    // told now, and again whenever it changes.
    if (window.matchMedia) {
      var reduce = window.matchMedia('(prefers-reduced-motion: reduce)');
      var tell = function () {
        Module['_tickrow_reduced_motion'](reduce.matches ? 1 : 0);
      };
      tell();
      if (reduce.addEventListener) reduce.addEventListener('change', tell);
      else if (reduce.addListener) reduce.addListener(tell); // browsers before 2020
    }

    // The page's own history entry: a back gesture while the game runs comes back here as a
    // history step, which the game takes as its back key. The entry is made at the player's
    // first touch (above), and again at the next one after a back; a reload finds it made.
    if (history.state && history.state.tickrow === 'game') {
      TickrowPage.historyArmed = true;
    } else {
      history.replaceState({ tickrow: 'base' }, '');
    }
    window.addEventListener('popstate', function () {
      if (!TickrowPage.historyArmed || history.state && history.state.tickrow === 'game') return;
      TickrowPage.historyArmed = false;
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
      if (TickrowPage.stopped) location.reload();
      else Tickrow.wake();
    });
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

  tickrow_closed__deps: ['$Tickrow', '$TickrowPage', '$TickrowSound'],
  // The game has ended: its canvas gives way to the "closed" page. After a back gesture the
  // player meant to leave, so the page goes back to wherever they came from, if anywhere.
  tickrow_closed: function (leave) {
    Tickrow.canvas.hidden = true;
    document.getElementById('closed').hidden = false;
    document.title = 'Tickrow (closed)';
    TickrowSound.close();
    TickrowPage.stopped = true;
    TickrowPage.historyArmed = false;
    if (leave) history.back();
  },
};

mergeInto(LibraryManager.library, TickrowLibrary);
