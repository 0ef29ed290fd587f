// The page's language side of the web backend: which languages the player reads, the one
// catalogue of the game's texts fetched for a player who reads that language, and the page
// itself put in the game's language.

var TickrowLanguageLibrary = {
  // The player's languages: the one the page's address names (?lang=de), then the browser's
  // own, one a line; the first line is empty where the address names none.
  tickrow_languages: function () {
    var asked = new URLSearchParams(location.search).get('lang') || '';
    var own = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ''];
    var lines = [asked.replace(/\s/g, '')].concat(own).join('\n');
    var length = lengthBytesUTF8(lines) + 1;
    var copy = _malloc(length);
    stringToUTF8(lines, copy, length);
    return copy;
  },

  // Fetches the compiled texts of one language and hands their bytes to the game, in its own
  // memory, which it frees (or a length of -1 where they could not be had).
  tickrow_fetch_catalogue: function (codePointer) {
    var code = UTF8ToString(codePointer);
    fetch('locale/' + code + '.mo').then(function (response) {
      if (!response.ok) throw new Error('the server answered ' + response.status);
      return response.arrayBuffer();
    }).then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var copy = _malloc(Math.max(bytes.length, 1));
      HEAPU8.set(bytes, copy);
      Module['_tickrow_catalogue_fetched'](copy, bytes.length);
    }, function (error) {
      console.error('tickrow: the ' + code + ' texts could not be fetched (' + error.message +
                    '); the game is in English');
      Module['_tickrow_catalogue_fetched'](0, -1);
    });
  },

  // The page in the game's language: its own language and direction, for the browser and for
  // screen readers, the manifest of that language (its name and summary, should the player
  // install the game), and the words of the "closed" page.
  tickrow_page_language: function (codePointer, rightToLeft, closedPointer, againPointer) {
    var code = UTF8ToString(codePointer);
    document.documentElement.lang = code.replace('_', '-');
    document.documentElement.dir = rightToLeft ? 'rtl' : 'ltr';
    if (code !== 'en') {
      document.querySelector('link[rel="manifest"]').href = 'manifest.' + code + '.webmanifest';
    }
    document.querySelector('#closed p').textContent = UTF8ToString(closedPointer);
    document.getElementById('again').textContent = UTF8ToString(againPointer);
  },
};

mergeInto(LibraryManager.library, TickrowLanguageLibrary);
