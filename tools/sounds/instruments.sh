# What recipes are made of. An instrument writes one sound to its output; `at` places it in the clip.
# Times are in seconds, pitches in hertz and gains in decibels.

RATE=44100
SOUNDFONT=${SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}

# General MIDI programs.
CELESTA=8 GLOCKENSPIEL=9 MUSIC_BOX=10 VIBRAPHONE=11 MARIMBA=12 XYLOPHONE=13 PIZZICATO=45 HARP=46 OOHS=53
TRUMPET=56 HORN=60 FLUTE=73 KALIMBA=108 STEEL_DRUM=114

# Repeatable noise, no dither.
sox() { command sox -R -D -V1 "$@"; }

# Adds the input to the clip, peaking at GAIN, after any further sox effects.
at() { # TIME GAIN [EFFECT...]
  sox -p "$(mktemp -p "$work" layer-XXXXXX.sox)" gain -12 "${@:3}" channels 2 norm "$(($2 - 18))" pad "$1"
}

synth() { sox -r $RATE -c 1 -n -p synth "$@"; }

# A round tone that slides and dies away: a pop going up, a thud going down.
blip() { # LENGTH FROM TO
  synth "$1" sine "$2/$3" fade h 0.003 fade t 0 "$1" "$1" fade q 0 "$1" "$1"
}

# A held, sliding tone with a wobble, like a slide whistle.
whistle() { # LENGTH FROM TO [WOBBLES_A_SECOND]
  synth "$1" sine "$2/$3" tremolo "${4:-9}" 35 fade h 0.03 "$1" 0.1
}

# A band of noise that swells for ATTACK seconds and fades for the rest.
hiss() { # LENGTH LOW HIGH ATTACK
  synth "$1" pinknoise gain -6 highpass "$2" lowpass "$3" lowpass "$3" \
    fade h "$4" "$1" "$(awk "BEGIN { print $1 - $4 - 0.001 }")"
}

run_awk() { # SCRIPT [NAME=VALUE...]
  local settings=("${@:2}")
  awk -v rate=$RATE "${settings[@]/#/-v}" -f "$here/samples.awk" -f "$here/$1" | sox -t dat - -p
}

# Something struck, which rings at each of the pitches; the higher ones die sooner.
strike() { # RING PITCH...
  run_awk strike.awk ring="$1" pitches="${*:2}"
}

# Many small ringing things, whose pitch drifts over the sound: a few are crumbs, thousands are a rush of air.
grains() { # LENGTH COUNT FROM TO RING [SPREAD_IN_OCTAVES]
  run_awk scatter.awk span="$1" count="$2" from="$3" to="$4" ring="$5" spread="${6:-1}" rise=0
}

# Bubbles are grains whose pitch rises as they ring.
bubbles() { # LENGTH COUNT FROM TO RING
  run_awk scatter.awk span="$1" count="$2" from="$3" to="$4" ring="$5" spread=1.2 rise=0.22
}

# A small voice. Each line of the input is a moment: time, level, pitch and three formants.
voice() { # [PITCH_FACTOR]
  run_awk voice.awk transpose="${1:-1}"
}

# Plays the ABC score on the input.
perform() { # [EFFECT...]
  local take
  take=$(mktemp -d -p "$work")
  cat >"$take/score.abc"
  abc2midi "$take/score.abc" -o "$take/score.mid" -silent >&2
  fluidsynth -niq -R 0 -C 0 -g 0.4 -r $RATE -O float -F "$take/score.wav" "$SOUNDFONT" "$take/score.mid"
  sox "$take/score.wav" -p "$@"
}

# A phrase in ABC on a sampled instrument, cut off after LENGTH. A plain note lasts a tenth of a second.
notes() { # PROGRAM LENGTH PHRASE
  printf '%s\n' X:1 M:none L:1/16 Q:1/4=150 K:C "%%MIDI program $1" '%%MIDI beat 100 100 100 1' \
    '%%MIDI chordattack 0' "$3" | perform pad 0 "$2" fade h 0 "$2" 0.2
}
