#!/usr/bin/env python3
"""Writes the game's placeholder sounds: small WAV files under Assets/Resources/Sounds,
and Assets/Resources/Audio/GameAudioClips.json, which names the clips that each field of
the game audio controller holds. Every sound is a few tones made here, so each can be
told apart by ear until real recordings replace them.

    tools/audio/make_sounds.py           write the files
    tools/audio/make_sounds.py --check   fail when the committed files differ
"""
import io
import json
import math
import random
import struct
import sys
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2] / "Assets" / "Resources"
RATE = 11025

# A sound is a list of notes: (wave, start hertz, end hertz, seconds, loudness).
# Waves: sine, square, triangle, saw, noise, rest (silence).
def n(w, hz, seconds, loud=0.5, to=None):
    return (w, hz, hz if to is None else to, seconds, loud)

def arp(w, notes, each, loud=0.4):
    return [n(w, hz, each, loud) for hz in notes]

SOUNDS = {
    # coins, menus and the HUD
    "MoneyChing": [n("sine", 1568, 0.05), n("sine", 2093, 0.12, 0.45)],
    "MenuForward": [n("triangle", 660, 0.06), n("triangle", 880, 0.08)],
    "MenuBack": [n("triangle", 880, 0.06), n("triangle", 660, 0.08)],
    "MenuBongoTry": [n("sine", 196, 0.08, 0.6), n("sine", 262, 0.1, 0.6)],
    "ShopUpgrade": arp("square", [523, 659, 784, 1047], 0.06, 0.3),
    "MenuAchievement": arp("triangle", [784, 988, 1175], 0.08),
    "MenuMultiplierPower": [n("saw", 300, 0.3, 0.3, to=900)],
    "Countdown": [n("square", 880, 0.25, 0.3)],
    "CountdownGo": [n("square", 440, 0.12, 0.3)],
    "ScoreTally": [n("square", 1200, 0.02, 0.25), n("rest", 0, 0.05)],
    "ScoreTallyEnd": [n("square", 1200, 0.04, 0.25), n("square", 1600, 0.1, 0.25)],
    "StandardUIClick": [n("square", 1000, 0.03, 0.3)],
    "UIUnlock": arp("triangle", [523, 784, 1047, 1568], 0.07),
    "BackUIClick": [n("square", 700, 0.03, 0.3)],
    "HighScore": arp("square", [523, 659, 784, 659, 1047], 0.09, 0.3),
    "HighScoreSting": [n("saw", 392, 0.1, 0.35), n("saw", 523, 0.3, 0.35)],
    "Star": [n("sine", 2637, 0.15, 0.4, to=3136)],
    "GameOverTimer": [n("square", 1500, 0.02, 0.3), n("rest", 0, 0.48)],
    # riding loops
    "RideNormal": [n("saw", 70, 1.0, 0.2)],
    "RideFreewheel": [n("triangle", 90, 1.0, 0.2)],
    "RidePower": [n("saw", 110, 1.0, 0.2)],
    "Flying": [n("noise", 0, 1.0, 0.15)],
    "WoodRamp": [n("square", 55, 1.0, 0.2)],
    "WaterSplash": [n("noise", 0, 0.4, 0.4)],
    # moves
    "Jump1": [n("sine", 300, 0.15, 0.5, to=600)],
    "Jump2": [n("sine", 350, 0.15, 0.5, to=700)],
    "Slide1": [n("noise", 0, 0.2, 0.3)],
    "Slide2": [n("noise", 0, 0.25, 0.25)],
    "Land1": [n("sine", 120, 0.1, 0.6, to=60)],
    "Land2": [n("sine", 140, 0.1, 0.6, to=70)],
    "SkidLand1": [n("noise", 0, 0.3, 0.35), n("sine", 100, 0.1, 0.5, to=50)],
    "Dodge1": [n("noise", 0, 0.12, 0.25)],
    "Dodge2": [n("triangle", 500, 0.1, 0.3, to=350)],
    "Grind1": [n("saw", 900, 1.0, 0.12)],
    "Grind2": [n("saw", 1100, 1.0, 0.12)],
    # hits
    "BusHit1": [n("square", 90, 0.25, 0.5, to=40)],
    "DefaultHit1": [n("noise", 0, 0.15, 0.5)],
    "DefaultHit2": [n("square", 150, 0.15, 0.5, to=60)],
    "SignHit1": [n("triangle", 1300, 0.2, 0.4, to=1100)],
    "WoodHit1": [n("triangle", 220, 0.12, 0.5, to=120)],
    # ramps, glider and boosts
    "MaleMegaRamp1": [n("saw", 200, 0.3, 0.35, to=320)],
    "FemaleMegaRamp1": [n("saw", 400, 0.3, 0.35, to=640)],
    "MegaRamp": [n("noise", 0, 0.2, 0.3), n("sine", 200, 0.3, 0.4, to=500)],
    "GliderOpen": [n("noise", 0, 0.1, 0.3), n("triangle", 400, 0.2, 0.3, to=800)],
    "GliderClose": [n("triangle", 800, 0.2, 0.3, to=400)],
    "Spring1": [n("sine", 200, 0.25, 0.5, to=1200)],
    "HelicopterRope": [n("saw", 600, 0.3, 0.25, to=200)],
    "HelmetLost": [n("square", 400, 0.1, 0.35), n("square", 200, 0.2, 0.35)],
    "BusMoving1": [n("saw", 60, 1.0, 0.2)],
    "BusStationary1": [n("saw", 45, 1.0, 0.15)],
    "CarSkid": [n("saw", 1800, 0.4, 0.2, to=1400)],
    "MagnetOn": [n("sine", 400, 0.25, 0.4, to=800)],
    "MagnetOff": [n("sine", 800, 0.25, 0.4, to=400)],
    "PowerupPickup": arp("sine", [659, 988, 1319], 0.06),
    "PickupLetter": arp("triangle", [880, 1319], 0.08),
    "DeathRocketStart": [n("noise", 0, 0.5, 0.4)],
    "HelmetEquip": [n("square", 300, 0.08, 0.3), n("square", 600, 0.12, 0.3)],
    "DeathRocketHitGround": [n("noise", 0, 0.4, 0.5), n("sine", 80, 0.3, 0.6, to=30)],
    "CardFlip": [n("noise", 0, 0.06, 0.3)],
    "SpellPoof": [n("noise", 0, 0.2, 0.35), n("sine", 1200, 0.15, 0.3, to=1800)],
    "Whoosh": [n("noise", 0, 0.3, 0.25)],
    "FlipPop": [n("sine", 600, 0.06, 0.5, to=1200)],
    # music and ambience
    "MainMusic": arp("triangle", [262, 330, 392, 523, 392, 330] * 2 +
                     [220, 262, 330, 440, 330, 262] * 2, 0.15, 0.25),
    "AmbientNoise": [n("noise", 0, 2.0, 0.06)],
    # loops the track templates hold on their own sources
    "DeathRocket": [n("noise", 0, 1.0, 0.25)],
    "Chopper": [n("square", 25, 1.0, 0.2)],
}

# The controller's fields: one sound, or a list of sounds for a group.
FIELDS = {
    "MoneyChings": ["MoneyChing"],
    "MenuForward": "MenuForward", "MenuBack": "MenuBack", "MenuBongoTry": "MenuBongoTry",
    "ShopUpgrade": "ShopUpgrade", "MenuAchievement": "MenuAchievement",
    "MenuMultiplierPower": "MenuMultiplierPower", "Countdown": "Countdown",
    "CountdownGo": "CountdownGo", "ScoreTally": "ScoreTally", "ScoreTallyEnd": "ScoreTallyEnd",
    "StandardUIClick": "StandardUIClick", "UIUnlock": "UIUnlock", "BackUIClick": "BackUIClick",
    "HighScore": "HighScore", "HighScoreSting": "HighScoreSting", "Star": "Star",
    "GameOverTimer": "GameOverTimer", "RideNormal": "RideNormal",
    "RideFreewheel": "RideFreewheel", "RidePower": "RidePower", "Flying": "Flying",
    "WoodRamp": "WoodRamp", "WaterSplash": "WaterSplash",
    "Jumps": ["Jump1", "Jump2"], "Slides": ["Slide1", "Slide2"], "Lands": ["Land1", "Land2"],
    "SkidLands": ["SkidLand1"], "Dodges": ["Dodge1", "Dodge2"], "Grinds": ["Grind1", "Grind2"],
    "BusHits": ["BusHit1"], "DefaultHits": ["DefaultHit1", "DefaultHit2"],
    "SignHits": ["SignHit1"], "WoodHits": ["WoodHit1"], "MaleMegaRamps": ["MaleMegaRamp1"],
    "FemaleMegaRamps": ["FemaleMegaRamp1"], "MegaRamp": "MegaRamp", "GliderOpen": "GliderOpen",
    "GliderClose": "GliderClose", "Springs": ["Spring1"], "HelicopterRope": "HelicopterRope",
    "HelmetLost": "HelmetLost", "BusMovings": ["BusMoving1"],
    "BusStationarys": ["BusStationary1"], "CarSkid": "CarSkid", "MagnetOn": "MagnetOn",
    "MagnetOff": "MagnetOff", "PowerupPickup": "PowerupPickup", "PickupLetter": "PickupLetter",
    "DeathRocketStart": "DeathRocketStart", "HelmetEquip": "HelmetEquip",
    "DeathRocketHitGround": "DeathRocketHitGround", "CardFlip": "CardFlip",
    "SpellPoof": "SpellPoof", "Whoosh": "Whoosh", "FlipPop": "FlipPop",
    "MainMusic": "MainMusic", "AmbientNoise": "AmbientNoise",
}


def render(name, notes):
    noise = random.Random(name)
    out = []
    for w, start, end, seconds, loud in notes:
        frames = int(round(seconds * RATE))
        fade = min(frames // 2, int(0.005 * RATE))
        phase = 0.0
        for i in range(frames):
            hz = start + (end - start) * i / max(1, frames - 1)
            phase = (phase + hz / RATE) % 1.0
            if w == "sine":
                v = math.sin(2 * math.pi * phase)
            elif w == "square":
                v = 1.0 if phase < 0.5 else -1.0
            elif w == "triangle":
                v = 4 * phase - 1 if phase < 0.5 else 3 - 4 * phase
            elif w == "saw":
                v = 2 * phase - 1
            elif w == "noise":
                v = noise.uniform(-1, 1)
            else:
                v = 0.0
            gain = loud
            if fade:
                gain *= min(1.0, i / fade, (frames - 1 - i) / fade)
            out.append(int(round(max(-1.0, min(1.0, v * gain)) * 32767)))
    return out


def wav_bytes(samples):
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))
    return buf.getvalue()


def outputs():
    files = {}
    for name, notes in SOUNDS.items():
        files[ROOT / "Sounds" / (name + ".wav")] = wav_bytes(render(name, notes))
    clips = {}
    for field, value in FIELDS.items():
        names = value if isinstance(value, list) else [value]
        for s in names:
            assert s in SOUNDS, s
        paths = ["Sounds/" + s for s in names]
        clips[field] = paths if isinstance(value, list) else paths[0]
    files[ROOT / "Audio" / "GameAudioClips.json"] = (json.dumps(clips, indent=2) + "\n").encode()
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, data in outputs().items():
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        print("out of date (run tools/audio/make_sounds.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
