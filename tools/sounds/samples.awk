# Shared by the synthesisers, which fill out[] and then call emit().

BEGIN { TAU = 6.283185307179586; state = 20011 }

# Uniform in 0..1, and the same with every awk.
function chance() {
  state = (state * 16807) % 2147483647
  return state / 2147483647
}

# Adds a sine that decays by e every `decay` seconds, its pitch growing by `glide` of itself in that time.
function add_ring(start, pitch, level, decay, glide,    first, i, age, phase) {
  first = int(start * rate)
  for (i = 0; i < 7 * decay * rate; i++) {
    age = i / rate / decay
    phase += TAU * pitch * (1 + glide * age) / rate
    out[first + i] += level * sin(phase) * exp(-age) * (i < 20 ? i / 20 : 1)
  }
  if (first + i > size) size = first + i
}

# Prints out[] in sox's text format, peaking at half of full scale.
function emit(    i, peak) {
  for (i = 0; i < size; i++) if (out[i] * out[i] > peak) peak = out[i] * out[i]
  print "; Sample Rate " rate "\n; Channels 1"
  for (i = 0; i < size; i++) printf "%f %.7f\n", i / rate, out[i] / sqrt(peak) / 2
}
