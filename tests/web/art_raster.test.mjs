// Every picture of assets/art drawn by the browser as the web build draws it (browser_svg.js)
// looks as the desktop's librsvg draws it (rsvg-convert) at the same size: at most 1 % of its
// pixels differ by more than 10 % in any premultiplied channel from librsvg's pixel there and
// from each next to it. Run by tests/web/run.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const art = path.join(root, 'assets/art');
// A picture's own size is the one it has in a 1920x1080 window. Tested at that size, but with
// the longest side at most 1024 pixels (quick) and the shortest at least 64: a particle a few
// dozen pixels wide is all edges, each pixel of it a tenth of a percent.
const kLongestSide = 1024;
const kShortestSide = 64;

// The size a picture is tested at.
function sizeOf(svg) {
  const root = svg.match(/<svg[^>]*>/)[0];
  const attribute = name => parseFloat((root.match(new RegExp(`\\s${name}="([0-9.]+)`)) || [])[1]);
  let width = attribute('width'), height = attribute('height');
  if (!(width > 0 && height > 0)) {
    [, , width, height] = root.match(/viewBox="([^"]+)"/)[1].trim().split(/[\s,]+/).map(Number);
  }
  const scale = Math.max(Math.min(1, kLongestSide / Math.max(width, height)),
                         kShortestSide / Math.min(width, height));
  return [Math.max(1, Math.round(width * scale)), Math.max(1, Math.round(height * scale))];
}

test('the browser draws every art file as librsvg does', async () => {
  const work = mkdtempSync(path.join(tmpdir(), 'cakeparty-art-'));
  const pictures = readdirSync(art).filter(name => name.endsWith('.svg')).sort().map(name => {
    const svg = readFileSync(path.join(art, name), 'utf8');
    const [width, height] = sizeOf(svg);
    const png = path.join(work, name + '.png');
    execFileSync('rsvg-convert', ['-w', String(width), '-h', String(height), '-o', png, path.join(art, name)]);
    return {name, svg, width, height, png: readFileSync(png).toString('base64')};
  });
  rmSync(work, {recursive: true});
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          headless: true, args: ['--no-sandbox']});
  try {
    const page = await browser.newPage();
    await page.addScriptTag({path: path.join(root, 'platform/backend/sdl/web/browser_svg.js')});
    const unlike = [];
    for (const picture of pictures) {
      const differing = await page.evaluate(async ({svg, width, height, png}) => {
        const drawn = await cakepartyDrawSvg(svg, width, height);
        if (!drawn) return 1;
        const image = new Image();
        image.src = 'data:image/png;base64,' + png;
        await image.decode();
        const canvas = new OffscreenCanvas(width, height);
        const context = canvas.getContext('2d', {willReadFrequently: true});
        context.drawImage(image, 0, 0);
        const reference = context.getImageData(0, 0, width, height).data;
        // Premultiplied channels, so that the colour of what cannot be seen does not count.
        const channels = (a, r, g, b) => [a, r * a / 255, g * a / 255, b * a / 255];
        const ours = i => {
          const p = drawn[i];
          return channels(p >>> 24, (p >>> 16) & 255, (p >>> 8) & 255, p & 255);
        };
        const theirs = i => channels(reference[4 * i + 3], reference[4 * i], reference[4 * i + 1],
                                     reference[4 * i + 2]);
        const unlike = (x, y) => Math.max(...x.map((c, k) => Math.abs(c - y[k]))) > 25.5;
        // An edge's antialiasing may fall a pixel over: a pixel that matches one of librsvg's
        // next to it is not counted, as image comparisons do for antialiased pixels.
        let count = 0;
        for (let y = 0; y < height; ++y) {
          for (let x = 0; x < width; ++x) {
            const here = ours(y * width + x);
            if (!unlike(here, theirs(y * width + x))) continue;
            let near = false;
            for (let ny = Math.max(0, y - 1); ny <= Math.min(height - 1, y + 1) && !near; ++ny) {
              for (let nx = Math.max(0, x - 1); nx <= Math.min(width - 1, x + 1) && !near; ++nx) {
                near = !unlike(here, theirs(ny * width + nx));
              }
            }
            if (!near) ++count;
          }
        }
        return count / drawn.length;
      }, picture);
      if (differing > 0.01) unlike.push(`${picture.name} at ${picture.width}x${picture.height}: ${(differing * 100).toFixed(2)} %`);
    }
    assert.deepEqual(unlike, [], 'pictures that differ from librsvg\'s');
  } finally {
    await browser.close();
  }
});
