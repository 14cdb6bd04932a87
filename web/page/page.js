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
// program has no use for them.
const LEAVES_CANVAS = ['Tab', 'Escape'];
for (const type of ['keydown', 'keyup']) {
  window.addEventListener(type, (event) => {
    if (document.activeElement !== canvas || LEAVES_CANVAS.includes(event.key)) {
      event.stopImmediatePropagation();
    }
    if (type === 'keydown' && event.key === 'Escape' && document.activeElement === canvas) canvas.blur();
  }, true);
}
canvas.addEventListener('mousedown', () => canvas.focus({ preventScroll: true }));
// A right-button drag scales the scene: no context menu.
canvas.addEventListener('contextmenu', (event) => event.preventDefault());

// Touch on the canvas, as the mouse events that GLUT reads: one finger is
// the left button; two fingers are the right button, at their midpoint
// moved down by as much as they spread apart up and down, so that moving
// both down, or spreading them, scales up as a right-button drag down does,
// pixel for pixel. Registered before GLUT's own touch listener, which this
// one stops: that one is passive, so it cannot keep a drag from scrolling.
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
    spread: Math.abs(a.clientY - b.clientY),
  };
}

function onTouch(event) {
  if (event.target !== canvas) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  const touches = event.touches;
  const d = touchDrag;
  if (d.button >= 0 && (touches.length === 0 || (d.button === 2 && touches.length < 2))) {
    sendMouse('mouseup', d.button, d.x, d.y);
    d.button = -1;
    d.wait = touches.length > 0; // the other finger does nothing until it lifts
  }
  if (touches.length === 0) {
    d.wait = false;
    return;
  }
  if (d.wait || touches.length > 2) return;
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

// On-screen keys, one for each key of the key table under the canvas: each
// sends its key to the main window, as a keyboard does, from the program's
// first frame on.
const ARROWS = { '←': 100, '↑': 101, '→': 102, '↓': 103 }; // GLUT_KEY_LEFT, _UP, _RIGHT, _DOWN
let quitButton;
for (const row of document.querySelectorAll('#keys tbody tr')) {
  const [input, what] = row.cells;
  const kbd = input.querySelector('kbd');
  const text = input.textContent.trim();
  let key;
  let special = 0;
  let name;
  if (kbd && kbd.textContent.length === 1) {
    key = kbd.textContent.charCodeAt(0);
    name = kbd.textContent;
  } else if (ARROWS[text[0]] !== undefined) {
    key = ARROWS[text[0]];
    special = 1;
    name = (/\((.+)\)/.exec(text) || [null, text])[1];
  } else {
    continue; // a drag: the canvas takes those
  }
  const button = document.createElement('button');
  button.type = 'button';
  button.disabled = true;
  button.textContent = special ? text[0] : name;
  button.setAttribute('aria-label', special ? name : `key ${name}`);
  button.title = what.textContent.trim();
  button.dataset.key = special ? text[0] : name;
  button.addEventListener('click', () => {
    callProgram(() => Module._canvas_main_window_key(key, special));
  });
  if (name === 'q') {
    quitButton = button;
    button.classList.add('quit');
  } else {
    pad.append(button);
  }
}
// q closes the viewer: it comes last, apart from the rest.
if (quitButton) pad.append(quitButton);

function sayImage(text, refused = false) {
  imageMessage.textContent = text;
  imageMessage.classList.toggle('refused', refused);
}

// An image as the program's raw texture: scaled to 256 x 256, RGB rows from
// the top row down, written over the file that the next frame reads. A large
// image takes seconds to decode: the newest choice wins, and one made
// meanwhile takes the place of the one still being read.
let newestImage = 0;
async function useImage(file, target) {
  if (ended) {
    sayImage('The viewer was closed: press Start again to put an image in it.', true);
    return;
  }
  const turn = ++newestImage;
  sayImage(`Reading ${file.name}…`);
  let bitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch (error) {
    if (turn === newestImage) {
      sayImage(`${file.name} is not an image that this browser can read: nothing changed.`, true);
    }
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
document.getElementById('file').addEventListener('change', (event) => {
  const file = event.target.files[0];
  if (file) useImage(file, surface.value);
  event.target.value = '';
});
canvas.addEventListener('dragover', (event) => event.preventDefault());
canvas.addEventListener('drop', (event) => {
  event.preventDefault();
  const file = event.dataTransfer.files[0];
  if (file) useImage(file, surface.value);
  canvas.focus({ preventScroll: true });
});
