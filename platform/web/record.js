// The page's glue for the record, placed before page.js in the program's script: the
// record kept in the browser's IndexedDB, and the page's lines that say what became of it.
//
// The program appends to its own file (the record of this visit, read from the storage at
// the start); what it appended is stored piece by piece as it goes, each piece marked with
// the run of the program that wrote it and its place in that run. The storage gives the
// pieces back as whole runs, one after the other in the order they began, so two tabs
// playing at once never interleave their lines, and a piece whose run lost the one before
// it (a failed save) is left out with the rest of that run rather than stored with a gap.
// A storage that fails (blocked, full, cleared) is said in a line under the board; the
// game plays on, and the downloads still give the whole record of this visit.
'use strict';

const DatabaseName = 'vgachess', StoreName = 'record';

const recordStorage = {
  database: null,      // the open IndexedDB, or null
  run: `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`,  // this run's mark
  runStart: 0,         // the record's length when this run began
  savedLength: 0,      // the length handed to the storage so far
  failed: false,       // the record is no longer being kept
};

// ---------------------------------------------------------------- lines on the page
// A plain line between the board and the links, made when first needed; an empty text
// takes it away.
function showNotice(id, text) {
  let line = document.getElementById(id);
  if (!line && !text) return;
  if (!line) {
    line = document.createElement('p');
    line.id = id;
    line.className = 'error';
    Object.assign(line.style, {maxWidth: '40em', margin: '0.5em 1em', textAlign: 'center'});  // a readable line
    document.querySelector('nav').before(line);
  }
  line.textContent = text;
  line.hidden = !text;
}

const StorageFailures = {
  blocked: 'this browser does not let the page store anything',
  full: "the browser's storage for this page is full",
  cleared: "the page's stored data was cleared",
};

// Says once why the record is not being kept; nothing is stored after that.
function storageFailed(reason, error) {
  if (recordStorage.failed) return;
  recordStorage.failed = true;
  const why = StorageFailures[reason] || `the browser's storage failed (${(error && error.name) || error})`;
  showNotice('record-notice',
             `The record is not being kept: ${why}. The games of this visit are still in the downloads below.`);
  console.warn('vgachess: the record is not being kept:', error);
}

// What a failed request or transaction means, in the words above.
function failureOf(error) {
  const name = error && error.name;
  if (name === 'QuotaExceededError') return 'full';
  // A connection closed under the page (site data cleared) refuses new transactions, and
  // the ones under way end as aborted.
  if (name === 'InvalidStateError' || name === 'AbortError') return 'cleared';
  return 'failed';
}

// ---------------------------------------------------------------- reading the storage
function openDatabase() {
  return new Promise(resolve => {
    const refused = error => resolve({database: null, error});
    let request;
    try {
      request = indexedDB.open(DatabaseName, 1);
    } catch (error) {
      return refused(error);  // no storage in this browser, or none for this page
    }
    request.onupgradeneeded = () => request.result.createObjectStore(StoreName, {autoIncrement: true});
    request.onsuccess = () => resolve({database: request.result, error: null});
    request.onerror = () => refused(request.error);
  });
}

// The stored pieces as whole runs. A piece of an earlier version of the page is a bare
// array of bytes, kept where it stands.
function wholeRuns(pieces) {
  const runs = new Map(), order = [];
  for (const piece of pieces) {
    if (piece instanceof Uint8Array) {
      order.push([piece]);
      continue;
    }
    let run = runs.get(piece.run);
    if (!run) {
      run = {parts: [], next: 0, broken: false};
      runs.set(piece.run, run);
      order.push(run.parts);
    }
    if (run.broken || piece.at !== run.next) {
      run.broken = true;
      continue;
    }
    run.parts.push(piece.bytes);
    run.next += piece.bytes.length;
  }
  const parts = order.flat();
  const whole = new Uint8Array(parts.reduce((length, part) => length + part.length, 0));
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

function loadStoredPieces(database) {
  return new Promise((resolve, reject) => {
    const request = database.transaction(StoreName, 'readonly').objectStore(StoreName).getAll();
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// The storage is opened while the program itself is still being fetched and compiled.
const databaseOpened = openDatabase();

// Puts the stored record into the program's file at `path` and starts this run's storage.
// A storage that cannot be had is said at once, before the first move.
async function loadRecordInto(path) {
  const {database, error} = await databaseOpened;
  if (!database) return storageFailed(failureOf(error) === 'full' ? 'full' : 'blocked', error);
  let stored;
  try {
    stored = wholeRuns(await loadStoredPieces(database));
  } catch (error) {
    return storageFailed(failureOf(error), error);
  }
  if (stored.length > 0) FS.writeFile(path, stored);
  recordStorage.runStart = recordStorage.savedLength = stored.length;
  recordStorage.database = database;
  // The page's data cleared meanwhile (by the user, or deleted from another page).
  database.onclose = () => storageFailed('cleared', 'the connection was closed');
  database.onversionchange = () => {
    database.close();
    storageFailed('cleared', 'the database is being deleted or changed');
  };
}

// ---------------------------------------------------------------- storing as it goes
// What was appended since the last time is stored in one request, at once: the page may be
// left right after. The program calls this whenever it gives the browser a turn, so only
// the record's size is looked at until it grows. Nothing here may throw into the program.
function saveRecordFile(path) {
  if (!recordStorage.database || recordStorage.failed) return;
  let size = 0;
  try {
    size = FS.stat(path).size;
  } catch (e) {
    return;  // no record yet
  }
  const from = recordStorage.savedLength;
  if (size <= from) return;
  try {
    const bytes = new Uint8Array(size - from);
    const stream = FS.open(path, 'r');
    FS.read(stream, bytes, 0, bytes.length, from);
    FS.close(stream);
    const transaction = recordStorage.database.transaction(StoreName, 'readwrite');
    transaction.onabort = () => storageFailed(failureOf(transaction.error), transaction.error);
    transaction.objectStore(StoreName).add({run: recordStorage.run, at: from - recordStorage.runStart, bytes});
    if (transaction.commit) transaction.commit();
    recordStorage.savedLength = size;
  } catch (error) {
    storageFailed(failureOf(error), error);
  }
}

// ---------------------------------------------------------------- after a cut
// Moves taken back cut the record to an earlier length, which the program says at once,
// before it writes anything more. This run's pieces are replaced whole by one piece of what
// its part of the record holds now, in one transaction: the first piece's place keeps the
// run where it stood among the others, the rest are deleted. The saves after it go on
// from the new length.
function storeRunAnew(path) {
  if (!recordStorage.database || recordStorage.failed) return;
  try {
    const size = FS.stat(path).size;
    const start = recordStorage.runStart;
    const bytes = new Uint8Array(Math.max(0, size - start));
    const stream = FS.open(path, 'r');
    FS.read(stream, bytes, 0, bytes.length, start);
    FS.close(stream);
    const run = recordStorage.run, whole = {run, at: 0, bytes};
    const transaction = recordStorage.database.transaction(StoreName, 'readwrite');
    transaction.onabort = () => storageFailed(failureOf(transaction.error), transaction.error);
    const store = transaction.objectStore(StoreName);
    let replaced = false;
    store.openCursor().onsuccess = event => {
      const cursor = event.target.result;
      if (!cursor) {
        if (!replaced) store.add(whole);
        if (transaction.commit) transaction.commit();
        return;
      }
      if (cursor.value && cursor.value.run === run) {
        if (replaced)
          cursor.delete();
        else
          cursor.update(whole);
        replaced = true;
      }
      cursor.continue();
    };
    recordStorage.savedLength = size;
  } catch (error) {
    storageFailed(failureOf(error), error);
  }
}
