# What all Zumi games share: the company splash, windows, gates and the catalogue.
folder=ZumiCore/Sounds

# Four wooden letter blocks tumble into a row.
clip 01_Cubes -16
01_Cubes() {
  local block
  for block in 0:523 0.15:659 0.29:587 0.44:784; do
    strike 0.022 "${block#*:}" $((${block#*:} * 23 / 10)) $((${block#*:} * 4)) | at "${block%:*}" 0 echo 1 0.7 65 0.3
  done
}

clip 02_Meow -15
02_Meow() {
  voice <<'END' | at 0 0
0     0    560   400 1900 3400
0.07  0.35 640   500 2400 3600
0.16  0.8  820   900 2800 4000
0.3   1    860  1500 2300 3900
0.45  0.8  760  1150 1600 3600
0.58  0.4  640   700 1200 3300
0.68  0    560   550 1000 3200
END
}

# Tiptoes under the kitten until it leaps.
clip 02_LogoMusic -18
02_LogoMusic() {
  notes $PIZZICATO 3 'C3 G,3 C3 E3 F3 A,3 G,3 B,3 D3' | at 0 0
  notes $MARIMBA 3 'z6 [EG]3 [Gc]3 [Ac]2 d [ce]3 [Bd]3 [Gd]3 [Bg]3' | at 0 -2
}

clip 03_Blink -18
03_Blink() {
  notes $XYLOPHONE 0.5 "g'3/2 c''2" | at 0 0
}

clip 04_Leap -16
04_Leap() {
  whistle 0.42 300 1200 24 | at 0 0
  grains 0.5 700 700 2800 0.002 0.6 | at 0.05 -5
  blip 0.12 240 120 | at 0.72 -3
}

clip 05_KittenPeeks -18
05_KittenPeeks() {
  voice <<'END' | at 0 0 tremolo 30 60
0     0    480  500 1500 3200
0.06  0.8  540  600 1600 3300
0.17  1    790  900 2200 3600
0.24  0    880  800 2200 3600
END
}

# One bell for each letter as it lights.
clip 06_LogoBells -17
06_LogoBells() {
  notes $GLOCKENSPIEL 1.9 "c3/2 e3/2 g3/2 c'12" | at 0 0
}

# "Zu-mi", sung on two rising notes.
clip ZUMI_Voice_8 -15
ZUMI_Voice_8() {
  hiss 0.12 4500 8500 0.06 | at 0 -15
  voice <<'END' | at 0 0 pad 0 0.3 reverb 40
0     0    370  280 1700 3200
0.08  0.3  385  300 1700 3200
0.15  1    392  430 1050 3000
0.32  0.9  392  430  950 3000
0.37  0.5  400  250  300  400
0.43  0.5  500  250  300  400
0.49  1    523  480 3000 3700
0.85  0.8  523  480 3100 3800
1.1   0    520  450 3100 3800
END
  notes $OOHS 1.2 'G3 c7' | at 0.1 -10
  notes $CELESTA 1.3 "g7/2 c'8" | at 0.1 -9
}

clip Library_ButtonClick -17
Library_ButtonClick() {
  strike 0.014 880 1900 3300 | at 0 0
  blip 0.06 520 700 | at 0 -4
}

clip soundNotif -15
soundNotif() {
  notes $VIBRAPHONE 0.9 "a3/2 d'5" | at 0 0
}

clip WindowOpen -16
WindowOpen() {
  grains 0.16 260 900 2600 0.0015 0.7 | at 0 -7
  blip 0.17 350 880 | at 0.04 0
}

clip WindowClose -17
WindowClose() {
  grains 0.16 260 2400 800 0.0015 0.7 | at 0 -7
  blip 0.17 740 300 | at 0.02 0
}

clip GateOpen -16
GateOpen() {
  notes $KALIMBA 0.7 'c G d4' | at 0 0
}

clip GateRight -15
GateRight() {
  notes $MARIMBA 0.8 "[ce] [eg] [gc']4" | at 0 0
}

# A soft "uh-oh"; it is also heard when the gate is simply closed, so it does not scold.
clip GateWrong -16
GateWrong() {
  notes $MARIMBA 0.7 'G2 E4' | at 0 0
  notes $FLUTE 0.6 'G z E2' | at 0 -9
}
