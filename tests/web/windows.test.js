// The one-canvas layer with a sub-window away from the canvas's corner
// (fixture/sub_windows.c, at 150, 100, 200 x 200): where each window draws,
// its size while it draws, and which window's callbacks get the pointer and
// each kind of key, in whose coordinates, with the sub-window shown and
// hidden. The viewer's own inset lies at the corner, where its coordinates
// and the canvas's are the same.
'use strict';

const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const s = require('./support');

s.failOnPageErrors(afterEach);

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

// Keys of each kind with the pointer over either window: the keyboard's go
// to the window under the pointer, in its coordinates; the page's on-screen
// keys go to the main window, wherever the pointer is.
const KEY_ROUTES = [
  { kind: 'a character', send: () => s.pressKey(page, 'k'), sub: '2 key 107 50 50', main: '1 key 107 500 500' },
  { kind: 'an arrow', send: () => s.pressKey(page, 'Left'), sub: '2 special 100 50 50', main: '1 special 100 500 500' },
  {
    kind: 'an on-screen character',
    send: () => page.evaluate(() => Module._canvas_main_window_key(107, 0)),
    sub: '1 key 107 200 150',
    main: '1 key 107 500 500',
  },
  {
    kind: 'an on-screen arrow',
    send: () => page.evaluate(() => Module._canvas_main_window_key(101, 1)),
    sub: '1 special 101 200 150',
    main: '1 special 101 500 500',
  },
];
test('keys go to the window under the pointer, in its coordinates; on-screen keys to the main window', async () => {
  const o = await s.canvasOrigin(page);
  for (const route of KEY_ROUTES) {
    await printed();
    await page.mouse.move(o.x + 200, o.y + 150);
    await route.send();
    await page.mouse.move(o.x + 500, o.y + 500);
    await route.send();
    assert.deepStrictEqual(await printed(), [route.sub, route.main], route.kind);
  }
});

test('every key of the key table reaches the program as the key its row names', async () => {
  const o = await s.canvasOrigin(page);
  await page.mouse.move(o.x + 500, o.y + 500);
  await printed();
  const keys = s.keyTable(500, 500);
  for (const { word } of keys) await s.pressKey(page, word);
  assert.deepStrictEqual(await printed(), keys.flatMap((k) => k.lines));
});

test('a hidden sub-window is not drawn and takes no input: the main window under it does', async () => {
  const o = await s.canvasOrigin(page);
  const inside = (picture) => Array.from(picture.data.slice((200 * 600 + 250) * 4, (200 * 600 + 250) * 4 + 3)).join();
  await page.evaluate(() => Module._toggle_sub_window());
  try {
    assert.strictEqual(inside(await s.settle(page)), '0,0,255', 'the hidden sub-window is drawn');
    await printed();
    await s.drag(page, 'left', [160, 110], 5, 0, 1);
    await page.mouse.move(o.x + 200, o.y + 150);
    await s.pressKey(page, 'k');
    assert.deepStrictEqual(await printed(), [
      '1 mouse 0 0 160 110',
      '1 motion 165 110',
      '1 mouse 0 1 165 110',
      '1 key 107 200 150',
    ]);
  } finally {
    await page.evaluate(() => Module._toggle_sub_window());
  }
  assert.strictEqual(inside(await s.settle(page)), '255,0,0', 'the sub-window did not come back');
  await printed();
  await s.drag(page, 'left', [160, 110], 5, 0, 1);
  assert.deepStrictEqual(await printed(), ['2 mouse 0 0 10 10', '2 motion 15 10', '2 mouse 0 1 15 10']);
});

test('a second button pressed during a drag goes to the window that got the first', async () => {
  const o = await s.canvasOrigin(page);
  await printed();
  await page.mouse.move(o.x + 160, o.y + 110);
  await page.mouse.down({ button: 'left' });
  await page.mouse.move(o.x + 500, o.y + 500);
  await page.mouse.down({ button: 'right' });
  await page.mouse.up({ button: 'left' });
  await page.mouse.up({ button: 'right' });
  assert.deepStrictEqual(await printed(), [
    '2 mouse 0 0 10 10',
    '2 motion 350 400',
    '2 mouse 2 0 350 400',
    '2 mouse 0 1 350 400',
    '2 mouse 2 1 350 400',
  ]);
});
