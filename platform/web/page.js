// The page's glue, placed before the compiled program in vgachess.js: the start-up
// answers from the URL or the form, the canvas, the keys, taps and clicks, the buttons for
// the keys, the tone, what a screen reader says, and the record's downloads (record.js
// keeps the record in the browser's IndexedDB).
'use strict';

// The URL parameters, one row each, handed to the program as its options. The start-up
// answers have `question`, the number of the question each one answers in the order the
// program asks them: the form asks for those that the URL does not give. A row with
// `choices` (the values and texts the form offers, '' for leaving the option out) is an
// option the form offers beside them; a row with `flag` is an option without a value, given
// when the URL's value is 1, which the form offers as a box to tick; a row with none of
// these is an option the URL may add. `field` names the answer in the page's messages.
const UrlParameters = [
  {name: 'player', option: '--player-minutes', question: 0, field: 'The player\u2019s minutes'},
  {name: 'computer', option: '--computer-minutes', question: 1, field: 'The computer\u2019s minutes'},
  {name: 'bonus', option: '--bonus', question: 2, field: 'The player\u2019s bonus seconds per move'},
  {name: 'level', option: '--level', label: "COMPUTER's level", choices: levelChoices, field: 'The level'},
  {name: 'draws', option: '--draws', label: 'Draws: repetition, fifty moves, too little material', flag: true,
   field: 'Draws'},
];
const RecordFolder = '/record';
const RecordName = 'weplayed.txt';
const PgnName = 'weplayed.pgn';
const ScreenWidth = 640, ScreenHeight = 480;

const page = {
  canvas: null,
  context: null,
  wakeKey: null,     // ends the program's wait for a key
  audio: null,
  oscillator: null,
  running: false,
  reviewing: false,  // the review shows a position on the board (review.js) and holds the keys
  errors: [],
};

// ---------------------------------------------------------------- the record's storage
// Kept in the browser's storage by record.js.
function recordBytes() {
  try {
    return FS.readFile(RecordFolder + '/' + RecordName);
  } catch (e) {
    return new Uint8Array(0);
  }
}

Module.saveRecord = () => saveRecordFile(RecordFolder + '/' + RecordName);
Module.recordCut = () => storeRunAnew(RecordFolder + '/' + RecordName);

// ---------------------------------------------------------------- the game's line
// What the program says on its console (how a game ended, a game taken back) stands in a
// line under the board, the latest one only.
Module.print = text => {
  const line = document.getElementById('game-line');
  line.textContent = text;
  line.hidden = false;
  console.log(text);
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

// The board as large as the window holds beside its buttons (under the board, or beside it
// where that leaves more room), in its 4:3 shape: by whole steps of device pixels, so that
// every pixel of the screen has the same size, unless a whole step gives up more than an
// eighth of the size; then at the size that fits, each pixel still sharp (pixelated).
const WholeStepShare = 7 / 8;
const LayoutMargin = 8;  // the game's padding and the gap between the board and its buttons

function boardScale(width, height) {
  const ratio = devicePixelRatio || 1;
  const fits = Math.max(0, Math.min(width / ScreenWidth, height / ScreenHeight));
  const whole = Math.floor(fits * ratio);
  return whole >= 1 && whole >= fits * ratio * WholeStepShare ? whole / ratio : fits;
}

function fitCanvas() {
  const game = document.getElementById('game'), controls = document.getElementById('controls');
  let best = null;
  for (const layout of ['under', 'beside']) {
    game.className = layout;
    const box = controls.hidden ? {width: 0, height: 0} : controls.getBoundingClientRect();
    const width = innerWidth - 2 * LayoutMargin - (layout === 'beside' ? box.width + LayoutMargin : 0);
    const height = innerHeight - 2 * LayoutMargin - (layout === 'under' ? box.height + LayoutMargin : 0);
    const scale = boardScale(width, height);
    if (!best || scale > best.scale) best = {layout, scale};
  }
  game.className = best.layout;
  page.canvas.style.width = ScreenWidth * best.scale + 'px';
  page.canvas.style.height = ScreenHeight * best.scale + 'px';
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

// The keys the game takes that the browser keeps as well: F11 (full screen) and Tab (the
// next button).
const KeysForTheBrowserToo = ['F11', 'Tab'];

// The calls into the program while it sleeps in a wait are made directly: ccall would hand
// back a promise there in the build that suspends itself, not what the call returned. The
// texts among `values` are handed over on the program's stack, numbers as they are.
function callWithText(exported, ...values) {
  const stack = stackSave();
  try {
    return exported(...values.map(value => (typeof value === 'string' ? allocateUTF8OnStack(value) : value)));
  } finally {
    stackRestore(stack);
  }
}

// A key for the game: from the keyboard or a button. The number of key bytes it gave.
function typeKey(key, shift) {
  if (page.audio && page.audio.state === 'suspended') page.audio.resume();
  const count = callWithText(Module._WebKeyDown, key, shift ? 1 : 0);
  if (count > 0 && page.wakeKey) page.wakeKey();
  return count;
}

// The game's keys reach it while the canvas (or nothing else) has the focus; on a button
// or a link they are the browser's.
function onKeyDown(event) {
  if (!page.running || event.ctrlKey || event.altKey || event.metaKey) return;
  if (event.target !== page.canvas && event.target !== document.body) return;
  if (page.reviewing) return reviewKey(event);
  if (typeKey(event.key, event.shiftKey) === 0 || KeysForTheBrowserToo.includes(event.key)) return;
  event.preventDefault();  // F1 help, F3 find, F5 reload, the arrows' scrolling and the rest
}

// ---------------------------------------------------------------- taps, clicks and buttons
// A press and a release of the mouse's main button or a finger on the canvas, at the point
// of the 640x480 screen under it; a drag that leaves the canvas still ends with its release.
function onPointer(event) {
  if (!page.running || page.reviewing || !event.isPrimary || (event.pointerType === 'mouse' && event.button !== 0))
    return;
  const box = page.canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - box.left) * ScreenWidth / box.width);
  const y = Math.floor((event.clientY - box.top) * ScreenHeight / box.height);
  const pressed = event.type === 'pointerdown';
  if (pressed) {
    event.preventDefault();  // no text selection, no scrolling; the canvas takes the focus itself
    page.canvas.focus();
    page.canvas.setPointerCapture(event.pointerId);
  }
  if (page.audio && page.audio.state === 'suspended') page.audio.resume();
  Module._WebPointer(x, y, pressed ? 1 : 0);
  if (page.wakeKey) page.wakeKey();
}

// The buttons of the game's keys, one row each: the key as the browser names it, its
// caption and its meaning.
const ScreenKeys = [
  {key: 'F1', label: 'F1', meaning: 'New game'},
  {key: 'F2', label: 'F2', meaning: 'Switch sides'},
  {key: 'F3', label: 'F3', meaning: 'Turn board'},
  {key: 'F4', label: 'F4', meaning: 'Sound on/off'},
  {key: 'F5', label: 'F5', meaning: 'Analysis'},
  {key: 'F6', label: 'F6', meaning: 'Hint'},
  {key: 'F7', label: 'F7', meaning: 'Take back'},
  {key: ' ', label: 'Space', meaning: 'Move now'},
  {key: 'Escape', label: 'Esc', meaning: 'Quit'},
];
// The pieces a pawn may become, offered while the game asks for one.
const PromotionKeys = [
  {key: 'q', label: 'Q', meaning: 'Queen'},
  {key: 'r', label: 'R', meaning: 'Rook'},
  {key: 'b', label: 'B', meaning: 'Bishop'},
  {key: 'n', label: 'N', meaning: 'Knight'},
];

// A button types its key. Pressed with the mouse or a finger, it gives the focus back to the
// board, so that the keyboard goes on playing; from the keyboard it keeps it, for Tab.
function keyButtons(container, keys) {
  container.replaceChildren();
  for (const row of keys) {
    const key = row.key, label = row.label, meaning = row.meaning;
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.key = key;
    const caption = document.createElement('b');
    caption.textContent = label;
    button.append(caption, meaning);
    button.setAttribute('aria-label', `${meaning} (${label})`);
    button.addEventListener('click', () => {
      if (page.running && !page.reviewing) typeKey(key, false);
    });
    container.append(button);
  }
}

// A button or a link clicked with the mouse or a finger gives the focus back to the board.
document.addEventListener('click', event => {
  if (page.running && event.detail > 0 && event.target.closest('a, button')) page.canvas.focus();
});

Module.showPromotionButtons = function (shown) {
  document.getElementById('promotion').hidden = !shown;
  fitCanvas();
};

function showGameControls(shown) {
  document.getElementById('controls').hidden = !shown;
  if (!shown) document.getElementById('promotion').hidden = true;
  fitCanvas();
}

// ---------------------------------------------------------------- words for a screen reader
// The polite live region says each text the game gives it; the last few stay there, so a
// text said twice in a row is said again.
const SpokenKept = 4;
Module.announce = function (text) {
  const region = document.getElementById('spoken');
  const line = document.createElement('p');
  line.textContent = text;
  region.append(line);
  while (region.childElementCount > SpokenKept) region.firstElementChild.remove();
};

// The canvas's description: the position in words, made by the game when the focus comes
// to the canvas (and so to a screen reader's attention); its button also says it.
function describePosition() {
  if (!page.running) return '';
  const text = UTF8ToString(Module._WebDescribePosition());
  document.getElementById('position').textContent = text;
  return text;
}

function sayPosition() {
  const text = describePosition();
  if (text) Module.announce(text);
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
    error.id = 'questions-error';
    error.setAttribute('role', 'alert');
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
    if (parameter.flag) {
      const box = document.createElement('input');
      Object.assign(box, {type: 'checkbox', name: parameter.name, value: '1', checked: answers[parameter.name] === '1'});
      label.append(parameter.label, box);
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
    if (message && refusedAnswer(answers) === parameter) {
      input.setAttribute('aria-invalid', 'true');
      input.setAttribute('aria-describedby', 'questions-error');
    }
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
  showGameControls(false);
  const wrong = form.querySelector('input[aria-invalid=true]') || form.querySelector('input');
  wrong.focus();
}

// The answers arrive as options; standard input stays empty (a browser would ask for it
// in a dialog).
Module.stdin = () => null;

function runGame(answers) {
  const options = [];
  for (const parameter of UrlParameters) {
    if (!(parameter.name in answers)) continue;
    if (!parameter.flag)
      options.push(parameter.option, answers[parameter.name]);
    else if (answers[parameter.name] === '1')
      options.push(parameter.option);
  }
  page.canvas.hidden = false;
  showGameControls(true);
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
  const answers = answersFromUrl();
  endOfProgram(code === 2 ? answersOnly(answers) : answers, code === 0 ? '' : messageForPage(code, answers));
};

// ---------------------------------------------------------------- messages for the page
const NotANumber = 106, TooLarge = 207, BadOption = 2;

// The first answer the program refuses, as it takes them in the order of its questions.
function refusedAnswer(answers) {
  const asked = UrlParameters.filter(parameter => parameter.question !== undefined);
  return asked.find(parameter => Module.ccall('WebAnswerProblem', 'number', ['number', 'string'],
                                              [parameter.question, parameter.name in answers ? answers[parameter.name] : '']) !== 0);
}

// The program's refusal in the page's words, naming the field (the program's own line is
// written for its command line).
function messageForPage(code, answers) {
  const said = page.errors.filter(line => line).join(' ');
  const refused = refusedAnswer(answers);
  if ((code === NotANumber || code === TooLarge) && refused) {
    const value = refused.name in answers ? answers[refused.name] : '';
    const problem = code === NotANumber ? 'is not a number: type a number of minutes or seconds, such as 5 or 2.5'
                                        : 'is too large a number';
    return `${refused.field}: \u201c${value}\u201d ${problem} (error ${code}).`;
  }
  if (code === BadOption) {
    let text = said.replace(/^vgachess: /, '').replace(/ \(vgachess --help lists the options\)$/, '');
    for (const parameter of UrlParameters) text = text.replace(parameter.option, parameter.field);
    return text.charAt(0).toUpperCase() + text.slice(1) + '.';
  }
  return `The game ended with an error (code ${code}): ${said}`;
}

// The program could not be loaded or started (the index page says why, in words).
Module.onAbort = reason => {
  if (typeof showFailure === 'function') showFailure(String(reason));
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
    // The record as PGN, and the number of games left out.
    const skipped = callWithText(Module._WebRecordAsPgn, RecordFolder + '/' + RecordName, RecordFolder + '/' + PgnName);
    showNotice('pgn-notice', skipped > 0 ? `weplayed.pgn leaves out ${skipped} game${skipped > 1 ? 's' : ''} of ` +
                                               'the record that could not be read.' : '');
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

Module.onRuntimeInitialized = async function () {
  page.canvas = document.getElementById('screen');
  page.context = page.canvas.getContext('2d');
  keyButtons(document.getElementById('keys'), ScreenKeys);
  keyButtons(document.getElementById('promotion'), PromotionKeys);
  page.canvas.addEventListener('pointerdown', onPointer);
  page.canvas.addEventListener('pointerup', onPointer);
  page.canvas.addEventListener('focus', describePosition);
  document.getElementById('say-position').addEventListener('click', sayPosition);
  fitCanvas();
  addEventListener('resize', fitCanvas);
  FS.mkdir(RecordFolder);
  FS.chdir(RecordFolder);
  await loadRecordInto(RecordFolder + '/' + RecordName);
  offerDownloads();
  const answers = answersFromUrl();
  if (UrlParameters.every(parameter => parameter.question === undefined || parameter.name in answers))
    runGame(answers);
  else
    showForm(answers, '');
};
