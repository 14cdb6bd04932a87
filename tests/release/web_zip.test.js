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
const os = require('node:os');
const path = require('node:path');
const s = require('../web/support');
const { FUZZ, TOLERANCE } = require('../web/tolerances');

const ZIP = process.env.VIEWER_WEB_ZIP;
const SUB_PATH = 'downloads/some/sub/path';
let work;
let unpacked;
let server;
let browser;

// The zip is unpacked at SUB_PATH in a folder that the server publishes,
// which has a page of its own at the top and nothing else: a request for a
// file outside the page's own folder fails and shows in the page's console
// as an error.
before(async () => {
  assert.ok(ZIP && fs.existsSync(ZIP), 'VIEWER_WEB_ZIP names no zip');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'web-zip-'));
  fs.writeFileSync(path.join(work, 'index.html'), '<!doctype html><title>Another site</title>\n');
  unpacked = path.join(work, SUB_PATH);
  fs.mkdirSync(unpacked, { recursive: true });
  execFileSync('unzip', ['-q', ZIP, '-d', unpacked]);
  server = await s.servePage(work);
  browser = await s.launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('the zip holds the page, its README, licence and notices in one top folder', () => {
  const top = fs.readdirSync(unpacked);
  assert.deepStrictEqual(top, [path.basename(ZIP, '.zip')]);
  for (const f of ['index.html', 'README.txt', 'LICENSE.txt', 'THIRD-PARTY-NOTICES.txt']) {
    assert.ok(fs.existsSync(path.join(unpacked, top[0], f)), `no ${f} in the top folder`);
  }
});

test('the unpacked page draws the start state from a sub-path', async () => {
  const url = `${server.url}${SUB_PATH}/${path.basename(ZIP, '.zip')}/index.html`;
  const { page, messages } = await s.openPage(browser, url);
  try {
    const picture = await s.settle(page);
    // The page's links to the licence and the notices reach their files.
    const links = await page.evaluate(async () => Promise.all(
      Array.from(document.querySelectorAll('a[href$=".txt"]'),
        async (a) => [a.getAttribute('href'), (await fetch(a.href)).status])));
    assert.deepStrictEqual(links, [['LICENSE.txt', 200], ['THIRD-PARTY-NOTICES.txt', 200]]);
    assert.deepStrictEqual(messages.filter((m) => m.type === 'error' || m.type === 'pageerror'), []);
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
