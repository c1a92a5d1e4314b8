// The web build's figures for docs/performance.md: what a device downloads (gzipped), and the
// time from the page's load to the consent's first frame in headless Chromium, the median of
// a few loads of a fresh profile (a script replay, which reports its first frame). Serves the
// tree itself, on localhost.
//   node tools/web/measure.mjs [loads]      (after tools/dev web and tests/web/run's npm ci)
import {spawn} from 'node:child_process';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import puppeteer from '../../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web');
let total = 0;
for (const file of ['index.html', 'cakeparty.js', 'cakeparty.wasm', 'cakeparty.data']) {
  const bytes = readFileSync(path.join(site, file));
  const gzipped = gzipSync(bytes, {level: 9}).length;
  total += gzipped;
  console.log(`${file}: ${(bytes.length / 1024).toFixed(0)} KiB, gzipped ${(gzipped / 1024).toFixed(0)} KiB`);
}
console.log(`download, gzipped: ${(total / 1024 / 1024).toFixed(2)} MiB`);

const port = 8700 + Math.floor(Math.random() * 200);
const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', root, String(port)],
                     {stdio: 'ignore'});
await new Promise(resolve => setTimeout(resolve, 1000));
const times = [];
for (let i = 0; i < Number(process.argv[2] || 5); ++i) {
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                          args: ['--no-sandbox', '--enable-unsafe-swiftshader']});
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 720});
  // A replay reports its first presented frame; the page's clock starts at its navigation.
  const first = new Promise(resolve => page.on('console', async message => {
    if (message.text().includes('first frame presented')) resolve(await page.evaluate(() => performance.now()));
  }));
  await page.goto(`http://127.0.0.1:${port}/build/web/index.html?script=/tests/web/whole_cake.script`);
  times.push(await first);
  await browser.close();
}
server.kill();
times.sort((a, b) => a - b);
console.log(`page load to the consent's first frame: median ${times[times.length >> 1].toFixed(0)} ms ` +
            `(${times.map(t => t.toFixed(0)).join(', ')})`);
