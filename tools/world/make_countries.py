#!/usr/bin/env python3
"""Writes the ten country files of the game core into src/kestrin/data/.

The names, requirements, rewards, costs and backgrounds are the game's; this script adds the
board layouts and the map positions. Run it from the repository root after changing a shape:

    python3 tools/world/make_countries.py

Each stage's board is the shape of its family (or its named shape) that follows the difficulty
curve below: a model of how often the quest driver's greedy player wins a board, fitted to what
tools/balance measured. Measure the result again with tools/balance (`make bench` runs a short
version) after a change of shapes, of the curve or of the player.

A layout is a list of location keys (row * 100 + column), ascending. Row 1 is the front row and
the lowest on screen; columns are half-card steps, so a card at row r, column c is covered by the
cards of row r - 1 at columns c - 1, c and c + 1. Every layout written here keeps to these rules:
11 to 51 cards, rows 1 to 8, columns 1 to 19; no two cards of one row overlap (so the whole front
row is open at the deal); and every card behind the front row is covered by at least one card of
the row in front of it, so the board is one stack with nothing floating open at the back.
"""

import json
import math
import os
import sys

MIN_CARDS, MAX_CARDS = 11, 51
MAX_ROW, MIN_COL, MAX_COL = 8, 1, 19
# The quest's last board: its largest, yet leaving a stock to play from.
FINAL_CARDS = 32
CENTRE = 10

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "src", "kestrin", "data")


# --- Shapes: each returns {row: set(columns)} ------------------------------------------------

def peaks(centres, height, trim=0):
    """Peaks of the given height over the centres, merging where they meet (TriPeaks, Pyramid).

    trim drops that many cards from each end of the front row."""
    rows = {}
    for r in range(1, height + 1):
        k = height - r
        cols = set()
        for p in centres:
            for c in range(p - k, p + k + 1):
                if (c - p - k) % 2 == 0:
                    cols.add(c)
        rows[r] = cols
    if trim:
        front = sorted(rows[1])
        rows[1] = set(front[trim:len(front) - trim])
    return rows


def wall(width, height, left=None):
    """Staggered courses of bricks: each short course sits in the gaps of the long one in front."""
    if left is None:
        left = CENTRE - (width - 1)
    rows = {}
    for r in range(1, height + 1):
        if r % 2 == 1:
            rows[r] = {left + 2 * i for i in range(width)}
        else:
            rows[r] = {left + 1 + 2 * i for i in range(width - 1)}
    return rows


def stacks(width, height, left=None):
    """Straight stacks, one per column: only the front row is open (the auto layout's rectangle)."""
    if left is None:
        left = CENTRE - (width - 1)
    return {r: {left + 2 * i for i in range(width)} for r in range(1, height + 1)}


def terraces(width, height, step=2):
    """A stepped pyramid: every `step` rows the courses move in by half a card on each side."""
    rows = {}
    left = CENTRE - (width - 1)
    w = width
    for r in range(1, height + 1):
        shift = (r - 1) // step
        if w - shift < 1:
            break
        rows[r] = {left + shift + 2 * i for i in range(w - shift)}
    return rows


def diamond(width, height):
    """Narrow at the front, widest in the middle rows, narrow again at the back."""
    rows = {}
    grow = (height + 1) // 2
    for r in range(1, height + 1):
        n = width - abs(grow - r)
        if n < 1:
            continue
        left = CENTRE - (n - 1)
        rows[r] = {left + 2 * i for i in range(n)}
    return rows


def valley(width, height):
    """Narrow at the front and widening towards the back, like a valley seen from its mouth."""
    rows = {}
    for r in range(1, height + 1):
        n = width + r - 1
        left = CENTRE - (n - 1)
        rows[r] = {left + 2 * i for i in range(n)}
    return rows


def towers(columns, height, cap=0):
    """Separate towers at the given columns, each a straight stack, with an optional cap row
    spanning them at the back."""
    rows = {r: set(columns) for r in range(1, height + 1)}
    for i in range(cap):
        r = height + 1 + i
        below = rows[r - 1]
        rows[r] = {c + (1 if i % 2 == 0 else -1) for c in below} | {c - (1 if i % 2 == 0 else -1) for c in below}
    return rows


def wave(width, height, amplitude=2):
    """Courses that swing left and right from row to row, like a river."""
    rows = {}
    for r in range(1, height + 1):
        offset = [0, 1, 2, 1, 0, -1, -2, -1][(r - 1) % 8] * amplitude // 2
        left = CENTRE - (width - 1) + offset
        rows[r] = {left + 2 * i + ((r - 1) % 2) for i in range(width - ((r - 1) % 2))}
    return rows


def leaning(width, courses, base):
    """A leaning tower on its square: `courses` courses of `width` cards behind a front row of
    `base` cards, every second course set half a card further over than the one in front."""
    rows = {1: {CENTRE - (base - 1) + 2 * i for i in range(base)}}
    left = CENTRE - (width - 1) - courses // 4
    for r in range(2, courses + 2):
        rows[r] = {left + (r - 1) // 2 + 2 * i for i in range(width)}
    return rows


def gate(leg_width, legs, height):
    """Two gate towers at the sides, straight stacks at the front, that lean in towards each
    other row by row behind the front until they close over the middle."""
    rows = {}
    for r in range(1, height + 1):
        k = max(0, r - legs)
        left = {c for c in range(3 - k, 3 + 2 * (leg_width - 1) + k + 1, 2) if c >= MIN_COL}
        rows[r] = left | {20 - c for c in left}
    return rows


def union(*shapes):
    rows = {}
    for shape in shapes:
        for r, cols in shape.items():
            rows.setdefault(r, set()).update(cols)
    return rows


def shifted(shape, dr=0, dc=0):
    return {r + dr: {c + dc for c in cols} for r, cols in shape.items()}


def repair(shape):
    """Keeps a shape to the rules: drops cards outside the board, the right-hand one of two cards
    that overlap in one row, and cards behind the front row that nothing covers."""
    rows = {}
    for r in sorted(shape):
        if r < 1 or r > MAX_ROW:
            continue
        kept = []
        for c in sorted(shape[r]):
            if c < MIN_COL or c > MAX_COL:
                continue
            if kept and c - kept[-1] < 2:
                continue
            if r > 1:
                front = rows.get(r - 1, set())
                if not any(x in front for x in (c - 1, c, c + 1)):
                    continue
            kept.append(c)
        if kept:
            rows[r] = set(kept)
        elif r > 1:
            break
    return rows


def keys(shape):
    """The location keys, moved left so that the leftmost card stands in column 1: the level
    screen centres a board by its highest column, taking the lowest to be 1."""
    left = min(c for cols in shape.values() for c in cols)
    return sorted(r * 100 + c - (left - MIN_COL) for r, cols in shape.items() for c in cols)


def count(shape):
    return sum(len(c) for c in shape.values())


# --- Families: a shape for each size, growing with the size ----------------------------------

def family(name):
    """A function from a width step a and a height step b (each 0, 1, 2, ...) to a shape that
    grows with both."""
    def f(a, b):
        h = 2 + b
        if name == "pyramid":
            # Pointed at first, then with a flat top one card wider at each step.
            return peaks([CENTRE - a + 2 * i for i in range(a + 1)], h)
        if name == "tower":
            return leaning(3 + a % 2, 1 + b, 6 + a // 2)
        if name == "twin":
            # Two peaks, pointed or flat-topped, set further apart, then trimmed at the front.
            top, gap, trim = a % 3, 4 + (a // 3) % 2, a // 6
            return peaks([CENTRE + side * gap - top + 2 * i for side in (-1, 1) for i in range(top + 1)], h, trim)
        if name == "tri":
            # Three peaks, closer together and with fewer front cards trimmed as they widen.
            gap = 6 - a // 3
            return peaks([CENTRE - gap, CENTRE, CENTRE + gap], h, trim=2 - a % 3)
        if name == "wall":
            return wall(4 + a, h)
        if name == "stacks":
            return stacks(3 + a, h)
        if name == "terraces":
            return terraces(5 + a, h)
        if name == "diamond":
            return diamond(3 + a, h)
        if name == "valley":
            return valley(2 + a, h)
        if name == "wave":
            return wave(4 + a, h)
        if name == "colonnade":
            n = 3 + a % 3
            cols = [CENTRE - 2 * (n - 1) + 4 * i for i in range(n)]
            return towers(cols, max(1, h - 1 - a // 3), cap=1 + a // 3)
        if name == "ziggurat":
            return terraces(6 + a, h, step=1 + b % 2)
        if name == "gate":
            return gate(2 + a // 2, 1 + a % 2 + b // 3, h)
        raise ValueError(name)
    return f


# --- Difficulty -----------------------------------------------------------------------------
#
# The boards are picked by how often the quest driver's greedy player wins them, as tools/balance
# measures it. That chance is modelled, for each difficulty, as a logistic function of the
# board's shape: the number of cards, how many cards of the row in front cover a card on average,
# the number of rows, the expedition's level, and a correction for each family's own way of
# opening up. The weights were fitted to some 1,200 boards of every family and size, each dealt
# at least 48 times at every difficulty by the player the quest had at its level; the model
# comes within about 5 points of the measured rates. After a change of shapes or of the player,
# measure again with tools/balance.
DIFFICULTIES = (1, 2, 3)
# Per difficulty: base, per card, per cover, per row, per level.
EASE = {
    1: (10.69, -0.153, -1.221, -1.106, 0.026),
    2: (9.16, -0.138, -1.191, -0.995, 0.010),
    3: (8.02, -0.120, -1.119, -1.027, 0.002),
}
FAMILY_EASE = {
    "pyramid": (0.0, 0.0, 0.0), "twin": (0.18, 0.17, 0.06), "tri": (0.29, 0.25, 0.21),
    "wall": (0.09, -0.02, -0.02), "stacks": (0.58, 0.44, 0.47), "terraces": (0.21, 0.15, 0.09),
    "diamond": (0.10, 0.07, 0.09), "valley": (0.20, 0.12, 0.10), "wave": (0.49, 0.30, 0.34),
    "colonnade": (0.36, 0.38, 0.37), "gate": (0.31, 0.24, 0.12), "tower": (0.12, 0.12, 0.06),
}
FAMILY_EASE["ziggurat"] = FAMILY_EASE["terraces"]  # the same courses, stepped at other rows

# The curve the picks follow, per difficulty: the win rate of the first stage of the quest, what
# each level after it takes away, and what the last stage of an expedition takes away from its
# first. An expedition of five stages at Normal is still completed in two runs of five at the end
# of the quest. The quest's last board is its largest and its hardest.
CURVE = {1: (0.97, -0.0045, -0.025), 2: (0.90, -0.010, -0.03), 3: (0.80, -0.014, -0.03)}
FINAL_DROP = 0.06
# Normal weighs most: it decides whether a run of the quest can be completed at all.
CURVE_WEIGHT = {1: 3.0, 2: 1.0, 3: 1.0}
# A board harder than the curve costs more than one as much easier: one hard stage can stop every
# run of its expedition, one easy stage only speeds it up.
BELOW_CURVE_WEIGHT = 2.0
# Boards stay within this many cards of the size curve.
SIZE_BAND = 5


def shape_measures(shape):
    """Cards, the mean number of cards covering a card, and rows of a shape."""
    n = count(shape)
    cells = {(r, c) for r, cols in shape.items() for c in cols}
    covers = sum(1 for r, c in cells for d in (-1, 0, 1) if (r - 1, c + d) in cells)
    return n, covers / n, max(shape)


def win_rate(shape, fam, requirement, difficulty):
    """The modelled chance that the greedy player wins the board at the difficulty."""
    n, covers, rows = shape_measures(shape)
    base, per_card, per_cover, per_row, per_level = EASE[difficulty]
    z = (base + per_card * n + per_cover * covers + per_row * rows + per_level * requirement +
         FAMILY_EASE[fam][difficulty - 1])
    return 1 / (1 + math.exp(-z))


def target_win_rate(requirement, stage, stages, difficulty, final=False):
    first, per_level, across = CURVE[difficulty]
    rate = first + per_level * (requirement - 1) + across * stage / max(1, stages - 1)
    return rate - (FINAL_DROP if final else 0)


def shapes(fam, max_rows):
    """Every shape of the family within the rules and the row limit."""
    f = family(fam)
    seen = set()
    for a in range(0, 12):
        for b in range(0, 8):
            shape = repair(f(a, b))
            if not shape or max(shape) > max_rows or not MIN_CARDS <= count(shape) <= MAX_CARDS:
                continue
            k = tuple(keys(shape))
            if k not in seen:
                seen.add(k)
                yield shape


def pick(fam, requirement, stage, stages, size, max_rows, final=False, taken=()):
    """The shape of the family within the size band and the row limit whose modelled win rates
    lie closest to the curve, misses below it weighing more, a size nearer the curve breaking
    near ties. The quest's last board is at least as large as the size asked for."""
    best = None
    for shape in shapes(fam, max_rows):
        n = count(shape)
        if abs(n - size) > SIZE_BAND or (final and n < size) or keys(shape) in taken:
            continue
        score = 0.006 * abs(n - size)
        for d in DIFFICULTIES:
            miss = win_rate(shape, fam, requirement, d) - target_win_rate(requirement, stage, stages, d, final)
            score += CURVE_WEIGHT[d] * (miss if miss > 0 else -BELOW_CURVE_WEIGHT * miss)
        if best is None or score < best[0]:
            best = (score, shape)
    if best is None:
        raise SystemExit(f"no {fam} shape of {size} cards within {max_rows} rows")
    return best[1]


# --- Named shapes ----------------------------------------------------------------------------

# Named boards dealt at these levels and below are drawn smaller.
FIRST_LEVELS = 3


def named(name, requirement):
    """The boards that carry the name of a shape, drawn by hand at the size and depth of the
    stages around them (Alexandria and Cairo, and the partner's first floor) and measured with
    tools/balance, since the model of the families does not cover them."""
    if name == "TriPeaks":
        return peaks([4, 10, 16], 3)  # 18: three peaks side by side
    if name == "TwinPeaks":
        # Two broad peaks with flat tops: 24 cards, 18 on the first levels.
        if requirement <= FIRST_LEVELS:
            return peaks([4, 6, 14, 16], 3)
        return peaks([3, 5, 7, 13, 15, 17], 3)
    if name == "Pyramid":
        return peaks([CENTRE - 1, CENTRE + 1], 4)  # 14: a pyramid with a top of two cards
    if name == "Great Pyramid":
        # 22: wider than the Pyramid and stepped.
        return {4: {9, 11}, 3: {6, 8, 10, 12, 14}, 2: {4, 6, 8, 10, 12, 14, 16}, 1: {3, 5, 7, 9, 11, 13, 15, 17}}
    if name == "Sphynx":
        # 23: the lying body, the broader head and shoulders at the left (it faces left, as the
        # Sphinx of Cairo's backdrop does), the haunch at the right; a head a row higher cost the
        # stage nine points at Normal.
        return {1: set(range(1, 20, 2)), 2: set(range(2, 19, 2)), 3: {3, 5, 7, 17}}
    if name == "Lighthouse":
        # 16: the rocks at its foot, the tower, the lamp room.
        return {1: {3, 5, 7, 9, 11, 13, 15, 17}, 2: {8, 10, 12}, 3: {9, 11}, 4: {8, 10, 12}}
    if name == "Temple":
        # 21: two drums of each column, the architrave, the pediment.
        return {1: {2, 6, 10, 14, 18}, 2: {2, 6, 10, 14, 18}, 3: set(range(3, 18, 2)), 4: {8, 10, 12}}
    if name == "Library":
        # 23: two shelves of books standing side by side, and the top shelf.
        return union(stacks(8, 2, left=3), {3: set(range(4, 17, 2))})
    return None


# --- The world -------------------------------------------------------------------------------

def numbered(prefix, n, sep=" "):
    return [f"{prefix}{sep}{i}" for i in range(1, n + 1)]


# Each expedition: name, requirement, reward, stage names, background, the families its stages
# cycle through, and its pin position on the country's map picture (960 x 600).
COUNTRIES = [
    {
        "file": "greece.json", "country": "Greece", "reward": 350, "pin": "pinGreece", "map": "mapGreece",
        "base": "baseGreece", "loc": [1010, 380],
        "expeditions": [
            ("Athens", 1, 100, numbered("Athens", 3), "athens", ["pyramid", "wall", "colonnade"]),
            ("Olympia", 2, 150, numbered("Olympia", 3), "olympia", ["wall", "twin", "terraces"]),
            ("Delphi", 3, 200, numbered("Delphi", 3), "delphi", ["valley", "pyramid", "colonnade"]),
            ("Mt. Olympus", 4, 350, numbered("Mt. Olympus", 5), "mtOlympus",
             ["pyramid", "terraces", "twin", "diamond", "pyramid"]),
        ],
    },
    {
        "file": "egypt.json", "country": "Egypt", "reward": 500, "pin": "pinEgyptUp", "map": "mapEgypt",
        "base": "baseEgypt", "loc": [1090, 560],
        "expeditions": [
            ("Valley", 4, 250, numbered("Valley", 3), "valley", ["valley", "twin", "valley"]),
            ("Alexandria", 5, 300, ["Lighthouse", "Temple", "Library"], "alexandria", None),
            ("Nile", 6, 350, numbered("Nile", 3, sep=""), "nile", ["wave", "wave", "wave"]),
            ("Cairo", 7, 500, ["TriPeaks", "Pyramid", "TwinPeaks", "Sphynx", "Great Pyramid"], "cairo", None),
        ],
    },
    {
        "file": "arabia.json", "country": "Arabia", "reward": 800, "pin": "pinArabia", "map": "mapArabia",
        "base": "baseArabia", "loc": [1270, 470],
        "expeditions": [
            ("Hanging Gardens", 7, 400, numbered("Gardens", 3), "hangingGardens", ["terraces", "ziggurat", "terraces"]),
            ("River Tigris", 8, 500, numbered("Tigris", 3), "riverTigris", ["wave", "valley", "wave"]),
            ("Caravan", 9, 600, numbered("Caravan", 3), "caravan", ["tri", "wall", "twin"]),
            ("Baghdad", 10, 800, numbered("Baghdad", 5), "baghdad",
             ["diamond", "gate", "tri", "ziggurat", "diamond"]),
        ],
    },
    {
        "file": "china.json", "country": "China", "reward": 1100, "pin": "pinChina", "map": "mapChina",
        "base": "baseChina", "loc": [1620, 380],
        "expeditions": [
            ("Forbidden Palace", 10, 700, numbered("Palace", 3), "forbiddenPalace", ["gate", "terraces", "auto"]),
            ("Great Wall", 11, 800, numbered("Great Wall", 3), "greatWall", ["wall", "wall", "wall"]),
            ("Peking", 12, 900, numbered("Peking", 3), "peking", ["diamond", "gate", "stacks"]),
            ("Mountains", 13, 1100, numbered("Mountains", 5), "himalayas",
             ["tri", "twin", "pyramid", "valley", "tri"]),
        ],
    },
    {
        "file": "italy.json", "country": "Italy", "reward": 1600, "pin": "pinItalyUp", "map": "mapItaly",
        "base": "baseItaly", "loc": [860, 270],
        "expeditions": [
            ("Tuscany", 13, 1000, numbered("Tuscany", 3), "tuscany", ["wave", "twin", "terraces"]),
            ("Pisa", 14, 1150, numbered("Pisa", 3), "pisa", ["tower", "colonnade", "diamond"]),
            ("Pompeii", 15, 1300, numbered("Pompeii", 3), "pompeii", ["pyramid", "wall", "tri"]),
            ("Aqueduct", 16, 1600, numbered("Aqueduct", 5), "aqueduct",
             ["colonnade", "gate", "colonnade", "wall", "gate"]),
        ],
    },
    {
        "file": "newworld.json", "country": "New World", "reward": 2200, "pin": "pinNewWorld", "map": "mapNewWorld",
        "base": "baseNewWorld", "loc": [420, 620],
        "expeditions": [
            ("Inca", 16, 1400, numbered("Inca", 3), "inca", ["terraces", "ziggurat", "stacks"]),
            ("Nazca", 17, 1600, numbered("Nazca", 3), "nazca", ["wave", "diamond", "valley"]),
            ("Mayan", 18, 1800, numbered("Mayan", 3), "mayan", ["ziggurat", "pyramid", "ziggurat"]),
            ("Olmec", 19, 2200, numbered("Olmec", 5), "olmec",
             ["tri", "stacks", "diamond", "twin", "pyramid"]),
        ],
    },
    {
        "file": "britannia.json", "country": "Britannia", "reward": 2800, "pin": "pinBritannia",
        "map": "mapBritannia", "base": "baseBritannia", "loc": [760, 110],
        "expeditions": [
            ("Stonehenge", 19, 2000, numbered("Stonehenge", 3), "stonehenge", ["colonnade", "gate", "colonnade"]),
            ("Caledonia", 20, 2200, numbered("Caledonia", 3), "lochNess", ["valley", "wave", "tri"]),
            ("Glastonbury", 21, 2400, numbered("Glastonbury", 3), "glastonbury", ["pyramid", "diamond", "valley"]),
            ("Camelot", 22, 2800, numbered("Camelot", 5), "camelot",
             ["gate", "wall", "stacks", "gate", "terraces"]),
        ],
    },
    {
        "file": "atlantis.json", "country": "Atlantis", "reward": 3500, "pin": "pinAtlantis", "map": "mapAtlantis",
        "base": "baseAtlantis", "loc": [600, 420],
        "expeditions": [
            ("Pillars of Hercules", 22, 2600, numbered("Pillars of Hercules", 3), "pillarsOfHercules",
             ["colonnade", "gate", "stacks"]),
            ("Volcano", 23, 2800, numbered("Volcano", 3), "volcano", ["pyramid", "valley", "wave"]),
            ("Plaza", 24, 3000, numbered("Plaza", 3), "plaza", ["wall", "terraces", "tri"]),
            ("Temple", 25, 3500, numbered("Final", 5, sep=""), "temple",
             ["ziggurat", "colonnade", "diamond", "gate", "wave"]),
        ],
    },
    {
        "file": "partner.json", "country": "partner", "reward": 1000, "pin": "pinAtlantis", "map": "mapAtlantis",
        "base": "baseCasino", "loc": [600, 420],
        "expeditions": [
            ("First Floor", 1, 100, ["TriPeaks", "TwinPeaks", "Great Pyramid"], "casino", None),
            ("Second Floor", 2, 200, numbered("Second", 3), "casino", ["wall", "diamond", "stacks"]),
            ("Third Floor", 3, 300, numbered("Third", 3), "casino", ["twin", "terraces", "gate"]),
            ("Final", 4, 400, numbered("Final", 5, sep=""), "casino", ["tri", "wall", "diamond", "ziggurat", "pyramid"]),
        ],
    },
]

# The academy's one stage fits both of its fixed decks: each take its guide asks for uncovers
# the card of the next hint, and no other card fits the active card at that moment.
ACADEMY_LAYOUT = [101, 103, 105, 107, 202, 204, 206, 303, 305, 404, 504]

# Pin positions of the four expeditions on a country's map picture (960 x 600), left to right.
EXPEDITION_PINS = [[170, 430], [380, 250], [590, 420], [800, 220]]


def target_cards(requirement, stage, stages):
    """The board size for a stage: 16 cards in the first stage of the quest, half a card more for
    every requirement level, and a few more towards the end of an expedition. The stock is what
    the board leaves of 52 cards and a joker, and a run is lost with any one stage: the boards of
    the last expeditions stay near 30 cards, and their difficulty comes from their shapes."""
    return round(16 + (requirement - 1) * 0.5 + stage * (3.0 / max(1, stages - 1)))


# Each row behind the front one stacks the board a card deeper, which weighs more on a stage
# than its size does.
def max_rows(requirement):
    return min(MAX_ROW, 4 + requirement // 12)


def layout_for(name, fam, requirement, stage, stages, final, taken):
    """The stage's layout; `taken` holds the layouts of the expedition's earlier stages, which a
    picked board does not repeat."""
    shape = named(name, requirement)
    if shape is not None:
        return keys(repair(shape))
    if fam == "auto":
        return [-1, 6, 6]
    size = FINAL_CARDS if final else target_cards(requirement, stage, stages)
    return keys(pick(fam, requirement, stage, stages, size, max_rows(requirement), final, taken))


# The third stage of the Forbidden Palace deals the one generated layout, six straight stacks of
# six cards with only the front row open; its jokers bring it to the curve of the stages
# around it.
PALACE_JOKERS = 8


def extra_jokers(country, expedition, stage_index):
    if country == "Greece":
        return 2 if expedition == "Athens" and stage_index == 0 else 1
    if country == "partner" and expedition == "First Floor":
        return 2
    if expedition == "Forbidden Palace" and stage_index == 2:
        return PALACE_JOKERS
    return None


def build(spec):
    out = {
        "country": spec["country"], "buttonTexture": spec["pin"], "buttonLoc": spec["loc"],
        "mapBackground": spec["map"], "baseBackground": spec["base"], "cost": "10d", "reward": spec["reward"],
        "expeditions": [],
    }
    country_name = spec["country"]
    pin_country = "Atlantis" if country_name == "partner" else country_name
    for e, (name, req, reward, stages, background, fams) in enumerate(spec["expeditions"]):
        levels = []
        for i, stage in enumerate(stages):
            fam = fams[i] if fams else None
            final = country_name == "Atlantis" and name == "Temple" and i == len(stages) - 1
            taken = [l["tableau"] for l in levels]
            level = {"level": stage, "tableau": layout_for(stage, fam, req, i, len(stages), final, taken)}
            jokers = extra_jokers(country_name, name, i)
            if jokers is not None:
                level["extraJokers"] = jokers
            levels.append(level)
        out["expeditions"].append({
            "expedition": name, "buttonTexture": f"map-base-easy-{pin_country}", "buttonLoc": EXPEDITION_PINS[e],
            "background": background, "requirement": req, "reward": reward, "levels": levels,
        })
    return out


def academy():
    return {
        "country": "academia", "buttonTexture": "pinGreece", "buttonLoc": [1010, 380], "mapBackground": "mapGreece",
        "baseBackground": "baseAcademia", "cost": 0, "reward": 1,
        "expeditions": [{
            "expedition": "Tutorial", "buttonTexture": "map-base-easy-Greece", "buttonLoc": EXPEDITION_PINS[0],
            "background": "tutorial", "requirement": 1, "reward": 1,
            "levels": [{"level": "Tutorial 1", "tableau": ACADEMY_LAYOUT, "extraJokers": 0}],
        }],
    }


def write(name, data):
    """One line per stage keeps the files readable and their diffs small."""
    lines = ["{"]
    head = {k: v for k, v in data.items() if k != "expeditions"}
    for k, v in head.items():
        lines.append(f"\t{json.dumps(k)}: {json.dumps(v)},")
    lines.append('\t"expeditions": [')
    for ei, e in enumerate(data["expeditions"]):
        lines.append("\t\t{")
        for k, v in e.items():
            if k != "levels":
                lines.append(f"\t\t\t{json.dumps(k)}: {json.dumps(v)},")
        lines.append('\t\t\t"levels": [')
        for li, level in enumerate(e["levels"]):
            comma = "," if li + 1 < len(e["levels"]) else ""
            lines.append(f"\t\t\t\t{json.dumps(level)}{comma}")
        lines.append("\t\t\t]")
        lines.append("\t\t}" + ("," if ei + 1 < len(data["expeditions"]) else ""))
    lines.append("\t]")
    lines.append("}")
    with open(os.path.join(DATA, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def check(data):
    for e in data["expeditions"]:
        for level in e["levels"]:
            t = level["tableau"]
            if t and t[0] < 0:
                continue
            assert MIN_CARDS <= len(t) <= MAX_CARDS, (level["level"], len(t))
            assert t == sorted(set(t)), level["level"]
            for k in t:
                assert 1 <= k // 100 <= MAX_ROW and MIN_COL <= k % 100 <= MAX_COL, (level["level"], k)


def main():
    report = "--report" in sys.argv
    for spec in COUNTRIES:
        data = build(spec)
        check(data)
        write(spec["file"], data)
        if report:
            for e in data["expeditions"]:
                sizes = [len(l["tableau"]) if l["tableau"][0] > 0 else 36 for l in e["levels"]]
                rows = [max(k // 100 for k in l["tableau"]) if l["tableau"][0] > 0 else 6 for l in e["levels"]]
                print(f'{data["country"]:10} {e["expedition"]:20} t={e["requirement"]:2} cards={sizes} rows={rows}')
    data = academy()
    check(data)
    write("academia.json", data)


if __name__ == "__main__":
    main()
