// Frames per second of the page in headless Chromium: frames counted as the
// canvas's colour clears of the main window (one a frame, both windows drawn
// in it) over SECONDS after a one-second warm-up.
//   node fps.js [SECONDS] [RUNS]   RUNS runs with the display-rate limit off
//                                  and at the display rate, alternating;
//                                  each run's rate and the medians
//   node fps.js --once SECONDS     one run with the limit off; prints its
//                                  rate alone (tools/bench.sh --web)
'use strict';

const s = require('./support');

async function run(browser, url, seconds) {
  const page = await browser.newPage();
  await s.countMainFrames(page);
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running.');
  await new Promise((r) => setTimeout(r, 1000));
  const start = await page.evaluate(() => [window.mainFrames, performance.now()]);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const end = await page.evaluate(() => [window.mainFrames, performance.now()]);
  await page.close();
  return ((end[0] - start[0]) * 1000) / (end[1] - start[1]);
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function once(seconds) {
  const server = await s.servePage();
  const browser = await s.launchBrowser({ unlimited: true });
  try {
    console.log((await run(browser, server.url, seconds)).toFixed(1));
  } finally {
    await browser.close();
    await server.close();
  }
}

async function both(seconds, runs) {
  const server = await s.servePage();
  const limited = await s.launchBrowser();
  const unlimited = await s.launchBrowser({ unlimited: true });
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
}

const args = process.argv.slice(2);
const main = args[0] === '--once' ? once(Number(args[1] || 5)) : both(Number(args[0] || 5), Number(args[1] || 5));
main.catch((e) => {
  console.error(e);
  process.exit(1);
});
