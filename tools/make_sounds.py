#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Audio/*.ogg.

Every sound is made here from oscillators, noise and envelopes: no recordings, no samples.
They are all in C major (the effects on the notes of its pentatonic scale, so that the pitch
the game raises along a streak stays in tune with the music), short and bright. Loudness is
matched the way broadcasters do (ITU-R BS.1770 K-weighted loudness): effects at -16 LUFS,
the music loops at -22 LUFS so they sit under play, every peak at or under -1 dBFS.

The same input gives the same bytes: the noise comes from a fixed-seed generator, the Ogg
stream of each file has a fixed serial number, and the encoder is Debian's oggenc
(vorbis-tools), installed by this tool when missing.

    python3 tools/make_sounds.py            # writes assets/Audio/*.ogg
    python3 tools/make_sounds.py --report   # the same, and prints loudness and peak per file
    python3 tools/make_sounds.py --check    # makes them again in a scratch folder and fails
                                            # unless every file is byte for byte the same
"""
import argparse
import array
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SR = 48000
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "Audio")

EFFECT_LUFS = -16.0
MUSIC_LUFS = -22.0
CEILING = 10 ** (-1.0 / 20)  # -1 dBFS
TWO_PI = 2 * math.pi

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(name):
    """"C5" -> 523.25 Hz (A4 = 440); "F#3" and "Bb2" too."""
    pitch = NOTE_INDEX[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + pitch
    return 440.0 * 2 ** ((midi - 69) / 12)


# ---------------------------------------------------------------- building blocks


class Noise:
    """White noise in [-1, 1) from a 32-bit xorshift: the same stream on every machine."""

    def __init__(self, seed):
        self.state = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def silence(seconds):
    return array.array("d", bytes(8 * int(round(seconds * SR))))


def mix_into(dst, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dst from `at` seconds; wrap: what runs past the end comes in at the
    start (a loop's notes ring over its seam)."""
    start = int(round(at * SR))
    n = len(dst)
    for i, x in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += x * gain


def env(n, attack, decay, hold=0.0):
    """Soft attack (a quarter sine over `attack` s), an optional hold, then an exponential
    decay with time constant `decay` s, eased to exactly zero over the last 5 ms."""
    out = array.array("d", bytes(8 * n))
    a = max(1, int(attack * SR))
    h = int(hold * SR)
    k = math.exp(-1.0 / (decay * SR)) if decay > 0 else 0.0
    level = 1.0
    tail = min(n, int(0.005 * SR))
    for i in range(n):
        if i < a:
            v = math.sin(0.5 * math.pi * i / a)
        elif i < a + h:
            v = 1.0
        else:
            level *= k
            v = level
        if i >= n - tail:
            v *= (n - i) / tail
        out[i] = v
    return out


def tone(seconds, freq, partials=((1, 1.0),), attack=0.003, decay=0.2, hold=0.0,
         glide=None, vibrato=(0.0, 0.0), partial_decay=1.0):
    """Additive tone: partials (ratio, level) over one pitch track. glide = (start factor,
    seconds): the pitch starts at freq * factor and reaches freq exponentially. Upper
    partials die faster (partial_decay < 1 shortens partial k's decay by that factor per
    step), as in struck and plucked things."""
    n = int(seconds * SR)
    e = env(n, attack, decay, hold)
    out = array.array("d", bytes(8 * n))
    phase = [0.0] * len(partials)
    vib_rate, vib_depth = vibrato
    g_from, g_time = glide if glide else (1.0, 0.0)
    g_k = math.exp(-1.0 / (g_time * SR)) if g_time > 0 else 0.0
    g = g_from
    levels = [lvl for _, lvl in partials]
    ratios = [r for r, _ in partials]
    fades = [partial_decay ** k for k in range(len(partials))]
    fade_k = [math.exp(-(1.0 / max(f, 1e-6) - 1.0) / (decay * SR)) if decay > 0 else 1.0
              for f in fades]
    fade = [1.0] * len(partials)
    nyquist = 0.45 * SR
    for i in range(n):
        f = freq * g
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TWO_PI * vib_rate * i / SR)
        g = 1.0 + (g - 1.0) * g_k
        x = 0.0
        for p in range(len(ratios)):
            fp = f * ratios[p]
            if fp < nyquist:
                phase[p] += TWO_PI * fp / SR
                x += levels[p] * fade[p] * math.sin(phase[p])
            fade[p] *= fade_k[p]
        out[i] = x * e[i]
    return out


def noise_burst(seconds, seed, attack=0.001, decay=0.05, lowpass=None, highpass=None,
                sweep=None):
    """Filtered noise. lowpass / highpass: one-pole corner in Hz; sweep = (from Hz, to Hz):
    a resonant band-pass whose centre glides exponentially over the whole sound."""
    n = int(seconds * SR)
    e = env(n, attack, decay)
    rnd = Noise(seed)
    out = array.array("d", bytes(8 * n))
    lp = hp_in = hp_out = 0.0
    a_lp = 1.0 - math.exp(-TWO_PI * lowpass / SR) if lowpass else 1.0
    a_hp = math.exp(-TWO_PI * highpass / SR) if highpass else 0.0
    low = band = 0.0
    for i in range(n):
        x = rnd.next()
        if sweep:
            fc = sweep[0] * (sweep[1] / sweep[0]) ** (i / n)
            f = 2 * math.sin(math.pi * fc / SR)
            low += f * band
            high = x - low - 0.35 * band
            band += f * high
            x = band * 0.6
        if lowpass:
            lp += a_lp * (x - lp)
            x = lp
        if highpass:
            hp_out = a_hp * (hp_out + x - hp_in)
            hp_in = x
            x = hp_out
        out[i] = x * e[i]
    return out


def sweep_sine(seconds, f_from, f_to, decay, attack=0.002, curve=0.03):
    """A sine whose pitch falls (or rises) exponentially from f_from towards f_to with time
    constant `curve` s: kicks, thuds, booms."""
    n = int(seconds * SR)
    e = env(n, attack, decay)
    out = array.array("d", bytes(8 * n))
    k = math.exp(-1.0 / (curve * SR))
    ratio = f_from / f_to
    phase = 0.0
    for i in range(n):
        phase += TWO_PI * f_to * ratio / SR
        ratio = 1.0 + (ratio - 1.0) * k
        out[i] = math.sin(phase) * e[i]
    return out


def saturate(buf, drive):
    """Soft saturation (tanh), level kept for small signals."""
    t = math.tanh
    for i, x in enumerate(buf):
        buf[i] = t(x * drive) / drive
    return buf


# Band-limited waveforms as partial lists.
def square_partials(count, rolloff=1.0):
    return tuple((2 * k + 1, 1.0 / (2 * k + 1) ** rolloff) for k in range(count))


def saw_partials(count, rolloff=1.0):
    return tuple((k + 1, 1.0 / (k + 1) ** rolloff) for k in range(count))


BELL = ((1.0, 1.0), (2.0, 0.45), (3.01, 0.25), (4.17, 0.12), (5.43, 0.07))
MALLET = ((1.0, 1.0), (3.99, 0.28), (9.9, 0.05))  # marimba's strong fourth partial
WARM = ((1.0, 1.0), (2.0, 0.3), (3.0, 0.12))


# ---------------------------------------------------------------- reverb


class Reverb:
    """A small stereo room (Schroeder-Moorer: four damped combs and two all-passes per
    side, the sides' delays a little apart for width)."""

    def __init__(self, size=1.0, damp=0.3, feedback=0.8):
        def lines(base):
            return [int(d * size * SR / 44100) for d in base]
        self.combs = [lines([1116, 1277, 1422, 1557]), lines([1139, 1300, 1445, 1580])]
        self.alls = [lines([556, 341]), lines([579, 364])]
        self.damp = damp
        self.feedback = feedback

    def run(self, mono):
        """Wet stereo output of a mono send."""
        n = len(mono)
        result = []
        fb, damp = self.feedback, self.damp
        for side in range(2):
            bufs = [array.array("d", bytes(8 * d)) for d in self.combs[side]]
            lens = self.combs[side]
            idx = [0] * 4
            store = [0.0] * 4
            abufs = [array.array("d", bytes(8 * d)) for d in self.alls[side]]
            alens = self.alls[side]
            aidx = [0, 0]
            out = array.array("d", bytes(8 * n))
            for i in range(n):
                x = mono[i] * 0.2
                acc = 0.0
                for c in range(4):
                    b = bufs[c]
                    j = idx[c]
                    y = b[j]
                    store[c] = y * (1 - damp) + store[c] * damp
                    b[j] = x + store[c] * fb
                    j += 1
                    idx[c] = 0 if j == lens[c] else j
                    acc += y
                for a in range(2):
                    b = abufs[a]
                    j = aidx[a]
                    y = b[j]
                    b[j] = acc + y * 0.5
                    acc = y - acc
                    j += 1
                    aidx[a] = 0 if j == alens[a] else j
                out[i] = acc
            result.append(out)
        return result


def loop_reverb(send, reverb, pre_roll=3.0):
    """Reverb of a looping send as it sounds once the loop has gone round: the last
    `pre_roll` seconds are fed first, so the tail of the loop's end rings into its start."""
    pre = int(pre_roll * SR)
    fed = send[len(send) - pre:] + send
    left, right = reverb.run(fed)
    return left[pre:], right[pre:]


def with_room(left, right, send, reverb):
    """The dry loop with the room's answer to its send added: the finished stereo pair."""
    wet_l, wet_r = loop_reverb(send, reverb)
    for i in range(len(left)):
        left[i] += wet_l[i]
        right[i] += wet_r[i]
    return [left, right]


# ---------------------------------------------------------------- loudness (ITU-R BS.1770)


def k_weighted(channel):
    """The two K-weighting filters at 48 kHz (the standard's own coefficients)."""
    stages = [((1.53512485958697, -2.69169618940638, 1.19839281085285),
               (-1.69065929318241, 0.73248077421585)),
              ((1.0, -2.0, 1.0), (-1.99004745483398, 0.99007225036621))]
    x = channel
    for (b0, b1, b2), (a1, a2) in stages:
        y = array.array("d", bytes(8 * len(x)))
        x1 = x2 = y1 = y2 = 0.0
        for i, v in enumerate(x):
            o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, o
            y[i] = o
        x = y
    return x


def loudness(channels):
    """Integrated loudness in LUFS: 400 ms blocks with 75 % overlap, absolute gate -70 LUFS,
    relative gate -10 LU. A sound shorter than one block is measured over its own length
    (an effect is heard as a whole, not as a share of 400 ms)."""
    weighted = [k_weighted(c) for c in channels]
    n = len(weighted[0])
    block = int(0.4 * SR)
    hop = block // 4
    if n <= block:
        ms = sum(sum(v * v for v in w) / n for w in weighted)
        return -0.691 + 10 * math.log10(max(ms, 1e-20))
    prefix = []
    for w in weighted:
        p = array.array("d", [0.0]) * (n + 1)
        s = 0.0
        for i, v in enumerate(w):
            s += v * v
            p[i + 1] = s
        prefix.append(p)
    blocks = []
    for start in range(0, n - block + 1, hop):
        ms = sum((p[start + block] - p[start]) / block for p in prefix)
        blocks.append(ms)

    def lufs(ms):
        return -0.691 + 10 * math.log10(max(ms, 1e-20))

    gated = [b for b in blocks if lufs(b) > -70]
    if not gated:
        return -70.0
    relative = lufs(sum(gated) / len(gated)) - 10
    gated = [b for b in gated if lufs(b) > relative]
    return lufs(sum(gated) / len(gated))


def peak(channels):
    return max(max(abs(v) for v in c) for c in channels)


def soft_limit(channels, ceiling):
    """Peaks over 80 % of the ceiling are bent round smoothly (tanh) so none passes it."""
    knee = 0.8 * ceiling
    room = ceiling - knee
    t = math.tanh
    for c in channels:
        for i, v in enumerate(c):
            a = abs(v)
            if a > knee:
                c[i] = math.copysign(knee + room * t((a - knee) / room), v)


def normalise(channels, target):
    """Gain to `target` LUFS with no peak over -1 dBFS; a few rounds when the limiter has
    to bend peaks (it lowers loudness a little each time)."""
    for _ in range(4):
        gain = 10 ** ((target - loudness(channels)) / 20)
        for c in channels:
            for i in range(len(c)):
                c[i] *= gain
        if peak(channels) <= CEILING and abs(loudness(channels) - target) < 0.1:
            break
        soft_limit(channels, CEILING)
    return channels


# ---------------------------------------------------------------- the effects


def fx_join_pop():
    # A round bubble pop on G5 with a quick upward chirp; the game raises its pitch along
    # the pentatonic scale as joins chain.
    s = silence(0.14)
    mix_into(s, tone(0.14, hz("G5"), ((1, 1.0), (2, 0.25), (3, 0.08)), attack=0.002,
                     decay=0.035, glide=(0.62, 0.012), partial_decay=0.7))
    mix_into(s, noise_burst(0.01, 11, decay=0.002, highpass=3000), gain=0.25)
    return s


def fx_knock_off():
    # A cube knocked out: a soft low body blow that lands on C, and a dull wooden knock.
    s = silence(0.3)
    mix_into(s, sweep_sine(0.3, hz("C3"), hz("C2"), decay=0.08, curve=0.04))
    mix_into(s, tone(0.12, hz("G3"), WARM, attack=0.001, decay=0.03), gain=0.35)
    mix_into(s, noise_burst(0.06, 21, decay=0.015, lowpass=1200), gain=0.5)
    return saturate(s, 1.5)


def fx_bomb_boom():
    # A sub drop under a noise blast whose brightness closes down, with a bright crack at
    # the front and a little drive for weight.
    s = silence(1.0)
    mix_into(s, sweep_sine(1.0, 140.0, hz("C1") * 1.0, decay=0.28, attack=0.001, curve=0.07))
    mix_into(s, noise_burst(1.0, 31, attack=0.001, decay=0.22, sweep=(5000, 180)), gain=1.6)
    mix_into(s, noise_burst(0.6, 32, attack=0.002, decay=0.3, lowpass=400), gain=0.9)
    mix_into(s, noise_burst(0.02, 33, decay=0.004, highpass=2500), gain=0.6)
    return saturate(s, 2.2)


def fx_spinner_hit():
    # A clang on the red bar: a struck bar's inharmonic modes on G4, a bright tick first.
    s = silence(0.5)
    mix_into(s, tone(0.5, hz("G4"), ((1, 1.0), (2.756, 0.6), (5.404, 0.35), (8.933, 0.15)),
                     attack=0.001, decay=0.16, partial_decay=0.55))
    mix_into(s, noise_burst(0.015, 41, decay=0.003, highpass=4000), gain=0.5)
    mix_into(s, sweep_sine(0.12, hz("G3"), hz("G2"), decay=0.04), gain=0.4)
    return s


def fx_boost_whoosh():
    # Air rushing past (noise through a band that sweeps up) with a rising glide C5 -> C6.
    s = silence(0.85)
    mix_into(s, noise_burst(0.85, 51, attack=0.28, decay=0.22, sweep=(350, 5000)), gain=1.4)
    glide = tone(0.85, hz("C6"), ((1, 1.0), (2, 0.2)), attack=0.25, decay=0.2,
                 glide=(0.5, 0.25))
    mix_into(s, glide, gain=0.22)
    return s


def fx_speed_pad_zip():
    # A quick run up C major's triad with a zip of noise under it.
    s = silence(0.36)
    for k, name in enumerate(["C6", "E6", "G6", "C7"]):
        mix_into(s, tone(0.12, hz(name), square_partials(4, 1.4), attack=0.002, decay=0.04,
                         glide=(0.9, 0.01)), at=0.045 * k, gain=0.5)
    mix_into(s, noise_burst(0.2, 61, attack=0.03, decay=0.05, sweep=(1500, 9000)), gain=0.5)
    return s


def fx_goal_gate():
    # The gate struck: a bright bell chord, C6 G6 E7, with a sparkle.
    s = silence(1.1)
    for name, gain in [("C6", 1.0), ("G6", 0.7), ("E7", 0.45)]:
        mix_into(s, tone(1.1, hz(name), BELL, attack=0.002, decay=0.32, partial_decay=0.6),
                 gain=gain)
    mix_into(s, noise_burst(0.25, 71, attack=0.002, decay=0.06, highpass=6000), gain=0.15)
    return s


def fx_hole_plink():
    # A ball dropping in: a mallet plink on C6. The game lifts it a step per ball.
    return tone(0.2, hz("C6"), MALLET, attack=0.0015, decay=0.05, partial_decay=0.5)


def fx_clear_fanfare():
    # A brassy run C5 E5 G5 to a held C6 with vibrato over the C major chord, bells on top.
    s = silence(2.0)
    brass = saw_partials(9, 1.15)
    for k, name in enumerate(["C5", "E5", "G5"]):
        mix_into(s, tone(0.22, hz(name), brass, attack=0.008, decay=0.08, hold=0.06,
                         partial_decay=0.85), at=0.11 * k, gain=0.55)
    mix_into(s, tone(1.6, hz("C6"), brass, attack=0.01, decay=0.45, hold=0.45,
                     vibrato=(5.5, 0.004), partial_decay=0.85), at=0.33, gain=0.6)
    for name in ["C4", "E4", "G4"]:
        mix_into(s, tone(1.5, hz(name), saw_partials(6, 1.4), attack=0.02, decay=0.5,
                         hold=0.3), at=0.33, gain=0.3)
    for k, name in enumerate(["G6", "C7", "E7"]):
        mix_into(s, tone(0.9, hz(name), BELL, attack=0.002, decay=0.25, partial_decay=0.6),
                 at=0.33 + 0.07 * k, gain=0.25)
    return s


def fx_fail_sting():
    # A soft muted horn stepping down E4 D4 and sagging below C4: sorry, not harsh.
    s = silence(1.3)
    horn = square_partials(6, 1.6)
    mix_into(s, tone(0.3, hz("E4"), horn, attack=0.015, decay=0.12, hold=0.12), gain=0.6)
    mix_into(s, tone(0.3, hz("D4"), horn, attack=0.015, decay=0.12, hold=0.12), at=0.28,
             gain=0.6)
    n = int(0.75 * SR)
    last = tone(0.75, hz("C4"), horn, attack=0.02, decay=0.3, hold=0.2, vibrato=(4.0, 0.01))
    # The held note sags towards B3 as it dies: read ever more slowly through it.
    drooped = array.array("d", bytes(8 * n))
    pos = 0.0
    for i in range(n):
        j = int(pos)
        if j + 1 >= n:
            break
        frac = pos - j
        drooped[i] = last[j] * (1 - frac) + last[j + 1] * frac
        pos += 1.0 - 0.055 * (i / n) ** 2
    mix_into(s, drooped, at=0.56, gain=0.65)
    return s


def fx_star_pop():
    # A star popping in: a sparkle on E6 with a quick upward blip; the second and third star
    # play it a third and a fifth higher.
    s = silence(0.5)
    mix_into(s, tone(0.5, hz("E6"), BELL, attack=0.002, decay=0.13, glide=(0.75, 0.015),
                     partial_decay=0.6))
    mix_into(s, tone(0.3, hz("E7"), ((1, 1.0),), attack=0.002, decay=0.06), at=0.02, gain=0.3)
    mix_into(s, noise_burst(0.2, 81, attack=0.002, decay=0.05, highpass=7000), gain=0.2)
    return s


def fx_gem_tick():
    # One gem counted: a tiny glassy tick on C7.
    return tone(0.06, hz("C7"), ((1, 1.0), (2.0, 0.3)), attack=0.0008, decay=0.012)


def fx_chest_open():
    # The lid creaks up (a low wobbling tone), the latch clicks, and bells rise out of it.
    s = silence(1.4)
    creak = tone(0.35, hz("C3"), saw_partials(8, 1.2), attack=0.05, decay=0.12, hold=0.1,
                 vibrato=(23.0, 0.05))
    mix_into(s, creak, gain=0.35)
    mix_into(s, noise_burst(0.03, 91, decay=0.006, highpass=2000), at=0.32, gain=0.7)
    for k, name in enumerate(["C6", "E6", "G6", "C7", "E7"]):
        mix_into(s, tone(0.8, hz(name), BELL, attack=0.002, decay=0.22, partial_decay=0.6),
                 at=0.36 + 0.07 * k, gain=0.5)
    mix_into(s, noise_burst(0.8, 92, attack=0.1, decay=0.3, highpass=6500), at=0.36, gain=0.2)
    return s


def fx_purchase():
    # Ka-ching: a metal click, then two bell notes E6 and C7 with a shimmer of coins.
    s = silence(0.75)
    mix_into(s, noise_burst(0.03, 101, decay=0.005, highpass=3000), gain=0.6)
    mix_into(s, tone(0.5, hz("E6"), BELL, attack=0.002, decay=0.12, partial_decay=0.6),
             at=0.02, gain=0.8)
    mix_into(s, tone(0.7, hz("C7"), BELL, attack=0.002, decay=0.2, partial_decay=0.6),
             at=0.1, gain=0.8)
    mix_into(s, noise_burst(0.4, 102, attack=0.01, decay=0.12, highpass=8000), at=0.1,
             gain=0.2)
    return s


def fx_skin_reveal():
    # A rush upwards that blooms into a C major chord of bells.
    s = silence(1.6)
    mix_into(s, noise_burst(0.55, 111, attack=0.4, decay=0.05, sweep=(400, 7000)), gain=1.0)
    mix_into(s, tone(0.55, hz("C6"), ((1, 1.0),), attack=0.45, decay=0.05,
                     glide=(0.25, 0.2)), gain=0.2)
    for name, gain in [("C5", 0.6), ("E5", 0.5), ("G5", 0.5), ("C6", 0.6), ("E6", 0.35)]:
        mix_into(s, tone(1.05, hz(name), BELL, attack=0.003, decay=0.35, partial_decay=0.6),
                 at=0.5, gain=gain)
    mix_into(s, noise_burst(0.9, 112, attack=0.01, decay=0.3, highpass=7000), at=0.5, gain=0.2)
    return s


def fx_button_click():
    # A short wooden tock on E6.
    s = silence(0.07)
    mix_into(s, tone(0.07, hz("E6"), ((1, 1.0), (2.0, 0.2)), attack=0.0008, decay=0.014,
                     glide=(1.2, 0.004)))
    mix_into(s, noise_burst(0.006, 121, decay=0.0015, highpass=3000), gain=0.3)
    return s


def fx_button_back():
    # Back or close: two soft steps down, G5 to D5.
    s = silence(0.12)
    mix_into(s, tone(0.05, hz("G5"), WARM, attack=0.001, decay=0.014), gain=0.8)
    mix_into(s, tone(0.07, hz("D5"), WARM, attack=0.001, decay=0.02), at=0.045, gain=0.8)
    return s


def fx_map_snap():
    # The map gliding home: a soft thump under a dry click, landing on G3.
    s = silence(0.16)
    mix_into(s, sweep_sine(0.16, hz("C4"), hz("G3"), decay=0.035, curve=0.015))
    mix_into(s, noise_burst(0.01, 131, decay=0.002, lowpass=3000), gain=0.35)
    return s


def fx_revive_tick():
    # The revive countdown: a clean beep on C6 (the game lifts the last one an octave).
    return tone(0.22, hz("C6"), ((1, 1.0), (2, 0.15), (3, 0.05)), attack=0.004, decay=0.06,
                hold=0.05)


# ---------------------------------------------------------------- the music

PLAY_BPM = 120.0
MENU_BPM = 100.0


def chord_notes(root, kind, octave):
    steps = {"maj": (0, 4, 7), "min": (0, 3, 7)}[kind]
    base = 12 * (octave + 1) + NOTE_INDEX[root[0]]
    return [440.0 * 2 ** ((base + s - 69) / 12) for s in steps]


def stereo_loop(seconds):
    return silence(seconds), silence(seconds)


def drum_kick():
    return sweep_sine(0.3, 160.0, 48.0, decay=0.09, attack=0.001, curve=0.025)


def drum_hat(seed):
    return noise_burst(0.06, seed, attack=0.0005, decay=0.012, highpass=7000)


def drum_clap(seed):
    s = noise_burst(0.25, seed, attack=0.001, decay=0.06, sweep=(1800, 1100))
    return saturate(s, 1.2)


def music_play():
    """Under play: 120 bpm, eight bars of C G Am F twice, a light kick on the beat, hats
    between, a clap on two and four, a plucked bass, a mallet arpeggio in sixteenths
    swinging left and right, and a soft pad; a small room on the pad, the mallets and the
    clap."""
    beat = 60.0 / PLAY_BPM
    bar = 4 * beat
    length = 8 * bar
    left, right = stereo_loop(length)
    send = silence(length)
    chords = [("C", "maj"), ("G", "maj"), ("A", "min"), ("F", "maj")] * 2
    for b, (root, kind) in enumerate(chords):
        t0 = b * bar
        lows = chord_notes(root, kind, 4)
        for k, f in enumerate(lows):
            pad = tone(bar + 0.4, f, WARM, attack=0.25, decay=0.6, hold=bar - 0.5)
            for side, detune in ((left, 1.0), (right, 1.0018)):
                pad2 = pad if detune == 1.0 else tone(bar + 0.4, f * detune, WARM,
                                                      attack=0.25, decay=0.6, hold=bar - 0.5)
                mix_into(side, pad2, at=t0, gain=0.08, wrap=True)
            mix_into(send, pad, at=t0, gain=0.06, wrap=True)
        root_hz = chord_notes(root, kind, 2)[0]
        for e in range(8):
            f = root_hz * (2.0 if e % 4 == 3 else 1.0)
            bass = tone(beat / 2, f, ((1, 1.0), (2, 0.35), (3, 0.1)), attack=0.004,
                        decay=0.12, partial_decay=0.7)
            for side in (left, right):
                mix_into(side, bass, at=t0 + e * beat / 2, gain=0.32, wrap=True)
        arp = chord_notes(root, kind, 5)
        order = [0, 1, 2, 1, 0, 2, 1, 2] * 2
        for s16 in range(16):
            f = arp[order[s16]] * (2.0 if s16 in (6, 14) else 1.0)
            note = tone(0.3, f, MALLET, attack=0.0015, decay=0.07, partial_decay=0.5)
            pan = 0.3 if s16 % 2 else -0.3
            at = t0 + s16 * beat / 4
            mix_into(left, note, at=at, gain=0.11 * (1 - pan), wrap=True)
            mix_into(right, note, at=at, gain=0.11 * (1 + pan), wrap=True)
            mix_into(send, note, at=at, gain=0.09, wrap=True)
        for q in range(4):
            at = t0 + q * beat
            kick = drum_kick()
            for side in (left, right):
                mix_into(side, kick, at=at, gain=0.55, wrap=True)
            hat = drum_hat(1000 + 8 * b + q)
            mix_into(left, hat, at=at + beat / 2, gain=0.09, wrap=True)
            mix_into(right, hat, at=at + beat / 2, gain=0.12, wrap=True)
            if q in (1, 3):
                clap = drum_clap(2000 + 8 * b + q)
                for side in (left, right):
                    mix_into(side, clap, at=at, gain=0.22, wrap=True)
                mix_into(send, clap, at=at, gain=0.2, wrap=True)
    return with_room(left, right, send, Reverb(size=1.0, damp=0.35, feedback=0.78))


def music_menu():
    """The menu: 100 bpm, eight bars of C Am F G, a warm pad, a bell melody stepping over
    the chords, mallets in eighths and a soft shaker; more room than under play."""
    beat = 60.0 / MENU_BPM
    bar = 4 * beat
    length = 8 * bar
    left, right = stereo_loop(length)
    send = silence(length)
    chords = [("C", "maj"), ("A", "min"), ("F", "maj"), ("G", "maj")] * 2
    melody = [["E6", "G6", "C7", "G6"], ["E6", "C6", "A5", "C6"], ["A5", "C6", "F6", "E6"],
              ["D6", "G5", "B5", "D6"], ["E6", "G6", "C7", "D7"], ["E7", "C7", "A6", "C7"],
              ["A6", "F6", "C6", "A5"], ["B5", "D6", "G6", "D6"]]
    for b, (root, kind) in enumerate(chords):
        t0 = b * bar
        for f in chord_notes(root, kind, 4):
            for side, detune in ((left, 0.9985), (right, 1.0015)):
                pad = tone(bar + 0.6, f * detune, WARM, attack=0.5, decay=0.8, hold=bar - 0.7)
                mix_into(side, pad, at=t0, gain=0.1, wrap=True)
            mix_into(send, tone(bar, f, ((1, 1.0),), attack=0.5, decay=0.6, hold=bar - 0.8),
                     at=t0, gain=0.08, wrap=True)
        bass = tone(bar, chord_notes(root, kind, 2)[0], ((1, 1.0), (2, 0.3)), attack=0.01,
                    decay=0.5)
        for side in (left, right):
            mix_into(side, bass, at=t0, gain=0.3, wrap=True)
        arp = chord_notes(root, kind, 5)
        for e in range(8):
            f = arp[[0, 1, 2, 1][e % 4]]
            note = tone(0.4, f, MALLET, attack=0.002, decay=0.1, partial_decay=0.5)
            pan = -0.35 if e % 2 else 0.35
            at = t0 + e * beat / 2
            mix_into(left, note, at=at, gain=0.09 * (1 - pan), wrap=True)
            mix_into(right, note, at=at, gain=0.09 * (1 + pan), wrap=True)
            mix_into(send, note, at=at, gain=0.08, wrap=True)
            shaker = noise_burst(0.08, 3000 + 8 * b + e, attack=0.01, decay=0.02,
                                 highpass=6000)
            mix_into(left, shaker, at=at, gain=0.05, wrap=True)
            mix_into(right, shaker, at=at + 0.01, gain=0.05, wrap=True)
        for q, name in enumerate(melody[b]):
            note = tone(1.2, hz(name), BELL, attack=0.003, decay=0.35, partial_decay=0.6)
            at = t0 + q * beat
            for side in (left, right):
                mix_into(side, note, at=at, gain=0.14, wrap=True)
            mix_into(send, note, at=at, gain=0.16, wrap=True)
    return with_room(left, right, send, Reverb(size=1.15, damp=0.3, feedback=0.82))


EFFECTS = [
    ("JoinPop", fx_join_pop),
    ("KnockOff", fx_knock_off),
    ("BombBoom", fx_bomb_boom),
    ("SpinnerHit", fx_spinner_hit),
    ("BoostWhoosh", fx_boost_whoosh),
    ("SpeedPadZip", fx_speed_pad_zip),
    ("GoalGate", fx_goal_gate),
    ("HolePlink", fx_hole_plink),
    ("ClearFanfare", fx_clear_fanfare),
    ("FailSting", fx_fail_sting),
    ("StarPop", fx_star_pop),
    ("GemTick", fx_gem_tick),
    ("ChestOpen", fx_chest_open),
    ("Purchase", fx_purchase),
    ("SkinReveal", fx_skin_reveal),
    ("ButtonClick", fx_button_click),
    ("ButtonBack", fx_button_back),
    ("MapSnap", fx_map_snap),
    ("ReviveTick", fx_revive_tick),
]
MUSIC = [("MusicPlay", music_play), ("MusicMenu", music_menu)]


# ---------------------------------------------------------------- files


def write_float_wav(path, channels):
    """32-bit float WAV: the encoder gets the samples exactly as made, with no dither."""
    n = len(channels[0])
    count = len(channels)
    inter = array.array("f", bytes(4 * n * count))
    for c, data in enumerate(channels):
        inter[c::count] = array.array("f", data)
    if sys.byteorder != "little":
        inter.byteswap()
    data = inter.tobytes()
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 3, count, SR, SR * 4 * count, 4 * count,
                                      32))
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def ensure_encoder():
    """oggenc comes from Debian's vorbis-tools; installed here when missing, as the other
    tools install theirs."""
    if shutil.which("oggenc"):
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("Installing vorbis-tools (oggenc)")
    subprocess.run(sudo + ["apt-get", "update"], check=True)
    subprocess.run(sudo + ["apt-get", "install", "-y", "vorbis-tools"], check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def encode(wav, ogg, name, quality):
    # A stream serial number of its own per file, fixed, so a rebuild writes the same bytes.
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "--quiet", "-q", str(quality), "--serial", str(serial),
                    "-o", ogg, wav], check=True)


def build(out_dir, report):
    os.makedirs(out_dir, exist_ok=True)
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in EFFECTS + MUSIC:
            music = name.startswith("Music")
            made = make()
            channels = made if isinstance(made, list) else [made]
            normalise(channels, MUSIC_LUFS if music else EFFECT_LUFS)
            wav = os.path.join(tmp, name + ".wav")
            write_float_wav(wav, channels)
            ogg = os.path.join(out_dir, name + ".ogg")
            encode(wav, ogg, name, 1 if music else 3)
            rows.append((name, len(channels[0]) / SR, loudness(channels), peak(channels),
                         os.path.getsize(ogg)))
            if report:
                print("%-13s %6.2f s  %6.1f LUFS  peak %5.1f dBFS  %7d bytes" % (
                    rows[-1][0], rows[-1][1], rows[-1][2], 20 * math.log10(rows[-1][3]),
                    rows[-1][4]))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--report", action="store_true", help="print loudness and peaks")
    parser.add_argument("--check", action="store_true",
                        help="make the files again elsewhere and compare with assets/Audio")
    args = parser.parse_args()
    ensure_encoder()
    if args.check:
        with tempfile.TemporaryDirectory() as again:
            build(again, args.report)
            differ = []
            for name, _ in EFFECTS + MUSIC:
                a = os.path.join(again, name + ".ogg")
                b = os.path.join(OUT, name + ".ogg")
                if not os.path.exists(b) or open(a, "rb").read() != open(b, "rb").read():
                    differ.append(name)
            if differ:
                print("not the same bytes: " + ", ".join(differ))
                return 1
            print("all %d sounds made again byte for byte" % len(EFFECTS + MUSIC))
            return 0
    build(OUT, args.report)
    return 0


if __name__ == "__main__":
    sys.exit(main())
