// The page's storage side of the web backend: the game's files as strings in the page's
// local storage, which every tab of the game shares. Each call tells how it went: 0 done,
// 1 the storage is full, 2 there is no storage for this page.
//
// A browser may keep nothing for the page (its settings block the site's data, or a private
// window refuses every write): the files are then kept for the visit alone, in the tab's
// session storage where the browser allows that (it outlasts a reload), or else in the page's
// memory, so that the game plays as it does anywhere and the player is told once.

var TickrowStorageLibrary = {
  $TickrowStorage: {
    store: null, // where the files are kept, chosen at the first use
    kept: false, // whether that is the page's local storage, kept across visits
    storageKept: false,

    // A storage of the browser's that keeps what is written: it can be read, and written
    // unless it already holds something (a full one is still the player's storage).
    usable: function (name) {
      try {
        var storage = window[name];
        storage.getItem('tickrow');
        if (storage.length > 0) return storage;
        storage.setItem('tickrow', '');
        storage.removeItem('tickrow');
        return storage;
      } catch (error) {
        return null;
      }
    },

    // Kept in the page's memory, for as long as the page is open.
    memory: function () {
      var values = new Map();
      return {
        get length() {
          return values.size;
        },
        key: function (i) {
          var keys = Array.from(values.keys());
          return i < keys.length ? keys[i] : null;
        },
        getItem: function (key) {
          return values.has(key) ? values.get(key) : null;
        },
        setItem: function (key, value) {
          values.set(key, String(value));
        },
        removeItem: function (key) {
          values.delete(key);
        },
      };
    },

    files: function () {
      if (!TickrowStorage.store) {
        var local = TickrowStorage.usable('localStorage');
        TickrowStorage.kept = local !== null;
        TickrowStorage.store = local || TickrowStorage.usable('sessionStorage') ||
            TickrowStorage.memory();
      }
      return TickrowStorage.store;
    },

    // Whether the player is yet to be told that nothing is kept after the visit: once in a
    // visit, which a reload goes on where the tab's session storage is kept.
    untold: function () {
      var store = TickrowStorage.files();
      if (TickrowStorage.kept || store.getItem('tickrow told') !== null) return false;
      store.setItem('tickrow told', 'yes');
      return true;
    },

    // Asked once, at the first save: that the browser keep the site's storage even when the
    // device runs short of space.
    keepStorage: function () {
      if (TickrowStorage.storageKept || !TickrowStorage.kept) return;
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
      value = TickrowStorage.files().getItem(UTF8ToString(keyPointer));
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
      TickrowStorage.files().setItem(UTF8ToString(keyPointer), UTF8ToString(valuePointer));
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
      var store = TickrowStorage.files();
      for (var i = 0; i < store.length; i++) keys.push(store.key(i));
    } catch (error) {
      HEAP32[status >> 2] = 2;
      return 0;
    }
    HEAP32[status >> 2] = 0;
    return TickrowStorage.copied(keys.join('\n'));
  },

  tickrow_storage_remove: function (keyPointer) {
    try {
      TickrowStorage.files().removeItem(UTF8ToString(keyPointer));
      return 0;
    } catch (error) {
      return 2;
    }
  },
};

autoAddDeps(TickrowStorageLibrary, '$TickrowStorage');
mergeInto(LibraryManager.library, TickrowStorageLibrary);
