# Helpers that bring the real program into a named state and capture it.
# Source after tests/e2e/lib.sh; uses its start_viewer and captures.
source "$(dirname "${BASH_SOURCE[0]}")/states.sh"

# Input goes to the main window, right of the inset and clear of it.
PICTURE_KEY_AT=(400 400)
PICTURE_DRAG_FROM=(400 300)

state_field() {  # state_field NAME FIELD: 1 input, 2 caption
  local line
  for line in "${STATES[@]}"; do
    [ "${line%%|*}" = "$1" ] && { echo "$line" | cut -d'|' -f$(($2 + 1)); return 0; }
  done
  fail "no state named $1"
}

state_names() {
  local line
  for line in "${STATES[@]}"; do echo "${line%%|*}"; done
}

# The xdotool key name of one input character or arrow key.
keysym() {
  case "$1" in
    ,) echo comma ;;
    .) echo period ;;
    +) echo plus ;;
    -) echo minus ;;
    *) echo "$1" ;;
  esac
}

# drag BUTTON DX DY EVENTS: press at the drag origin, move by (DX, DY) in
# EVENTS equal motion events and release there.
drag() {
  local x=${PICTURE_DRAG_FROM[0]} y=${PICTURE_DRAG_FROM[1]} i
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool mousedown "$1"
  for i in $(seq "$4"); do
    xdotool mousemove $((x + $2 * i / $4)) $((y + $3 * i / $4))
    sleep 0.02
  done
  xdotool mouseup "$1"
}

# Sends the input words of one state (see states.sh) to the running program.
apply_input() {
  local word keys=() dx dy
  for word in $1; do
    case "$word" in
      ldrag:*)
        dx=${word#ldrag:} dy=${dx#*,} dx=${dx%,*}
        drag 1 "$dx" "$dy" 10
        ;;
      rdrag:*) drag 3 0 "${word#rdrag:}" 1 ;;
      ?\*[0-9]*)
        for _ in $(seq "${word#*\*}"); do keys+=("$(keysym "${word%%\**}")"); done
        ;;
      *) keys+=("$(keysym "$word")") ;;
    esac
    if [ ${#keys[@]} -gt 0 ]; then
      xdotool mousemove "${PICTURE_KEY_AT[@]}"
      sleep 0.1
      xdotool key "${keys[@]}"
      keys=()
    fi
  done
}

# Starts the program, waits for its first steady picture and sends the input
# of state $1; the caller waits for the picture to settle.
enter_state() {
  start_viewer
  PICTURE_WINDOW=$(main_window_id)
  wait_viewable "$(inset_window_id)"
  wait_for_stable_picture "$PICTURE_WINDOW" "$WORK/first.png"
  apply_input "$(state_field "$1" 1)"
}

# Number of pixels that differ between two pictures, and the largest
# difference of any channel (0 to 255), as "COUNT PEAK".
picture_difference() {
  local count peak
  count=$(pixels_changed "$1" "$2")
  peak=$(compare -metric PAE "$1" "$2" null: 2>&1 || true)
  peak=${peak#*(} peak=${peak%)*}
  echo "$count $(awk -v p="$peak" 'BEGIN { printf "%d", p * 255 + 0.5 }')"
}

# Waits up to $2 seconds for a steady picture of PICTURE_WINDOW that matches
# the reference picture of state $1 and leaves it in $WORK/$1.png, with
# "differing" and "peak" as picture_difference gives them; the input may
# still be on its way when the first one settles.
matches_reference() {
  local name=$1 shot="$WORK/$1.png" end=$((SECONDS + $2))
  local reference
  reference="$(dirname "${BASH_SOURCE[0]}")/$name.png"
  while :; do
    wait_for_stable_picture "$PICTURE_WINDOW" "$shot"
    [ "$(identify -format %wx%h "$shot")" = 600x600 ] || fail "$name: window is $(identify -format %wx%h "$shot")"
    read -r differing peak < <(picture_difference "$reference" "$shot")
    [ "$differing" -le "$PICTURE_MAX_PIXELS" ] && return 0
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}
