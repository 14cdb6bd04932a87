// What the browser tests share: a static server for the page, headless
// Chromium, input as the desktop tests send it, and picture comparison.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { PNG } = require('pngjs');
const puppeteer = require('puppeteer-core');
const assert = require('node:assert');

const ROOT = path.resolve(__dirname, '../..');
const PAGE_DIR = process.env.VIEWER_PAGE_DIR || path.join(ROOT, 'build/web/page');
const CHROMIUM = process.env.CHROMIUM || '/usr/lib/chromium/chromium';
// Pictures of failed checks, as the desktop picture tests keep theirs.
const FAILURES_DIR = process.env.VIEWER_WEB_FAILURES || path.join(ROOT, 'build/web/failures');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Put first into every page served, so that it runs before the page's own
// scripts: a record of what the page writes to its console and of the errors
// it does not catch, for browsers whose driver passes neither on (WebKit's).
// An exit() of the program is no error.
const RECORDER = `<script>
window.consoleRecord = [];
window.pageErrors = [];
for (const type of ['log', 'info', 'warn', 'error', 'debug']) {
  const real = console[type];
  console[type] = function (...args) {
    consoleRecord.push(type + ': ' + args.join(' '));
    return real.apply(this, args);
  };
}
addEventListener('error', (e) => {
  if (!(e.error && e.error.name === 'ExitStatus')) pageErrors.push(String(e.message));
});
addEventListener('unhandledrejection', (e) => pageErrors.push('unhandled rejection: ' + String(e.reason)));
</script>`;

// Serves the page folder on 127.0.0.1 at a free port, each HTML page with
// the recorder above in its head.
async function servePage(dir = PAGE_DIR) {
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    throw new Error(`no page in ${dir}: build it with bash tools/web.sh`);
  }
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    if (path.extname(file) === '.html') {
      res.end(fs.readFileSync(file, 'utf8').replace('<head>', `<head>${RECORDER}`));
      return;
    }
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Headless Chromium with WebGL on SwiftShader. `unlimited` lifts the
// display-rate limit (for the frame-rate measure); `args` are more switches.
async function launchBrowser({ unlimited = false, args: extra = [] } = {}) {
  const args = [
    // Chromium will not start its sandbox as root; users' runs keep it.
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--window-size=900,1000',
  ];
  if (unlimited) args.push('--disable-gpu-vsync', '--disable-frame-rate-limit');
  args.push(...extra);
  return watchBrowser(await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args,
    defaultViewport: { width: 900, height: 1000 },
  }));
}

// Errors that a page did not catch, from every page of every browser that
// the tests open, until failOnPageErrors's check after each test takes them.
const pageErrors = [];
function notePageError(text) {
  pageErrors.push(text);
}

// Every page that BROWSER (puppeteer's) opens has its uncaught errors noted:
// as puppeteer reports them (Chromium), or (`recorded`, for Firefox, whose
// errors puppeteer does not report) as the served page recorded them, read
// when the page is closed.
function watchBrowser(browser, { recorded = false } = {}) {
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async (...args) => {
    const page = await newPage(...args);
    if (!recorded) {
      page.on('pageerror', (e) => notePageError(String(e)));
      return page;
    }
    const close = page.close.bind(page);
    page.close = async (...closeArgs) => {
      const errors = await page.evaluate(() => window.pageErrors || []).catch(() => []);
      for (const error of errors) notePageError(error);
      return close(...closeArgs);
    };
    return page;
  };
  return browser;
}

// Makes every test of the file fail on an uncaught error of a page it opened.
function failOnPageErrors(afterEach) {
  afterEach(() => {
    const errors = pageErrors.splice(0);
    assert.deepStrictEqual(errors, [], 'uncaught errors in the page');
  });
}

// A served page and a Chromium for a test file, made before its tests and
// closed after them: `chromium.server`, `chromium.browser`.
function servedInChromium({ before, after }) {
  const chromium = {};
  before(async () => {
    chromium.server = await servePage();
    chromium.browser = await launchBrowser();
  });
  after(async () => {
    await chromium.browser?.close();
    await chromium.server?.close();
  });
  return chromium;
}

// Opens the page and records its console. Resolves once the program runs
// and a first frame is on the canvas.
async function openPage(browser, url) {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (m) => messages.push({ type: m.type(), text: m.text() }));
  if (process.env.VIEWER_WEB_VERBOSE) page.on('console', (m) => console.log('page:', m.type(), m.text()));
  page.on('pageerror', (e) => messages.push({ type: 'pageerror', text: String(e) }));
  await page.goto(url);
  // A loaded machine with two cores can take more than puppeteer's 30 s to
  // load the page and draw its first frame.
  await page.waitForFunction(() => {
    const status = document.getElementById('status');
    return status.textContent === 'Running.' || status.classList.contains('ended');
  }, { timeout: 120000 });
  const said = await page.evaluate(() => {
    const problem = document.getElementById('problem');
    return [document.getElementById('status').textContent, problem.hidden ? '' : problem.textContent];
  });
  assert.strictEqual(said[0], 'Running.', `the page says: ${said.join(' ')}`);
  await settle(page);
  return { page, messages };
}

// The canvas's top-left corner in page coordinates.
async function canvasOrigin(page) {
  return page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
}

// The canvas as the browser shows it: a 600 x 600 PNG, decoded.
async function capture(page) {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({ type: 'png' });
  return PNG.sync.read(Buffer.from(png));
}

// Waits until two captures a few frames apart are the same.
async function settle(page, tries = 40) {
  let last = await capture(page);
  for (let i = 0; i < tries; i++) {
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const now = await capture(page);
    if (difference(last, now).count === 0) return now;
    last = now;
  }
  throw new Error('the picture never settled');
}

// The page fits its viewport, whatever its size, as loaded: no sideways
// scroll; the canvas square, wholly in view and as large as fits (the
// page's margins and, above it, the heading come off), at most 600 CSS
// pixels; every on-screen key at least 44 x 44 CSS pixels (a touch
// target's size) with letters of the page's size, off the canvas and, unless
// `keysInView` is false, in view. `keys` 'below' or 'beside' asks for that
// layout.
async function assertFits(page, { keysInView = true, keys: layout } = {}) {
  const fit = await page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    };
    const heading = document.querySelector('h1');
    return {
      width: innerWidth,
      height: innerHeight,
      canvas: box(document.getElementById('canvas')),
      heading: box(heading),
      headingRoom: heading.getBoundingClientRect().height + parseFloat(getComputedStyle(heading).marginBottom),
      keys: [...document.querySelectorAll('#pad button')].map((b) => ({
        key: b.dataset.key, font: parseFloat(getComputedStyle(b).fontSize), ...box(b),
      })),
      scroll: [scrollX, scrollY],
      scrollWidth: document.documentElement.scrollWidth,
    };
  });
  const { width, height, canvas: c } = fit;
  const where = `in ${width} x ${height}`;
  const inView = (r) => r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
  assert.deepStrictEqual(fit.scroll, [0, 0]);
  assert.ok(fit.scrollWidth <= width, `the page is ${fit.scrollWidth} wide ${where}`);
  assert.ok(fit.heading.right <= width, `the heading reaches ${fit.heading.right} ${where}`);
  assert.ok(inView(c), `the canvas lies at ${JSON.stringify(c)} ${where}`);
  assert.ok(Math.abs(c.right - c.left - (c.bottom - c.top)) < 0.5, 'the canvas is not square');
  const size = c.right - c.left;
  const beside = c.right <= fit.heading.left;
  const room = Math.min(600, width - 32, height - 32 - (beside ? 0 : fit.headingRoom));
  assert.ok(size >= room - 1 && size <= 600, `the canvas is ${size} wide ${where}, room for ${room}`);
  for (const k of fit.keys) {
    assert.ok(!keysInView || inView(k), `the key ${k.key} lies at ${JSON.stringify(k)} ${where}`);
    const overlaps = k.left < c.right && k.right > c.left && k.top < c.bottom && k.bottom > c.top;
    assert.ok(!overlaps, `the key ${k.key} lies over the canvas`);
    assert.ok(k.right - k.left >= 44 && k.bottom - k.top >= 44,
      `the key ${k.key} is ${k.right - k.left} x ${k.bottom - k.top} ${where}`);
    assert.ok(k.font >= 16, `the key ${k.key}'s letters are ${k.font} px`);
  }
  if (layout) {
    const below = fit.keys.every((k) => k.top >= c.bottom);
    assert.strictEqual(below ? 'below' : beside ? 'beside' : 'neither', layout, `the keys ${where}`);
  }
}

// Keys of the states' input words, as the browser's keyboard sends them.
const KEY_OF = {
  Tab: { code: 'Tab' },
  BackTab: { code: 'Tab', shift: true },
  Escape: { code: 'Escape' },
  Enter: { code: 'Enter' },
  Space: { code: ' ' }, // (the name both puppeteer's keyboards know)
  Home: { code: 'Home' },
  End: { code: 'End' },
  ',': { code: 'Comma' },
  '.': { code: 'Period' },
  '+': { code: 'Equal', shift: true },
  '-': { code: 'Minus' },
  Left: { code: 'ArrowLeft' },
  Right: { code: 'ArrowRight' },
  Up: { code: 'ArrowUp' },
  Down: { code: 'ArrowDown' },
};
function keyOf(word) {
  if (KEY_OF[word]) return KEY_OF[word];
  if (/^[a-z]$/.test(word)) return { code: `Key${word.toUpperCase()}` };
  if (/^[A-Z]$/.test(word)) return { code: `Key${word}`, shift: true };
  if (/^[0-9]$/.test(word)) return { code: `Digit${word}` };
  throw new Error(`no key for input word ${word}`);
}

async function pressKey(page, word) {
  const { code, shift } = keyOf(word);
  if (shift) await page.keyboard.down('Shift');
  await page.keyboard.press(code);
  if (shift) await page.keyboard.up('Shift');
}

// A drag as the desktop tests make it: press at FROM (canvas pixels), move
// by (dx, dy) in `steps` equal motion events, release there.
async function drag(page, button, from, dx, dy, steps) {
  const o = await canvasOrigin(page);
  const x = o.x + from[0];
  const y = o.y + from[1];
  await page.mouse.move(x, y);
  await page.mouse.down({ button });
  for (let i = 1; i <= steps; i++) {
    await page.mouse.move(x + Math.trunc((dx * i) / steps), y + Math.trunc((dy * i) / steps));
  }
  await page.mouse.up({ button });
}

// Input goes to the main window, right of the inset, as on the desktop.
const KEY_AT = [400, 400];
const DRAG_FROM = [400, 300];

// The keys of packaging/keys.tsv, each as an input word and the lines that
// the layer's test program (fixture/sub_windows.c) prints for it with the
// pointer at (X, Y) of the main window: the character or the arrow that
// its row names. Shift, held for the capitals and +, comes first as a key
// of its own (GLUT_KEY_SHIFT_L, 112), as freeglut sends it on the desktop.
const ARROWS = { '←': ['Left', 100], '↑': ['Up', 101], '→': ['Right', 102], '↓': ['Down', 103] };
function keyTable(x, y) {
  const rows = fs.readFileSync(path.join(ROOT, 'packaging/keys.tsv'), 'utf8').trim().split('\n').slice(1)
    .map((line) => line.split('\t')[0]).filter((input) => !/drag/.test(input));
  return rows.map((input) => {
    const arrow = ARROWS[input[0]];
    const char = /^`(.)`$/.exec(input);
    if (!arrow && !char) throw new Error(`a row of keys.tsv that is neither a key nor a drag: ${input}`);
    if (arrow) return { word: arrow[0], lines: [`1 special ${arrow[1]} ${x} ${y}`] };
    const shift = keyOf(char[1]).shift ? [`1 special 112 ${x} ${y}`] : [];
    return { word: char[1], lines: [...shift, `1 key ${char[1].charCodeAt(0)} ${x} ${y}`] };
  });
}

// Sends the input words of one state of tests/pictures/states.sh.
async function applyInput(page, input) {
  const o = await canvasOrigin(page);
  await page.mouse.move(o.x + KEY_AT[0], o.y + KEY_AT[1]);
  for (const word of input.split(/\s+/).filter(Boolean)) {
    let m;
    if ((m = /^ldrag:(-?\d+),(-?\d+)$/.exec(word))) {
      await drag(page, 'left', DRAG_FROM, Number(m[1]), Number(m[2]), 10);
    } else if ((m = /^rdrag:(-?\d+)$/.exec(word))) {
      await drag(page, 'right', DRAG_FROM, 0, Number(m[1]), 1);
    } else if ((m = /^(.)\*(\d+)$/.exec(word))) {
      for (let i = 0; i < Number(m[2]); i++) await pressKey(page, m[1]);
    } else {
      await pressKey(page, word);
    }
    await page.mouse.move(o.x + KEY_AT[0], o.y + KEY_AT[1]);
  }
}

// The states of the reference pictures, read from tests/pictures/states.sh.
function readStates() {
  const text = fs.readFileSync(path.join(ROOT, 'tests/pictures/states.sh'), 'utf8');
  const states = [];
  for (const m of text.matchAll(/^\s*"([^"|]+)\|([^"|]*)\|([^"]*)"\s*$/gm)) {
    states.push({ name: m[1], input: m[2], caption: m[3] });
  }
  return states;
}

function readPng(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

// Pixels whose largest channel difference is above `fuzz` (0 to 255), the
// largest difference, and a picture of where they lie (red on grey).
function difference(a, b, fuzz = 0) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`pictures of different sizes: ${a.width}x${a.height}, ${b.width}x${b.height}`);
  }
  const diff = new PNG({ width: a.width, height: a.height });
  let count = 0;
  let peak = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.max(
      Math.abs(a.data[i] - b.data[i]),
      Math.abs(a.data[i + 1] - b.data[i + 1]),
      Math.abs(a.data[i + 2] - b.data[i + 2]),
    );
    peak = Math.max(peak, d);
    const grey = (a.data[i] + a.data[i + 1] + a.data[i + 2]) / 12;
    const differs = d > fuzz;
    if (differs) count++;
    diff.data[i] = differs ? 255 : grey;
    diff.data[i + 1] = differs ? 0 : grey;
    diff.data[i + 2] = differs ? 0 : grey;
    diff.data[i + 3] = 255;
  }
  return { count, peak, diff };
}

function writePng(file, png) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, PNG.sync.write(png));
}

// Keeps the page's picture and the difference picture of a failed check.
function keepFailure(name, picture, diff) {
  writePng(path.join(FAILURES_DIR, `${name}.png`), picture);
  if (diff) writePng(path.join(FAILURES_DIR, `${name}-difference.png`), diff);
  return path.join(FAILURES_DIR, `${name}.png`);
}

function solidPng(file, rgb) {
  const png = new PNG({ width: 16, height: 16 });
  for (let i = 0; i < png.data.length; i += 4) {
    [png.data[i], png.data[i + 1], png.data[i + 2]] = rgb;
    png.data[i + 3] = 255;
  }
  fs.writeFileSync(file, PNG.sync.write(png));
  return file;
}

// Drops a file from disk on the canvas, as a drag from the desktop does.
async function dropFile(page, file, type) {
  const bytes = fs.readFileSync(file).toString('base64');
  await page.evaluate((name, bytes, type) => {
    const data = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], name, { type }));
    const canvas = document.getElementById('canvas');
    for (const kind of ['dragenter', 'dragover', 'drop']) {
      canvas.dispatchEvent(new DragEvent(kind, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, path.basename(file), bytes, type);
}

// Share of a region's pixels for which `want` holds.
function share(picture, [left, top, right, bottom], want) {
  let n = 0;
  let hits = 0;
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) {
      const i = (y * picture.width + x) * 4;
      n++;
      if (want(picture.data[i], picture.data[i + 1], picture.data[i + 2])) hits++;
    }
  }
  return hits / n;
}

const FLOOR = [300, 380, 600, 470]; // near floor, below everything that stands on it
const WALL = [350, 90, 470, 140]; // wall above the objects, right of the sphere over them

// Counts the main window's frames in window.mainFrames from the page's start
// on: each frame clears the canvas once for the main window (the inset clears
// inside its scissor box).
async function countMainFrames(page) {
  await page.evaluateOnNewDocument(() => {
    window.mainFrames = 0;
    const proto = WebGLRenderingContext.prototype;
    const clear = proto.clear;
    proto.clear = function (mask) {
      if (!this.isEnabled(this.SCISSOR_TEST)) window.mainFrames++;
      return clear.call(this, mask);
    };
  });
}

module.exports = {
  ROOT,
  PAGE_DIR,
  servePage,
  launchBrowser,
  watchBrowser,
  notePageError,
  failOnPageErrors,
  servedInChromium,
  openPage,
  canvasOrigin,
  assertFits,
  capture,
  settle,
  countMainFrames,
  pressKey,
  drag,
  applyInput,
  keyTable,
  readStates,
  readPng,
  difference,
  writePng,
  keepFailure,
  solidPng,
  dropFile,
  share,
  FLOOR,
  WALL,
};
