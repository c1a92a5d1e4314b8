// The web build (build/web/) in headless Chromium: a whole cake by script through the scenes a
// headless run goes through, and its picture in the album; the privacy link, a tap by touch,
// the consent kept across a reload, and an offline reload served by the service worker. Run by tests/web/run
// (tools/dev web-test).
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const native = process.env.CAKEPARTY_NATIVE || path.join(root, 'build/default/cakeparty');

// The repository's files from python3's plain static server, as the README serves the game.
async function serve() {
  const port = await new Promise(resolve => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', root, String(port)],
                       {stdio: 'ignore'});
  const origin = 'http://127.0.0.1:' + port;
  for (let i = 0; i < 100; ++i) {
    try {
      await fetch(origin + '/build/web/index.html');
      return {server, origin};
    } catch {
      await new Promise(resolve => setTimeout(resolve, 100));
    }
  }
  throw new Error('the file server did not start');
}

let server, browser, origin;
before(async () => {
  ({server, origin} = await serve());
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
});
after(async () => {
  await browser?.close();
  server?.kill();
});

// A page whose console lines are collected; `until` waits for a line matching a pattern. What
// the page downloads goes to `downloads`, if given.
async function open(context, query, downloads) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 720, hasTouch: true});
  const lines = [];
  page.on('console', message => lines.push(message.text()));
  page.on('pageerror', error => lines.push('pageerror: ' + error.message));
  if (downloads) {
    const cdp = await page.createCDPSession();
    await cdp.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  }
  await page.goto(origin + '/build/web/index.html' + query);
  return {page, lines};
}

async function until(lines, pattern, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const found = lines.find(line => pattern.test(line));
    if (found) return found;
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  assert.fail(`no line matched ${pattern} in ${seconds} s:\n${lines.join('\n')}`);
}

const scenes = text => text.match(/"event":"scene",[^}]*/g) || [];

test('a whole cake by script goes through the scenes of a headless run, and its picture is kept', async () => {
  const script = 'tests/web/whole_cake.script';
  const headless = execFileSync(native, ['--headless', '--script', path.join(root, script), '--seed', '1'],
                                {env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'}});
  const context = await browser.createBrowserContext();
  const {page, lines} = await open(context, `?script=/${script}&seed=1&data=1`);
  await page.waitForFunction(() => window.cakepartyExitCode !== undefined, {timeout: 240000, polling: 500});
  const code = await page.evaluate(() => window.cakepartyExitCode);
  assert.equal(code, 0, lines.join('\n'));
  assert.deepEqual(scenes(lines.join('\n')), scenes(headless.toString()));
  assert.ok(scenes(headless.toString()).some(s => s.includes('CakeDecoration')));
  await page.close();
  // The picture of that cake, drawn in the page, is in the album when the page comes again, and
  // kept for a grown-up it is a download.
  const downloads = mkdtempSync(path.join(tmpdir(), 'cakeparty-downloads-'));
  const album = await open(context, '?script=/tests/web/album.script&seed=1&scene=CakeAlbum&data=1', downloads);
  await album.page.waitForFunction(() => window.cakepartyExitCode !== undefined, {timeout: 60000, polling: 500});
  const log = album.lines.join('\n');
  assert.equal(await album.page.evaluate(() => window.cakepartyExitCode), 0, log);
  assert.ok(log.includes('"shown_cakes":"0"'), log);
  assert.ok(log.includes('"text":"The picture is in your downloads."'), log);
  let kept = [];
  for (let i = 0; i < 100 && kept.length == 0; ++i) {
    kept = readdirSync(downloads).filter(name => /-cake0\.png$/.test(name));
    if (kept.length == 0) await new Promise(resolve => setTimeout(resolve, 100));
  }
  assert.equal(kept.length, 1, readdirSync(downloads).join(' '));
  assert.deepEqual([...readFileSync(path.join(downloads, kept[0])).subarray(1, 4)], [0x50, 0x4e, 0x47]);
  rmSync(downloads, {recursive: true, force: true});
  await context.close();
});

test('the consent\'s privacy link opens the policy, a page of the site, in a new tab', async () => {
  const context = await browser.createBrowserContext();
  const {page, lines} = await open(context, '?trace=1');
  await until(lines, /"event":"scene".*"name":"Consent"/, 60);
  await page.waitForFunction(() => !document.getElementById('loading'));
  await new Promise(resolve => setTimeout(resolve, 1500));
  const opened = browser.waitForTarget(target => target.url().includes('/build/web/privacy/'), {timeout: 30000});
  // The policy's button, where the consent lays it out in a 16:9 window.
  await page.touchscreen.tap(472, 473);
  const policy = await (await opened).page();
  await policy.waitForFunction(() => document.readyState == 'complete', {timeout: 30000});
  assert.match(policy.url(), /\/build\/web\/privacy\/index\.html$/);
  assert.equal(await policy.title(), 'Cake Party: privacy policy');
  await context.close();
});

// The browser's own profile for the rest (a context of its own has no service workers): what
// the first page keeps, the later ones find.
let context;
test('a tap by touch on the consent\'s button goes on to the main menu', async () => {
  context = browser.defaultBrowserContext();
  const {page, lines} = await open(context, '?trace=1');
  await until(lines, /"event":"scene".*"name":"Consent"/, 60);
  await page.waitForFunction(() => !document.getElementById('loading'));
  // The "I agree" button, where the consent lays it out in a 16:9 window.
  await new Promise(resolve => setTimeout(resolve, 1500));
  await page.touchscreen.tap(806, 473);
  await until(lines, /"event":"scene".*"name":"MainMenu"/, 30);
  // What the consent stored is written to IndexedDB within a few seconds.
  await new Promise(resolve => setTimeout(resolve, 3000));
  await page.close();
});

test('a reload keeps the consent', async () => {
  const {page, lines} = await open(context, '?trace=1');
  await until(lines, /"event":"scene".*"name":"MainMenu"/, 60);
  // The consent, already given, moves on to the splash at once, with no tap.
  const splash = await until(lines, /"event":"load","index":1/, 1);
  assert.ok(JSON.parse(splash).t < 0.5, lines.join('\n'));
  assert.ok(!lines.some(line => line.includes('"key":"PrivacyPolicy"')), lines.join('\n'));
  await page.close();
});

test('an offline reload still plays, from the service worker', async () => {
  const {page} = await open(context, '');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 60000, polling: 500});
  await page.close();
  server.kill();
  await new Promise(resolve => server.once('exit', resolve));
  const offline = await open(context, '?trace=1');
  await until(offline.lines, /"event":"scene".*"name":"MainMenu"/, 60);
  assert.ok(!offline.lines.some(line => line.startsWith('pageerror')), offline.lines.join('\n'));
});
