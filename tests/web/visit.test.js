// A visit as a user makes one, in Chromium, Firefox ESR and WebKitGTK: with
// the keyboard alone (Tab and Shift+Tab through the whole page, keys to the
// program and to its on-screen keys, Escape out of the canvas); the page's
// folder opened from disk, as an unpacked download is; a clean load, which
// writes nothing to the console; and windows of a sideways phone's size and
// a desktop's, which the page fits.
'use strict';

const { describe, test: nodeTest, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const s = require('./support');
const engines = require('./engines');
const { FUZZ, TOLERANCE } = require('./tolerances');

s.failOnPageErrors(afterEach);

const LAUNCH = { chromium: () => s.launchBrowser(), ...engines.launch };
const reference = (name) => s.readPng(path.join(s.ROOT, 'tests/pictures', `${name}.png`));

// Whether the canvas shows the reference picture NAME, within its tolerance.
async function assertShows(page, name, what) {
  const picture = await s.settle(page);
  const { count } = s.difference(picture, reference(name), FUZZ);
  assert.ok(count <= TOLERANCE[name], `${what}: ${count} pixels differ from ${name}.png`);
}

// The element with the focus: an on-screen key by its key, else by its id.
const focused = (page) => page.evaluate(() => {
  const e = document.activeElement;
  if (!e || e === document.body) return 'nothing';
  return e.dataset.key !== undefined ? `key ${e.dataset.key}` : `#${e.id}`;
});

const frames = (page, n) => page.evaluate((n) => new Promise((resolve) => {
  const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
  step(n);
}), n);

for (const engine of ['chromium', 'firefox', 'webkit']) {
  const skip = engine === 'chromium' ? false : engines.missing(engine) || false;
  describe(engine, { skip }, () => {
    let server;
    let browser;
    // A test whose WebKit session is lost under it runs once more.
    const test = engines.againAfterLostSession(nodeTest, () => browser);
    let work;
    before(async () => {
      server = await s.servePage();
      browser = await LAUNCH[engine]();
      work = fs.mkdtempSync(path.join(os.tmpdir(), `viewer-visit-${engine}-`));
    });
    after(async () => {
      await browser?.close();
      await server?.close();
      if (work) fs.rmSync(work, { recursive: true, force: true });
    });

    test('a visit with the keyboard alone reaches the program, its keys, the surface menu and the file field, and back', async () => {
      const { page } = await s.openPage(browser, server.url);
      try {
        const keys = await page.evaluate(() => [...document.querySelectorAll('#pad button')].map((b) => b.dataset.key));
        const order = ['#canvas', ...keys.map((k) => `key ${k}`), '#surface', '#file'];
        assert.strictEqual(await focused(page), '#canvas', 'the canvas has the focus on load');
        await s.pressKey(page, 'w');
        await assertShows(page, 'wire', 'w typed in the canvas');

        const forth = ['#canvas'];
        for (let i = 1; i < order.length; i++) {
          await s.pressKey(page, 'Tab');
          forth.push(await focused(page));
        }
        assert.deepStrictEqual(forth, order, 'Tab from the canvas on');
        const back = ['#file'];
        for (let i = 1; i < order.length; i++) {
          await s.pressKey(page, 'BackTab');
          back.push(await focused(page));
        }
        assert.deepStrictEqual(back, [...order].reverse(), 'Shift+Tab back to the canvas');
        // Tab and Shift itself reached the program as nothing it acts on.
        await assertShows(page, 'wire', 'Tab and Shift+Tab');

        await s.pressKey(page, 'w');
        await assertShows(page, 'start', 'w typed in the canvas again');
        // Tab on to the on-screen w, and Enter presses it.
        while ((await focused(page)) !== 'key w') await s.pressKey(page, 'Tab');
        await s.pressKey(page, 'Enter');
        await assertShows(page, 'wire', 'Enter on the on-screen w');

        // Escape leaves the canvas: keys no longer reach the program.
        while ((await focused(page)) !== '#canvas') await s.pressKey(page, 'BackTab');
        await s.pressKey(page, 'Escape');
        assert.notStrictEqual(await focused(page), '#canvas', 'Escape left the focus in the canvas');
        await s.pressKey(page, 'w');
        await assertShows(page, 'wire', 'w typed after Escape');
        await s.pressKey(page, 'Tab');
        assert.match(await focused(page), /^key |^#canvas$/, 'Tab after Escape goes on from the canvas');
      } finally {
        await page.close();
      }
    });

    test('the page runs from disk, as an unpacked download, and draws the start picture', async () => {
      // A copy of the page's folder, away from the build and any server.
      const folder = path.join(work, 'unpacked');
      fs.cpSync(s.PAGE_DIR, folder, { recursive: true });
      const { page, messages } = await s.openPage(browser, pathToFileURL(path.join(folder, 'index.html')).href);
      try {
        await assertShows(page, 'start', 'from disk');
        assert.deepStrictEqual(messages.filter((m) => m.type === 'error' || m.type === 'pageerror'), []);
      } finally {
        await page.close();
      }
    });

    test('a clean load writes nothing to the console', async () => {
      const { page, messages } = await s.openPage(browser, server.url);
      try {
        await frames(page, 30);
        // What the browser's driver passes on (Chromium's and Firefox's), and
        // what the page itself wrote (support.js's recorder, in every engine).
        assert.deepStrictEqual(messages, [], 'console messages');
        assert.deepStrictEqual(await page.evaluate(() => window.consoleRecord), [], 'console calls');
      } finally {
        await page.close();
      }
    });

    // A phone-sized window held sideways and a desktop window (the
    // phones themselves are Chromium's emulation, phone.test.js). Last:
    // WebKit's one window keeps its new size.
    test('the page fits a window of 844 x 390 and one of 1280 x 720', async () => {
      const page = await browser.newPage();
      try {
        for (const viewport of [{ width: 844, height: 390 }, { width: 1280, height: 720 }]) {
          await page.setViewport(viewport);
          await page.goto(server.url);
          await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
          assert.deepStrictEqual(await page.evaluate(() => [innerWidth, innerHeight]),
            [viewport.width, viewport.height], 'the window\'s page size');
          await s.assertFits(page);
        }
      } finally {
        await page.close();
      }
    });
  });
}
