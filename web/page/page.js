// The page around the program: its canvas, focus, messages, and images
// dropped or chosen for the floor and the wall. viewer.js, loaded after this
// script, runs the program with the Module set up here.
'use strict';

const canvas = document.getElementById('canvas');
const statusLine = document.getElementById('status');
const imageMessage = document.getElementById('image-message');

const TEXTURE_SIZE = 256; // the program reads 256 x 256 raw RGB texels

var Module = {
  canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  onRuntimeInitialized() {
    statusLine.textContent = 'Running.';
    canvas.focus({ preventScroll: true });
  },
  // exit() from the program, `q` with status 1: the program's frames and
  // callbacks stop, and the page says how it ended. The exception unwinds
  // the program's stack.
  quit(status, toThrow) {
    if (Module._canvas_program_ended) Module._canvas_program_ended();
    statusLine.textContent = `The program ended with status ${status}.`;
    statusLine.classList.add('ended');
    document.body.dataset.exitStatus = String(status);
    throw toThrow;
  },
};

// The program ends through an exception that unwinds its stack; it is not an
// error of the page.
window.addEventListener('error', (event) => {
  if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
});

// GLUT listens on the whole window; keys reach the program only while the
// canvas has the focus. Registered before GLUT's listeners, so it runs first.
for (const type of ['keydown', 'keyup']) {
  window.addEventListener(type, (event) => {
    if (document.activeElement !== canvas) event.stopImmediatePropagation();
  }, true);
}
canvas.addEventListener('mousedown', () => canvas.focus({ preventScroll: true }));
// A right-button drag scales the scene: no context menu.
canvas.addEventListener('contextmenu', (event) => event.preventDefault());

// An image as the program's raw texture: scaled to 256 x 256, RGB rows from
// the top row down, written over the file that the next frame reads.
async function useImage(file, target) {
  let bitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch (error) {
    imageMessage.textContent = `${file.name} is not an image that this browser can read: nothing changed.`;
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
  imageMessage.textContent = '';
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
