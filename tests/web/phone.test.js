// The page on a phone: Chromium's emulation of a 390 x 844 touch screen at
// three device pixels per CSS pixel. The page fits the width, a drag on the
// canvas scrolls nothing, touch drags as the mouse buttons do, and the
// on-screen keys press every key of packaging/keys.tsv.
'use strict';

const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support');
const { FUZZ, TOLERANCE } = require('./tolerances');

s.failOnPageErrors(afterEach);

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const chromium = s.servedInChromium({ before, after });

async function openPhone() {
  const page = await chromium.browser.newPage();
  await page.setViewport(PHONE);
  // Every touch event as the page gets it, before the page's own listener.
  await page.evaluateOnNewDocument(() => {
    window.touchesSeen = [];
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
      window.addEventListener(type, (e) => window.touchesSeen.push(
        `${type} ${[...e.touches].map((t) => `${t.clientX},${t.clientY}`).join(' ')}`), { capture: true });
    }
  });
  const messages = [];
  page.on('console', (m) => messages.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => messages.push({ type: 'pageerror', text: String(e) }));
  await page.goto(chromium.server.url);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
  await s.settle(page);
  const cdp = await page.createCDPSession();
  // Touch points, in CSS pixels of the page, as the screen sends them: the
  // fingers still down, each [x, y] or [x, y, id] (its place in the list by
  // default).
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y, id = undefined], i) => ({ x, y, id: id ?? i })),
  });
  return { page, messages, touch };
}

// One finger, or two, put down at POINTS (canvas CSS pixels), moved by
// (dx, dy) each in `steps` touch moves, two fingers also spread further
// apart by APART ([x, y], the second finger's offset from the first grows
// by it, half each way), then lifted: together, or one at a time
// (`oneByOne`), the first finger first, the other moved on by 40 pixels
// down before it lifts too.
async function gesture({ page, touch }, points, dx, dy, steps, apart = [0, 0], oneByOne = false) {
  const o = await s.canvasOrigin(page);
  const at = (i) => points.map(([x, y], finger) => {
    const half = finger === 1 ? 0.5 : finger === 0 && points.length > 1 ? -0.5 : 0;
    return [
      o.x + x + Math.trunc(((dx + half * apart[0]) * i) / steps),
      o.y + y + Math.trunc(((dy + half * apart[1]) * i) / steps),
    ];
  });
  await touch('touchStart', at(0));
  for (let i = 1; i <= steps; i++) await touch('touchMove', at(i));
  if (oneByOne && points.length > 1) {
    // (A touchEnd's points are the fingers that lift.)
    const [[x0, y0], [x, y]] = at(steps);
    await touch('touchEnd', [[x0, y0, 0]]);
    for (let down = 10; down <= 40; down += 10) await touch('touchMove', [[x, y + down, 1]]);
  }
  await touch('touchEnd', []);
}

const errors = (messages) => messages.filter((m) => m.type === 'error' || m.type === 'pageerror');

test('the page fits the phone: no horizontal scroll, the canvas scaled to the width, its buffer 600 x 600', async () => {
  const phone = await openPhone();
  const { page } = phone;
  const fit = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {
      scrollWidth: document.documentElement.scrollWidth,
      innerWidth,
      left: r.left,
      right: r.right,
      square: Math.abs(r.width - r.height) < 0.5,
      buffer: [canvas.width, canvas.height],
      fontSize: parseFloat(getComputedStyle(document.body).fontSize),
    };
  });
  assert.ok(fit.scrollWidth <= fit.innerWidth, `the page is ${fit.scrollWidth} wide in ${fit.innerWidth}`);
  assert.strictEqual(fit.innerWidth, 390, 'the layout is as wide as the screen');
  assert.ok(fit.left >= 0 && fit.right <= 390 && fit.right - fit.left > 300, `canvas from ${fit.left} to ${fit.right}`);
  assert.ok(fit.square, 'the canvas keeps its square');
  assert.deepStrictEqual(fit.buffer, [600, 600]);
  assert.strictEqual(fit.fontSize, 16);

  // A one-finger drag down the canvas turns the scene and scrolls nothing.
  const before = await s.capture(page);
  await gesture(phone, [[200, 100]], 0, 250, 10);
  assert.deepStrictEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0], 'the page scrolled');
  assert.ok(s.difference(before, await s.settle(page)).count > 1000, 'the drag did not turn the scene');
  assert.deepStrictEqual(errors(phone.messages), [], 'console errors');
  await page.close();
});

// The picture after a touch gesture, and after the mouse drag that it
// stands for, each on a fresh page in the same emulation.
// Two fingers' spread is the distance between them, whichever way they lie:
// each pair below lies 80 pixels apart about (250, 190) and spreads to 110
// (or pinches in to 50), a right-button drag of 30 pixels down (or up).
const UPRIGHT = [[250, 150], [250, 230]];
const SIDEWAYS = [[210, 190], [290, 190]];
const DIAGONAL = [[226, 158], [274, 222]]; // 48 across and 64 down: 80 apart
const GESTURES = [
  { name: 'one finger', points: [[250, 150]], dx: 40, dy: 25, button: 'left' },
  { name: 'two fingers moved down', points: UPRIGHT, dx: 0, dy: 30, button: 'right' },
  { name: 'two fingers spread up and down', points: UPRIGHT, apart: [0, 30], button: 'right' },
  { name: 'two fingers pinched together up and down', points: UPRIGHT, apart: [0, -30], button: 'right' },
  { name: 'two fingers spread sideways', points: SIDEWAYS, apart: [30, 0], button: 'right' },
  { name: 'two fingers pinched together sideways', points: SIDEWAYS, apart: [-30, 0], button: 'right' },
  { name: 'two fingers spread diagonally', points: DIAGONAL, apart: [18, 24], button: 'right' },
  { name: 'two fingers pinched together diagonally', points: DIAGONAL, apart: [-18, -24], button: 'right' },
  // The finger left when one of two lifts does nothing until it lifts too.
  { name: 'two fingers moved down, lifted one at a time,', points: UPRIGHT, dx: 0, dy: 30,
    button: 'right', oneByOne: true },
  { name: 'two fingers spread, lifted one at a time,', points: UPRIGHT, apart: [0, 30], button: 'right', oneByOne: true },
].map((g) => {
  const apart = g.apart || [0, 0];
  const [[x0, y0], [x1, y1] = [x0, y0]] = g.points;
  const spread = Math.hypot(x1 - x0 + apart[0], y1 - y0 + apart[1]) - Math.hypot(x1 - x0, y1 - y0);
  return { dx: 0, dy: 0, ...g, apart, spread };
});
// The scale changes by a factor for each move event, so a drag's picture
// depends on how its moves come: one move of both fingers, sent as one
// event, can reach the page as one event per finger when the machine is
// busy (seen: the first finger's, then the second's), which is another
// gesture with another picture. A gesture that came so is made again on a
// fresh page, up to three times, and the test fails if it never came whole.
const TRIES = 3;
const wholeMoves = (seen, fingers) =>
  seen.filter((e) => e.startsWith('touchmove ') && e.split(' ').length - 1 === fingers).length;
for (const g of GESTURES) {
  test(`${g.name} drags as the ${g.button} button does, pixel for pixel`, async (t) => {
    let start;
    let touched;
    let seen;
    for (let tries = 1; ; tries++) {
      const phone = await openPhone();
      start = await s.capture(phone.page);
      await gesture(phone, g.points, g.dx, g.dy, 1, g.apart, g.oneByOne);
      touched = await s.settle(phone.page);
      seen = await phone.page.evaluate(() => window.touchesSeen);
      assert.deepStrictEqual(errors(phone.messages), [], 'console errors');
      await phone.page.close();
      if (wholeMoves(seen, g.points.length) === 1) break;
      assert.ok(tries < TRIES, `the gesture's one move never reached the page as one event: ${seen.join('; ')}`);
      t.diagnostic(`the gesture's one move reached the page otherwise (${seen.join('; ')}): made again`);
    }

    const mouse = await openPhone();
    const x = g.points.reduce((sum, p) => sum + p[0], 0) / g.points.length;
    const y = g.points.reduce((sum, p) => sum + p[1], 0) / g.points.length;
    await s.drag(mouse.page, g.button, [x, y], g.dx, g.dy + g.spread, 1);
    const dragged = await s.settle(mouse.page);
    await mouse.page.close();

    assert.ok(s.difference(start, dragged).count > 1000, 'the mouse drag changed nothing');
    const { count, diff } = s.difference(touched, dragged);
    if (count > 0) {
      const name = `phone-${g.name.replace(/\W+/g, '-').replace(/-$/, '')}`;
      s.keepFailure(`${name}-mouse`, dragged);
      s.keepFailure(`${name}-start`, start);
      assert.fail(`touch and mouse pictures differ in ${count} pixels: the touch picture is ` +
        `${s.keepFailure(`${name}-touch`, touched, diff)}, beside -mouse and -start; the page got ${seen.join('; ')}`);
    }
  });
}

test('a tap on w gives the wire picture; the keys cover the key table; a tap on q ends with status 1', async () => {
  const { page, messages } = await openPhone();
  const keys = await page.$$eval('#pad button', (bs) => bs.map((b) => b.dataset.key));
  const table = fs.readFileSync(path.join(s.ROOT, 'packaging/keys.tsv'), 'utf8').trim().split('\n').slice(1)
    .map((line) => line.split('\t')[0])
    .filter((input) => !/drag/.test(input))
    .map((input) => input.replace(/`/g, '')[0]);
  // q closes the viewer: it comes last, apart from the others.
  const quitLast = [...table.filter((k) => k !== 'q'), 'q'];
  assert.deepStrictEqual(keys, quitLast, 'an on-screen key for each key of the table');

  const tap = async (key) => {
    const button = await page.$(`#pad button[data-key="${key}"]`);
    await button.scrollIntoView();
    const box = await button.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  await tap('w');
  // The tap leaves the keys with the canvas, for a keyboard joined to the phone.
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'canvas', 'the focus after a tap on w');
  // The canvas drawn at 600 x 600 CSS pixels, one device pixel each, to
  // compare with the reference picture; the page stays a touch page.
  await page.setViewport({ ...PHONE, width: 900, deviceScaleFactor: 1 });
  await page.evaluate(() => window.scrollTo(0, 0));
  const picture = await s.settle(page);
  const { count } = s.difference(picture, s.readPng(path.join(s.ROOT, 'tests/pictures/wire.png')), FUZZ);
  assert.ok(count <= TOLERANCE.wire, `${count} pixels differ from wire.png`);

  await page.setViewport(PHONE);
  await tap('q');
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined);
  assert.strictEqual(await page.evaluate(() => document.body.dataset.exitStatus), '1');
  assert.ok(await page.$$eval('#pad button', (bs) => bs.every((b) => b.disabled)), 'keys still enabled');
  assert.deepStrictEqual(errors(messages), [], 'console errors');
  await page.close();
});

// A touch that the browser cancels (a call comes in, the system takes the
// gesture) ends the drag: a tap after it carries nothing on. A third finger
// ends the drag too, and nothing happens until every finger is up. Each
// gives the picture of the one-finger drag before it: a left drag, whose
// turn is the sum of its moves however they come.
const AFTER_DRAG = [
  {
    name: 'a cancelled touch, then a tap elsewhere',
    after: async (touch, o) => {
      await touch('touchCancel', []);
      await touch('touchStart', [[o.x + 100, o.y + 300]]);
      await touch('touchEnd', []);
    },
  },
  {
    name: 'two more fingers, moved, lifted down to two, moved, lifted',
    after: async (touch, o, [x, y]) => {
      const three = (dy) => [[x, y + dy, 0], [o.x + 150, o.y + 300 + dy, 1], [o.x + 350, o.y + 300 + dy, 2]];
      await touch('touchStart', three(0));
      await touch('touchMove', three(50));
      await touch('touchEnd', [three(50)[2]]);
      await touch('touchMove', three(90).slice(0, 2));
      await touch('touchMove', three(130).slice(0, 2).map(([px, py, id]) => [px + 40, py, id]));
      await touch('touchEnd', []);
    },
  },
];
for (const { name, after } of AFTER_DRAG) {
  test(`a one-finger drag, then ${name}: the picture of the drag alone`, async () => {
    const phone = await openPhone();
    const o = await s.canvasOrigin(phone.page);
    const from = [o.x + 250, o.y + 150];
    const to = [from[0] + 40, from[1] + 25];
    await phone.touch('touchStart', [from]);
    await phone.touch('touchMove', [to]);
    await after(phone.touch, o, to);
    const touched = await s.settle(phone.page);
    assert.deepStrictEqual(errors(phone.messages), [], 'console errors');
    await phone.page.close();

    const mouse = await openPhone();
    await s.drag(mouse.page, 'left', [250, 150], 40, 25, 1);
    const dragged = await s.settle(mouse.page);
    await mouse.page.close();
    const { count, diff } = s.difference(touched, dragged);
    if (count > 0) {
      const file = s.keepFailure(`phone-after-drag-${name.replace(/\W+/g, '-')}`, touched, diff);
      assert.fail(`${count} pixels differ from the drag alone: ${file}`);
    }
  });
}

// The canvas as large as fits the width and the height left for it, wholly
// in view on load, and every on-screen key in view beside or below it: a
// phone held upright, the same phone held sideways, a desktop window, and
// the two sizes on either side of the layouts' threshold, a tablet held
// upright and a window a little less wide than tall, where the keys stand
// below a full-size picture. At 400 % zoom of a 1280 x 1024 window the
// heading wraps and the canvas is still whole (the keys are further down).
const VIEWPORTS = [
  { name: 'phone upright', viewport: PHONE, keys: 'below' },
  { name: 'phone sideways', viewport: { ...PHONE, width: 844, height: 390 }, keys: 'beside' },
  { name: 'desktop window', viewport: { width: 1280, height: 720 }, keys: 'beside' },
  { name: 'tablet upright', viewport: { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    keys: 'below' },
  { name: 'window nearly square', viewport: { width: 900, height: 1000 }, keys: 'below' },
  { name: 'window zoomed to 400 %', viewport: { width: 320, height: 256, deviceScaleFactor: 4 }, keys: 'below',
    keysInView: false },
];
for (const { name, viewport, keys, keysInView } of VIEWPORTS) {
  test(`the page fits a ${name} (${viewport.width} x ${viewport.height}): canvas and keys in view, none cut off`, async () => {
    const page = await chromium.browser.newPage();
    await page.setViewport(viewport);
    await page.goto(chromium.server.url);
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
    await s.assertFits(page, { keys, keysInView });
    await page.close();
  });
}
