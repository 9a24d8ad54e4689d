// The browser page's figures, against its targets:
//   node tools/web/bench.mjs WEB_BUILD NODE_FOLDER NATIVE_UCI [PAIRS]
// - the page's size gzipped as a visitor loads it (index.html and one of the two builds,
//   vgachess-jspi.js/.wasm where the browser has JSPI, else vgachess.js/.wasm), at most 150 KB;
// - the first frame's time after navigation on loopback, at most 150 ms (the first load
//   and the median of later ones);
// - the engine in the page (the page's builds and backend, bench/) against the native
//   `vgachess-uci bench`, in PAIRS rounds (default 15) of native, JSPI build, ASYNCIFY
//   build: the median of the ratios of nodes per second, at least 0.7, and the ratio of
//   the best runs; vgachess-uci.js under node for comparison;
// - how long the Space bar takes to end a search in the page: the time from the key to
//   the next wait for a key, less the same for a book reply, which has the same blinking.
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchChromium, newPageFor, waitUntilIdle} from './chromium.mjs';
import {serveFolder} from './serve.mjs';

const [webBuild, nodeFolder, nativeUci, pairsText] = process.argv.slice(2);
const Pairs = Number(pairsText || 15);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const nodesPerSecond = text => Number(text.match(/Nodes\/second: ([0-9.]+)/)[1]);

// A visitor loads index.html and one of the two builds: the one for browsers that suspend
// a program on a promise (JSPI), or the one built to suspend itself.
for (const build of ['vgachess-jspi', 'vgachess']) {
  let total = 0;
  for (const file of ['index.html', build + '.js', build + '.wasm']) {
    const size = gzipSync(readFileSync(join(webBuild, file)), {level: 9}).length;
    total += size;
    console.log(`${file}: ${(size / 1024).toFixed(1)} KB gzipped`);
  }
  console.log(`page with ${build}.wasm: ${(total / 1024).toFixed(1)} KB gzipped (target at most 150)`);
}

const {server, address} = await serveFolder(webBuild);
const chromium = await launchChromium(nodeFolder);
try {
  const firstFrames = [];
  for (let i = 0; i < 9; i++) {
    const page = await chromium.browser.newPage();
    await page.goto(address + '?player=5&computer=5&bonus=0');
    await page.waitForFunction(() => performance.getEntriesByName('vgachess-first-frame').length > 0);
    firstFrames.push(await page.evaluate(() => performance.getEntriesByName('vgachess-first-frame')[0].startTime));
    await page.close();
  }
  console.log(`first frame after navigation: first load ${firstFrames[0].toFixed(0)} ms, median ${
      median(firstFrames.slice(1)).toFixed(0)} ms, slowest ${Math.max(...firstFrames).toFixed(0)} ms (target at most 150)`);

  // One search of the bench's positions in the page with one of its builds; its nodes per second.
  const searchInPage = async build => {
    const page = await newPageFor(chromium.browser, build);
    const output = [];
    page.on('console', message => output.push(message.text()));
    await page.goto(address + 'bench/?player=1&computer=1&bonus=0');
    for (let waited = 0; !output.some(line => line.startsWith('Nodes/second')) && waited < 300000; waited += 100)
      await new Promise(done => setTimeout(done, 100));
    await page.close();
    return nodesPerSecond(output.join('\n'));
  };
  const builds = [{name: 'vgachess-jspi (JSPI)', build: 'jspi', figures: []},
                  {name: 'vgachess (ASYNCIFY)', build: 'asyncify', figures: []}];
  const natives = [];
  // This machine's speed drifts between runs, so each round runs both builds and the native
  // engine one after the other, and a build's figure is the median of its ratios to the
  // native run of its own round; the best runs are compared too, as a slower machine only
  // lowers figures.
  for (let i = 0; i < Pairs; i++) {
    const native = nodesPerSecond(execFileSync(nativeUci, ['bench']).toString());
    natives.push(native);
    const line = [`round ${i + 1}: native ${native.toFixed(0)}`];
    for (const build of i % 2 ? [...builds].reverse() : builds) {
      const inPage = await searchInPage(build.build);
      build.figures.push(inPage);
      line.push(`${build.name} ${inPage.toFixed(0)} (${(inPage / native).toFixed(3)})`);
    }
    console.log(line.join(', ') + ' nodes/s');
  }
  const best = values => Math.max(...values);
  for (const build of builds) {
    const ratios = build.figures.map((figure, i) => figure / natives[i]);
    console.log(`engine in the page, ${build.name}: median ratio ${median(ratios).toFixed(3)} of native nodes per second, ` +
                `best runs ${(best(build.figures) / best(natives)).toFixed(3)} (${best(build.figures).toFixed(0)} / ${
                    best(natives).toFixed(0)}) (target at least 0.7)`);
  }
  const underNode = execFileSync(process.execPath, ['--no-experimental-fetch', join(webBuild, 'vgachess-uci.js'), 'bench']);
  console.log(`vgachess-uci.js under node: ${nodesPerSecond(underNode.toString()).toFixed(0)} nodes/s`);

  // Space during a search: 1. a2-a3 leaves the book; with 120 minutes the computer may
  // think for four minutes. The book's reply to 1. e4 gives the time of the blinking.
  const page = await chromium.browser.newPage();
  const press = async keys => {
    for (const key of keys) {
      await waitUntilIdle(page);
      await page.keyboard.press(key);
    }
  };
  const timeToIdle = async key => {
    const start = Date.now();
    await page.keyboard.press(key);
    await waitUntilIdle(page, 300000);
    return Date.now() - start;
  };
  await page.goto(address + '?player=5&computer=120&bonus=0');
  await press(['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowUp', 'Enter', 'ArrowUp', 'ArrowUp']);
  await waitUntilIdle(page);
  const bookReply = await timeToIdle('Enter');
  await press(['F1', 'ArrowUp', 'Enter', 'ArrowUp']);
  await waitUntilIdle(page);
  await page.keyboard.press('Enter');
  await new Promise(done => setTimeout(done, 2000));
  const thinking = await page.evaluate(() => Module.waitingForKey !== true);
  const afterSpace = await timeToIdle(' ');
  console.log(`Space during a search (${thinking ? 'the computer was thinking' : 'NOT thinking'}): the move ${
      afterSpace} ms after the key, a book reply ${bookReply} ms after its key: the search ended within ${
      Math.max(0, afterSpace - bookReply)} ms`);
  await page.close();
} finally {
  await chromium.close();
  server.close();
}
