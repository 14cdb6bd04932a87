// How many of a state's 360,000 pixels may differ from the desktop's
// reference picture by more than FUZZ (of 255, 5%) in some channel.
//
// Each figure is the count that VIEWER_WEB_MEASURE=1 node --test
// pictures.test.js measures (SwiftShader draws the same picture every run),
// with half as much again for other machines' SwiftShader builds, accepted
// only after looking at the state's difference picture, which that run
// keeps. What the pictures show:
// - every state but side, camera, rotated and flipped: the back wall's top
//   edge, one row of pixels (about 270; 350 with no inset over it) that
//   llvmpipe covers and SwiftShader does not;
// - every state: single pixels along the shapes' outlines, where the two
//   rasterisers round a silhouette differently (more of them in flat, whose
//   spheres' outlines are facets);
// - wire: single pixels where lines cross or lie on each other (which line
//   is nearer at a crossing is decided by rounding), and a few short runs
//   where a line lies a pixel over;
// - first-person (and the same face in its inset): the top of the robot's
//   leg box beside its head, which lies in the plane of light 3 (both at
//   y 2); the light meets the face edge-on, and the sign of a rounding error
//   decides whether its specular green is added: the page draws the face
//   bright green where the desktop draws it dark green (ambient only).
module.exports = {
  FUZZ: 13,
  TOLERANCE: {
    start: 470,
    wire: 2300,
    flat: 600,
    untextured: 470,
    light0: 480,
    light2: 520,
    light3: 470,
    dark: 460,
    shiny: 470,
    side: 110,
    camera: 110,
    walked: 470,
    robot: 470,
    'first-person': 3640,
    rotated: 160,
    scaled: 410,
    flipped: 90,
    'no-inset': 580,
  },
};
