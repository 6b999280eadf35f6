# The ingredients, the whisk and the oven.
folder=Sounds

china_bowl() { strike 0.05 1180 2710 4390; }
tin_pan() { strike 0.06 520 843 1370 2190 3120; }

clip EggCrack
EggCrack() {
  strike 0.008 1250 2300 3900 | at 0.1 -7
  china_bowl | at 0.1 -17
  strike 0.01 980 2100 3600 | at 0.3 -1
  grains 0.13 22 3400 2100 0.0016 1.6 | at 0.3 0
  bubbles 0.22 14 1100 700 0.006 | at 0.5 -15
  blip 0.12 260 90 | at 0.75 -5
  blip 0.15 300 760 | at 0.78 -2
}

clip FlourPour -16
FlourPour() {
  grains 0.22 45 2600 1800 0.001 2 | at 0 -9
  hiss 1.35 250 1700 0.3 | at 0.2 0 tremolo 5 55
  for puff in 0.45 0.85 1.25; do hiss 0.25 90 450 0.02 | at $puff -2; done
}

clip SugarPour -17
SugarPour() {
  grains 1.35 2200 5200 4000 0.0008 1.2 | at 0.2 0
  grains 1.2 70 3000 3700 0.006 0.7 | at 0.3 -7
  china_bowl | at 0.25 -16
}

clip MilkPour -15
MilkPour() {
  bubbles 1.3 170 750 1400 0.007 | at 0.22 0
  hiss 1.3 900 3500 0.25 | at 0.22 -14
  for glug in 0.15 0.42 0.68 0.93 1.17; do blip 0.13 210 430 | at $glug -3; done
  blip 0.08 800 1500 | at 1.58 -9
}

clip ButterSlide
ButterSlide() {
  grains 0.62 600 1700 600 0.003 0.35 | at 0.15 -6
  whistle 0.6 784 392 | at 0.17 -13
  blip 0.2 280 110 | at 0.8 0
  bubbles 0.1 12 900 500 0.005 | at 0.8 -5
}

# The game lets only the first tenth of a second be heard, so the whole pop fits in that.
clip VanillaCork
VanillaCork() {
  strike 0.003 1500 2900 | at 0 -6
  blip 0.085 430 880 | at 0 0
}

clip VanillaDrip -16
VanillaDrip() {
  blip 0.09 750 1650 | at 0 0
  blip 0.09 880 1900 | at 0.24 -3
  blip 0.09 680 1500 | at 0.5 -2
}

clip Beater
Beater() {
  grains 0.4 700 600 2600 0.002 0.6 | at 0 -7
  china_bowl | at 0.38 -5
  china_bowl | at 0.5 -8
  notes $MARIMBA 0.9 'G e c4' | at 0.1 -3
}

# Eight strokes round the bowl. The game starts it again whenever it has ended.
clip MixingLoopable -16
MixingLoopable() {
  local stroke time
  for stroke in 0 1 2 3 4 5 6 7; do
    time=$((stroke * RATE * 24 / 100))s
    grains 0.24 $((300 + stroke)) $((stroke % 2 ? 2000 : 900)) $((stroke % 2 ? 900 : 2000)) 0.0012 | at "$time" -3
    bubbles 0.2 $((8 + stroke % 3)) $((380 + stroke * 11)) 620 0.009 | at "$time" -2
    strike 0.012 $((stroke % 2 ? 2350 : 2710)) 4390 | at "$time" -10
  done
}

clip BatterPour -15
BatterPour() {
  bubbles 1.4 26 240 400 0.022 | at 0.15 0
  bubbles 1.3 90 900 700 0.003 | at 0.2 -13
  hiss 1.45 120 700 0.4 | at 0.1 -9 tremolo 7 60
  blip 0.16 200 480 | at 1.45 -2
}

clip PanSlide -15
PanSlide() {
  grains 0.45 420 1300 2100 0.006 0.4 | at 0 -5 tremolo 28 60
  tin_pan | at 0 -10
  tin_pan | at 0.42 0
}

clip OvenOpen -15
OvenOpen() {
  strike 0.012 700 1650 2900 | at 0 -2
  grains 0.5 34 620 1050 0.007 0.08 | at 0.08 -4
  hiss 0.9 150 900 0.4 | at 0.1 -8
  strike 0.04 190 310 560 | at 0.62 0
}

# The door shuts, then the timer ticks until the bell.
clip OvenClose -15
OvenClose() {
  grains 0.28 20 950 600 0.007 0.08 | at 0 -9
  strike 0.05 150 265 440 790 | at 0.3 0
  strike 0.008 1400 2600 | at 0.34 -7
  hiss 1.9 100 380 0.7 | at 0.6 -15
  for tick in 0.8 1.3 1.8 2.3; do strike 0.009 1570 3300 | at $tick -7; done
  for tock in 1.05 1.55 2.05; do strike 0.011 1170 2500 | at $tock -8; done
}

clip OvenReady
OvenReady() {
  strike 0.33 1568 1572 3140 4330 6270 | at 0 0
  strike 0.004 2400 5100 | at 0 -10
}

clip CakeOutOfOven
CakeOutOfOven() {
  hiss 1.3 1800 5500 0.12 | at 0 -12
  notes $HARP 1.4 'C/E/G/c/e/g/ [ec'"'"']8' | at 0 0
  notes $CELESTA 1.2 "[gc'e']8" | at 0.32 -3
}

clip SuccessV
SuccessV() {
  notes $VIBRAPHONE 1.1 "e g [ec']6" | at 0 0
  notes $GLOCKENSPIEL 1.1 "z2 c'6" | at 0 -9
}
