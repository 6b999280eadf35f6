# A formant voice: harmonics of a gliding pitch, each weighted by how near it is to a resonance of the mouth.

{ for (column = 1; column <= 6; column++) moment[NR, column] = $column }

function between(column) { return moment[row, column] + (moment[row + 1, column] - moment[row, column]) * blend }

function resonance(hertz, centre, width) { return 1 / (1 + ((hertz - centre) / width) ^ 2) }

END {
  row = 1
  size = int(moment[NR, 1] * rate)
  for (i = 0; i < size; i++) {
    t = i / rate
    while (t > moment[row + 1, 1]) row++
    blend = (1 - cos(TAU / 2 * (t - moment[row, 1]) / (moment[row + 1, 1] - moment[row, 1]))) / 2
    waver += (chance() - 0.5) * 0.0006 - waver * 0.002
    pitch = between(3) * transpose * (1 + 0.012 * sin(TAU * 5.8 * transpose * t) + waver)
    phase += TAU * pitch / rate
    level = between(2); low = between(4); middle = between(5); high = between(6)
    for (k = 1; k <= 12; k++) {
      f = k * pitch
      weight = resonance(f, low, 220) + 0.7 * resonance(f, middle, 260) + 0.3 * resonance(f, high, 340)
      out[i] += level * (weight + (k == 1) * 0.3) * sin(k * phase) / sqrt(k)
    }
  }
  emit()
}
