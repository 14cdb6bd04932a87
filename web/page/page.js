// The page around the program: its canvas, focus, messages, touch input,
// on-screen keys, and images dropped or chosen for the floor and the wall.
// viewer.js, loaded after this script, runs the program with the Module set
// up here.
'use strict';

const canvas = document.getElementById('canvas');
const statusLine = document.getElementById('status');
const imageMessage = document.getElementById('image-message');
const problem = document.getElementById('problem');
const pad = document.getElementById('pad');
const again = document.getElementById('again');

const TEXTURE_SIZE = 256; // the program reads 256 x 256 raw RGB texels

let ended = false;
let noWebGL = false;

// The canvas's height leaves room for the heading above it, which wraps on
// a narrow screen (a phone, a page zoomed to 400 %): its height with its
// margin, as laid out, for the style sheet.
const heading = document.querySelector('#stage h1');
function measureHeading() {
  const margin = parseFloat(getComputedStyle(heading).marginBottom) || 0;
  heading.parentElement.style.setProperty('--title', `${heading.getBoundingClientRect().height + margin}px`);
}
measureHeading();
if (window.ResizeObserver) new ResizeObserver(measureHeading).observe(heading);

function tell(text) {
  problem.textContent = text;
  problem.hidden = false;
}

// The program is gone: the status says how, the on-screen keys go, and a
// button starts it again (a new load of the page).
function showEnded(text) {
  ended = true;
  statusLine.textContent = text;
  statusLine.classList.add('ended');
  for (const button of pad.querySelectorAll('button')) button.disabled = true;
  again.hidden = false;
}
again.addEventListener('click', () => location.reload());

var Module = {
  canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  // The program runs once it has its window and a first frame is drawn.
  onFirstFrame() {
    statusLine.textContent = 'Running.';
    for (const button of pad.querySelectorAll('button')) button.disabled = false;
    canvas.focus({ preventScroll: true });
  },
  // The canvas got no WebGL context: the program ends as a desktop program
  // without a display does, and the page says why.
  onNoWebGL() {
    noWebGL = true;
    tell('This browser gave the page no WebGL, which the viewer needs to draw. ' +
      "WebGL or the browser's hardware acceleration may be turned off in its settings: " +
      'turn them on and reload the page, or try another browser.');
  },
  onAbort(what) {
    showEnded('The viewer stopped on an error.');
    tell(location.protocol === 'file:'
      ? 'Opened from disk, this browser could not load the viewer: serve its folder instead, ' +
        'for example with python3 -m http.server in it, and open http://localhost:8000/.'
      : `The viewer could not run here (${what}): reload the page, or try another browser.`);
  },
  // exit() from the program: without WebGL, or `q`. The program's frames and
  // callbacks stop, and the page says in words what happened; the status
  // itself is kept for tests. The exception unwinds the program's stack.
  quit(status, toThrow) {
    if (Module._canvas_program_ended) Module._canvas_program_ended();
    document.body.dataset.exitStatus = String(status);
    showEnded(noWebGL ? 'The viewer cannot run in this browser.' : 'The viewer was closed with q.');
    throw toThrow;
  },
};

// Calls into the program from the page's own events: exit() inside ends the
// program through its exception, which stops here.
function callProgram(call) {
  try {
    call();
  } catch (error) {
    if (error.name !== 'ExitStatus') throw error;
  }
}

// The program ends through an exception that unwinds its stack; it is not an
// error of the page.
window.addEventListener('error', (event) => {
  if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
});

// GLUT listens on the whole window; keys reach the program only while the
// canvas has the focus. Registered before GLUT's listeners, so it runs first.
// Tab and Shift+Tab move the focus on as everywhere else, and Escape leaves
// the canvas: GLUT would take them (and keep the focus in the canvas); the
// program has no use for them. After Escape, Tab goes on to the control after
// the canvas: WebKit would start again from the top of the page, which is the
// canvas itself.
const LEAVES_CANVAS = ['Tab', 'Escape'];
let leftByEscape = false;
for (const type of ['keydown', 'keyup']) {
  window.addEventListener(type, (event) => {
    const inCanvas = document.activeElement === canvas;
    if (!inCanvas || LEAVES_CANVAS.includes(event.key)) event.stopImmediatePropagation();
    if (type !== 'keydown') return;
    if (event.key === 'Escape' && inCanvas) {
      canvas.blur();
      leftByEscape = true;
    } else if (event.key === 'Tab' && !event.shiftKey && leftByEscape &&
               (document.activeElement === document.body || document.activeElement === null) &&
               !currentKey().disabled) {
      event.preventDefault();
      leftByEscape = false;
      currentKey().focus();
    } else if (inCanvas && !LEAVES_CANVAS.includes(event.key)) {
      announceKey(event.key);
    } else if (pad.contains(document.activeElement)) {
      moveInPad(event);
    }
  }, true);
}
// (A click on the page since then starts Tab from there.)
for (const type of ['focusin', 'mousedown']) document.addEventListener(type, () => { leftByEscape = false; }, true);
canvas.addEventListener('mousedown', () => canvas.focus({ preventScroll: true }));
// A right-button drag scales the scene: no context menu.
canvas.addEventListener('contextmenu', (event) => event.preventDefault());

// Touch on the canvas, as the mouse events that GLUT reads: one finger is
// the left button; two fingers are the right button, at their midpoint
// moved down by as much as the distance between them grows, in whatever
// direction they spread, so that moving both down, or spreading them, scales
// up as a right-button drag down does, pixel for pixel. A third finger ends
// the drag, and nothing more happens until every finger is up; so does a
// touch that the browser cancels. Registered before GLUT's own touch
// listener, which this one stops: that one is passive, so it cannot keep a
// drag from scrolling.
const touchDrag = { button: -1, x: 0, y: 0, spread0: 0, wait: false };

function sendMouse(type, button, x, y) {
  canvas.dispatchEvent(new MouseEvent(type, {
    bubbles: true, cancelable: true, view: window, button, clientX: x, clientY: y,
  }));
}

function touchPoint(touches) {
  if (touches.length === 1) return { x: touches[0].clientX, y: touches[0].clientY, spread: 0 };
  const [a, b] = touches;
  return {
    x: (a.clientX + b.clientX) / 2,
    y: (a.clientY + b.clientY) / 2,
    spread: Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY),
  };
}

function endTouchDrag(wait) {
  const d = touchDrag;
  if (d.button >= 0) sendMouse('mouseup', d.button, d.x, d.y);
  d.button = -1;
  d.wait = wait;
}

function onTouch(event) {
  if (event.target !== canvas) return;
  if (event.cancelable) event.preventDefault(); // (a touchcancel is not)
  event.stopImmediatePropagation();
  const touches = event.touches;
  const d = touchDrag;
  if (event.type === 'touchcancel' || touches.length === 0) {
    endTouchDrag(touches.length > 0);
    return;
  }
  if (touches.length > 2) {
    endTouchDrag(true);
    return;
  }
  // The finger left when one of two lifts does nothing until it lifts.
  if (d.button === 2 && touches.length < 2) endTouchDrag(true);
  if (d.wait) return;
  const p = touchPoint(touches);
  const button = touches.length === 2 ? 2 : 0;
  if (d.button === 0 && button === 2) sendMouse('mouseup', 0, d.x, d.y); // a second finger came
  if (d.button !== button) {
    Object.assign(d, { button, x: p.x, y: p.y, spread0: p.spread });
    sendMouse('mousedown', button, p.x, p.y);
    return;
  }
  d.x = p.x;
  d.y = p.y + (button === 2 ? p.spread - d.spread0 : 0);
  sendMouse('mousemove', button, d.x, d.y);
}
for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
  window.addEventListener(type, onTouch, { capture: true, passive: false });
}

// The page's own words for a key whose row of the key table speaks of the
// desktop: they replace that row's text in the page's table, and so the
// on-screen key's tooltip and what is announced for it.
const PAGE_WORDING = {
  q: 'Closes the viewer at once; the page then offers Start again, which starts it anew.',
};

// A key's effect as it is announced: its row's text up to the first colon,
// semicolon or full stop ("Wire or solid drawing").
const effectOf = (text) => text.trim().split(/[:;]|\.(?:\s|$)/)[0].trim();

// What each key of the table is announced as, by the browser's name of the
// key typed (event.key).
const EFFECTS = new Map();
// Announcements, polite, each one replacing the last; repeated, the text
// changes by a trailing space so that it is read again.
const said = document.getElementById('said');
function announce(text) {
  said.textContent = said.textContent === text ? `${text} ` : text;
}
function announceKey(name) {
  if (!ended && EFFECTS.has(name)) announce(EFFECTS.get(name));
}

// On-screen keys, one for each key of the key table under the canvas: each
// sends its key to the main window, as a keyboard does, from the program's
// first frame on. The group is one Tab stop (a toolbar): the arrow keys,
// Home and End move between its keys, Enter and Space press one. A press
// by pointer leaves the focus where it was, so that keys typed next still
// reach the program; after Escape it goes back to the canvas.
const ARROWS = { '←': [100, 'ArrowLeft'], '↑': [101, 'ArrowUp'], '→': [102, 'ArrowRight'], '↓': [103, 'ArrowDown'] };
let quitButton;
for (const row of document.querySelectorAll('#keys tbody tr')) {
  const [input, what] = row.cells;
  const kbd = input.querySelector('kbd');
  const text = input.textContent.trim();
  let key;
  let special = 0;
  let name;
  let typed;
  if (kbd && kbd.textContent.length === 1) {
    key = kbd.textContent.charCodeAt(0);
    name = kbd.textContent;
    typed = name;
  } else if (ARROWS[text[0]] !== undefined) {
    [key, typed] = ARROWS[text[0]];
    special = 1;
    name = (/\((.+)\)/.exec(text) || [null, text])[1];
  } else {
    continue; // a drag: the canvas takes those
  }
  const symbol = special ? text[0] : name;
  if (PAGE_WORDING[symbol]) what.textContent = PAGE_WORDING[symbol];
  const effect = effectOf(what.textContent);
  if (symbol !== 'q') EFFECTS.set(typed, effect); // q's end is said by the status line
  const button = document.createElement('button');
  button.type = 'button';
  button.disabled = true;
  button.tabIndex = -1;
  button.textContent = symbol;
  button.setAttribute('aria-label', special ? name : `key ${name}`);
  button.title = what.textContent.trim();
  button.dataset.key = symbol;
  button.addEventListener('mousedown', (event) => {
    event.preventDefault(); // the button takes no focus from the canvas
    if (pad.contains(document.activeElement)) button.focus(); // (the focus was in the group)
    else if (document.activeElement === document.body || document.activeElement === null) {
      canvas.focus({ preventScroll: true });
    }
  });
  button.addEventListener('click', () => {
    setCurrentKey(button);
    callProgram(() => Module._canvas_main_window_key(key, special));
    if (symbol !== 'q') announce(effect);
  });
  if (symbol === 'q') {
    quitButton = button;
    button.classList.add('quit');
  } else {
    pad.append(button);
  }
}
// q closes the viewer: it comes last, apart from the rest.
if (quitButton) pad.append(quitButton);

const padKeys = () => [...pad.querySelectorAll('button')];
function currentKey() {
  return pad.querySelector('button[tabindex="0"]') || padKeys()[0];
}
function setCurrentKey(button) {
  for (const b of padKeys()) b.tabIndex = b === button ? 0 : -1;
}
setCurrentKey(padKeys()[0]);
// (Called by the window's key listener above, which keeps the page's keys
// from GLUT.)
function moveInPad(event) {
  const keys = padKeys();
  const at = keys.indexOf(document.activeElement);
  if (at < 0) return;
  const to = {
    ArrowLeft: at - 1, ArrowUp: at - 1, ArrowRight: at + 1, ArrowDown: at + 1, Home: 0, End: keys.length - 1,
  }[event.key];
  if (to === undefined) return;
  event.preventDefault();
  const next = keys[Math.min(keys.length - 1, Math.max(0, to))];
  setCurrentKey(next);
  next.focus();
}

function sayImage(text, refused = false) {
  imageMessage.textContent = text;
  imageMessage.classList.toggle('refused', refused);
}

// Whether an image file ends before its format says it does (a download cut
// short): engines differ there, Chromium refusing such a file and Firefox and
// WebKit showing the part that came, so the page looks itself. A PNG's
// chunks must run to its IEND chunk; a JPEG ends with its end-of-image
// marker, a GIF with its trailer; a WebP (RIFF) or BMP file is as long as
// its header says. Other files are left to the browser's decoder.
async function isCutOff(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const view = new DataView(bytes.buffer);
  const starts = (...head) => head.every((b, i) => bytes[i] === b);
  const n = bytes.length;
  if (starts(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a)) {
    for (let at = 8; at + 12 <= n;) {
      const length = view.getUint32(at);
      const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
      if (at + 12 + length > n) return true;
      if (type === 'IEND') return false;
      at += 12 + length;
    }
    return true;
  }
  if (starts(0xff, 0xd8, 0xff)) {
    for (let at = n - 2; at >= Math.max(0, n - 1024); at--) {
      if (bytes[at] === 0xff && bytes[at + 1] === 0xd9) return false;
    }
    return true;
  }
  if (starts(0x47, 0x49, 0x46, 0x38)) return bytes[n - 1] !== 0x3b; // GIF8
  if (starts(0x52, 0x49, 0x46, 0x46) && n >= 8) return view.getUint32(4, true) + 8 > n; // RIFF
  if (starts(0x42, 0x4d) && n >= 6) return view.getUint32(2, true) > n; // BM
  return false;
}

// The image decoded and scaled to 256 x 256 by the browser, off the page's
// thread where it can: in a worker (made from this script's own text, so
// that it loads from disk too), with the worker's ImageDecoder where there
// is one (Firefox's createImageBitmap decodes a file on the page's thread
// even when a worker asks), else its createImageBitmap. Without a worker,
// the page's own createImageBitmap; a browser that does not scale gives the
// image at its own size, which drawImage then scales. Resolves to an
// ImageBitmap, or to null for a cut-off file; rejects for a file that is not
// an image the browser reads.
const SCALED = { resizeWidth: TEXTURE_SIZE, resizeHeight: TEXTURE_SIZE, resizeQuality: 'high' };
async function decodeScaled(file, scaled) {
  if (await isCutOff(file)) return null;
  if (self.ImageDecoder && file.type && (await ImageDecoder.isTypeSupported(file.type))) {
    const decoder = new ImageDecoder({ data: file.stream(), type: file.type });
    try {
      const { image } = await decoder.decode();
      try {
        return await createImageBitmap(image, scaled);
      } finally {
        image.close();
      }
    } finally {
      decoder.close();
    }
  }
  try {
    return await createImageBitmap(file, scaled);
  } catch (error) {
    if (error.name !== 'TypeError') throw error; // (options not taken)
    return createImageBitmap(file);
  }
}
function decodeWorkerMain() {
  self.onmessage = async ({ data: { id, bytes, type, scaled } }) => {
    try {
      const bitmap = await decodeScaled(new Blob([bytes], { type }), scaled);
      self.postMessage({ id, bitmap }, bitmap ? [bitmap] : []);
    } catch (error) {
      self.postMessage({ id, error: String(error), unreadable: error.name === 'NotReadableError' });
    }
  };
}
let decodeWorker;
const decodesWaiting = new Map();
let decodeCount = 0;
function startDecodeWorker() {
  if (!window.Worker || !window.createImageBitmap) return null;
  try {
    const text = `'use strict';\n${isCutOff}\n${decodeScaled}\n(${decodeWorkerMain})();\n`;
    const url = URL.createObjectURL(new Blob([text], { type: 'text/javascript' }));
    const worker = new Worker(url);
    URL.revokeObjectURL(url);
    // A worker that the browser would not start, or that cannot read what
    // it is given (WebKit's, in a page opened from disk): the page decodes
    // itself from then on, the files that were waiting too.
    const onThePage = () => {
      decodeWorker = null;
      for (const { file, resolve, reject } of decodesWaiting.values()) decodeScaled(file, SCALED).then(resolve, reject);
      decodesWaiting.clear();
    };
    worker.onmessage = ({ data: { id, bitmap, error, unreadable } }) => {
      if (unreadable) {
        onThePage();
        return;
      }
      const waiting = decodesWaiting.get(id);
      decodesWaiting.delete(id);
      if (error !== undefined) waiting.reject(new Error(error));
      else waiting.resolve(bitmap);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      onThePage();
    };
    return worker;
  } catch (error) {
    return null;
  }
}
function decodeImage(file) {
  if (decodeWorker === undefined) decodeWorker = startDecodeWorker();
  if (!decodeWorker) return decodeScaled(file, SCALED);
  const id = ++decodeCount;
  // The file's bytes, handed over: WebKit's worker cannot read a file of a
  // page opened from disk.
  return file.arrayBuffer().then((bytes) => new Promise((resolve, reject) => {
    decodesWaiting.set(id, { file, resolve, reject });
    decodeWorker.postMessage({ id, bytes, type: file.type, scaled: SCALED }, [bytes]);
  }));
}

// An image as the program's raw texture: scaled to 256 x 256, RGB rows from
// the top row down, written over the file that the next frame reads. Its
// transparent pixels are drawn over white, so that they show the surface's
// own yellow, as with the textures off. A large image takes seconds to
// decode: the newest choice wins, and one made meanwhile takes the place of
// the one still being read.
let newestImage = 0;
async function useImage(file, target) {
  if (ended) {
    sayImage('The viewer was closed: press Start again to put an image in it.', true);
    return;
  }
  const turn = ++newestImage;
  sayImage(`Reading ${file.name}…`);
  let bitmap;
  let refusal = '';
  try {
    bitmap = await decodeImage(file);
    if (!bitmap) refusal = `${file.name} is cut off, its end missing: nothing changed.`;
  } catch (error) {
    refusal = `${file.name} is not an image that this browser can read: nothing changed.`;
  }
  if (refusal) {
    if (turn === newestImage) sayImage(refusal, true);
    return;
  }
  if (turn !== newestImage || ended) {
    bitmap.close();
    if (turn === newestImage) sayImage('The viewer was closed: press Start again to put an image in it.', true);
    return;
  }
  const scratch = document.createElement('canvas');
  scratch.width = scratch.height = TEXTURE_SIZE;
  const context = scratch.getContext('2d');
  context.fillStyle = '#fff';
  context.fillRect(0, 0, TEXTURE_SIZE, TEXTURE_SIZE);
  context.drawImage(bitmap, 0, 0, TEXTURE_SIZE, TEXTURE_SIZE);
  bitmap.close();
  const rgba = context.getImageData(0, 0, TEXTURE_SIZE, TEXTURE_SIZE).data;
  const rgb = new Uint8Array(TEXTURE_SIZE * TEXTURE_SIZE * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  Module.FS.writeFile('/' + target, rgb);
  sayImage('');
}

const surface = document.getElementById('surface');
const fileField = document.getElementById('file');
fileField.addEventListener('change', (event) => {
  const file = event.target.files[0];
  if (file) useImage(file, surface.value);
  event.target.value = '';
});
// A file dropped on the picture goes to the surface that the menu names; one
// dropped elsewhere on the page (but on the file field) does nothing, where
// the browser would open it in place of the page.
for (const type of ['dragover', 'drop']) {
  window.addEventListener(type, (event) => {
    if (event.target !== fileField) event.preventDefault();
  });
}
canvas.addEventListener('drop', (event) => {
  const file = event.dataTransfer.files[0];
  if (file) useImage(file, surface.value);
  canvas.focus({ preventScroll: true });
});
