// Frames per second of the page in headless Chromium with the display-rate
// limit off: frames counted as the canvas's colour clears of the main
// window (one a frame) over SECONDS after a warm-up, several runs, median.
//   node fps.js [SECONDS] [RUNS]
'use strict';

const s = require('./support');

async function run(browser, url, seconds) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.mainFrames = 0;
    const proto = WebGLRenderingContext.prototype;
    const clear = proto.clear;
    proto.clear = function (mask) {
      // The inset clears inside its scissor box; count the main window's.
      if (!this.isEnabled(this.SCISSOR_TEST)) window.mainFrames++;
      return clear.call(this, mask);
    };
  });
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
  await new Promise((r) => setTimeout(r, 1000));
  const start = await page.evaluate(() => [window.mainFrames, performance.now()]);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const end = await page.evaluate(() => [window.mainFrames, performance.now()]);
  await page.close();
  return ((end[0] - start[0]) * 1000) / (end[1] - start[1]);
}

(async () => {
  const seconds = Number(process.argv[2] || 5);
  const runs = Number(process.argv[3] || 5);
  const server = await s.servePage();
  const limited = await s.launchBrowser();
  const unlimited = await s.launchBrowser({ unlimited: true });
  const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const a = [];
  const b = [];
  for (let i = 0; i < runs; i++) {
    a.push(await run(unlimited, server.url, seconds));
    b.push(await run(limited, server.url, seconds));
  }
  console.log(`frame-rate limit off: ${a.map((x) => x.toFixed(1)).join(' ')} fps, median ${median(a).toFixed(1)}`);
  console.log(`display rate (60 Hz): ${b.map((x) => x.toFixed(1)).join(' ')} fps, median ${median(b).toFixed(1)}`);
  await unlimited.close();
  await limited.close();
  await server.close();
})();
