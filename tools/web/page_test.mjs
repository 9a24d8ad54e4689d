// The page's test in headless Chromium and Firefox, on a loopback server:
//   node tools/web/page_test.mjs WEB_BUILD NODE_FOLDER KEYSCREEN PGN
// It plays a list of keys on the page and compares the canvas with the screen that
// vgachess-keyscreen (the headless backend) gives after the same keys; then it reloads
// the page and checks that the record holds the first run whole, closing lines included,
// with the second run's header after it, and that a second page at the same time appends
// its own run rather than overwriting; then it takes the two downloads and checks them
// against the record and vgachess-pgn. In both browsers: taps on a phone-sized page with
// touch play 1.e2-e4 with the board and its buttons inside the viewport, the live region
// says the computer's reply, the F3 button turns the board, the manifest parses with its
// icons, the page plays offline after one visit, a learner's game takes a hint and moves
// back, loses on time and says so, and opened as a file it says how to serve it. The clock stands still until the first frame, so
// the random generator's seed (the page's own, from the clock) is known; the two clock
// texts, which count real time in the page, are left out of the comparison.
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

import {download, launchChromium, launchFirefox, newPageFor, readRecord, waitUntilIdle} from './chromium.mjs';
import {serveFolder} from './serve.mjs';

const [webBuild, nodeFolder, keyscreen, pgnConverter] = process.argv.slice(2);
const Width = 640, Height = 480;
const Answers = '?player=5&computer=5&bonus=0';
const GameOptions = ['--player-minutes', '5', '--computer-minutes', '5', '--bonus', '0'];
const StartMs = Date.UTC(2026, 11, 25, 12, 0, 0);
// The seed the game draws from that clock: nanoseconds, plus emscripten's process id (42)
// shifted as the game mixes it in.
const Seed = (BigInt(StartMs) * 1000000n + (42n << 40n)).toString();
// e2-e4 with the cursor from a1, the book's reply, the analysis display on, the board turned
// and back, the sound off and on, and the knight on g1 picked up with the cursor moved on.
const Keys = ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowUp', 'Enter', 'ArrowUp', 'ArrowUp',
              'Enter', 'F5', 'F3', 'F3', 'F4', 'F4', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown',
              'ArrowDown', 'Enter', 'ArrowUp'];
// The clock texts (x, y, width, height): 0..119 across, a text of size 2 at y 50 and y 400.
const ClockTexts = [[0, 50, 120, 16], [0, 400, 120, 16]];
const Prompts = ['How many  MINUTES   for    PLAYER  ? >', 'How many  MINUTES   for   COMPUTER ? >',
                 'How many BONUS SECONDS for PLAYER per each move ? >'];
const FormLabels = ["COMPUTER's level", 'Draws: repetition, fifty moves, too little material'];
const HeaderLines = [' ', ' ', '[Event "?"]', '[Site "?"]', '[Date "?"]', '[Round "?"]', '[Result "?"]',
                     '[White "?"]', '[Black "?"]', ' '];

const work = mkdtempSync(join(tmpdir(), 'vgachess-page-test-'));
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

function inClockText(x, y) {
  return ClockTexts.some(([left, top, w, h]) => x >= left && x < left + w && y >= top && y < top + h);
}

// The differing pixels outside the clock texts, and the first of them.
function compareScreens(pageRgba, headlessRgb) {
  let count = 0, first = null;
  for (let y = 0; y < Height; y++)
    for (let x = 0; x < Width; x++) {
      if (inClockText(x, y)) continue;
      const p = (y * Width + x) * 4, h = (y * Width + x) * 3;
      if (pageRgba[p] !== headlessRgb[h] || pageRgba[p + 1] !== headlessRgb[h + 1] || pageRgba[p + 2] !== headlessRgb[h + 2]) {
        count++;
        if (!first) first = `(${x}, ${y}): page ${pageRgba.slice(p, p + 3)}, headless ${headlessRgb.slice(h, h + 3)}`;
      }
    }
  return {count, first};
}

// The page's checks with one of its two builds, 'jspi' or 'asyncify' (newPageFor).
async function checkPage(build) {
  const dir = join(work, build);
  mkdirSync(dir);
  const chromium = await launchChromium(nodeFolder);
  const newPage = () => newPageFor(chromium.browser, build);
  try {
    const page = await newPage();
    page.on('pageerror', error => console.log('page error:', error.message));
    await page.evaluateOnNewDocument(startMs => {
      const realNow = Date.now.bind(Date);
      let startedAt = null;
      Date.now = () => (startedAt === null ? startMs : startMs + realNow() - startedAt);
      window.startClock = () => {
        startedAt = realNow();
      };
    }, StartMs);
    await page.goto(address + Answers);
    await page.waitForFunction(() => performance.getEntriesByName('vgachess-first-frame').length > 0);
    await page.evaluate(() => startClock());
    const loaded = await page.evaluate(() => document.querySelector('script[src]').src);
    check(loaded.endsWith(build === 'jspi' ? '/vgachess-jspi.js' : '/vgachess.js'), `the ${build} build is loaded: ${loaded}`);
    for (const key of Keys) {
      await waitUntilIdle(page);
      await page.keyboard.press(key);
    }
    await waitUntilIdle(page);
    const pageScreen = await page.evaluate(() => Array.from(
        document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data));
    await page.screenshot({path: join(dir, 'page.png')});

    const keysFile = join(dir, 'keys.txt'), screenFile = join(dir, 'screen.rgb');
    const nativeRecord = join(dir, 'weplayed.txt');
    writeFileSync(keysFile, Keys.join('\n') + '\n');
    execFileSync(keyscreen, [Seed, screenFile, keysFile, ...GameOptions, '--record', nativeRecord]);
    const difference = compareScreens(pageScreen, readFileSync(screenFile));
    check(difference.count === 0,
          `the canvas is the headless screen after ${Keys.length} keys` +
              (difference.count ? ` (${difference.count} pixels differ, first at ${difference.first})` : ''));

    await page.reload();
    await waitUntilIdle(page);
    const record = await readRecord(page);
    const firstRun = readFileSync(nativeRecord, 'latin1');
    check(firstRun.includes('End of games') && record === firstRun + HeaderLines.map(line => line + '\r\n').join(''),
          'after a reload the record holds the first run with its closing lines, then the next header');

    // A second page at the same time appends its run too: it is closed, the first reloaded,
    // and the record holds four headers (the first page's two runs and its third, the second
    // page's one) and three closing lines, whatever their order.
    const second = await newPage();
    await second.goto(address + Answers);
    await waitUntilIdle(second);
    await second.close();
    await page.reload();
    await waitUntilIdle(page);
    const both = await readRecord(page);
    const count = (text, line) => text.split('\r\n').filter(l => l === line).length;
    check(both.startsWith(record) && count(both, '[Event "?"]') === 4 && count(both, 'End of games') === 3,
          'two pages at once both append to the record');

    const text = await download(chromium.browser, page, 'record-text', 'weplayed.txt', join(dir, 'downloads'));
    check(text !== null && text.toString('latin1') === both, 'the weplayed.txt download is the record');
    const pgn = await download(chromium.browser, page, 'record-pgn', 'weplayed.pgn', join(dir, 'downloads'));
    const recordFile = join(dir, 'downloaded.txt');
    writeFileSync(recordFile, both, 'latin1');
    const expectedPgn = execFileSync(pgnConverter, [recordFile]).toString('latin1');
    check(pgn !== null && expectedPgn.includes('1. e4') && pgn.toString('latin1') === expectedPgn,
          'the weplayed.pgn download is vgachess-pgn of the record');

    // The download replays the record's games on the engine's state while this game waits
    // for a move; the game goes on from its own position and move number all the same.
    await page.evaluate(() => startClock());  // the computer's move blinks by the clock
    const play = async keys => {
      for (const key of keys) {
        await waitUntilIdle(page);
        await page.keyboard.press(key);
      }
      await waitUntilIdle(page);
    };
    await play(Keys.slice(0, 9));  // e2-e4, and the book's reply
    await download(chromium.browser, page, 'record-pgn', 'weplayed.pgn', join(dir, 'again'));
    await play(['ArrowLeft', 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowUp', 'ArrowUp', 'Enter']);  // d2-d4
    const game = (await readRecord(page)).slice(both.length).split('\r\n');
    check(game[0].startsWith('  1.  e2-e4') && game[1].startsWith('  2.  d2-d4'),
          `after a download the game plays on from its own position: ${JSON.stringify(game)}`);

    // level=N reaches the game as --level N: a level it has starts the game, another is
    // refused with the program's own message and the form again, and the form keeps the
    // URL's level for the game it starts.
    await page.goto(address + Answers + '&level=3');
    await page.waitForFunction(() => performance.getEntriesByName('vgachess-first-frame').length > 0);
    check(await page.evaluate(() => document.getElementById('questions').hidden), 'level=3 starts the game');
    await page.goto(address + Answers + '&level=9');
    await page.waitForFunction(() => !document.getElementById('questions').hidden);
    const refusal = await page.evaluate(() => document.querySelector('#questions .error')?.textContent ?? '');
    check(refusal === 'The level takes 1 to 8, not 9.', `level=9 is refused, naming the field: ${refusal}`);
    await page.goto(address + '?player=5&level=3');
    await page.waitForFunction(() => !document.getElementById('questions').hidden);
    const kept = await page.evaluate(() => document.querySelector('#questions select[name=level]')?.value);
    check(kept === '3', 'the form keeps level=3 for the game it starts');

    // The form's level choice: full strength and the levels of --level; the game it starts
    // is the one that level= in the address starts (the same seed, the same keys, the same
    // replies), and full strength leaves the level out of the address.
    const offered = await page.evaluate(
        () => [...document.querySelectorAll('#questions select[name=level] option')].map(o => o.value).join(','));
    check(offered === ',1,2,3,4,5,6,7,8', `the form offers full strength and levels 1 to 8: ${offered}`);
    const lastGame = async () => (await readRecord(page)).split('[Event "?"]').pop();
    const playOutOfBook = async () => {
      await page.waitForFunction(() => performance.getEntriesByName('vgachess-first-frame').length > 0);
      await page.evaluate(() => startClock());
      await play(['ArrowUp', 'Enter', 'ArrowUp', 'Enter']);  // a2-a3, which the book does not have
      await play(['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight',
                  'ArrowDown', 'Enter', 'ArrowUp', 'Enter']);  // h2-h3
      return lastGame();
    };
    const fromForm = async level => {
      await page.goto(address);
      await page.waitForSelector('#questions:not([hidden]) input');
      await page.evaluate(level => {
        for (const [name, value] of [['player', '5'], ['computer', '5'], ['bonus', '0'], ['level', level]])
          document.querySelector(`#questions [name=${name}]`).value = value;
      }, level);
      await Promise.all([page.waitForNavigation(), page.click('#questions button')]);
      return page.evaluate(() => location.search);
    };
    await page.goto(address + Answers + '&level=1');
    const addressGame = await playOutOfBook();
    const formAddress = await fromForm('1');
    const formGame = await playOutOfBook();
    check(formAddress === Answers + '&level=1' && formGame === addressGame && formGame.includes('  2.  h2-h3'),
          `the form's level 1 plays the game of level=1 in the address (${formAddress}): ${JSON.stringify(formGame)}`);
    const fullAddress = await fromForm('');
    await page.waitForFunction(() => performance.getEntriesByName('vgachess-first-frame').length > 0);
    check(fullAddress === Answers && await page.evaluate(() => document.getElementById('questions').hidden),
          `the form's full strength starts the game without a level: ${fullAddress}`);

    // The form: the program's questions, and a refused answer's message with the form again.
    const Forms = [
      ['', ''],
      ['?player=abc&computer=5&bonus=0',
       'The player\u2019s minutes: \u201cabc\u201d is not a number: type a number of minutes or seconds, such as 5 or 2.5 (error 106).'],
      ['?player=5&computer=5&bonus=1e300', 'The player\u2019s bonus seconds per move: \u201c1e300\u201d is too large a number (error 207).'],
      ['?player=5&computer=&bonus=1', 'The computer\u2019s minutes: \u201c\u201d is not a number: type a number of minutes or seconds, such as 5 or 2.5 (error 106).'],
    ];
    for (const [query, message] of Forms) {
      await page.goto(address + query);
      await page.waitForSelector('#questions:not([hidden]) input');
      const shown = await page.evaluate(() => ({
        canvas: !document.getElementById('screen').hidden,
        error: (document.querySelector('#questions .error') || {textContent: ''}).textContent,
        alert: (document.querySelector('#questions .error') || {role: ''}).role,
        labels: [...document.querySelectorAll('#questions label')].map(label => label.firstChild.textContent),
        invalid: [...document.querySelectorAll('#questions input[aria-invalid=true]')].map(input => input.name),
        focused: document.activeElement.name,
      }));
      const wrongField = message === '' ? [] : [message.includes('player\u2019s minutes') ? 'player'
                                                 : message.includes('computer') ? 'computer' : 'bonus'];
      check(!shown.canvas && shown.error === message && shown.labels.join('|') === [...Prompts, ...FormLabels].join('|') &&
                (message === '' || shown.alert === 'alert') && shown.invalid.join() === wrongField.join() &&
                (message === '' || shown.focused === wrongField[0]),
            `the form for "${query}": ${message || 'no message'} ${JSON.stringify(shown.invalid)}`);
    }
  } catch (error) {
    check(false, `the test itself: ${error.message}`);
  } finally {
    await chromium.close();
  }
}

// ---------------------------------------------------------------- touch, buttons, install
// Phones and a tablet, upright and on their side, with touch: the whole board and every
// button inside the viewport, the board in its 4:3 shape across nearly the whole width or
// height, each button at least 44 px.
const Viewports = [
  {width: 390, height: 844, deviceScaleFactor: 3},
  {width: 844, height: 390, deviceScaleFactor: 3},
  {width: 820, height: 1180, deviceScaleFactor: 2},
];
const DesktopWindows = [{width: 1000, height: 760}, {width: 600, height: 400}, {width: 1366, height: 768}];
const PieceNames = {K: 'king', Q: 'queen', R: 'rook', B: 'bishop', N: 'knight'};

async function openGame(browser, url, viewport) {
  const page = await browser.newPage();
  page.on('pageerror', error => console.log('page error:', error.message));
  if (viewport) await page.setViewport({...viewport, isMobile: true, hasTouch: true});
  await page.goto(url);
  await waitUntilIdle(page);
  return page;
}

// Where the board and the buttons stand, in CSS pixels of the viewport.
function layoutOf(page) {
  return page.evaluate(() => {
    const box = element => {
      const b = element.getBoundingClientRect();
      return {left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height};
    };
    return {
      width: innerWidth, height: innerHeight,
      board: box(document.getElementById('screen')),
      buttons: [...document.querySelectorAll('#keys button')].map(box),
      // Buttons whose words do not fit them (cut off at their edge).
      cut: [...document.querySelectorAll('#controls button')]
               .filter(b => !b.hidden && (b.scrollWidth > b.clientWidth + 1 || b.scrollHeight > b.clientHeight + 1))
               .map(b => b.textContent),
    };
  });
}

function inside(box, layout) {
  return box.left >= 0 && box.top >= 0 && box.right <= layout.width + 0.5 && box.bottom <= layout.height + 0.5;
}

// The middle of the square's cell on the page (White at the bottom unless `turned`).
function squareOnPage(layout, square, turned) {
  const file = square.charCodeAt(0) - 96, rank = Number(square[1]);
  const column = turned ? 9 - file : file, row = turned ? rank : 9 - rank;
  const scale = layout.board.width / Width;
  return [layout.board.left + (120 + 50 * column - 25) * scale, layout.board.top + (40 + 50 * row - 25) * scale];
}

async function tapMove(page, move) {
  const layout = await layoutOf(page);
  await page.touchscreen.tap(...squareOnPage(layout, move.slice(0, 2), false));
  await waitUntilIdle(page);
  await page.touchscreen.tap(...squareOnPage(layout, move.slice(2, 4), false));
}

// The record's last game, its move texts in order.
async function lastGame(page) {
  const record = await readRecord(page);
  const lines = record.slice(record.lastIndexOf('[Black "?"]')).split('\r\n').slice(2);
  return lines.flatMap(line => [line.slice(0, 11), line.slice(11, 22)]).filter(text => text.trim() !== '');
}

// "      c7-c5" in words, as the game says a move that takes nothing: "Black c7 to c5".
function wordsOfReply(text) {
  const letter = text[5];
  return `Black${letter in PieceNames ? ' ' + PieceNames[letter] : ''} ${text.slice(6, 8)} to ${text.slice(9, 11)}`;
}

async function spoken(page) {
  return page.evaluate(() => [...document.querySelectorAll('#spoken p')].map(p => p.textContent));
}

async function checkTouchAndInstall(name, launch, keyscreenDir) {
  const opened = await launch(nodeFolder);
  const browser = opened.browser;
  try {
    // Desktop windows, where the buttons may stand beside the board: everything inside, no
    // button's words cut off at its edge.
    for (const viewport of DesktopWindows) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      await page.goto(address + Answers);
      await waitUntilIdle(page);
      const layout = await layoutOf(page);
      check(inside(layout.board, layout) && layout.buttons.every(b => inside(b, layout)) && layout.cut.length === 0,
            `${name} window ${viewport.width}x${viewport.height}: the board and the buttons inside, every button's ` +
                `words whole (cut: ${layout.cut.join(', ')})`);
      await page.close();
    }
    for (const viewport of Viewports) {
      const page = await openGame(browser, address + Answers, viewport);
      const layout = await layoutOf(page);
      const board = layout.board;
      // As large as it goes: across nearly the whole width or height.
      const large = board.width >= 0.9 * layout.width || board.height >= 0.9 * layout.height;
      check(inside(board, layout) && Math.abs(board.width * 3 - board.height * 4) < 1 && large,
            `${name} ${viewport.width}x${viewport.height}: the board (${board.width.toFixed(1)} x ` +
                `${board.height.toFixed(1)}) inside the viewport, 4:3`);
      check(layout.buttons.length === 9 && layout.buttons.every(b => inside(b, layout) && b.width >= 44 && b.height >= 44),
            `${name} ${viewport.width}x${viewport.height}: ${layout.buttons.length} buttons inside, each at least 44 px`);
      check(layout.cut.length === 0, `${name} ${viewport.width}x${viewport.height}: every button's words whole (cut: ${
                                         layout.cut.join(', ')})`);
      if (viewport === Viewports[0]) {
        // Taps on e2 and e4 play 1.e2-e4; the live region says the computer's reply.
        await tapMove(page, 'e2e4');
        await page.waitForFunction(() => [...document.querySelectorAll('#spoken p')].some(p =>
            p.textContent.startsWith('Black ')), {timeout: 30000});
        await waitUntilIdle(page);
        const game = await lastGame(page);
        const said = await spoken(page);
        check(game[0] === '  1.  e2-e4' && game.length === 2, `${name}: taps on e2 and e4 play 1.e2-e4: ${JSON.stringify(game)}`);
        check(said.includes('White e2 to e4') && game.length === 2 && said.includes(wordsOfReply(game[1])),
              `${name}: the live region says the reply ${JSON.stringify(wordsOfReply(game[1] || ''))}: ${JSON.stringify(said)}`);
        await page.screenshot({path: join(work, `${name}-phone.png`)});
      }
      await page.close();
    }

    // A click on the F3 button turns the board, as the key does, and the board keeps the focus.
    const page = await openGame(browser, address + Answers, null);
    await page.click('#keys button[data-key=F3]');
    await waitUntilIdle(page);
    const canvas = await page.evaluate(() => Array.from(
        document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data));
    const keysFile = join(keyscreenDir, 'f3.txt'), screenFile = join(keyscreenDir, `f3-${name}.rgb`);
    writeFileSync(keysFile, 'F3\n');
    execFileSync(keyscreen, ['1', screenFile, keysFile, ...GameOptions, '--record', join(keyscreenDir, 'f3-record.txt')]);
    const difference = compareScreens(canvas, readFileSync(screenFile));
    check(difference.count === 0 && await page.evaluate(() => document.activeElement.id === 'screen'),
          `${name}: the F3 button turns the board` + (difference.count ? ` (${difference.count} pixels differ)` : ''));
    await page.screenshot({path: join(work, `${name}-turned.png`)});

    // The keyboard reaches the buttons: Tab from the board to the first of them, Enter on
    // F3's turns the board back and keeps the focus there. F11 stays the browser's (full
    // screen), while the game's own keys are kept from it.
    await page.focus('#screen');
    await page.keyboard.press('Tab');
    const tabbed = await page.evaluate(() => document.activeElement.dataset.key);
    await page.focus('#keys button[data-key=F3]');
    await page.keyboard.press('Enter');
    await waitUntilIdle(page);
    const back = await page.evaluate(() => {
      // The bottom-left cell's inside: White's rook on a1 again (white inside a black outline).
      const pixels = document.getElementById('screen').getContext('2d').getImageData(127, 397, 36, 36).data;
      let white = 0, black = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        if (pixels[i] === 255 && pixels[i + 1] === 255) white++;
        if (pixels[i] === 0 && pixels[i + 1] === 0) black++;
      }
      return {focus: document.activeElement.dataset.key, a1WhiteRook: white > 100 && white > black};
    });
    check(tabbed === 'F1' && back.focus === 'F3' && back.a1WhiteRook,
          `${name}: Tab reaches the buttons and Enter on one acts: ${tabbed} ${JSON.stringify(back)}`);
    const prevented = await page.evaluate(() => ['F11', 'F3', 'F5', 'ArrowUp'].map(key => {
      const event = new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true});
      document.getElementById('screen').dispatchEvent(event);
      return event.defaultPrevented;
    }));
    check(prevented.join() === 'false,true,true,true', `${name}: F11 passes to the browser: ${prevented}`);
    await waitUntilIdle(page);

    // The position in words: the board's description, and said on request.
    await page.click('#say-position');
    const words = await page.evaluate(() => ({
      said: [...document.querySelectorAll('#spoken p')].pop().textContent,
      described: document.getElementById(document.getElementById('screen').getAttribute('aria-describedby')).textContent,
      role: document.getElementById('screen').getAttribute('role'),
    }));
    check(words.role === 'img' && words.said === words.described &&
              words.said.startsWith('White to move. You play White. Cursor on a1. White: king e1, queen d1,'),
          `${name}: the position in words: ${words.said}`);

    // The manifest parses, with its name, display and icons of 192 and 512 pixels.
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const parsed = JSON.parse(await (await fetch(link.href)).text());
      const sizes = [];
      for (const icon of parsed.icons) {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        sizes.push(`${icon.sizes}=${image.naturalWidth}x${image.naturalHeight}`);
      }
      return {name: parsed.name, display: parsed.display, start: new URL(parsed.start_url, link.href).href, sizes};
    });
    check(manifest.name === 'vgachess' && manifest.display === 'standalone' && manifest.start === address &&
              manifest.sizes.join() === '192x192=192x192,512x512=512x512',
          `${name}: the manifest parses with its icons: ${JSON.stringify(manifest)}`);
    if (name === 'chromium') {  // Chromium's own judgement of whether the page may be installed
      const session = await page.createCDPSession();
      const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0, `${name}: installable: ${JSON.stringify(installabilityErrors)}`);
    }
    await page.close();

    // Offline after one visit: the page's own server is gone, and a reload still plays and
    // keeps its record.
    const own = await serveFolder(webBuild);
    const visit = await openGame(browser, own.address + Answers, null);
    await visit.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
    await visit.goto(own.address + 'bench/');
    const other = await visit.evaluate(() => document.querySelector('script[src]').src);
    check(other.includes('/bench/vgachess-bench'), `${name}: a page below the site that is not its own is not answered from the cache: ${other}`);
    await visit.goto(own.address + Answers);
    await waitUntilIdle(visit);
    own.server.closeAllConnections();
    await new Promise(done => own.server.close(done));
    await visit.reload();
    await waitUntilIdle(visit);
    const drawn = await visit.evaluate(() => {
      const pixel = document.getElementById('screen').getContext('2d').getImageData(120, 40, 1, 1).data;
      return pixel[0] === 255 && pixel[1] === 255 && pixel[2] === 255;
    });
    check(drawn, `${name}: after one visit, offline, a reload draws the board`);
    await visit.keyboard.press('Escape');
    await visit.waitForFunction(() => !document.getElementById('questions').hidden);
    await visit.reload();
    await visit.waitForFunction(() => window.Module && Module.waitingForKey === true);
    const record = await readRecord(visit);
    check(record.endsWith('End of games\r\n' + HeaderLines.map(line => line + '\r\n').join('')),
          `${name}: offline, the record keeps the run's closing lines over a reload`);
    await visit.close();
  } catch (error) {
    check(false, `${name}: the test itself: ${error.message}`);
  } finally {
    await opened.close();
  }
}

// ---------------------------------------------------------------- a learner's game
// With draws=1 and a player's clock of 1.2 seconds: the F6 button's hint, played with Enter;
// the F7 button takes it and the reply back (the record too); clicks play 1.e2-e4, and
// after more than the player's time 2.d2-d4 loses on time: the end stands under the board
// and in the page's line, the record says it and the PGN download gives 0-1. F7 then takes
// the lost move back, and after a reload the stored record holds neither it nor the end.
async function clickMove(page, move) {
  const layout = await layoutOf(page);
  await page.mouse.click(...squareOnPage(layout, move.slice(0, 2), false));
  await waitUntilIdle(page);
  await page.mouse.click(...squareOnPage(layout, move.slice(2, 4), false));
  await waitUntilIdle(page, 30000);
}

async function pressButton(page, key) {
  await page.click(`#keys button[data-key=${key}]`);
  await waitUntilIdle(page, 30000);
}

const gameLine = page => page.evaluate(() => document.getElementById('game-line').textContent);

// The yellow pixels of the strip under the board, where the end of a game is said.
const yellowUnderTheBoard = page => page.evaluate(() => {
  const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 441, 640, 39).data;
  let yellow = 0;
  for (let i = 0; i < pixels.length; i += 4) yellow += pixels[i] === 255 && pixels[i + 1] === 255 && pixels[i + 2] === 85;
  return yellow;
});

async function checkLearnersGame(name, launch) {
  const opened = await launch(nodeFolder);
  const dir = join(work, `learner-${name}`);
  mkdirSync(dir);
  try {
    const page = await openGame(opened.browser, address + '?player=0.02&computer=5&bonus=0&draws=1', null);
    await pressButton(page, 'F6');
    const hint = (await spoken(page)).pop();
    const hinted = /^Hint: ([a-h][1-8]) to ([a-h][1-8]), Enter plays it$/.exec(hint || '');
    check(hinted !== null, `${name}: the F6 button gives a hint: ${hint}`);
    await page.screenshot({path: join(dir, 'hint.png')});
    await page.keyboard.press('Enter');
    await waitUntilIdle(page, 30000);
    const hintGame = await lastGame(page);
    check(hinted && hintGame.length === 2 && hintGame[0].slice(6) === `${hinted[1]}-${hinted[2]}`,
          `${name}: Enter plays the hint, and the computer replies: ${JSON.stringify(hintGame)}`);
    await pressButton(page, 'F7');
    const takenBack = await lastGame(page);
    check(takenBack.length === 0 && (await spoken(page)).includes('Moves taken back: White to move'),
          `${name}: the F7 button takes the move and the reply back: ${JSON.stringify(takenBack)}`);
    await clickMove(page, 'e2e4');
    await new Promise(done => setTimeout(done, 2000));  // beyond the player's 1.2 seconds
    await clickMove(page, 'd2d4');
    const line = await gameLine(page);
    const record = await readRecord(page);
    check(line === "Game 1: White's flag fell" && await yellowUnderTheBoard(page) > 0 &&
              record.endsWith("\r\n{White's flag fell} 0-1\r\n"),
          `${name}: the lost game says why under the board, in the page's line (${line}) and in the record`);
    await page.screenshot({path: join(dir, 'ended.png')});
    // The link's own conversion, its download itself held back (Firefox's has no CDP to take it).
    const pgnText = await page.evaluate(() => {
      const link = document.getElementById('record-pgn');
      link.addEventListener('click', event => event.preventDefault(), {once: true});
      link.click();
      return new TextDecoder().decode(FS.readFile('/record/weplayed.pgn'));
    });
    check(pgnText.includes('[Result "0-1"]') && pgnText.includes("{White's flag fell} 0-1"),
          `${name}: the PGN download gives the loss on time`);
    await pressButton(page, 'F7');
    const goesOn = await gameLine(page);
    check(goesOn === 'Game 1: moves taken back, the game goes on' && await yellowUnderTheBoard(page) === 0 &&
              (await lastGame(page)).length === 2,
          `${name}: F7 after the end: the game goes on (${goesOn})`);
    await page.reload();
    await waitUntilIdle(page);
    // The first run: its header, the one move kept, its closing lines; then the next run's header.
    const stored = (await readRecord(page)).split('\r\n');
    const firstRun = stored.slice(10, 14);
    check(stored.slice(0, 10).join() === HeaderLines.join() && firstRun[0].startsWith('  1.  e2-e4') &&
              firstRun.slice(1).join('|') === ' | |End of games' && stored.slice(14, 24).join() === HeaderLines.join(),
          `${name}: the stored record holds the game as taken back: ${JSON.stringify(stored.slice(10, 15))}`);
    await page.close();
  } catch (error) {
    check(false, `${name}: a learner's game: ${error.message}`);
  } finally {
    await opened.close();
  }
}

// Opened from the disk: where the browser does not load the program from there (Chromium),
// the page says so and how to serve it; where it does (Firefox), the game starts.
async function checkFromFile(name, launch, refuses) {
  const opened = await launch(nodeFolder);
  try {
    const page = await opened.browser.newPage();
    await page.goto('file://' + join(resolve(webBuild), 'index.html'));
    const outcome = await (await page.waitForFunction(() => !document.getElementById('failure').hidden ? 'said'
        : !document.getElementById('questions').hidden ? 'started' : null, {timeout: 20000})).jsonValue();
    const text = await page.evaluate(() => document.getElementById('failure').textContent);
    const said = outcome === 'said' && text.includes('./setup.sh web') && text.includes('http://127.0.0.1:8000/');
    check(refuses ? said : outcome === 'started',
          `${name}: opened as a file, the page ${refuses ? 'says how to serve it' : 'starts'}: ${outcome} ${text}`);
  } catch (error) {
    check(false, `${name}: opened as a file: ${error.message}`);
  } finally {
    await opened.close();
  }
}

const {server, address} = await serveFolder(webBuild);
for (const build of (process.env.VGA_PAGE_BUILDS || 'jspi,asyncify').split(',')) await checkPage(build);
if (process.env.VGA_PAGE_BUILDS) process.exit(failures === 0 ? 0 : 1);  // a developer's look at one build
const keyscreenDir = join(work, 'keyscreen');
mkdirSync(keyscreenDir);
for (const [name, launch, refusesFiles] of [['chromium', launchChromium, true], ['firefox', launchFirefox, false]]) {
  await checkTouchAndInstall(name, launch, keyscreenDir);
  await checkLearnersGame(name, launch);
  await checkFromFile(name, launch, refusesFiles);
}
server.close();
if (failures === 0) rmSync(work, {recursive: true, force: true});
else console.log(`the page's screenshot and the files are kept in ${work}`);
process.exit(failures === 0 ? 0 : 1);
