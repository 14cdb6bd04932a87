# The named states of the reference pictures: one line each, "name|input|caption".
# Every state is reached from a fresh start of the program by its input, typed
# or dragged into the main window (right of the inset). Input words:
#   a single character   that key (w, s, 1, ",", "+", upper case R, U, ...)
#   Left Right Up Down   the arrow keys
#   K*N                  key K typed N times
#   ldrag:DX,DY          left-button drag by DX, DY pixels in ten equal motion events
#   rdrag:DY             right-button drag by DY pixels down in one motion event
# The idle animations (a, x) never settle, so no state starts them.
# tools/update-pictures.sh makes the reference pictures and the README's
# gallery from this table; the picture tests check every state against them.
STATES=(
  "start||The start view: home camera, lights 0 and 3 on, smooth shading, textured floor and wall"
  "wire|w|Wire mode: every shape drawn as wire, the floor and the wall still filled"
  "flat|s|Flat shading: one colour per polygon"
  "untextured|t|Textures off: plain yellow floor and wall"
  "light0|3|Light 0 alone: the white light near the scene's centre"
  "light2|1 3 2|Light 2 alone: green with a blue glow, at the camera's eye"
  "light3|1|Light 3 alone: green, beside the robot's head"
  "dark|1 3|All three lights off: only the dim ambient light"
  "shiny|2 +*24|Light 2 on and shinier: smaller, sharper green highlights"
  "side|v|The side view: the eye at x 20, y 10"
  "camera|R R R U U Left Left Down|Eye three right and two up, look-at point two left and one down"
  "walked|b b b r b b|The robot three steps back, a right turn (facing -x), two steps back along +x"
  "robot|l , ,|The robot turned left (facing +x) with its head tipped down 20 degrees"
  "first-person|m f r b b|First-person camera, then a step, a right turn and two steps back"
  "rotated|ldrag:100,50|Left drag: the whole scene turned 20 degrees about y and 10 about x"
  "scaled|rdrag:30|Right drag down: the whole scene 1.5 times as big"
  "flipped|y|Eye flip: the eye jumps to z -14, behind the scene"
  "no-inset|p|The inset window hidden"
)

# A picture matches its reference when at most this many of its 360000 pixels
# differ. Every state captured 7 times (16 threads; on 2 cores with taskset;
# LP_NUM_THREADS=2 and 0; 128-bit vectors; runs side by side under load; a
# second build folder) came out identical to its reference, and a one-unit
# move of an eye cube, the smallest object (its own edge's length), changes
# about 40 pixels of the start view, main window and inset together.
PICTURE_MAX_PIXELS=8
