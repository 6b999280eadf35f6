# A struck object: one decaying sine for each of its resonances.

BEGIN {
  modes = split(pitches, mode)
  for (m = 1; m <= modes; m++) add_ring(0, mode[m], 1 / m, ring / sqrt(m), 0)
  emit()
}
