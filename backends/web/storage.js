// The page's storage side of the web backend: the game's files as strings in the page's
// local storage, which every tab of the game shares. Each call tells how it went: 0 done,
// 1 the storage is full, 2 there is no storage for this page (blocked by the browser's
// settings, or refused).

var TickrowStorageLibrary = {
  $TickrowStorage: {
    storageKept: false,

    // Asked once, at the first save: that the browser keep the site's storage even when the
    // device runs short of space.
    keepStorage: function () {
      if (TickrowStorage.storageKept) return;
      TickrowStorage.storageKept = true;
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {});
      }
    },

    // A string for the game, in its own memory, which it frees.
    copied: function (text) {
      var length = lengthBytesUTF8(text) + 1;
      var copy = _malloc(length);
      stringToUTF8(text, copy, length);
      return copy;
    },
  },

  // One value per file, a string; nothing (0) when there is none.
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
    return TickrowStorage.copied(value);
  },

  tickrow_storage_put: function (keyPointer, valuePointer) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPointer), UTF8ToString(valuePointer));
    } catch (error) {
      return error && (error.name === 'QuotaExceededError' || error.code === 22) ? 1 : 2;
    }
    TickrowStorage.keepStorage();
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
    return TickrowStorage.copied(keys.join('\n'));
  },

  tickrow_storage_remove: function (keyPointer) {
    try {
      window.localStorage.removeItem(UTF8ToString(keyPointer));
      return 0;
    } catch (error) {
      return 2;
    }
  },
};

autoAddDeps(TickrowStorageLibrary, '$TickrowStorage');
mergeInto(LibraryManager.library, TickrowStorageLibrary);
