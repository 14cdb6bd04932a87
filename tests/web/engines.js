// The page's other two engines, each opened as support.js's tests use
// Chromium: Firefox ESR through puppeteer-core over WebDriver BiDi, and
// WebKitGTK through its WebDriver (WebKitWebDriver) with selenium-webdriver,
// wrapped in the few page calls that support.js makes. Both need a real X
// display (headless Firefox gets no WebGL): bash tools/web.sh test starts a
// private one.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { PNG } = require('pngjs');
const puppeteer = require('puppeteer-core');
const { Builder, Button, Key, Origin } = require('selenium-webdriver');
const { watchBrowser, notePageError } = require('./support');

const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const VIEWPORT = { width: 900, height: 1000 };

// Why an engine cannot run here, or '' when it can.
function missing(engine) {
  if (!process.env.DISPLAY) return 'no X display (bash tools/web.sh test starts one)';
  const files = engine === 'firefox' ? [FIREFOX] : [WEBKIT_DRIVER, MINIBROWSER];
  const absent = files.filter((f) => !fs.existsSync(f));
  return absent.length ? `not installed: ${absent.join(', ')}` : '';
}

async function launchFirefox() {
  return watchBrowser(await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: false,
    defaultViewport: VIEWPORT,
  }), { recorded: true });
}

// WebDriver key values for the puppeteer key codes that support.js sends.
function webDriverKey(code) {
  const named = {
    Shift: Key.SHIFT,
    Tab: Key.TAB,
    Escape: Key.ESCAPE,
    Enter: Key.ENTER,
    ' ': Key.SPACE,
    Home: Key.HOME,
    End: Key.END,
    ArrowLeft: Key.ARROW_LEFT,
    ArrowRight: Key.ARROW_RIGHT,
    ArrowUp: Key.ARROW_UP,
    ArrowDown: Key.ARROW_DOWN,
    Comma: ',',
    Period: '.',
    Equal: '=',
    Minus: '-',
  };
  if (named[code]) return named[code];
  const m = /^(?:Key|Digit)(.)$/.exec(code);
  if (!m) throw new Error(`no WebDriver key for ${code}`);
  return m[1].toLowerCase();
}

const BUTTONS = { left: Button.LEFT, middle: Button.MIDDLE, right: Button.RIGHT };

// A WebKitGTK window behind the page calls of support.js.
class WebKitPage {
  constructor(driver) {
    this.driver = driver;
  }
  on() {} // WebKit's driver passes on no console messages
  goto(url) {
    return this.driver.get(url);
  }
  // The window sized so that its page has WIDTH x HEIGHT CSS pixels. The
  // page takes a new window size a moment after setRect returns: each try
  // waits for it, so that the frame (the window's size beyond the page's)
  // is never taken from a new window size and the page's old one.
  async setViewport({ width, height }) {
    const window = this.driver.manage().window();
    const pageSize = () => this.evaluate(() => [innerWidth, innerHeight]);
    for (let tries = 0; tries < 3; tries++) {
      const inner = await pageSize();
      if (inner[0] === width && inner[1] === height) return;
      const rect = await window.getRect();
      await window.setRect({
        width: Math.max(1, rect.width + width - inner[0]),
        height: Math.max(1, rect.height + height - inner[1]),
      });
      await this.waitForFunction((w, h) => innerWidth === w && innerHeight === h,
        { timeout: 5000 }, width, height).catch(() => {});
    }
  }
  // Runs FN in the page with ARGS; a promise it returns is awaited.
  evaluate(fn, ...args) {
    return this.driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
  }
  $eval(selector, fn, ...args) {
    return this.driver.executeScript(
      `return (${fn}).apply(null, [document.querySelector(arguments[0]), ...[...arguments].slice(1)]);`,
      selector, ...args);
  }
  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const end = Date.now() + timeout;
    while (!(await this.evaluate(fn, ...args))) {
      if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  // The element's screenshot from WebKit's driver has black top rows: the
  // element is cut out of the page's screenshot instead.
  async $(selector) {
    return {
      screenshot: async () => {
        const box = await this.$eval(selector, (e) => {
          const r = e.getBoundingClientRect();
          return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
        });
        const page = PNG.sync.read(Buffer.from(await this.driver.takeScreenshot(), 'base64'));
        const out = new PNG({ width: box[2], height: box[3] });
        PNG.bitblt(page, out, box[0], box[1], box[2], box[3], 0, 0);
        return PNG.sync.write(out);
      },
    };
  }
  get mouse() {
    const actions = () => this.driver.actions();
    return {
      move: (x, y) => actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }).perform(),
      down: ({ button = 'left' } = {}) => actions().press(BUTTONS[button]).perform(),
      up: ({ button = 'left' } = {}) => actions().release(BUTTONS[button]).perform(),
    };
  }
  get keyboard() {
    const actions = () => this.driver.actions();
    return {
      down: (code) => actions().keyDown(webDriverKey(code)).perform(),
      up: (code) => actions().keyUp(webDriverKey(code)).perform(),
      press: (code) => actions().keyDown(webDriverKey(code)).keyUp(webDriverKey(code)).perform(),
    };
  }
  // The window stays for the next page; the errors that this one did not
  // catch are noted (the served page records them, support.js's RECORDER).
  async close() {
    // (A page that is gone has nothing to say, and the test's own error
    // about it is the one to show.)
    const errors = await this.evaluate(() => window.pageErrors || []).catch(() => []);
    for (const error of errors) notePageError(error);
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver on a free port, and MiniBrowser through it: the driver,
// what the two have written so far, and a way to end both.
async function startWebKit() {
  const port = await freePort();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'viewer-webkit-'));
  const log = path.join(folder, 'output');
  const fd = fs.openSync(log, 'w');
  const server = spawn(WEBKIT_DRIVER, [`--port=${port}`], { stdio: ['ignore', fd, fd] });
  fs.closeSync(fd);
  const exited = new Promise((resolve) => server.once('exit', resolve));
  let driver;
  for (let tries = 0; !driver; tries++) {
    try {
      driver = await new Builder()
        .usingServer(`http://127.0.0.1:${port}`)
        .withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        })
        .build();
    } catch (error) {
      if (tries >= 50) {
        server.kill();
        fs.rmSync(folder, { recursive: true, force: true });
        throw error;
      }
      await new Promise((r) => setTimeout(r, 100)); // the driver is still starting
    }
  }
  await driver.manage().window().setRect(VIEWPORT);
  return {
    driver,
    output: () => fs.readFileSync(log, 'utf8'),
    end: async () => {
      await driver.quit().catch(() => {}); // (its session may be gone)
      server.kill();
      await exited;
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

// WebKitGTK as a browser of one page at a time: newPage() hands out the one
// window, which the next goto() reloads; restart() starts a new MiniBrowser
// behind it.
async function launchWebKit() {
  let session = await startWebKit();
  const page = new WebKitPage(session.driver);
  return {
    newPage: async () => page,
    output: () => session.output(),
    restart: async () => {
      await session.end();
      session = await startWebKit();
      page.driver = session.driver;
    },
    close: () => session.end(),
  };
}

// node:test's TEST for the tests of the browser that BROWSER() returns.
// Under load, WebKit's page has been seen to end in the middle of a test:
// its driver then answers with an unknown error, or deletes the session
// ("session deleted because of page crash or hang"). Such a test says so
// and runs once more in a new MiniBrowser, and fails if it meets that
// again. Every other failure (a wrong result, a timeout, a command the
// driver refuses), in every engine, fails the test at once.
function againAfterLostSession(test, browser) {
  const lost = (error) => ['NoSuchSessionError', 'WebDriverError'].includes(error?.name);
  return (name, options, body = options) => test(name, body === options ? {} : options, async (t) => {
    try {
      return await body(t);
    } catch (error) {
      if (!browser().restart || !lost(error)) throw error;
      const output = browser().output().trim().split('\n').slice(-10).join('\n');
      t.diagnostic(`WebKit's page was lost (${error.name}: ${error.message || 'no message'}); ` +
        `the test runs again in a new MiniBrowser. What WebKit wrote: ${output || 'nothing'}`);
      await browser().restart();
      return body(t);
    }
  });
}

module.exports = { missing, launch: { firefox: launchFirefox, webkit: launchWebKit }, againAfterLostSession };
