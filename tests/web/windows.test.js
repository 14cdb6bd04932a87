// The one-canvas layer with a sub-window away from the canvas's corner
// (fixture/sub_windows.c, at 150, 100, 200 x 200): where each window draws,
// its size while it draws, and which window's callbacks get the pointer and
// the keys, in whose coordinates. The viewer's own inset lies at the
// corner, where its coordinates and the canvas's are the same.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const s = require('./support');

let server;
let browser;
let page;

const printed = () => page.evaluate(() => lines.splice(0));

before(async () => {
  server = await s.servePage(path.join(path.dirname(s.PAGE_DIR), 'fixture'));
  browser = await s.launchBrowser();
  page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => lines.length >= 2);
  await s.settle(page);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('each window draws in its own rectangle at its own size', async () => {
  assert.deepStrictEqual((await printed()).sort(), ['1 display 600 600', '2 display 200 200']);
  const picture = await s.capture(page);
  const at = (x, y) => Array.from(picture.data.slice((y * 600 + x) * 4, (y * 600 + x) * 4 + 3)).join();
  for (const [x, y] of [[150, 100], [349, 299], [250, 200]]) assert.strictEqual(at(x, y), '255,0,0', `${x},${y}`);
  for (const [x, y] of [[149, 100], [350, 299], [150, 99], [349, 300], [0, 0], [599, 599]]) {
    assert.strictEqual(at(x, y), '0,0,255', `${x},${y}`);
  }
});

test('a press over the sub-window, and its drag wherever it goes, reach the sub-window in its coordinates', async () => {
  await printed();
  await s.drag(page, 'left', [160, 110], 340, 290, 2); // ends at 500, 400, outside it
  assert.deepStrictEqual(await printed(), [
    '2 mouse 0 0 10 10',
    '2 motion 180 155',
    '2 motion 350 300',
    '2 mouse 0 1 350 300',
  ]);
  await s.drag(page, 'right', [50, 400], 0, 10, 1);
  assert.deepStrictEqual(await printed(), ['1 mouse 2 0 50 400', '1 motion 50 410', '1 mouse 2 1 50 410']);
});

test('keys go to the window under the pointer, in its coordinates', async () => {
  await printed();
  const o = await s.canvasOrigin(page);
  await page.mouse.move(o.x + 200, o.y + 150);
  await s.pressKey(page, 'k');
  await page.mouse.move(o.x + 500, o.y + 500);
  await s.pressKey(page, 'k');
  assert.deepStrictEqual(await printed(), ['2 key 107 50 50', '1 key 107 500 500']);
});
