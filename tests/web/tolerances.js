// How many of a state's 360,000 pixels may differ from the desktop's
// reference picture by more than FUZZ (of 255, 5%) in some channel.
//
// Measured with VIEWER_WEB_MEASURE=1 node --test pictures.test.js: every
// count has come out the same in repeated runs (SwiftShader draws the same
// picture each time), so each tolerance is the measured count with half as
// much again for other machines' SwiftShader builds. The differences lie on
// the edges of the shapes and along the lines of wire mode (wire), and in
// the highlight on the translucent sphere over the scene (flipped, light2).
module.exports = {
  FUZZ: 13,
  TOLERANCE: {
    start: 480,
    wire: 10000,
    flat: 600,
    untextured: 480,
    light0: 500,
    light2: 1770,
    light3: 640,
    dark: 450,
    shiny: 460,
    side: 120,
    camera: 110,
    walked: 480,
    robot: 480,
    'first-person': 1100,
    rotated: 160,
    scaled: 440,
    flipped: 2520,
    'no-inset': 580,
  },
};
