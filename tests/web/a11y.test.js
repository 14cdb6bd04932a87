// The page as assistive technology reads it: axe-core (pinned in
// package-lock.json) finds no violation of any of its rules, the canvas has
// a role, a name and a description of the scene that points to the key
// list, the on-screen keys are a toolbar, and the file field has a label.
'use strict';

const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const s = require('./support');

s.failOnPageErrors(afterEach);

const chromium = s.servedInChromium({ before, after });

test('axe-core finds no violation on the running page', async () => {
  const { page } = await s.openPage(chromium.browser, chromium.server.url);
  await s.pressKey(page, 'w'); // the live region says something
  await page.addScriptTag({ path: require.resolve('axe-core') });
  const violations = await page.evaluate(async () => {
    const result = await axe.run(document);
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  assert.deepStrictEqual(violations, []);

  const names = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const file = document.getElementById('file');
    return {
      canvas: [canvas.getAttribute('role'), canvas.getAttribute('aria-label')],
      file: file.labels.length ? file.labels[0].textContent.trim() : '',
      pad: document.getElementById('pad').getAttribute('role'),
      live: document.getElementById('said').getAttribute('aria-live'),
    };
  });
  assert.strictEqual(names.canvas[0], 'application');
  assert.ok(names.canvas[1], 'the canvas has no name');
  assert.ok(names.file, 'the file field has no label');
  assert.strictEqual(names.pad, 'toolbar', 'the on-screen keys');
  assert.strictEqual(names.live, 'polite', 'the live region');
  // The snapshot as the browser hands it to a screen reader.
  const tree = await page.accessibility.snapshot({ interestingOnly: true });
  const flat = [];
  const walk = (node) => {
    flat.push(`${node.role}: ${node.name}${node.description ? ` (${node.description})` : ''}`);
    (node.children || []).forEach(walk);
  };
  walk(tree);
  assert.ok(flat.some((line) => /^application: \S/.test(line)), `no named application in ${flat.join('; ')}`);
  const described = flat.find((line) => /^application: /.test(line));
  assert.match(described, /\(.*robot.*"Keys and drags".*\)$/, 'the canvas\'s description');
  assert.ok(flat.includes('heading: Keys and drags'), 'no heading Keys and drags');
  assert.ok(flat.some((line) => /: choose a file/.test(line)),
    `the file field has no accessible name: ${flat.join('; ')}`);
  await page.close();
});
