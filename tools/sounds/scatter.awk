# A shower of short rings, one at a random moment of each equal slice of the span, loudest in the middle.

BEGIN {
  state += count + from
  for (n = 0; n < count; n++) {
    along = (n + chance()) / count
    pitch = from * (to / from) ^ along * 2 ^ (spread * (chance() - 0.5))
    swell = sin(along * TAU / 2) ^ 0.7
    add_ring(along * span, pitch, swell * (0.3 + 0.7 * chance()), ring * (0.6 + 0.8 * chance()), rise)
  }
  emit()
}
