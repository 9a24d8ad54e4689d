// Headless Chromium for the page's test and benchmark: a fresh profile in a folder of its
// own (Chromium's configuration and cache go there too), nothing fetched from the network;
// and headless Firefox for the page's test.
import {existsSync, mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

// puppeteer-core lives in the build folder's node_modules (tools/install_test_deps.sh).
export async function launchChromium(nodeFolder) {
  const require = createRequire(join(resolve(nodeFolder), 'package.json'));
  const puppeteer = require('puppeteer-core');
  const profile = mkdtempSync(join(tmpdir(), 'vgachess-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox to drop into
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    userDataDir: join(profile, 'profile'),
    args,
    env: {...process.env, XDG_CONFIG_HOME: join(profile, 'config'), XDG_CACHE_HOME: join(profile, 'cache')},
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {browser, profile, close};
}

// Headless Firefox (Debian's firefox-esr, or $FIREFOX) through WebDriver BiDi, with a fresh
// profile that puppeteer makes and removes; the same `{browser, close}` as launchChromium.
export async function launchFirefox(nodeFolder) {
  const require = createRequire(join(resolve(nodeFolder), 'package.json'));
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    // no updates, studies or reports fetched from the network
    extraPrefsFirefox: {'app.update.enabled': false, 'app.normandy.enabled': false,
                        'datareporting.policy.dataSubmissionEnabled': false},
  });
  return {browser, close: () => browser.close()};
}

// A new page that will load one of the program's two builds: 'jspi', for browsers that
// suspend a program on a promise, or 'asyncify', the one built to suspend itself, which the
// page loads when the browser lacks the other, as it does once WebAssembly.Suspending is
// taken away before the page's scripts run.
export async function newPageFor(browser, build) {
  const page = await browser.newPage();
  if (build === 'asyncify') await page.evaluateOnNewDocument(() => delete WebAssembly.Suspending);
  return page;
}

// Waits until the game waits for a key with nothing left to do.
export async function waitUntilIdle(page, timeoutMs = 20000) {
  await page.waitForFunction(() => window.Module && Module.waitingForKey === true, {timeout: timeoutMs, polling: 10});
}

// The record as the page's program holds it (the record of this visit).
export async function readRecord(page) {
  return page.evaluate(() => new TextDecoder().decode(FS.readFile('/record/weplayed.txt')));
}

// Clicks the download link `linkId` and gives the bytes of the file `name` it saves in
// `folder`, or null when none comes. The file may stand there before all of it is written:
// it is taken once it has bytes and their number holds from one look to the next.
export async function download(browser, page, linkId, name, folder) {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  await page.click('#' + linkId);
  const path = join(folder, name);
  const size = () => (existsSync(path) ? statSync(path).size : 0);
  let last = 0;
  for (let i = 0; i < 200; i++) {
    await new Promise(done => setTimeout(done, 25));
    const now = size();
    if (now > 0 && now === last) return readFileSync(path);
    last = now;
  }
  return null;
}
