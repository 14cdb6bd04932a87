// The page keeps drawing: a thousand frames as fast as the browser draws
// them, with no error (WebGL's included) and the program still running. A GL layer that keeps
// a little of every frame (a leak in gl4es's merged draws ran the program
// out of memory after about 800 frames) ends the program long before that.
'use strict';

const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const s = require('./support');

s.failOnPageErrors(afterEach);

const FRAMES = 1000;
let server;
let browser;

before(async () => {
  server = await s.servePage();
  browser = await s.launchBrowser({ unlimited: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test(`the page draws ${FRAMES} frames with no error`, { timeout: 180000 }, async () => {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (m) => messages.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => messages.push({ type: 'pageerror', text: String(e) }));
  await s.countMainFrames(page);
  try {
    await page.goto(server.url);
    await page.waitForFunction(
      (frames) => window.mainFrames >= frames || /ended/.test(document.getElementById('status').textContent),
      { timeout: 170000, polling: 500 },
      FRAMES,
    );
    const drawn = await page.evaluate(() => window.mainFrames);
    const status = await page.$eval('#status', (e) => e.textContent);
    // WebGL reports a GL error of a frame as a warning that starts "WebGL:".
    const errors = messages.filter(
      (m) => m.type === 'error' || m.type === 'pageerror' || (m.type === 'warn' && m.text.startsWith('WebGL:')),
    );
    assert.deepStrictEqual(errors, []);
    assert.ok(drawn >= FRAMES, `only ${drawn} frames drawn; status "${status}"`);
    assert.strictEqual(status, 'Running.');
  } finally {
    await page.close();
  }
});
