// The web download as a user puts it on a static host: the zip unpacked
// into a folder that a server publishes under a sub-path, the page opened
// there in headless Chromium. It must load everything from beside itself
// (nothing from the server's root) and draw the start state within the
// tolerance that the page's own browser tests allow.
//
//   VIEWER_WEB_ZIP=dist/scene-viewer-VERSION-web.zip node --test tests/release/web_zip.test.js
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const s = require('../web/support');
const { FUZZ, TOLERANCE } = require('../web/tolerances');

const ZIP = process.env.VIEWER_WEB_ZIP;
const SUB_PATH = '/downloads/some/sub/path/';
let work;
let server;
let browser;
const outside = [];

// A static server of folder `dir` under SUB_PATH only; every other request
// is answered 404 and recorded.
async function serveUnder(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
  const srv = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = name.startsWith(SUB_PATH) ? path.join(dir, name.slice(SUB_PATH.length)) : null;
    const page = file && fs.existsSync(file) && fs.statSync(file).isDirectory() ? path.join(file, 'index.html') : file;
    if (!page || !page.startsWith(dir) || !fs.existsSync(page)) {
      if (name !== '/favicon.ico') outside.push(name);
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(page)] || 'application/octet-stream' });
    fs.createReadStream(page).pipe(res);
  });
  await new Promise((resolve) => srv.listen(0, '127.0.0.1', resolve));
  return { port: srv.address().port, close: () => new Promise((resolve) => srv.close(resolve)) };
}

before(async () => {
  assert.ok(ZIP && fs.existsSync(ZIP), 'VIEWER_WEB_ZIP names no zip');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'web-zip-'));
  execFileSync('unzip', ['-q', ZIP, '-d', work]);
  server = await serveUnder(work);
  browser = await s.launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('the zip holds the page in one top folder', () => {
  const top = fs.readdirSync(work);
  assert.deepStrictEqual(top, [path.basename(ZIP, '.zip')]);
  assert.ok(fs.existsSync(path.join(work, top[0], 'index.html')), 'no index.html in the top folder');
});

test('the unpacked page draws the start state from a sub-path', async () => {
  const url = `http://127.0.0.1:${server.port}${SUB_PATH}${path.basename(ZIP, '.zip')}/`;
  const { page, messages } = await s.openPage(browser, url);
  try {
    const picture = await s.settle(page);
    assert.deepStrictEqual(messages.filter((m) => m.type === 'error' || m.type === 'pageerror'), []);
    assert.deepStrictEqual(outside, [], 'the page asked for files outside its folder');
    const reference = s.readPng(path.join(s.ROOT, 'tests/pictures/start.png'));
    const { count, peak, diff } = s.difference(picture, reference, FUZZ);
    if (count > TOLERANCE.start) {
      const kept = s.keepFailure('release-web-zip-start', picture, diff);
      assert.fail(`${count} pixels differ by more than ${FUZZ} (allowed ${TOLERANCE.start}, largest ${peak}); ` +
        `the page's picture is ${kept}`);
    }
  } finally {
    await page.close();
  }
});
