// The page's review view in headless Chromium, with each of the program's two builds:
//   node tools/web/review_test.mjs WEB_BUILD NODE_FOLDER PGN
// After a short game played with clicks on the board: the review lists the game, its plot
// has a point per move and its list a button per move; a click on the first move draws
// the position before it on the game's board (the pawn back on f2, the move framed in
// light red) while the game's keys are held; "Back to the game" puts the game's screen
// back pixel for pixel; and the weplayed-annotated.pgn download is, byte for byte, what
// vgachess-pgn --annotate writes for the page's record.
import {spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {download, launchChromium, newPageFor, readRecord, waitUntilIdle} from './chromium.mjs';
import {serveFolder} from './serve.mjs';

const [webBuild, nodeFolder, pgnConverter] = process.argv.slice(2);
const Answers = '?player=5&computer=5&bonus=0';
const Width = 640, Height = 480;
const LightRed = [0xff, 0x55, 0x55];

const work = mkdtempSync(join(tmpdir(), 'vgachess-review-test-'));
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

// The canvas's pixels, RGBA row by row.
function screenPixels(page) {
  return page.evaluate(() => Array.from(document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data));
}

// The top-left corner of a square's cell on the screen, White at the bottom.
function cellCorner(square) {
  const file = square.charCodeAt(0) - 96, rank = Number(square[1]);
  return [120 + 50 * (file - 1), 40 + 50 * (8 - rank)];
}

function pixel(pixels, x, y) {
  const at = (y * Width + x) * 4;
  return pixels.slice(at, at + 3);
}

// Pixels inside the cell (away from its frames) that are not the colour of its middle's corner.
function figurePixels(pixels, square) {
  const [left, top] = cellCorner(square);
  const ground = pixel(pixels, left + 8, top + 8).join();
  let count = 0;
  for (let y = top + 8; y < top + 44; y++)
    for (let x = left + 8; x < left + 44; x++) if (pixel(pixels, x, y).join() !== ground) count++;
  return count;
}

async function clickSquare(page, square) {
  const box = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width};
  });
  const [left, top] = cellCorner(square);
  const scale = box.width / Width;
  await page.mouse.click(box.left + (left + 25) * scale, box.top + (top + 25) * scale);
}

// Plays the moves as White with clicks, each followed by the computer's reply.
async function playAsWhite(page, moves) {
  for (const move of moves) {
    const before = (await readRecord(page)).length;
    await clickSquare(page, move.slice(0, 2));
    await waitUntilIdle(page);
    await clickSquare(page, move.slice(2, 4));
    await page.waitForFunction(length => new TextDecoder().decode(FS.readFile('/record/weplayed.txt')).length >= length,
                               {timeout: 60000}, before + 22);
    await waitUntilIdle(page, 60000);
  }
}

async function checkReview(build) {
  const dir = join(work, build);
  mkdirSync(dir);
  const chromium = await launchChromium(nodeFolder);
  try {
    const page = await newPageFor(chromium.browser, build);
    page.on('pageerror', error => console.log('page error:', error.message));
    await page.setViewport({width: 1000, height: 1400});
    await page.goto(Answers.replace('?', address + '?'));
    await waitUntilIdle(page);
    await playAsWhite(page, ['f2f3', 'g2g4']);
    const record = await readRecord(page);
    const plies = record.split('\r\n').slice(10).join('').match(/[a-h][1-8][-x][a-h][1-8]/g).length;
    const gameScreen = await screenPixels(page);

    await page.click('#review-open');
    await page.waitForFunction(() => document.querySelectorAll('#review-moves button').length > 0, {timeout: 120000});
    const shown = await page.evaluate(() => ({
      games: document.querySelectorAll('#review-game option').length,
      points: document.querySelectorAll('#review-plot circle').length,
      moves: [...document.querySelectorAll('#review-moves button')].map(b => b.textContent),
    }));
    check(shown.games === 1 && shown.points === plies && shown.moves.length === plies && shown.moves[0] === '1. f3',
          `${build}: the game listed, ${shown.points} points and ${shown.moves.length} moves for ${plies} (${shown.moves})`);

    await page.click('#review-moves button[data-move="0"]');
    await page.waitForFunction(() => document.getElementById('review-close').hidden === false, {timeout: 10000});
    await waitUntilIdle(page);
    await new Promise(done => setTimeout(done, 300));  // the program shows the screen at its next turn
    const reviewScreen = await screenPixels(page);
    const [f2Left, f2Top] = cellCorner('f2');
    check(figurePixels(reviewScreen, 'f2') > 50 && figurePixels(reviewScreen, 'f3') === 0 &&
              figurePixels(reviewScreen, 'g2') > 50 && figurePixels(reviewScreen, 'g4') === 0,
          `${build}: the position before 1. f3 on the board (f2 ${figurePixels(reviewScreen, 'f2')}, ` +
              `f3 ${figurePixels(reviewScreen, 'f3')}, g2 ${figurePixels(reviewScreen, 'g2')} figure pixels)`);
    check(pixel(reviewScreen, f2Left + 25, f2Top + 2).join() === LightRed.join(),
          `${build}: the move played framed in light red (${pixel(reviewScreen, f2Left + 25, f2Top + 2)})`);

    // The game's keys are the review's meanwhile: an arrow steps on, the record stays.
    await page.keyboard.press('ArrowRight');
    const stepped = await page.evaluate(() => document.querySelector('#review-moves button.shown').dataset.move);
    check(stepped === '1', `${build}: the arrow steps to the next move (${stepped})`);
    await page.click('#review-close');
    await waitUntilIdle(page);
    await new Promise(done => setTimeout(done, 300));
    const back = await screenPixels(page);
    let differing = 0;
    for (let i = 0; i < back.length; i++) if (back[i] !== gameScreen[i]) differing++;
    check(differing === 0 && (await readRecord(page)) === record,
          `${build}: back to the game, its screen as it was (${differing} bytes differ), the record untouched`);

    const annotated = await download(chromium.browser, page, 'record-annotated', 'weplayed-annotated.pgn', dir);
    writeFileSync(join(dir, 'weplayed.txt'), record);
    const native = spawnSync(pgnConverter, ['--annotate', join(dir, 'weplayed.txt')], {encoding: 'utf8'});
    check(annotated !== null && annotated.toString() === native.stdout && native.stdout.includes('[%eval '),
          `${build}: weplayed-annotated.pgn is what vgachess-pgn --annotate writes (${annotated && annotated.length} bytes)`);
    if (failures > 0) await page.screenshot({path: join(dir, 'page.png'), fullPage: true});
  } finally {
    await chromium.close();
  }
}

const {server, address} = await serveFolder(webBuild);
for (const build of (process.env.VGA_PAGE_BUILDS || 'jspi,asyncify').split(',')) await checkReview(build);
server.close();
if (failures === 0) rmSync(work, {recursive: true, force: true});
else console.log(`the screenshots and files are kept in ${work}`);
process.exit(failures === 0 ? 0 : 1);
