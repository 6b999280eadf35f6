# The game's menus, the celebration and the photograph.
folder=Sounds

clip ButtonClick -16
ButtonClick() {
  blip 0.07 380 760 | at 0 -2
  notes $MARIMBA 0.3 'g2' | at 0 0
}

clip PlayButton
PlayButton() {
  blip 0.14 260 780 | at 0 -2
  notes $MARIMBA 0.6 "c/g/c'4" | at 0.02 0
}

clip SelectButton
SelectButton() {
  notes $XYLOPHONE 0.5 'c/e/g/a/' | at 0 -3
  notes $CELESTA 1 "[gc'e']7" | at 0.2 0
}

clip 'Character Scroll Up' -17
Character_Scroll_Up() {
  grains 0.28 450 700 2400 0.002 0.6 | at 0 -3
  notes $KALIMBA 0.5 'G d3' | at 0.03 0
}

clip 'Character Scroll Down' -17
Character_Scroll_Down() {
  grains 0.28 450 2400 700 0.002 0.6 | at 0 -3
  notes $KALIMBA 0.5 'd G3' | at 0.03 0
}

balloon() { # PITCH
  hiss 0.07 500 6000 0.001 | at 0 0
  blip 0.11 "$1" $(($1 / 3)) | at 0 -1
  grains 0.16 7 $(($1 * 4)) $(($1 * 3)) 0.003 | at 0.04 -15
}

clip BalloonPop1
BalloonPop1() { balloon 560; }

clip BalloonPop2
BalloonPop2() { balloon 750; }

clip BalloonPop3
BalloonPop3() { balloon 980; }

clip CameraShutter
CameraShutter() {
  strike 0.006 1900 3300 5200 | at 0 0
  hiss 0.06 1500 7000 0.002 | at 0 -2
  strike 0.01 1100 2400 4100 | at 0.1 0
  hiss 0.09 900 5000 0.002 | at 0.1 -2
  grains 0.35 40 1500 1900 0.003 0.1 | at 0.24 -10
}

clip PhotoSaved
PhotoSaved() {
  grains 0.25 300 3000 1100 0.001 | at 0 -9
  notes $MUSIC_BOX 1.3 "d' b g [bg']8" | at 0.12 0
}

yay() { # PITCH_FACTOR
  voice "$1" <<'END'
0     0    330  350 2900 3700
0.08  0.6  370  400 2800 3600
0.22  1    500  900 2200 3300
0.6   0.9  520  800 2400 3400
0.9   0.5  440  520 2800 3600
1.1   0    370  420 2900 3700
END
}

hooray() { # PITCH_FACTOR
  voice "$1" <<'END'
0     0    370  450 1000 3000
0.07  0.7  392  450 1000 3000
0.2   0.7  385  450 1050 2800
0.28  0.4  400  420 1350 1900
0.42  1    530  850 2200 3300
0.85  0.9  520  700 2500 3400
1.25  0    400  420 2900 3700
END
}

woohoo() { # PITCH_FACTOR
  voice "$1" <<'END'
0     0    380  350  750 3000
0.12  0.9  590  480 1100 3000
0.27  0.8  620  480 1100 3000
0.35  0.05 600  480 1100 3000
0.45  1    740  600 1300 3100
0.8   0.7  640  500 1150 3000
1.15  0    470  400  900 3000
END
}

# Six children, never quite together, and their clapping.
children() { # SHOUT
  local child
  for child in 0.3:1 0.32:0.84 0.35:1.13 0.37:0.93 0.4:1.24 0.43:1.05; do
    "$1" "${child#*:}" | at "${child%:*}" -10
  done
  grains 2.2 75 1300 1200 0.0022 1.3 | at 0.6 -5 remix 1 0 reverb 50
  grains 2.1 68 1700 1500 0.0016 1.3 | at 0.7 -5 remix 0 1 reverb 50
}

clip Cheer1
Cheer1() {
  notes $TRUMPET 1.4 'D G B [Bd]2 [GB] [Bdg]6' | at 0 -3 lowpass 3500
  notes $GLOCKENSPIEL 2 "z6 g b d' g'8" | at 0 -8
  children yay
}

clip Cheer2
Cheer2() {
  notes $HARP 1.8 "G,/B,/D/G/B/d/g/b/ [dgb]10" | at 0 -2
  notes $HORN 1.6 'z2 D2 [GBd]9' | at 0 -4
  children hooray
}

clip Cheer3
Cheer3() {
  balloon 700
  notes $STEEL_DRUM 1.8 "z B d e g2 e [Bdg]8" | at 0 -2
  whistle 0.35 590 1570 | at 0 -12
  children woohoo
}
