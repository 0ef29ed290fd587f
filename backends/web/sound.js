// The page's sound side of the web backend: the game's clips through Web Audio, which starts
// with the player's first touch, as browsers require, and rests between sounds.

var TickrowSoundLibrary = {
  $TickrowSound__deps: ['$Tickrow'],
  $TickrowSound: {
    audio: null,
    audioMade: false,
    // Made when the game starts (the library's own values are copied as plain data).
    sounds: null, // name -> { buffer, askedAt }
    audioPaused: false,
    audioAllowed: false, // the browser has let sound start once
    playing: 0,
    resting: 0,

    start: function () {
      TickrowSound.sounds = new Map();
    },

    // Sound starts suspended until the player first touches the page, as browsers require;
    // without Web Audio the game is silent. Making the audio context takes a slow phone a
    // tenth of a second, so the game's first frame does not wait for it: it is made once that
    // frame is drawn, or at the first touch or sound should either come before.
    makeAudio: function () {
      if (TickrowSound.audioMade) return;
      TickrowSound.audioMade = true;
      try {
        var AudioContext = window.AudioContext || window.webkitAudioContext;
        if (AudioContext) TickrowSound.audio = new AudioContext();
      } catch (error) {
        Tickrow.reportOnce('audio', 'playing without sound (' + error.message + ')');
      }
    },

    // Tries again at every touch, click or key until the browser lets sound start.
    unlockAudio: function () {
      TickrowSound.makeAudio();
      var audio = TickrowSound.audio;
      if (!audio || TickrowSound.audioPaused || TickrowSound.audioAllowed) return;
      audio.resume().then(function () {
        TickrowSound.audioAllowed = true;
        TickrowSound.rest();
      }).catch(function () {});
    },

    // A running audio context keeps the sound device busy even in silence, so between sounds
    // it rests, a moment after the last one has ended.
    rest: function () {
      clearTimeout(TickrowSound.resting);
      TickrowSound.resting = setTimeout(function () {
        if (TickrowSound.playing === 0 && TickrowSound.audio.state === 'running') {
          TickrowSound.audio.suspend();
        }
      }, 1000);
    },

    startSound: function (sound) {
      var audio = TickrowSound.audio;
      if (!TickrowSound.audioAllowed || TickrowSound.audioPaused) return;
      clearTimeout(TickrowSound.resting);
      if (audio.state !== 'running') audio.resume().catch(function () {});
      var source = audio.createBufferSource();
      source.buffer = sound.buffer;
      source.connect(audio.destination);
      source.onended = function () {
        TickrowSound.playing--;
        if (TickrowSound.playing === 0) TickrowSound.rest();
      };
      TickrowSound.playing++;
      source.start();
    },

    // The game has closed: the sound device is let go.
    close: function () {
      if (TickrowSound.audio) TickrowSound.audio.close().catch(function () {});
    },
  },

  // A clip is fetched the first time it is played, and that play waits for it; if it comes
  // so late that the sound would no longer go with the move, that play is dropped.
  tickrow_play: function (namePointer) {
    TickrowSound.makeAudio();
    if (!TickrowSound.audio) return;
    var name = UTF8ToString(namePointer);
    var sound = TickrowSound.sounds.get(name);
    if (!sound) {
      sound = { buffer: null, askedAt: performance.now() };
      TickrowSound.sounds.set(name, sound);
      fetch('assets/' + name + '.wav')
        .then(function (response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        })
        .then(function (bytes) {
          return TickrowSound.audio.decodeAudioData(bytes);
        })
        .then(function (buffer) {
          sound.buffer = buffer;
          if (performance.now() - sound.askedAt < 250) TickrowSound.startSound(sound);
        })
        .catch(function (error) {
          Tickrow.reportOnce(name, 'cannot play sound "' + name + '": ' + error.message);
        });
      return;
    }
    if (sound.buffer) TickrowSound.startSound(sound);
  },

  // While paused (a full-screen ad) nothing is heard, and no sound is kept for later, when it
  // would no longer go with anything; afterwards the context rests until the next sound.
  tickrow_audio_paused: function (paused) {
    TickrowSound.audioPaused = paused;
    if (TickrowSound.audio && paused) TickrowSound.audio.suspend().catch(function () {});
  },
};

autoAddDeps(TickrowSoundLibrary, '$TickrowSound');
mergeInto(LibraryManager.library, TickrowSoundLibrary);
