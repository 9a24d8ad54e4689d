// The page's test in headless Chromium, on a loopback server:
//   node tools/web/page_test.mjs WEB_BUILD NODE_FOLDER KEYSCREEN PGN
// It plays a list of keys on the page and compares the canvas with the screen that
// vgachess-keyscreen (the headless backend) gives after the same keys; then it reloads
// the page and checks that the record holds the first run whole, closing lines included,
// with the second run's header after it, and that a second page at the same time appends
// its own run rather than overwriting; then it takes the two downloads and checks them
// against the record and vgachess-pgn. The clock stands still until the first frame, so
// the random generator's seed (the page's own, from the clock) is known; the two clock
// texts, which count real time in the page, are left out of the comparison.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {launchChromium, newPageFor, waitUntilIdle} from './chromium.mjs';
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
const LevelLabel = "COMPUTER's level";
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

async function readRecord(page) {
  return page.evaluate(() => new TextDecoder().decode(FS.readFile('/record/weplayed.txt')));
}

async function download(browser, page, linkId, name, folder) {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  await page.click('#' + linkId);
  const path = join(folder, name);
  for (let i = 0; i < 200 && !existsSync(path); i++) await new Promise(done => setTimeout(done, 25));
  return existsSync(path) ? readFileSync(path) : null;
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
    check(refusal.includes('--level takes 1 to 8, not 9'), `level=9 is refused with the program's message: ${refusal}`);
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
      ['?player=abc&computer=5&bonus=0', 'Runtime error 106: the answer is not a number.'],
      ['?player=5&computer=5&bonus=1e300', 'Runtime error 207: the answer is too large.'],
    ];
    for (const [query, message] of Forms) {
      await page.goto(address + query);
      await page.waitForSelector('#questions:not([hidden]) input');
      const shown = await page.evaluate(() => ({
        canvas: !document.getElementById('screen').hidden,
        error: (document.querySelector('#questions .error') || {textContent: ''}).textContent,
        labels: [...document.querySelectorAll('#questions label')].map(label => label.firstChild.textContent),
      }));
      check(!shown.canvas && shown.error === message && shown.labels.join('|') === [...Prompts, LevelLabel].join('|'),
            `the form for "${query}": ${message || 'no message'}`);
    }
  } catch (error) {
    check(false, `the test itself: ${error.message}`);
  } finally {
    await chromium.close();
  }
}

const {server, address} = await serveFolder(webBuild);
for (const build of ['jspi', 'asyncify']) await checkPage(build);
server.close();
if (failures === 0) rmSync(work, {recursive: true, force: true});
else console.log(`the page's screenshot and the files are kept in ${work}`);
process.exit(failures === 0 ? 0 : 1);
