// Every state of tests/pictures/states.sh, reached in the page by the same
// input through the browser's own key and mouse events, against the
// desktop's reference picture. SwiftShader and llvmpipe round differently
// at edges and along lines, so a state passes when at most its measured
// number of pixels differ by more than FUZZ in any channel (see
// tolerances.js). VIEWER_WEB_MEASURE=1 prints each state's count instead of
// failing and keeps every state's picture and difference picture in the
// failures folder (build/web/failures/measure-NAME*.png), to be looked at.
'use strict';

const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const s = require('./support');
const { FUZZ, TOLERANCE } = require('./tolerances');

s.failOnPageErrors(afterEach);

const measure = Boolean(process.env.VIEWER_WEB_MEASURE);
let server;
let browser;

before(async () => {
  server = await s.servePage();
  browser = await s.launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

for (const state of s.readStates()) {
  test(`state ${state.name} matches its reference picture`, async () => {
    const { page, messages } = await s.openPage(browser, server.url);
    try {
      await s.applyInput(page, state.input);
      const picture = await s.settle(page);
      // A shader that gl4es makes for the state and that does not build shows here.
      assert.deepStrictEqual(messages.filter((m) => m.type === 'error' || m.type === 'pageerror'), []);
      const reference = s.readPng(path.join(s.ROOT, 'tests/pictures', `${state.name}.png`));
      const { count, peak, diff } = s.difference(picture, reference, FUZZ);
      if (measure) {
        s.keepFailure(`measure-${state.name}`, picture, diff);
        console.log(`measure ${state.name} ${count} ${peak}`);
        return;
      }
      const allowed = TOLERANCE[state.name];
      assert.ok(allowed !== undefined, `no tolerance for state ${state.name} in tolerances.js`);
      if (count > allowed) {
        const kept = s.keepFailure(`state-${state.name}`, picture, diff);
        assert.fail(`${state.name}: ${count} pixels differ by more than ${FUZZ} (allowed ${allowed}, ` +
          `largest difference ${peak}); the page's picture is ${kept}`);
      }
    } finally {
      await page.close();
    }
  });
}
