# The drawer: taking things out, putting them on the cupcake, and letting them go.
folder=Sounds

clip ThumbnailClick -17
ThumbnailClick() {
  blip 0.09 440 700 | at 0 0
  blip 0.09 620 990 | at 0.07 -3
}

clip BackToScroll
BackToScroll() {
  blip 0.2 760 330 | at 0 0
  notes $KALIMBA 0.4 'C3' | at 0.12 -3
}

clip ItemDraggedOutofScreen -17
ItemDraggedOutofScreen() {
  whistle 0.6 1320 330 12 | at 0 0
  grains 0.55 600 2400 600 0.002 0.6 | at 0 -6
}

clip FlavourSelect -16
FlavourSelect() {
  strike 0.05 2090 3520 5400 | at 0 -4
  bubbles 0.28 9 550 950 0.012 | at 0.03 0
}

clip MixtureAddFlavour
MixtureAddFlavour() {
  blip 0.14 330 820 | at 0 -2
  bubbles 0.8 20 450 1100 0.014 | at 0.1 -2
  notes $CELESTA 1.1 "c d e g a c'5" | at 0.3 0
}

clip CupSelect -16
CupSelect() {
  grains 0.2 42 2200 3400 0.001 1.8 | at 0 0
  notes $PIZZICATO 0.4 'G3' | at 0 -3
}

clip CupUse
CupUse() {
  grains 0.16 36 3200 1700 0.001 1.8 | at 0 -4
  blip 0.14 200 420 | at 0.08 -2
  notes $PIZZICATO 0.7 'G c4' | at 0.08 0
}

clip PlateSelect -17
PlateSelect() {
  grains 0.14 140 1900 2900 0.003 0.3 | at 0 -8
  strike 0.05 1760 2930 4700 | at 0.06 0
}

# A plate set down, rocking to rest.
clip PlateUse -15
PlateUse() {
  local rock gain=0
  strike 0.02 290 510 | at 0 -2
  for rock in 0 0.13 0.23 0.3 0.35 0.385; do
    strike 0.045 1319 2240 3610 5200 | at $rock $gain
    gain=$((gain - 3))
  done
}

clip FrostingSelect -16
FrostingSelect() {
  whistle 0.22 330 660 22 | at 0 -2
  bubbles 0.18 22 700 1500 0.003 | at 0 0
}

clip FrostingUse1
FrostingUse1() {
  grains 0.5 420 700 2000 0.002 0.8 | at 0 -2 tremolo 17 70
  bubbles 0.45 26 400 900 0.006 | at 0 -3
  blip 0.13 390 1050 | at 0.48 0
}

clip FrostingUse2
FrostingUse2() {
  grains 0.2 170 1500 700 0.002 0.8 | at 0 -3
  blip 0.16 240 520 | at 0.1 -1
  grains 0.2 170 1900 900 0.002 0.8 | at 0.26 -3
  blip 0.18 320 790 | at 0.36 0
}

clip SprinkleSelect -17
SprinkleSelect() {
  grains 0.1 26 3600 3900 0.002 | at 0 0
  grains 0.12 30 4300 3800 0.002 | at 0.13 -1
}

sprinkle() { # PHRASE
  grains 0.3 11 4200 3000 0.003 | at 0 -7
  notes $CELESTA 0.7 "$1" | at 0 0
}

clip SprinkleUse1 -15
SprinkleUse1() { sprinkle "g/c'/e'4"; }

clip SprinkleUse2 -15
SprinkleUse2() { sprinkle "e'/d'/a/g'4"; }

clip SprinkleUse3 -15
SprinkleUse3() { sprinkle "a d'4"; }
