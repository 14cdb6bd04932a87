// The page around the program: loading, its title and key list, the canvas
// and the inset, `p`, `q`, and images dropped or chosen for the floor and
// the wall.
'use strict';

const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const s = require('./support');

s.failOnPageErrors(afterEach);

let server;
let browser;
let work;

before(async () => {
  server = await s.servePage();
  browser = await s.launchBrowser();
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'viewer-web-'));
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// Counts the WebGL calls that draw into the canvas, from before the page's
// own scripts run.
async function countDraws(page) {
  await page.evaluateOnNewDocument(() => {
    window.drawCalls = 0;
    const proto = WebGLRenderingContext.prototype;
    for (const name of ['clear', 'drawArrays', 'drawElements']) {
      const real = proto[name];
      proto[name] = function (...args) {
        window.drawCalls++;
        return real.apply(this, args);
      };
    }
  });
}

const frames = (page, n) =>
  page.evaluate((n) => new Promise((resolve) => {
    const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
    step(n);
  }), n);

// Pixels that differ between two pictures, with where they lie.
function changedBox(a, b) {
  const box = { count: 0, left: Infinity, top: Infinity, right: -1, bottom: -1 };
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const i = (y * a.width + x) * 4;
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) {
        box.count++;
        box.left = Math.min(box.left, x);
        box.top = Math.min(box.top, y);
        box.right = Math.max(box.right, x);
        box.bottom = Math.max(box.bottom, y);
      }
    }
  }
  return box;
}

const { FLOOR, WALL, solidPng, dropFile, share } = s;

test('the page loads with the window title, the key list and no error or gl4es warning', async () => {
  const { page, messages } = await s.openPage(browser, server.url);
  await frames(page, 30);
  const bad = messages.filter((m) =>
    m.type === 'error' || m.type === 'pageerror' ||
    /stub|unsupported|not supported|not implemented|INVALID_|GL_INVALID/i.test(m.text));
  assert.deepStrictEqual(bad, [], 'console messages');

  const cmake = fs.readFileSync(path.join(s.ROOT, 'CMakeLists.txt'), 'utf8');
  const title = /set\(VIEWER_WINDOW_TITLE "([^"]+)"\)/.exec(cmake)[1];
  assert.strictEqual(await page.title(), title);

  const keys = fs.readFileSync(path.join(s.ROOT, 'packaging/keys.tsv'), 'utf8').trim().split('\n').slice(1);
  const rows = await page.$$eval('#keys tbody tr', (trs) => trs.map((tr) => tr.cells[0].textContent));
  assert.deepStrictEqual(rows, keys.map((line) => line.split('\t')[0].replace(/`|\*/g, '')));

  assert.deepStrictEqual(await page.$eval('#canvas', (c) => [c.width, c.height]), [600, 600]);
  assert.ok(await page.evaluate(() => document.activeElement === document.getElementById('canvas')),
    'the canvas has the focus after loading');
  // VIEWER_WEB_SCREENSHOT=docs/web.png keeps a picture of the page for the docs.
  if (process.env.VIEWER_WEB_SCREENSHOT) {
    await page.screenshot({ path: path.resolve(s.ROOT, process.env.VIEWER_WEB_SCREENSHOT),
      clip: { x: 0, y: 0, width: 900, height: 900 } });
  }
  await page.close();
});

test('p hides the inset, which covers exactly the top-left 200 x 200, and shows it again', async () => {
  const { page } = await s.openPage(browser, server.url);
  const shown = await s.capture(page);
  await s.applyInput(page, 'p');
  const hidden = await s.settle(page);
  const box = changedBox(shown, hidden);
  assert.ok(box.count > 10000, `hiding the inset changed only ${box.count} pixels`);
  // The sky above the scene is black with the inset or without.
  assert.deepStrictEqual([box.left, box.right, box.bottom], [0, 199, 199], 'what hiding the inset changed');
  await s.applyInput(page, 'p');
  const again = await s.settle(page);
  assert.strictEqual(changedBox(shown, again).count, 0, 'the inset came back as it was');
  await page.close();
});

test('a drag that starts over the inset turns the scene as one in the main window does', async () => {
  const { page } = await s.openPage(browser, server.url);
  await s.drag(page, 'left', [100, 100], 100, 50, 10);
  const picture = await s.settle(page);
  const reference = s.readPng(path.join(s.ROOT, 'tests/pictures/rotated.png'));
  const { count } = s.difference(picture, reference, require('./tolerances').FUZZ);
  assert.ok(count <= require('./tolerances').TOLERANCE.rotated, `${count} pixels differ from rotated.png`);
  await page.close();
});

test('arrow keys and a right-button drag stay in the program: no scrolling, no context menu', async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 700, height: 400 }); // the page is taller than this
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
  for (const key of ['Down', 'Down', 'Right']) await s.pressKey(page, key);
  assert.strictEqual(await page.evaluate(() => [scrollX, scrollY].join()), '0,0');
  const menu = await page.evaluate(() => {
    const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
    return document.getElementById('canvas').dispatchEvent(e);
  });
  assert.strictEqual(menu, false, 'the context menu event was let through');
  await page.close();
});

test('q ends the program with status 1 and no frame follows', async () => {
  const page = await browser.newPage();
  await countDraws(page);
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
  await frames(page, 5);
  await s.applyInput(page, 'q');
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined);
  assert.strictEqual(await page.evaluate(() => document.body.dataset.exitStatus), '1');
  assert.strictEqual(await page.$eval('#status', (e) => e.textContent), 'The viewer was closed with q.');
  const drawn = await page.evaluate(() => window.drawCalls);
  await frames(page, 30);
  assert.strictEqual(await page.evaluate(() => window.drawCalls), drawn, 'draw calls after q');
  await page.close();
});

test('a dropped image shows on the floor on the next frame; a chosen one on the wall', async () => {
  const { page } = await s.openPage(browser, server.url);
  const before = await s.capture(page);
  // Blue on the yellow floor: the floor's colour modulates the texture to black.
  await dropFile(page, solidPng(path.join(work, 'blue.png'), [0, 0, 255]), 'image/png');
  await frames(page, 2);
  const dropped = await s.capture(page);
  const dark = (r, g, b) => r < 20 && g < 20 && b < 20;
  assert.ok(share(before, FLOOR, dark) < 0.05, 'the floor was dark before');
  assert.ok(share(dropped, FLOOR, dark) > 0.95, 'the floor is not dark after the drop');
  assert.strictEqual(share(dropped, WALL, dark), share(before, WALL, dark), 'the wall changed');

  await page.select('#surface', 'texture2.raw');
  const input = await page.$('#file');
  await input.uploadFile(solidPng(path.join(work, 'red.png'), [255, 0, 0]));
  await page.waitForFunction(() => document.getElementById('file').value === '');
  await frames(page, 2);
  const chosen = await s.capture(page);
  // Red on yellow stays red: the wall's bricks are gone.
  const red = (r, g, b) => r > 100 && g < 20 && b < 20;
  assert.ok(share(chosen, WALL, red) > 0.95, 'the wall is not red after choosing the image');
  assert.strictEqual(await page.$eval('#image-message', (e) => e.textContent), '');
  await page.close();
});

// A file dragged from the desktop and dropped on the picture, as the
// browser delivers it: the page takes it, and the browser opens nothing.
test('a file dragged onto the picture is taken by the page, not opened by the browser', async () => {
  const { page } = await s.openPage(browser, server.url);
  const url = page.url();
  const o = await s.canvasOrigin(page);
  const cdp = await page.createCDPSession();
  const data = { items: [], files: [solidPng(path.join(work, 'dragged.png'), [0, 0, 255])], dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop']) {
    await cdp.send('Input.dispatchDragEvent', { type, x: o.x + 400, y: o.y + 400, data });
  }
  const dark = (r, g, b) => r < 20 && g < 20 && b < 20;
  let floor = 0;
  for (let tries = 0; tries < 50 && floor <= 0.95; tries++) floor = share(await s.capture(page), FLOOR, dark);
  assert.strictEqual(page.url(), url, 'the browser opened the file');
  assert.ok(floor > 0.95, `only ${floor} of the floor shows the dropped image`);
  await page.close();
});

test('a file that is not an image is refused with a message and changes nothing', async () => {
  const { page } = await s.openPage(browser, server.url);
  const before = await s.capture(page);
  const text = path.join(work, 'notes.txt');
  fs.writeFileSync(text, 'not a picture\n');
  await dropFile(page, text, 'text/plain');
  // "Reading notes.txt…" stands while the file is read; the refusal follows.
  await page.waitForFunction(() => !/^(Reading|$)/.test(document.getElementById('image-message').textContent));
  assert.match(await page.$eval('#image-message', (e) => e.textContent), /notes\.txt is not an image/);
  await frames(page, 5);
  assert.strictEqual(changedBox(before, await s.capture(page)).count, 0, 'the picture changed');
  await page.close();
});

test('without WebGL the page says so, the program ends with the status of a failed start, and nothing says Running', async () => {
  const noWebGL = await s.launchBrowser({ args: ['--disable-webgl'] });
  try {
    const page = await noWebGL.newPage();
    const statuses = [];
    await page.exposeFunction('sawStatus', (text) => statuses.push(text));
    await page.evaluateOnNewDocument(() => {
      document.addEventListener('DOMContentLoaded', () => {
        const status = document.getElementById('status');
        new MutationObserver(() => window.sawStatus(status.textContent))
          .observe(status, { childList: true, characterData: true, subtree: true });
      });
    });
    await page.goto(server.url);
    await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined);
    await frames(page, 10);
    assert.strictEqual(await page.evaluate(() => document.body.dataset.exitStatus), '69');
    // In words, with a way to try again; the status is for the tests alone.
    assert.strictEqual(await page.$eval('#status', (e) => e.textContent), 'The viewer cannot run in this browser.');
    assert.ok(await page.$eval('#again', (b) => !b.hidden), 'no Start again button');
    assert.deepStrictEqual(statuses.filter((t) => /Running/.test(t)), [], 'a status said Running');
    const problem = await page.$eval('#problem', (e) => (e.hidden ? '' : e.textContent));
    assert.match(problem, /no WebGL/);
    assert.match(problem, /hardware acceleration/);
    assert.ok(await page.$$eval('#pad button', (bs) => bs.length > 0 && bs.every((b) => b.disabled)),
      'on-screen keys offered to no program');
  } finally {
    await noWebGL.close();
  }
});

// Where an image goes for each way of giving it and each choice of the menu:
// that surface changes, the other stays as it was.
const SURFACES = { 'texture.raw': s.FLOOR, 'texture2.raw': s.WALL };
// Share of a region's pixels that differ by more than 5% in some channel.
function regionChange(a, b, [left, top, right, bottom]) {
  let changed = 0;
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) {
      const i = (y * a.width + x) * 4;
      if (Math.max(...[0, 1, 2].map((c) => Math.abs(a.data[i + c] - b.data[i + c]))) > 13) changed++;
    }
  }
  return changed / ((right - left) * (bottom - top));
}
for (const how of ['dropped', 'chosen']) {
  for (const [target, region] of Object.entries(SURFACES)) {
    test(`an image ${how} with ${target} in the menu goes to that surface alone`, async () => {
      const { page } = await s.openPage(browser, server.url);
      const before = await s.capture(page);
      await page.select('#surface', target);
      const image = solidPng(path.join(work, `${how}-${target}.png`), [0, 0, 255]);
      if (how === 'dropped') {
        await dropFile(page, image, 'image/png');
      } else {
        await (await page.$('#file')).uploadFile(image);
      }
      let after = before;
      for (let tries = 0; tries < 50 && regionChange(before, after, region) < 0.9; tries++) {
        await frames(page, 1);
        after = await s.capture(page);
      }
      assert.ok(regionChange(before, after, region) >= 0.9, `the ${target} surface did not change`);
      const other = Object.entries(SURFACES).find(([name]) => name !== target)[1];
      assert.strictEqual(regionChange(before, after, other), 0, 'the other surface changed');
      await page.close();
    });
  }
}

test('after q only the page runs: no frame, key, drag, on-screen key or image reaches the program', async () => {
  const page = await browser.newPage();
  await countDraws(page);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
  await s.applyInput(page, 'a'); // the robot spins: the idle callback draws frames
  await frames(page, 5);
  await s.applyInput(page, 'q');
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined);
  await page.evaluate(() => {
    window.fileWrites = 0;
    const write = Module.FS.writeFile;
    Module.FS.writeFile = (...args) => {
      window.fileWrites++;
      return write(...args);
    };
  });
  const drawn = await page.evaluate(() => window.drawCalls);

  await s.applyInput(page, 'w Left ldrag:50,20 rdrag:30');
  await page.evaluate(() => Module._canvas_main_window_key('w'.charCodeAt(0), 0));
  assert.ok(await page.$$eval('#pad button', (bs) => bs.length > 0 && bs.every((b) => b.disabled)),
    'the on-screen keys are still enabled');
  await dropFile(page, solidPng(path.join(work, 'late.png'), [0, 0, 255]), 'image/png');
  await page.waitForFunction(() => document.getElementById('image-message').textContent !== '');
  await frames(page, 30);

  assert.strictEqual(await page.evaluate(() => window.drawCalls), drawn, 'draw calls after q');
  assert.strictEqual(await page.evaluate(() => window.fileWrites), 0, 'an image was written after q');
  assert.match(await page.$eval('#image-message', (e) => e.textContent), /viewer was closed/);
  assert.strictEqual(await page.$eval('#status', (e) => e.textContent), 'The viewer was closed with q.');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('q: the page says in words that the viewer was closed, and Start again starts it anew', async () => {
  const { page } = await s.openPage(browser, server.url);
  assert.ok(await page.$eval('#again', (b) => b.hidden), 'Start again offered while the viewer runs');
  await s.applyInput(page, 'w q');
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined);
  assert.strictEqual(await page.$eval('#status', (e) => e.textContent), 'The viewer was closed with q.');
  await Promise.all([page.waitForNavigation(), page.click('#again')]);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
  assert.strictEqual(await page.evaluate(() => document.body.dataset.exitStatus), undefined);
  assert.ok(await page.$eval('#again', (b) => b.hidden), 'Start again still offered');
  const { count } = s.difference(await s.settle(page), s.readPng(path.join(s.ROOT, 'tests/pictures/start.png')),
    require('./tolerances').FUZZ);
  assert.ok(count <= require('./tolerances').TOLERANCE.start, `the new start differs in ${count} pixels`);
  await page.close();
});

// A large image takes seconds to decode: here slow.png's decode waits until
// the test lets it finish. Whatever is chosen after it wins, and so does a
// refusal of it that comes after a newer image (slow.png not an image).
const AFTER_SLOW = [
  { name: 'red.png', make: (file) => solidPng(file, [255, 0, 0]), wall: 'red', message: /^$/ },
  { name: 'notes.txt', make: (file) => fs.writeFileSync(file, 'not a picture\n'), wall: 'bricks',
    message: /^notes\.txt is not an image/ },
  { name: 'red.png', make: (file) => solidPng(file, [255, 0, 0]), wall: 'red', message: /^$/, slowCorrupt: true },
];
for (const later of AFTER_SLOW) {
  test(`an image chosen while a ${later.slowCorrupt ? 'corrupt' : 'large'} one is still read wins: ${later.name}`, async () => {
    const { page } = await s.openPage(browser, server.url);
    await page.evaluate(() => {
      const decode = window.decodeImage;
      let finish;
      const finished = new Promise((resolve) => { finish = resolve; });
      window.finishSlowDecode = finish;
      window.decodeImage = async function (file, ...rest) {
        const decoded = decode.call(this, file, ...rest);
        decoded.catch(() => {}); // (its refusal is the page's to take, once let through)
        if (file.name === 'slow.png') await finished;
        return decoded;
      };
    });
    const before = await s.settle(page);
    await page.select('#surface', 'texture2.raw');
    const input = await page.$('#file');
    const slow = path.join(work, 'slow.png');
    if (later.slowCorrupt) fs.writeFileSync(slow, 'not a picture either\n');
    else solidPng(slow, [0, 0, 255]);
    await input.uploadFile(slow);
    await page.waitForFunction(() => document.getElementById('image-message').textContent === 'Reading slow.png…');
    const file = path.join(work, later.name);
    later.make(file);
    await input.uploadFile(file);
    await page.waitForFunction(() => !/^Reading/.test(document.getElementById('image-message').textContent));
    await page.evaluate(() => window.finishSlowDecode());
    await frames(page, 10);
    const after = await s.settle(page);
    const red = (r, g, b) => r > 100 && g < 20 && b < 20;
    if (later.wall === 'red') {
      assert.ok(share(after, WALL, red) > 0.95, 'the wall is not red: the slow image took its place');
    } else {
      assert.strictEqual(changedBox(before, after).count, 0, 'the slow image was put on the wall');
    }
    assert.match(await page.$eval('#image-message', (e) => e.textContent), later.message);
    await page.close();
  });
}

test('the file chooser offers only images the page reads: no SVG, no "any image"', async () => {
  const { page } = await s.openPage(browser, server.url);
  const accept = (await page.$eval('#file', (e) => e.accept)).split(',');
  assert.ok(accept.length > 0 && accept.every((a) => /^(image\/(png|jpeg|gif|webp|bmp)|\.(png|jpe?g|gif|webp|bmp))$/.test(a)),
    `the chooser offers ${accept}`);
  await page.close();
});

test('before the program runs the page says it is loading and its keys are there, disabled', async () => {
  const page = await browser.newPage();
  await page.setRequestInterception(true);
  let held;
  page.on('request', (request) => {
    if (!held && request.url().endsWith('/viewer.js')) held = request;
    else request.continue();
  });
  const loaded = page.goto(server.url);
  await page.waitForFunction(() => document.querySelectorAll('#pad button').length > 0);
  assert.strictEqual(await page.$eval('#status', (e) => e.textContent), 'Loading…');
  const keys = await page.$$eval('#pad button', (bs) => bs.map((b) => [b.dataset.key, b.disabled]));
  assert.ok(keys.length >= 30 && keys.every(([, disabled]) => disabled), `keys before the start: ${keys}`);
  // A click on a key then, and a key typed, reach no program and raise no error.
  await page.click('#pad button[data-key="w"]');
  await page.focus('#canvas');
  await s.pressKey(page, 'w');
  held.continue();
  await loaded;
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
  assert.ok(await page.$$eval('#pad button', (bs) => bs.every((b) => !b.disabled)), 'keys still disabled');
  const { count } = s.difference(await s.settle(page), s.readPng(path.join(s.ROOT, 'tests/pictures/start.png')),
    require('./tolerances').FUZZ);
  assert.ok(count <= require('./tolerances').TOLERANCE.start, `${count} pixels differ from the start picture`);
  await page.close();
});

test('after q nothing of the program runs: no animation frame, timer or script time is asked for', async () => {
  const page = await browser.newPage();
  // Counts every call that asks the browser to run something later.
  await page.evaluateOnNewDocument(() => {
    window.scheduled = { requestAnimationFrame: 0, setTimeout: 0, setInterval: 0, queueMicrotask: 0 };
    for (const name of Object.keys(window.scheduled)) {
      const real = window[name];
      window[name] = function (...args) {
        window.scheduled[name]++;
        return real.apply(this, args);
      };
    }
  });
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const measure = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const of = (name) => metrics.find((m) => m.name === name).value;
    return { scheduled: await page.evaluate(() => ({ ...window.scheduled })), script: of('ScriptDuration') };
  };
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  await s.applyInput(page, 'a x'); // the robot spins and the camera drifts: idle steps and frames
  const spinning = await measure();
  await pause(1000);
  const spun = await measure();
  assert.ok(spun.scheduled.requestAnimationFrame - spinning.scheduled.requestAnimationFrame > 10,
    'the counter saw no frames while the robot spun');
  await s.applyInput(page, 'q');
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined);
  await pause(500); // what was already queued runs and finds nothing to do
  const ended = await measure();
  await pause(2000);
  const later = await measure();
  assert.deepStrictEqual(later.scheduled, ended.scheduled, 'asked for after the end');
  assert.ok(later.script - ended.script < 0.02, `${later.script - ended.script} s of script in 2 s after the end`);
  await page.close();
});

test('the key table shows each row of packaging/keys.tsv as it reads, its marks rendered', async () => {
  const { page } = await s.openPage(browser, server.url);
  const rendered = await page.$$eval('#keys tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => ({
    text: c.innerText.trim(),
    kbd: c.querySelectorAll('kbd').length,
    strong: c.querySelectorAll('strong').length,
    em: c.querySelectorAll('em').length,
  }))));
  const count = (text, re) => (text.match(re) || []).length;
  // The page says q in its own words: no exit status, no script.
  const pageQ = rendered.find((row) => row[0].text === 'q');
  assert.match(pageQ[1].text, /^Closes the viewer/);
  assert.doesNotMatch(pageQ[1].text, /status|script/);
  const expected = fs.readFileSync(path.join(s.ROOT, 'packaging/keys.tsv'), 'utf8').trim().split('\n')
    .map((line) => (line.startsWith('`q`\t') ? `\`q\`\t${pageQ[1].text}` : line))
    .map((line) => line.split('\t').map((md) => {
      const noStrong = md.replace(/\*\*([^*]+)\*\*/g, '$1');
      return {
        text: noStrong.replace(/\*([^*]+)\*/g, '$1').replace(/`([^`]+)`/g, '$1'),
        kbd: count(md, /`[^`]+`/g),
        strong: count(md, /\*\*[^*]+\*\*/g),
        em: count(noStrong, /\*[^*]+\*/g),
      };
    }));
  assert.deepStrictEqual(rendered, expected);
  await page.close();
});

// Keys typed with the canvas focused reach the program wherever the pointer
// is: over the page around the canvas, over the inset, off the canvas's edge.
test('keys typed in the canvas reach the program wherever the pointer is', async () => {
  const { page } = await s.openPage(browser, server.url);
  const o = await s.canvasOrigin(page);
  const places = {
    'over the heading': [o.x + 10, 5],
    'over the inset': [o.x + 100, o.y + 100],
    'over the on-screen keys': [o.x + 20, o.y + 660],
    'right of the canvas': [o.x + 700, o.y + 300],
  };
  const { FUZZ, TOLERANCE } = require('./tolerances');
  let wire = false;
  for (const [where, [x, y]] of Object.entries(places)) {
    await page.mouse.move(x, y);
    await s.pressKey(page, 'w');
    wire = !wire;
    const name = wire ? 'wire' : 'start';
    const { count } = s.difference(await s.settle(page), s.readPng(path.join(s.ROOT, `tests/pictures/${name}.png`)), FUZZ);
    assert.ok(count <= TOLERANCE[name], `w typed with the pointer ${where}: ${count} pixels differ from ${name}.png`);
  }
  await page.close();
});

// Every on-screen key against the same key typed: one page presses each key
// of the table in turn with its button, a second types them, and after each
// key both show the same picture, a changed one. The order keeps each key's
// effect in view (the first-person keys last; h after the eye and the
// look-at point have moved). a and x start an animation, which must run, and
// are pressed again to stop it, which puts back what they moved.
const KEY_ORDER = '← ↑ + , - . 1 2 3 D L R U b f h → ↓ p s t w a x v y l r m q'.split(' ');
test('every on-screen key does what the same key typed does', { timeout: 240000 }, async () => {
  const WORD = { '←': 'Left', '→': 'Right', '↑': 'Up', '↓': 'Down' };
  const run = async (press) => {
    const { page } = await s.openPage(browser, server.url);
    const onScreen = await page.$$eval('#pad button', (bs) => bs.map((b) => b.dataset.key));
    assert.deepStrictEqual([...onScreen].sort(), [...KEY_ORDER].sort(), 'the keys on the page and in this test');
    const pictures = [];
    for (const key of KEY_ORDER.filter((k) => k !== 'q')) {
      await press(page, key);
      if (key === 'a' || key === 'x') {
        // The spin comes back to the same picture every full turn (36 idle
        // steps), so two captures can meet it by chance: a few are taken.
        const moving = await s.capture(page);
        let moved = false;
        for (let i = 0; i < 4 && !moved; i++) {
          await frames(page, 5);
          moved = s.difference(moving, await s.capture(page)).count > 0;
        }
        assert.ok(moved, `${key} started no animation`);
        await press(page, key);
      }
      pictures.push(await s.settle(page));
    }
    await page.close();
    return pictures;
  };
  const tapped = await run((page, key) => page.click(`#pad button[data-key="${key}"]`));
  const typed = await run((page, key) => s.applyInput(page, WORD[key] || key));
  const unchanged = [];
  KEY_ORDER.filter((k) => k !== 'q').forEach((key, i) => {
    const { count } = s.difference(tapped[i], typed[i]);
    assert.strictEqual(count, 0, `after the on-screen ${key}, ${count} pixels differ from the typed key's picture`);
    const animation = key === 'a' || key === 'x';
    if (i > 0 && !animation && s.difference(tapped[i - 1], tapped[i]).count === 0) unchanged.push(key);
  });
  assert.deepStrictEqual(unchanged, [], 'keys whose press changed nothing on the canvas');
});
