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

// A click on the on-screen key KEY, as the mouse makes it.
async function clickKey(page, key) {
  const [x, y] = await page.evaluate((key) => {
    const r = document.querySelector(`#pad button[data-key="${key}"]`).getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, key);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.up();
}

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
        // The on-screen keys are one Tab stop: the image controls are near.
        const order = ['#canvas', `key ${keys[0]}`, '#surface', '#file'];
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

        // Inside the group the arrow keys, Home and End move; the group's
        // Tab stop stays on the key last reached.
        await s.pressKey(page, 'Tab');
        const moves = [];
        for (const key of ['Left', 'Right', 'Down', 'End', 'Up', 'Home']) {
          await s.pressKey(page, key);
          moves.push(await focused(page));
        }
        const last = keys.length - 1;
        assert.deepStrictEqual(moves, [0, 1, 2, last, last - 1, 0].map((i) => `key ${keys[i]}`), 'arrows, End and Home');
        while ((await focused(page)) !== 'key w') await s.pressKey(page, 'Right');
        await s.pressKey(page, 'Tab');
        await s.pressKey(page, 'BackTab');
        assert.strictEqual(await focused(page), 'key w', 'Shift+Tab back into the group');
        // Enter and Space press the key, which keeps the focus.
        await s.pressKey(page, 'Enter');
        await assertShows(page, 'start', 'Enter on the on-screen w');
        await s.pressKey(page, 'Space');
        await assertShows(page, 'wire', 'Space on the on-screen w');
        assert.strictEqual(await focused(page), 'key w', 'the focus after Enter and Space');
        // The arrows moved nothing in the program.
        await s.pressKey(page, 'BackTab');
        assert.strictEqual(await focused(page), '#canvas');
        await s.pressKey(page, 'w');
        await assertShows(page, 'start', 'w typed in the canvas again');

        // Escape leaves the canvas: keys no longer reach the program, and Tab
        // goes on to the next control.
        await s.pressKey(page, 'Escape');
        assert.notStrictEqual(await focused(page), '#canvas', 'Escape left the focus in the canvas');
        await s.pressKey(page, 'w');
        await assertShows(page, 'start', 'w typed after Escape');
        await s.pressKey(page, 'Tab');
        assert.strictEqual(await focused(page), 'key w', 'Tab after Escape: the group, at the key last reached');
        // A click on the picture gives it the keys back.
        await s.pressKey(page, 'BackTab');
        await s.pressKey(page, 'Escape');
        const o = await s.canvasOrigin(page);
        await page.mouse.move(o.x + 400, o.y + 400);
        await page.mouse.down();
        await page.mouse.up();
        await s.pressKey(page, 'w');
        await assertShows(page, 'wire', 'w typed after Escape and a click on the picture');
      } finally {
        await page.close();
      }
    });

    // A visitor who mixes the mouse and the keyboard: after a click on an
    // on-screen key, keys typed go on reaching the program, and Space does
    // not press that key again. Each key's effect is announced, in the key
    // table's words, once per key and not per frame.
    test('after a click on an on-screen key, typed keys reach the program; each key is announced', async () => {
      const { page } = await s.openPage(browser, server.url);
      try {
        await page.evaluate(() => {
          window.announced = [];
          const said = document.getElementById('said');
          new MutationObserver(() => window.announced.push(said.textContent.trim()))
            .observe(said, { childList: true, characterData: true, subtree: true });
        });
        await clickKey(page, 'w');
        await assertShows(page, 'wire', 'a click on the on-screen w');
        assert.strictEqual(await focused(page), '#canvas', 'the focus after the click');
        await s.applyInput(page, 'Space w R R R U U Left Left Down');
        await assertShows(page, 'camera', 'Space, w and the camera keys typed after the click');
        await s.applyInput(page, 'a');
        await frames(page, 30);
        await s.applyInput(page, 'a');
        assert.deepStrictEqual(await page.evaluate(() => window.announced), [
          'Wire or solid drawing', 'Wire or solid drawing',
          ...Array(3).fill("Moves the eye one unit to the right"), ...Array(2).fill('Moves the eye one unit up'),
          ...Array(2).fill('Moves the look-at point one unit left'), 'Moves the look-at point one unit down',
          ...Array(2).fill('Starts the robot spinning on the spot, as fast as the machine draws'),
        ], 'what the live region said');
        assert.strictEqual(await page.$eval('#said', (e) => e.getAttribute('aria-live')), 'polite');
      } finally {
        await page.close();
      }
    });

    test('the page runs from disk, as an unpacked download, draws the start picture and takes an image', async () => {
      // A copy of the page's folder, away from the build and any server.
      const folder = path.join(work, 'unpacked');
      fs.cpSync(s.PAGE_DIR, folder, { recursive: true });
      const { page, messages } = await s.openPage(browser, pathToFileURL(path.join(folder, 'index.html')).href);
      try {
        await assertShows(page, 'start', 'from disk');
        // The image is read off the page's thread there too (WebKit's
        // worker cannot read a file from such a page: the page reads it).
        await s.dropFile(page, s.solidPng(path.join(work, 'blue.png'), [0, 0, 255]), 'image/png');
        const dark = (r, g, b) => r < 20 && g < 20 && b < 20;
        let floor = 0;
        for (let tries = 0; tries < 50 && floor <= 0.95; tries++) floor = s.share(await s.capture(page), s.FLOOR, dark);
        assert.ok(floor > 0.95, `only ${floor} of the floor shows the dropped image`);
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
          await s.assertFits(page, { keys: 'beside' });
        }
      } finally {
        await page.close();
      }
    });
  });
}
