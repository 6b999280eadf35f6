# Turns a recipe's layers or a tune's score into $work/master.wav, and that into an Ogg file.

# In dBFS. They leave room for two effects on top of the music.
EFFECT_CEILING=-10
MUSIC_CEILING=-12
# In LUFS: the loudest 0.4 s of an effect, and the whole of a tune.
EFFECT_LOUDNESS=-14
MUSIC_LOUDNESS=-21
# A sharp sound stays below its loudness rather than lose more of its peak than this.
MOST_LIMITING=5

ffmpeg() { command ffmpeg -nostdin -hide_banner -y "$@"; }

# Prints the gain that brings FILE to the loudness, by ebur128's momentary (M) or integrated (I) measure.
gain_for() { # FILE M|I LOUDNESS CEILING
  ffmpeg -i "$1" -af apad=pad_dur=0.5,ebur128=peak=true -f null - 2>&1 |
    awk -v measure="$2" -v loudness="$3" -v top="$4" -v limiting=$MOST_LIMITING '
      BEGIN { level["M"] = -120 }
      match($0, / M: *-?[0-9.]+/) { m = substr($0, RSTART + 3, RLENGTH - 3) + 0; if (m > level["M"]) level["M"] = m }
      $1 == "I:" { level["I"] = $2 }
      $1 == "Peak:" { most = top + limiting - $2 }
      END { wanted = loudness - level[measure]; print (wanted < most ? wanted : most) }'
}

limit() { # FROM TO GAIN CEILING
  ffmpeg -v error -i "$1" -af "volume=$3dB,alimiter=limit=$4dB:attack=3:release=40:level=false:latency=true" \
    -c:a pcm_f32le "$2"
}

master_effect() { # LOUDNESS
  local layer inputs=(-v 0 "|command sox -r $RATE -c 2 -n -p trim 0 0.01")
  for layer in "$work"/layer-*; do inputs+=(-v 1 "$layer"); done
  sox -m "${inputs[@]}" "$work/mix.wav" highpass 70 lowpass 10000 pad 0 0.5 reverb 25 60 35 60 0 -6 norm -6 \
    reverse silence 1 1s -54d fade h 0.02 reverse
  limit "$work/mix.wav" "$work/master.wav" "$(gain_for "$work/mix.wav" M "$1" $EFFECT_CEILING)" $EFFECT_CEILING
}

# What rings on after the last bar is laid over the first, so the end runs into the start as any bar does into the next.
master_tune() { # SCORE LOUDNESS
  local length
  length=$(awk -F '[ =]' -v rate=$RATE '/^Q:/ { tempo = $2 } /^N:.* beats/ { beats = substr($1, 3) }
                                        END { printf "%d", beats * 60 * rate / tempo }' "$1")
  perform <"$1" | sox -p "$work/once.wav" highpass 55 pad 0 4 reverb 45 55 70 80 10 -5
  sox "$work/once.wav" "$work/tail.wav" trim "${length}s"
  sox -m "$work/once.wav" "$work/tail.wav" "$work/loop.wav" trim 0 "${length}s"
  # The limiter needs to hear what comes before and after, so it gets three rounds and the middle one is kept.
  sox "$work/loop.wav" "$work/thrice.wav" repeat 2
  limit "$work/thrice.wav" "$work/limited.wav" "$(gain_for "$work/loop.wav" I "$2" $MUSIC_CEILING)" $MUSIC_CEILING
  sox "$work/limited.wav" "$work/master.wav" trim "${length}s" "${length}s"
}

encode() { # FILE
  ffmpeg -v error -i "$work/master.wav" -c:a libvorbis -q:a 5 -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$1"
}
