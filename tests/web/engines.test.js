// The page in Firefox ESR and in WebKitGTK, each in a real window on the
// X display (see engines.js): the start, wire, flat, untextured and no-inset
// (p) states and a left drag (rotated) against the desktop's reference
// pictures, with the tolerances of the Chromium tests; every key of the key
// table; q; and a dropped image. Chromium runs every state
// (pictures.test.js).
'use strict';

const { describe, test: nodeTest, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const s = require('./support');
const engines = require('./engines');
const { FUZZ, TOLERANCE } = require('./tolerances');

s.failOnPageErrors(afterEach);

const STATES = ['start', 'wire', 'flat', 'untextured', 'no-inset', 'rotated'];
const measure = Boolean(process.env.VIEWER_WEB_MEASURE);

for (const engine of ['firefox', 'webkit']) {
  describe(engine, { skip: engines.missing(engine) || false }, () => {
    let server;
    let browser;
    // A test whose WebKit session is lost under it runs once more.
    const test = engines.againAfterLostSession(nodeTest, () => browser);
    let work;
    before(async () => {
      server = await s.servePage();
      browser = await engines.launch[engine]();
      work = fs.mkdtempSync(path.join(os.tmpdir(), `viewer-${engine}-`));
    });
    after(async () => {
      await browser?.close();
      await server?.close();
      if (work) fs.rmSync(work, { recursive: true, force: true });
    });

    for (const state of s.readStates().filter((st) => STATES.includes(st.name))) {
      test(`state ${state.name} matches its reference picture`, async () => {
        const { page } = await s.openPage(browser, server.url);
        try {
          await s.applyInput(page, state.input);
          const picture = await s.settle(page);
          const reference = s.readPng(path.join(s.ROOT, 'tests/pictures', `${state.name}.png`));
          const { count, peak, diff } = s.difference(picture, reference, FUZZ);
          if (measure) {
            console.log(`measure ${engine} ${state.name} ${count} ${peak}`);
            return;
          }
          if (count > TOLERANCE[state.name]) {
            const kept = s.keepFailure(`${engine}-${state.name}`, picture, diff);
            assert.fail(`${engine} ${state.name}: ${count} pixels differ by more than ${FUZZ} ` +
              `(allowed ${TOLERANCE[state.name]}); the page's picture is ${kept}`);
          }
        } finally {
          await page.close();
        }
      });
    }

    test('every key of the key table reaches the program as the key its row names', async () => {
      const fixture = await s.servePage(path.join(path.dirname(s.PAGE_DIR), 'fixture'));
      const page = await browser.newPage();
      try {
        await page.goto(fixture.url);
        await page.waitForFunction(() => lines.length >= 2);
        const o = await s.canvasOrigin(page);
        await page.mouse.move(o.x + 500, o.y + 500);
        await page.evaluate(() => lines.splice(0));
        const keys = s.keyTable(500, 500);
        for (const { word } of keys) await s.pressKey(page, word);
        assert.deepStrictEqual(await page.evaluate(() => lines.splice(0)), keys.flatMap((k) => k.lines));
      } finally {
        await page.close();
        await fixture.close();
      }
    });

    test('q ends the program with status 1', async () => {
      const { page } = await s.openPage(browser, server.url);
      try {
        await s.applyInput(page, 'q');
        await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined);
        assert.strictEqual(await page.evaluate(() => document.body.dataset.exitStatus), '1');
        assert.strictEqual(await page.$eval('#status', (e) => e.textContent), 'The viewer was closed with q.');
      } finally {
        await page.close();
      }
    });

    test('a dropped image shows on the floor', async () => {
      const { page } = await s.openPage(browser, server.url);
      try {
        await s.dropFile(page, s.solidPng(path.join(work, 'blue.png'), [0, 0, 255]), 'image/png');
        // Blue on the yellow floor: the floor's colour modulates the texture to black.
        const dark = (r, g, b) => r < 20 && g < 20 && b < 20;
        let floor = 0;
        for (let tries = 0; tries < 50 && floor <= 0.95; tries++) {
          floor = s.share(await s.capture(page), s.FLOOR, dark);
        }
        assert.ok(floor > 0.95, `only ${floor} of the floor is dark after the drop`);
      } finally {
        await page.close();
      }
    });
  });
}
