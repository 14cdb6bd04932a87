// Images given to the page, in Chromium, Firefox ESR and WebKitGTK: a large
// one is read while the page goes on drawing, and a newer choice made during
// the read wins; a cut-off file is refused; transparent pixels show the
// surface's own yellow.
'use strict';

const { describe, test: nodeTest, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { PNG } = require('pngjs');
const s = require('./support');
const engines = require('./engines');
const { FUZZ } = require('./tolerances');

s.failOnPageErrors(afterEach);

const LAUNCH = { chromium: () => s.launchBrowser(), ...engines.launch };

// The longest time between two frames that the page may take while it reads
// an 8000 x 8000 PNG: well above a frame on a busy machine, well below the
// page's earlier freeze. WebKitGTK finishes each decode of its worker on the
// page's thread (the gap comes as the decode ends: about 150 ms on a quiet
// machine, near 400 ms with the whole suite running on a busy one), so its
// figure is larger. The figures measured, before and after, are in
// docs/records/2027-01-04-page-image-decode.md.
const GAP_BUDGET_MS = { chromium: 250, firefox: 250, webkit: 550 };
const LARGE = 8000;

// A PNG of SIZE x SIZE pixels of one colour, written straight (pngjs would
// take its time over 64 million pixels).
function largePng(file, size, rgb) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  const row = Buffer.alloc(1 + size * 3);
  for (let x = 0; x < size; x++) row.set(rgb, 1 + x * 3);
  const rows = Buffer.alloc(row.length * size);
  for (let y = 0; y < size; y++) row.copy(rows, y * row.length);
  const idat = zlib.deflateSync(rows, { level: 9 });
  fs.writeFileSync(file, Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', idat), chunk('IEND', Buffer.alloc(0)),
  ]));
  return file;
}

// A 64 x 64 PNG of blue pixels that are wholly transparent.
function clearPng(file) {
  const png = new PNG({ width: 64, height: 64 });
  for (let i = 0; i < png.data.length; i += 4) png.data.set([0, 0, 255, 0], i);
  fs.writeFileSync(file, PNG.sync.write(png));
  return file;
}

const setSurface = (page, target) => page.evaluate((target) => {
  document.getElementById('surface').value = target;
}, target);
const message = (page) => page.evaluate(() => document.getElementById('image-message').textContent);
const dark = (r, g, b) => r < 20 && g < 20 && b < 20;
const red = (r, g, b) => r > 100 && g < 20 && b < 20;

// The page's longest time between two frames, from now until stopGaps().
const startGaps = (page) => page.evaluate(() => {
  window.gaps = { longest: 0, last: performance.now(), on: true };
  const step = (now) => {
    window.gaps.longest = Math.max(window.gaps.longest, now - window.gaps.last);
    window.gaps.last = now;
    if (window.gaps.on) requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
});
const stopGaps = (page) => page.evaluate(() => {
  window.gaps.on = false;
  return window.gaps.longest;
});

// Counts the page's decodes, started and settled, from now on.
const countDecodes = (page) => page.evaluate(() => {
  window.decodes = { started: 0, settled: 0 };
  const decode = window.decodeImage;
  window.decodeImage = function (...args) {
    window.decodes.started++;
    const done = () => { window.decodes.settled++; };
    const p = decode.apply(this, args);
    p.then(done, done);
    return p;
  };
});

for (const engine of ['chromium', 'firefox', 'webkit']) {
  const skip = engine === 'chromium' ? false : engines.missing(engine) || false;
  describe(engine, { skip }, () => {
    let server;
    let browser;
    const test = engines.againAfterLostSession(nodeTest, () => browser);
    let work;
    let large;
    before(async () => {
      server = await s.servePage();
      browser = await LAUNCH[engine]();
      work = fs.mkdtempSync(path.join(os.tmpdir(), `viewer-images-${engine}-`));
      large = largePng(path.join(work, 'large.png'), LARGE, [0, 0, 255]);
    });
    after(async () => {
      await browser?.close();
      await server?.close();
      if (work) fs.rmSync(work, { recursive: true, force: true });
    });

    test(`an ${LARGE} x ${LARGE} image is read while the page draws on, and a newer choice made meanwhile wins`,
      { timeout: 240000 }, async (t) => {
        const { page } = await s.openPage(browser, server.url);
        try {
          await countDecodes(page);
          await setSurface(page, 'texture2.raw');
          await startGaps(page);
          const started = Date.now();
          await s.dropFile(page, large, 'image/png');
          await page.waitForFunction(() => document.getElementById('image-message').textContent === '',
            { timeout: 120000 });
          const read = Date.now() - started;
          const gap = await stopGaps(page);
          t.diagnostic(`${engine}: the longest frame gap while reading the image ${gap.toFixed(0)} ms; read in ${read} ms`);
          let wall = 0;
          for (let tries = 0; tries < 20 && wall <= 0.95; tries++) wall = s.share(await s.capture(page), s.WALL, dark);
          assert.ok(wall > 0.95, `only ${wall} of the wall shows the blue image`);
          const budget = GAP_BUDGET_MS[engine];
          assert.ok(gap <= budget, `a frame gap of ${gap.toFixed(0)} ms (budget ${budget})`);

          // The large one again, and a small red one at once after it.
          await s.dropFile(page, s.solidPng(path.join(work, 'blue.png'), [0, 0, 255]), 'image/png');
          await s.dropFile(page, large, 'image/png');
          await s.dropFile(page, s.solidPng(path.join(work, 'red.png'), [255, 0, 0]), 'image/png');
          await page.waitForFunction(() => window.decodes.started === 4 && window.decodes.settled === 4,
            { timeout: 120000 });
          await frames(page, 5);
          assert.strictEqual(await message(page), '');
          assert.ok(s.share(await s.settle(page), s.WALL, red) > 0.95, 'the wall is not red: the large image won');
        } finally {
          await page.close();
        }
      });

    test('a cut-off PNG is refused with a message and changes nothing', async () => {
      const { page } = await s.openPage(browser, server.url);
      try {
        const before = await s.capture(page);
        const whole = PNG.sync.write(Object.assign(new PNG({ width: 256, height: 256 }), {
          data: Buffer.alloc(256 * 256 * 4, 0xff).map((v, i) => (i % 4 === 3 ? 255 : (i * 7919) % 251)),
        }), { deflateLevel: 0 });
        const cut = path.join(work, 'cut.png');
        fs.writeFileSync(cut, whole.subarray(0, Math.floor(whole.length / 2)));
        await s.dropFile(page, cut, 'image/png');
        await page.waitForFunction(() => /^cut\.png /.test(document.getElementById('image-message').textContent));
        assert.match(await message(page), /^cut\.png is cut off/);
        await frames(page, 5);
        assert.strictEqual(s.difference(before, await s.capture(page)).count, 0, 'the picture changed');
      } finally {
        await page.close();
      }
    });

    test('transparent pixels show the surface\'s own yellow, as with the textures off', async () => {
      const { page } = await s.openPage(browser, server.url);
      try {
        // A wholly transparent image: the floor as plain as with the textures off.
        await s.dropFile(page, clearPng(path.join(work, 'clear.png')), 'image/png');
        await page.waitForFunction(() => document.getElementById('image-message').textContent === '');
        await frames(page, 5);
        const picture = await s.settle(page);
        const plain = s.readPng(path.join(s.ROOT, 'tests/pictures/untextured.png'));
        const same = (a, b, [left, top, right, bottom]) => {
          let n = 0;
          for (let y = top; y < bottom; y++) {
            for (let x = left; x < right; x++) {
              const i = (y * a.width + x) * 4;
              if ([0, 1, 2].every((c) => Math.abs(a.data[i + c] - b.data[i + c]) <= FUZZ)) n++;
            }
          }
          return n / ((right - left) * (bottom - top));
        };
        const share = same(picture, plain, s.FLOOR);
        assert.ok(share > 0.95, `only ${share} of the floor is as with the textures off`);
      } finally {
        await page.close();
      }
    });
  });
}

const frames = (page, n) => page.evaluate((n) => new Promise((resolve) => {
  const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
  step(n);
}), n);
