#!/usr/bin/env bash
# Builds every sound cue as WAV PCM 16-bit mono 22050 Hz, peak near -3 dBFS.
# Needs sox and espeak-ng. Run from anywhere: ./make_cues.sh
set -euo pipefail

OUT="$(cd "$(dirname "$0")" && pwd)"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT

R=22050
FMT=(-r $R -c 1 -b 16)
export SOX_OPTS="-R"   # repeatable noise and dither: reruns give the same files
VOICE="en-us+m3"

# final: write $1 (source) to $OUT/$2.wav in the shared format, normalised
final() { sox "$1" "${FMT[@]}" "$OUT/$2.wav" rate $R channels 1 norm -3; }

# tone FILE DUR WAVE... : synth into a temp file
tone() { local f=$1 d=$2; shift 2; sox -n "${FMT[@]}" "$f" synth "$d" "$@"; }

# pad silence of DUR seconds
sil() { sox -n "${FMT[@]}" "$1" trim 0 "$2"; }

# bell FILE FREQ DUR : struck bell, a few inharmonic partials with a long tail
bell() {
  local f=$1 fr=$2 d=$3
  sox -r $R -c 4 -n "${FMT[@]}" "$f" synth "$d" sine "$fr" sine "$(echo "$fr*2.76" | bc -l)" \
      sine "$(echo "$fr*5.40" | bc -l)" sine "$(echo "$fr*0.5" | bc -l)" \
      remix 1v0.55,2v0.22,3v0.10,4v0.13 fade l 0.002 "$d" "$(echo "$d-0.004" | bc -l)"
}

# ping FILE FREQ DUR : metallic coin ping
ping() {
  local f=$1 fr=$2 d=$3
  sox -r $R -c 2 -n "${FMT[@]}" "$f" synth "$d" sine "$fr" sine "$(echo "$fr*1.47" | bc -l)" \
      remix 1v0.6,2v0.4 fade l 0.001 "$d" "$(echo "$d-0.002" | bc -l)"
}

# pluck FILE NOTE DUR
pluck() { sox -n "${FMT[@]}" "$1" synth "$3" pluck "$2" fade l 0.003 "$3" "$(echo "$3*0.8" | bc -l)"; }

# ---------- login music: 6.4 s arpeggio over a soft pad, loops cleanly ----------
arp=()
i=0
for chord in "A3 C4 E4 A4 E4 C4 A3 C4" "F3 A3 C4 F4 C4 A3 F3 A3" "C4 E4 G4 C5 G4 E4 C4 E4" "G3 B3 D4 G4 D4 B3 G3 B3"; do
  for n in $chord; do
    f="$T/arp_$(printf %02d $i).wav"
    sox -n "${FMT[@]}" "$f" synth 0.2 pluck "$n" synth 0.2 sine fmod "$n" fade l 0.004 0.2 0.17 vol 0.8
    arp+=("$f"); i=$((i+1))
  done
done
sox "${arp[@]}" "$T/arp.wav"
pads=()
for ch in "A2 E3 A3 C4" "F2 C3 F3 A3" "C3 G3 C4 E4" "G2 D3 G3 B3"; do
  set -- $ch
  f="$T/pad_${#pads[@]}.wav"
  sox -r $R -c 4 -n "${FMT[@]}" "$f" synth 1.6 triangle "$1" sine "$2" sine "$3" sine "$4" \
      remix 1v0.3,2v0.25,3v0.22,4v0.18 lowpass 1400 fade q 0.25 1.6 0.3
  pads+=("$f")
done
sox "${pads[@]}" "$T/pad.wav"
sox -m -v 0.5 "$T/arp.wav" -v 0.35 "$T/pad.wav" "$T/music.wav" reverb 35 50 60 trim 0 6.4 fade t 0.01 6.4 0.02
final "$T/music.wav" playSnd

# ---------- clicks and taps ----------
tone "$T/a.wav" 0.045 sine 1900 ; tone "$T/b.wav" 0.045 whitenoise
sox -m -v 0.8 "$T/a.wav" -v 0.25 "$T/b.wav" "$T/c.wav" highpass 600 fade l 0.001 0.045 0.042
final "$T/c.wav" clickSnd

tone "$T/a.wav" 0.07 square 1250 ; sox "$T/a.wav" "$T/c.wav" lowpass 3500 fade l 0.001 0.07 0.066
final "$T/c.wav" click_sound

tone "$T/a.wav" 0.06 sine 880 ; tone "$T/b.wav" 0.08 sine 1320
sox "$T/a.wav" "$T/b.wav" "$T/c.wav" fade l 0.002 0.14 0.06
final "$T/c.wav" selectSnd

ping "$T/c.wav" 3100 0.16
final "$T/c.wav" coin_clickSnd

# chip clack: two short band-passed knocks
tone "$T/a.wav" 0.035 whitenoise ; tone "$T/b.wav" 0.035 sine 2300
sox -m -v 0.5 "$T/a.wav" -v 0.3 "$T/b.wav" "$T/k.wav" bandpass 2600 1.2k fade l 0.001 0.035 0.033
sil "$T/s.wav" 0.028
sox "$T/k.wav" "$T/k2.wav" vol 0.6
sox "$T/k.wav" "$T/s.wav" "$T/k2.wav" "$T/c.wav" pad 0 0.04
final "$T/c.wav" coin_snd

# swoosh: pink noise through a band climbing in steps, then fading
sw=()
for fc in 500 700 950 1300 1750 2300 3000 3800; do
  f="$T/sw_$fc.wav"; tone "$f" 0.05 pinknoise; sox "$f" "$T/x.wav" bandpass $fc 1.5q; mv "$T/x.wav" "$f"; sw+=("$f")
done
sox "${sw[@]}" "$T/c.wav" fade q 0.12 0.4 0.2
final "$T/c.wav" clear_sound

# hundreds block: wooden knock
tone "$T/a.wav" 0.09 sine 620 ; tone "$T/b.wav" 0.09 brownnoise
sox -m "$T/a.wav" -v 0.3 "$T/b.wav" "$T/c.wav" fade l 0.001 0.09 0.085
final "$T/c.wav" clearbtSnd

tone "$T/c.wav" 0.06 triangle 940 fade l 0.001 0.06 0.055
final "$T/c.wav" table_click

tone "$T/a.wav" 0.05 square 660 ; tone "$T/b.wav" 0.07 square 990
sox "$T/a.wav" "$T/b.wav" "$T/c.wav" lowpass 3000 fade l 0.002 0.12 0.05
final "$T/c.wav" bet_snd

tone "$T/a.wav" 0.09 triangle 784 ; tone "$T/b.wav" 0.09 triangle 587 ; tone "$T/d.wav" 0.18 triangle 392
sox "$T/a.wav" "$T/b.wav" "$T/d.wav" "$T/c.wav" fade l 0.003 0.36 0.15
final "$T/c.wav" exit_snd

# countdown tick
tone "$T/a.wav" 0.03 sine 2500 ; tone "$T/b.wav" 0.03 whitenoise
sox -m "$T/a.wav" -v 0.4 "$T/b.wav" "$T/c.wav" highpass 1500 fade l 0.0005 0.03 0.028
final "$T/c.wav" fortune_timer_snd

# ---------- spoken calls ----------
speak() {
  espeak-ng -v "$VOICE" -s 150 -p 45 -a 180 -w "$T/sp.wav" "$1"
  sox "$T/sp.wav" "${FMT[@]}" "$T/sp2.wav" rate $R silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  sox "$T/sp2.wav" "$T/sp3.wav" vol 0.6 reverb 20 50 40 pad 0.02 0.1
}
speak "Place your bets." ; final "$T/sp3.wav" place_your_bets
speak "No more bets."    ; final "$T/sp3.wav" no_more_bets

# ---------- wheels ----------
# ratchet FILE CLICKSRC TOTAL GAP0 GAP1 : clicks whose spacing grows from GAP0 to GAP1
ratchet() {
  local out=$1 src=$2 total=$3 g0=$4 g1=$5
  local list=() t=0 n=0
  while :; do
    local g; g=$(awk -v t="$t" -v T="$total" -v a="$g0" -v b="$g1" 'BEGIN{u=t/T; printf "%.4f", a+(b-a)*u*u*u}')
    awk -v t="$t" -v g="$g" -v T="$total" 'BEGIN{exit !(t+g<T)}' || break
    local f="$T/r_$(printf %04d $n).wav"
    sox "$src" "$f" pad 0 "$g" trim 0 "$g"
    list+=("$f"); n=$((n+1))
    t=$(awk -v t="$t" -v g="$g" 'BEGIN{printf "%.4f", t+g}')
  done
  sox "${list[@]}" "$out"
  rm -f "$T"/r_*.wav
}

# Fortune: bright plastic ratchet over a soft whirr that fades as the wheel slows
tone "$T/a.wav" 0.018 whitenoise ; tone "$T/b.wav" 0.018 sine 3400
sox -m -v 0.5 "$T/a.wav" -v 0.3 "$T/b.wav" "$T/fk.wav" bandpass 3000 1k fade l 0.0005 0.018 0.017
ratchet "$T/fr.wav" "$T/fk.wav" 8.6 0.045 0.42
tone "$T/w.wav" 8.6 pinknoise
sox "$T/w.wav" "$T/w2.wav" lowpass 900 vol 0.12 fade t 0.3 8.6 7.5
sox -m "$T/fr.wav" "$T/w2.wav" "$T/c.wav" fade t 0.01 8.6 0.6
final "$T/c.wav" sing_drum6

# Joker: deeper wooden clatter with a low drum rumble
tone "$T/a.wav" 0.03 sine 520 ; tone "$T/b.wav" 0.03 brownnoise
sox -m -v 0.5 "$T/a.wav" -v 0.35 "$T/b.wav" "$T/jk.wav" lowpass 2200 fade l 0.0008 0.03 0.028
ratchet "$T/jr.wav" "$T/jk.wav" 8.0 0.06 0.5
sox -r $R -c 2 -n "${FMT[@]}" "$T/w.wav" synth 8.0 sine 70 sine 105 remix 1v0.5,2v0.5
sox "$T/w.wav" "$T/w2.wav" tremolo 6 40 vol 0.2 fade t 0.4 8.0 7.0
sox -m "$T/jr.wav" "$T/w2.wav" "$T/c.wav" fade t 0.01 8.0 0.6
final "$T/c.wav" joker2_drum6

# Triple: three wheels' brass ratchet, quick at first, slowing over the landing spin
tone "$T/a.wav" 0.014 square 2600 ; tone "$T/b.wav" 0.014 whitenoise
sox -m -v 0.35 "$T/a.wav" -v 0.45 "$T/b.wav" "$T/tk.wav" bandpass 2400 1.2k fade l 0.0005 0.014 0.013
ratchet "$T/tr.wav" "$T/tk.wav" 5.4 0.035 0.3
tone "$T/w.wav" 5.4 brownnoise
sox "$T/w.wav" "$T/w2.wav" lowpass 600 vol 0.15 fade t 0.2 5.4 4.6
sox -m "$T/tr.wav" "$T/w2.wav" "$T/c.wav" fade t 0.01 5.4 0.5
final "$T/c.wav" triple_drum

# wheel at rest: bell ding
bell "$T/c.wav" 1568 1.3
final "$T/c.wav" cling_snd

# Triple: two bell strikes, a fourth apart
bell "$T/a.wav" 1175 1.6 ; bell "$T/b.wav" 1568 1.4
sox "$T/b.wav" "$T/b2.wav" pad 0.28
sox -m "$T/a.wav" "$T/b2.wav" "$T/c.wav" trim 0 1.7
final "$T/c.wav" triple_final_bell

# coin cascade
parts=()
k=0
for fr in 3100 3500 2900 3800 3300 4100 3600 3000 4300 3400; do
  d=$(awk -v k=$k 'BEGIN{printf "%.3f", 0.05+0.012*k}')
  ping "$T/p.wav" $fr 0.35
  sox "$T/p.wav" "$T/cp_$k.wav" pad "$d" vol "$(awk -v k=$k 'BEGIN{printf "%.2f", 1-0.06*k}')"
  parts+=("$T/cp_$k.wav"); k=$((k+1))
done
parts2=()
for ((j=0;j<${#parts[@]};j++)); do
  sox "${parts[$j]}" "$T/cq_$j.wav" pad "$(awk -v j=$j 'BEGIN{printf "%.3f", j*0.07}')" 0
  parts2+=("$T/cq_$j.wav")
done
sox -m "${parts2[@]}" "$T/c.wav" trim 0 1.1 fade t 0 1.1 0.3
final "$T/c.wav" coinwinsound

# fanfare FILE : bright brass-like major arpeggio
fanfare() {
  local out=$1 seq=() n=0
  for nd in "C5 0.11" "E5 0.11" "G5 0.11" "C6 0.5"; do
    set -- $nd
    f="$T/ff_$n.wav"
    sox -r $R -c 3 -n "${FMT[@]}" "$f" synth "$2" sawtooth "$1" sine "$1" square "$1" \
        remix 1v0.35,2v0.35,3v0.2 lowpass 3200 fade q 0.01 "$2" 0.06
    seq+=("$f"); n=$((n+1))
  done
  sox "${seq[@]}" "$out" reverb 30 50 50 fade t 0 0.9 0.2
}
fanfare "$T/fan.wav"
final "$T/fan.wav" winsnd

# ticket printed: printer burr then a small ding
tone "$T/a.wav" 0.42 square 95 ; tone "$T/b.wav" 0.42 whitenoise
sox -m -v 0.5 "$T/a.wav" -v 0.5 "$T/b.wav" "$T/pr.wav" bandpass 1800 2k tremolo 38 90 fade t 0.02 0.42 0.04
bell "$T/d.wav" 2093 0.6
sox "$T/pr.wav" "$T/d.wav" "$T/c.wav"
final "$T/c.wav" ticket1

# ---------- multiplier announcements ----------
words=(zero one Two Three Four Five Six Seven Eight Nine Ten Eleven Twelve Thirteen Fourteen Fifteen)
sox "$T/fan.wav" "$T/fanq.wav" vol 0.35
for m in $(seq 2 15); do
  espeak-ng -v "$VOICE" -s 150 -p 55 -a 190 -w "$T/sp.wav" "Bonus! ${words[$m]} times!"
  sox "$T/sp.wav" "${FMT[@]}" "$T/sp2.wav" rate $R silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  sox "$T/sp2.wav" "$T/sp3.wav" vol 0.6 reverb 15 50 40 pad 0.35 0.05
  sox -m "$T/fanq.wav" "$T/sp3.wav" "$T/c.wav"
  final "$T/c.wav" "bonus_win$m"
done

echo "cues written to $OUT"
