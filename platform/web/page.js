// The page's glue, placed before the compiled program in vgachess.js: the start-up
// answers from the URL or the form, the canvas, the keys, the tone, and the record kept
// in the browser's IndexedDB.
'use strict';

// The URL parameters, one row each, handed to the program as its options. The start-up
// answers have `question`, the number of the question each one answers in the order the
// program asks them: the form asks for those that the URL does not give. A row with
// `choices` (the values and texts the form offers, '' for leaving the option out) is an
// option the form offers beside them; a row with neither is an option the URL may add.
const UrlParameters = [
  {name: 'player', option: '--player-minutes', question: 0},
  {name: 'computer', option: '--computer-minutes', question: 1},
  {name: 'bonus', option: '--bonus', question: 2},
  {name: 'level', option: '--level', label: "COMPUTER's level", choices: levelChoices},
];
const RecordFolder = '/record';
const RecordName = 'weplayed.txt';
const PgnName = 'weplayed.pgn';
const ScreenWidth = 640, ScreenHeight = 480;

const page = {
  canvas: null,
  context: null,
  database: null,    // the open IndexedDB, or null where the browser gives none
  savedLength: -1,   // the record's length when it was last stored
  wakeKey: null,     // ends the program's wait for a key
  audio: null,
  oscillator: null,
  running: false,
  errors: [],
};

// ---------------------------------------------------------------- the record's storage
// The record is kept as the pieces appended to it, in the order they were stored: two
// pages playing at once both append, as two programs appending to one file do, and
// neither overwrites the other's games.
const DatabaseName = 'vgachess', StoreName = 'record';

function openDatabase() {
  return new Promise(resolve => {
    let request;
    try {
      request = indexedDB.open(DatabaseName, 1);
    } catch (e) {
      resolve(null);  // no storage in this browser: the record lasts as long as the page
      return;
    }
    request.onupgradeneeded = () => request.result.createObjectStore(StoreName, {autoIncrement: true});
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => resolve(null);
  });
}

function loadStoredRecord(database) {
  return new Promise(resolve => {
    if (!database) return resolve(new Uint8Array(0));
    const request = database.transaction(StoreName, 'readonly').objectStore(StoreName).getAll();
    request.onsuccess = () => {
      const pieces = request.result;
      const whole = new Uint8Array(pieces.reduce((length, piece) => length + piece.length, 0));
      let at = 0;
      for (const piece of pieces) {
        whole.set(piece, at);
        at += piece.length;
      }
      resolve(whole);
    };
    request.onerror = () => resolve(new Uint8Array(0));
  });
}

function recordBytes() {
  try {
    return FS.readFile(RecordFolder + '/' + RecordName);
  } catch (e) {
    return new Uint8Array(0);
  }
}

// What was appended since the last time is stored in one request; the page may be left
// right after. The program calls this whenever it gives the browser a turn, so only the
// record's size is looked at until it grows.
Module.saveRecord = function () {
  const path = RecordFolder + '/' + RecordName;
  let size = 0;
  try {
    size = FS.stat(path).size;
  } catch (e) {
    return;  // no record yet
  }
  if (!page.database || size <= page.savedLength) return;
  const piece = new Uint8Array(size - page.savedLength);
  const stream = FS.open(path, 'r');
  FS.read(stream, piece, 0, piece.length, page.savedLength);
  FS.close(stream);
  const transaction = page.database.transaction(StoreName, 'readwrite');
  transaction.objectStore(StoreName).add(piece);
  if (transaction.commit) transaction.commit();  // at once: a page being left may not get another turn
  page.savedLength = size;
};

// ---------------------------------------------------------------- screen, keys, tone
Module.showPixels = function (address) {
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, address, ScreenWidth * ScreenHeight * 4);
  page.context.putImageData(new ImageData(pixels, ScreenWidth, ScreenHeight), 0, 0);
  if (!page.firstFrameMarked) {
    page.firstFrameMarked = true;
    performance.mark('vgachess-first-frame');
  }
};

// The canvas grows by whole steps of device pixels only, so every pixel of the screen
// stays square and sharp at any zoom and pixel ratio; room is left for the links below.
function fitCanvas() {
  const ratio = devicePixelRatio || 1;
  const scale = Math.max(1, Math.floor(Math.min(innerWidth * ratio / ScreenWidth,
                                                (innerHeight - 48) * ratio / ScreenHeight)));
  page.canvas.style.width = ScreenWidth * scale / ratio + 'px';
  page.canvas.style.height = ScreenHeight * scale / ratio + 'px';
}

// `Module.waitingForKey` tells the page's test that the program waits with nothing to do.
Module.waitForKey = function (ms) {
  return new Promise(resolve => {
    const wake = () => {
      clearTimeout(timer);
      page.wakeKey = null;
      Module.waitingForKey = false;
      resolve();
    };
    const timer = setTimeout(wake, ms);
    page.wakeKey = wake;
    Module.waitingForKey = true;
  });
};

// A message to itself comes back after the browser's pending events, without a timer's delay.
const turnChannel = new MessageChannel();
let turnTaken = null;
turnChannel.port1.onmessage = () => turnTaken();
Module.yieldToBrowser = function () {
  return new Promise(resolve => {
    turnTaken = resolve;
    turnChannel.port2.postMessage(0);
  });
};

// The program's rest on the clock between two readings of it.
Module.sleepFor = ms => new Promise(resolve => setTimeout(resolve, ms));

function onKeyDown(event) {
  if (!page.running || event.ctrlKey || event.altKey || event.metaKey) return;
  if (page.audio && page.audio.state === 'suspended') page.audio.resume();
  const count = Module.ccall('WebKeyDown', 'number', ['string', 'number'], [event.key, event.shiftKey ? 1 : 0]);
  if (count === 0) return;
  event.preventDefault();  // F1 help, F3 find, F5 reload, the arrows' scrolling and the rest
  if (page.wakeKey) page.wakeKey();
}

// A square wave, like the speaker's; a browser that has no audio stays silent. The audio
// clock stops it after `longestMs` at the latest, whenever the program's silence comes.
Module.playTone = function (hertz, longestMs) {
  try {
    if (!page.audio) {
      if (hertz <= 0) return;
      page.audio = new AudioContext();
    }
    if (page.oscillator) {
      page.oscillator.stop();
      page.oscillator = null;
    }
    if (hertz <= 0) return;
    const gain = page.audio.createGain();
    gain.gain.value = 0.05;
    gain.connect(page.audio.destination);
    page.oscillator = page.audio.createOscillator();
    page.oscillator.type = 'square';
    page.oscillator.frequency.value = hertz;
    page.oscillator.connect(gain);
    page.oscillator.start();
    page.oscillator.stop(page.audio.currentTime + longestMs / 1000);
  } catch (e) {
    page.audio = null;
  }
};

// ---------------------------------------------------------------- start and end
function questionPrompt(number) {
  return Module.ccall('WebQuestionPrompt', 'string', ['number'], [number]);
}

// The levels of --level, from the weakest, and full strength, which is no level at all.
function levelChoices() {
  const choices = [['', 'full strength']];
  const strongest = Module.ccall('WebStrongestLevel', 'number', [], []);
  for (let level = 1; level <= strongest; level++)
    choices.push([String(level), level === 1 ? '1 (beginner)' : String(level)]);
  return choices;
}

function choiceField(parameter, answers) {
  const select = document.createElement('select');
  select.name = parameter.name;
  for (const choice of parameter.choices()) select.append(new Option(choice[1], choice[0]));
  select.value = parameter.name in answers ? answers[parameter.name] : '';
  return select;
}

// The answers the URL gives, by parameter name.
function answersFromUrl() {
  const query = new URLSearchParams(location.search);
  const answers = {};
  for (const parameter of UrlParameters)
    if (query.has(parameter.name)) answers[parameter.name] = query.get(parameter.name);
  return answers;
}

function hiddenInput(name, value) {
  const input = document.createElement('input');
  input.type = 'hidden';
  input.name = name;
  input.value = value;
  return input;
}

// The form asks the questions with the program's own texts; sending it loads the page
// again with the answers as URL parameters.
function showForm(answers, message) {
  const form = document.getElementById('questions');
  form.replaceChildren();
  if (message) {
    const error = document.createElement('p');
    error.className = 'error';
    error.textContent = message;
    form.append(error);
  }
  for (const parameter of UrlParameters) {
    const label = document.createElement('label');
    if (parameter.choices) {
      label.append(parameter.label, choiceField(parameter, answers));
      form.append(label);
      continue;
    }
    if (parameter.question === undefined) {
      // An option the URL gave goes with the answers when the form loads the page again.
      if (parameter.name in answers) form.append(hiddenInput(parameter.name, answers[parameter.name]));
      continue;
    }
    const input = document.createElement('input');
    input.name = parameter.name;
    input.value = parameter.name in answers ? answers[parameter.name] : '';
    label.append(questionPrompt(parameter.question), input);
    form.append(label);
  }
  // A choice of none leaves its option out of the address.
  form.onformdata = event => {
    for (const parameter of UrlParameters)
      if (parameter.choices && event.formData.get(parameter.name) === '') event.formData.delete(parameter.name);
  };
  const start = document.createElement('button');
  start.textContent = 'Play';
  form.append(start);
  form.hidden = false;
  page.canvas.hidden = true;
  form.querySelector('input').focus();
}

// The answers arrive as options; standard input stays empty (a browser would ask for it
// in a dialog).
Module.stdin = () => null;

function runGame(answers) {
  const options = [];
  for (const parameter of UrlParameters)
    if (parameter.name in answers) options.push(parameter.option, answers[parameter.name]);
  page.canvas.hidden = false;
  page.canvas.focus();
  page.running = true;
  addEventListener('keydown', onKeyDown);
  (Module.startMain || Module.callMain)(options.concat('--record', RecordFolder + '/' + RecordName));
}

Module.printErr = text => {
  page.errors.push(text);
  console.warn(text);
};

// The program's end: the record is stored, and the form comes back, with the message of a
// refused answer (or of a failure of the record) when there is one; after a refused option
// (exit code 2) without the URL's options. The screen is closed at every end; a program
// that ends after a wait has no exit code to report.
function endOfProgram(answers, message) {
  page.running = false;
  Module.saveRecord();
  showForm(answers, message);
}
Module.closeCanvas = () => endOfProgram(answersFromUrl(), '');
Module.onExit = function (code) {
  const message = code === 0 ? '' : page.errors.filter(line => line).join(' ');
  endOfProgram(code === 2 ? answersOnly(answersFromUrl()) : answersFromUrl(), message);
};

// The answers to the questions alone, without the options the URL may add.
function answersOnly(answers) {
  const kept = {};
  for (const parameter of UrlParameters)
    if (parameter.question !== undefined && parameter.name in answers) kept[parameter.name] = answers[parameter.name];
  return kept;
}

function offerDownloads() {
  document.getElementById('record-text').addEventListener('click', event => {
    event.currentTarget.href = URL.createObjectURL(new Blob([recordBytes()], {type: 'text/plain'}));
  });
  document.getElementById('record-pgn').addEventListener('click', event => {
    Module.ccall('WebRecordAsPgn', 'number', ['string', 'string'],
                 [RecordFolder + '/' + RecordName, RecordFolder + '/' + PgnName]);
    let bytes;
    try {
      bytes = FS.readFile(RecordFolder + '/' + PgnName);
    } catch (e) {
      bytes = new Uint8Array(0);
    }
    event.currentTarget.href = URL.createObjectURL(new Blob([bytes], {type: 'application/x-chess-pgn'}));
  });
}

// Leaving the page closes the game as closing its window does: the closing lines are
// written and stored, as far as the browser lets a leaving page finish.
addEventListener('pagehide', () => {
  if (!page.running) return;
  page.running = false;
  try {
    Module.ccall('WebClose', null, [], []);
  } catch (e) {
    // the program's exit unwinds through here
  }
  Module.saveRecord();
});
// A page restored from the back-forward cache has already written its closing lines.
addEventListener('pageshow', event => {
  if (event.persisted) location.reload();
});

// The storage is opened while the program itself is still being fetched and compiled.
const databaseOpened = openDatabase();

Module.onRuntimeInitialized = async function () {
  page.canvas = document.getElementById('screen');
  page.context = page.canvas.getContext('2d');
  fitCanvas();
  addEventListener('resize', fitCanvas);
  FS.mkdir(RecordFolder);
  FS.chdir(RecordFolder);
  page.database = await databaseOpened;
  const stored = await loadStoredRecord(page.database);
  if (stored.length > 0) FS.writeFile(RecordFolder + '/' + RecordName, stored);
  page.savedLength = stored.length;
  offerDownloads();
  const answers = answersFromUrl();
  if (UrlParameters.every(parameter => parameter.question === undefined || parameter.name in answers))
    runGame(answers);
  else
    showForm(answers, '');
};
