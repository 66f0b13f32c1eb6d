#!/usr/bin/env python3
"""Draws the Triple screen: writes assets/art/triple.svg and the layout of its
static parts, assets/layouts/triple.json (1366 x 768 design units).

Composition: top bar; coins and action buttons on the left; the wheel holder
in the middle, over which one bet window at a time slides in; the bars, the
totals and the ten-draw strip on the right. The 1110 cells are not in the
layout: the screen lays them out in code from the grid numbers below (kept
in step with src/triple/board_geometry.h), on the looks drawn here.

Every look is a <g id> whose first rect spans its box. Angles are clockwise
from the top. Run: python3 assets/art/generators/gen_triple.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_wheels as mw  # noqa: E402
from gen_wheels import (CREAM, GOLD, GOLD_D, GOLD_DD, W, H, Svg, chip, circle, f, group, halo, line, path,  # noqa: E402
                            pic, polygon, pt, rect, star4, stext, style, text, txt, wedge)

P = "triple"
ART = os.path.join(mw.ASSETS, "art")  # the output folder, as the other generators take it

# ---- the board area and the cell grid (window-relative; see board_geometry.h)
BOARD = (230, 66, 810, 622)          # where an open window sits
GRID_X, GRID_Y = 64, 102             # first cell of a 10 x 10 window
CELL_W, CELL_H, PITCH_X, PITCH_Y = 62, 46, 66, 50
ROW_BTN = (14, 44)                   # x, width of the row buttons (tens digit)
COL_BTN = (GRID_Y - 36, 30)          # y, height of the column buttons (units digit)
SINGLE_X, SINGLE_Y, SINGLE_W, SINGLE_H, SINGLE_PX, SINGLE_PY = 52, 140, 134, 200, 146, 230
SELECT_X, SELECT_Y, SELECT_W, SELECT_H, SELECT_PITCH = 64, 14, 62, 40, 66
RAND_X, RAND_Y, RAND_W, RAND_H, RAND_PITCH = 732, GRID_Y, 70, 58, 70

# ---- the wheel holder (its centre is the zoom point)
HOLDER = 600                         # drawn at this size
HOLDER_SIZE = 560                    # laid out at this size: zoomed in (x1.15) it clears the top bar
K = HOLDER_SIZE / HOLDER
HOLDER_AT = (635 - HOLDER_SIZE // 2, 377 - HOLDER_SIZE // 2)
WHEEL_R = [(266, 196), (192, 124), (120, 62)]   # outer, inner radius of wheels 1, 2, 3
REST = [  # rest angle of each digit, wheels 1 to 3 (the wheel turned by it shows the digit at the top)
    [1152, 1224, 1296, 1368, 1440, 1188, 1116, 1404, 1332, 1260],
    [-972, -900, -828, -756, -1044, -936, -1008, -1080, -792, -864],
    [1260, 1332, 1404, 1116, 1188, 1296, 1224, 1152, 1440, 1368],
]
WHEEL_COLOURS = [("#d0203a", "#6e0a1c"), ("#2456d8", "#0e2466"), ("#17a35a", "#0a4a28")]
ROW_INK = ["#ff7a8a", "#8fb0ff", "#7dffb0"]     # strip rows in the colours of their wheels

COINS = (1, 2, 5, 10, 50, 100)
TRIPLE_RANDOMS = (5, 10, 15, 20, 25, 50, 100)
DOUBLE_RANDOMS = (5, 10, 15, 20, 25, 50, 75)


def look_id(*parts):
    return "_".join([P] + [str(x) for x in parts])


# ---- backgrounds

def background(svg):
    bg = svg.rad("bg", [(0, "#23307a"), (0.45, "#141c4e"), (1, "#070a22")], 635, 360, 900, user=True)
    c = [rect(0, 0, W, H, bg)]
    for i in range(16):  # rays behind the wheel
        a0, a1 = i * 22.5, i * 22.5 + 7
        pts = mw.clip_poly([(635, 377), pt(635, 377, 1200, a0), pt(635, 377, 1200, a1)], W, H)
        c.append(polygon(pts, "#8fa0ff", op=0.035))
    c.append(rect(0, 0, W, 62, svg.lin("topbar", [(0, "#2a1d5e"), (1, "#0b0f2e")])))
    c.append(rect(0, 60, W, 2.5, svg.lin("goldline", [(0, GOLD_DD), (0.5, "#fff0a8"), (1, GOLD_DD)], 0, 0, 1, 0)))
    c += [mw.panel(340, 6, 232, 50), mw.caption(352, 20, "BALANCE"),
          mw.panel(582, 4, 190, 54, stroke=GOLD, sw=2.5), mw.caption(594, 18, "TIME"),
          mw.panel(782, 6, 500, 50)]
    c.append(stext(235, 40, "TRIPLE", 34, svg.lin("title", [(0, "#fff3b0"), (0.5, GOLD), (1, "#a8780f")])))
    c.append(mw.caption(176, 55, "000 - 999  EVERY 90 SECONDS", 9, anchor="start"))
    # left column: coin tray and buttons
    c.append(mw.panel(8, 70, 216, 316))
    c.append(mw.caption(20, 88, "CHIPS"))
    c.append(mw.panel(8, 394, 216, 366))
    # right column: bars, totals, strip
    c.append(mw.panel(1046, 70, 312, 340))
    c.append(mw.caption(1058, 88, "BETS AND WINS"))
    c.append(mw.panel(1046, 416, 152, 86))
    c.append(mw.caption(1056, 432, "TOTAL BET"))
    c.append(mw.panel(1206, 416, 152, 86))
    c.append(mw.caption(1216, 432, "TOTAL WIN"))
    c.append(mw.panel(1046, 508, 312, 252))
    c.append(mw.caption(1058, 526, "LAST 10 DRAWS"))
    for r, label in enumerate(("100s", "10s", "1s", "BONUS")):
        y = strip_y(r)
        c.append(rect(1052, y + 2, 300, 38, "#ffffff", rx=6, op=0.05 if r % 2 == 0 else 0.02))
    c.append(line(1052, strip_y(3) - 2, 1352, strip_y(3) - 2, GOLD, 1, op=0.45))
    # the board area's felt, under the wheel
    c.append(rect(BOARD[0], BOARD[1], BOARD[2], BOARD[3], "#05081c", rx=14, op=0.35))
    svg.look(look_id("bg"), W, H, "".join(c))


def strip_y(row):
    return 536 + row * 54


def zoom_backdrops(svg):
    # Both backdrops show together: one full-screen picture (the darkening,
    # the glow and rays over it) serves them, so one is kept and blended.
    g = svg.rad("zoombg", [(0, "#000", 0), (0.55, "#000", 0.55), (1, "#000", 0.9)], 683, 390, 760, user=True)
    c = [rect(0, 0, W, H, g)]
    glow = svg.rad("zoomglow", [(0, "#ffd45a", 0.35), (0.5, "#f5c542", 0.12), (1, "#f5c542", 0)], 683, 390, 420,
                   user=True)
    c.append(rect(263, 0, 840, H, glow))
    for i in range(24):
        a0 = i * 15
        pts = mw.clip_poly([(683, 390), pt(683, 390, 1100, a0), pt(683, 390, 1100, a0 + 5)], W, H)
        c.append(polygon(pts, "#ffe27a", op=0.05))
    svg.look(look_id("zoom_bg"), W, H, "".join(c))


# ---- the wheels

def wheel_disc(svg, wheel):
    ro, ri = WHEEL_R[wheel]
    s = 2 * ro
    cx = cy = ro
    light, dark = WHEEL_COLOURS[wheel]
    fa = svg.rad("seg_a_%d" % wheel, [(0, light), (1, dark)], cx, cy, ro, user=True)
    fb = svg.rad("seg_b_%d" % wheel, [(0, "#1a1d3a"), (1, "#070914")], cx, cy, ro, user=True)
    c = [circle(cx, cy, ro, "#2a1d04"), circle(cx, cy, ro - 1, svg.lin("wheelrim", [(0, "#fff0a8"), (1, GOLD_DD)]))]
    for d in range(10):
        at = (-REST[wheel][d]) % 360  # where digit d sits on the disc
        c.append(path(wedge(cx, cy, ri + 3, ro - 4, at - 17.4, at + 17.4), fa if round(at / 36) % 2 == 0 else fb,
                      stroke=GOLD, sw=1.2))
        size = (ro - ri) * 0.62
        x, y = pt(cx, cy, (ro + ri) / 2, at)
        # 6 and 9 carry a bar under the digit, as on the Fortune wheel: upside down they read apart
        mark = line(x - size * 0.24, y + size * 0.5, x + size * 0.24, y + size * 0.5, CREAM, size * 0.08) if d in (6, 9) else ""
        c.append('<g transform="rotate(%s %s %s)">' % (f(at), f(x), f(y))
                 + stext(x, y + size * 0.36, str(d), size, CREAM, dy=2) + mark + "</g>")
    c.append(circle(cx, cy, ri + 2, "none", stroke="#fff0a8", sw=2))
    c.append(circle(cx, cy, ro - 2, "none", stroke="#fff0a8", sw=1.5, op=0.8))
    c.append(circle(cx, cy - ro * 0.35, ro * 0.6, "#ffffff", op=0.05))
    svg.look(look_id("wheel", wheel + 1), s, s, "".join(c))


def rim(svg):
    c = HOLDER / 2
    ring = svg.rad("rim", [(0, "#3a2a08"), (0.88, "#3a2a08"), (0.9, "#6b4a0a"), (0.93, "#fff0a8"), (0.965, GOLD),
                           (1, "#6b4a0a")])
    out = [circle(c, c + 4, 298, "#000", op=0.5), circle(c, c, 298, ring), circle(c, c, 270, "#05060f")]
    for i in range(30):
        x, y = pt(c, c, 284, i * 12 + 6)
        out.append(circle(x, y, 5, "#2a1d04", stroke="#8a6414", sw=1))
        out.append(circle(x, y, 3.2, "#fff3c4", op=0.7))
    svg.look(look_id("rim"), HOLDER, HOLDER, "".join(out))


def pointer(svg):
    mw.pointer(svg, look_id("pointer"), 48, 74, ("#ff5a6e", "#8a0a1e"))


def hub(svg):
    s = 132
    c = s / 2
    for k in range(8):
        out = [circle(c, c, 64, svg.rad("hubring", [(0, "#6b4a0a"), (0.8, GOLD), (1, "#6b4a0a")]))]
        for i in range(12):
            lit = k > 0 and (i - k) % 4 == 0
            x, y = pt(c, c, 56, i * 30 + k * 7.5)
            out.append(circle(x, y, 5.5 if lit else 4, "#fffbe8" if lit else "#fff3c4", op=1 if lit else 0.5))
        out.append(circle(c, c, 48, "#1a0d02"))
        svg.look(look_id("hub", k + 1), s, s, "".join(out))


BARE_CENTRE = 16


def bonus_centres(svg):
    s = 96
    c = s / 2
    dome = svg.rad("centre", [(0, "#ff8aa0"), (0.55, "#c8102e"), (1, "#4a0410")], 0.4, 0.35, 0.7)
    plain = svg.rad("centre_plain", [(0, "#4a5cff"), (0.6, "#1d2a6b"), (1, "#070a22")], 0.4, 0.35, 0.7)
    # Look 16 is the bonus dome bare: the screen writes a bonus it has no look for.
    for n in range(1, BARE_CENTRE + 1):
        out = [circle(c, c + 2, 46, "#000", op=0.4), circle(c, c, 46, svg.lin("centrerim", [(0, "#fff0a8"), (1, GOLD_DD)])),
               circle(c, c, 41, plain if n == 1 else dome)]
        if n == 1:
            out.append(mw.star4(c, c - 6, 16, "#fff3b0"))
            out.append(text(c, c + 26, "TRIPLE", 11, GOLD))
        elif n < BARE_CENTRE:
            out.append(stext(c, c + 13, "%dx" % n, 34 if n < 10 else 29, CREAM))
        out.append(path("M%s %s A30 30 0 0 1 %s %s" % (f(c - 26), f(c - 18), f(c + 26), f(c - 18)), "none",
                        stroke="#fff", sw=2, op=0.3))
        svg.look(look_id("centre", n), s, s, "".join(out))


# The result box plays its looks once each time it is set: a flash, then a
# shine that sweeps left to right; the last look is the box at rest.
RESULT_LOOKS = 7
# The winning digits play theirs once: each ball lights in turn with a ring
# of sparks, then all three glow together and settle on the last look.
WIN_DIGIT_LOOKS = 10


def result_box(svg):
    w, h = 220, 56
    for k in range(1, RESULT_LOOKS + 1):
        out = [rect(0, 3, w, h - 3, "#000", rx=14, op=0.5)]
        if k == 1:
            out.append(rect(-4, -4, w + 8, h + 4, "#fff3b0", rx=18, op=0.55))
        out.append(rect(0, 0, w, h - 4, svg.lin("resrim", [(0, "#fff0a8"), (0.5, GOLD), (1, GOLD_DD)]), rx=14))
        out.append(rect(4, 4, w - 8, h - 12, svg.lin("resin", [(0, "#1d1450"), (1, "#070a22")]), rx=11))
        if 1 < k < RESULT_LOOKS:  # the shine: a soft band across the glass
            t = (k - 1.5) / (RESULT_LOOKS - 2)
            band = [(0, "#ffffff", 0), (max(0, t - 0.12), "#ffffff", 0), (t, "#ffffff", 0.34),
                    (min(1, t + 0.12), "#ffffff", 0), (1, "#ffffff", 0)]
            out.append(rect(4, 4, w - 8, h - 12, svg.lin("resshine_%d" % k, band, 0, 0, 1, 0.35), rx=11))
        out.append(mw.caption(14, 20, "RESULT", 9))
        svg.look(look_id("result_box", k), w, h, "".join(out))


def winning_frame(k):
    """Which balls are lit at look k, and how brightly (0..1)."""
    per_ball = 2
    lit = []
    for i in range(3):
        start = 1 + i * per_ball
        if k < start:
            lit.append(0.0)
        elif k < start + per_ball:
            lit.append(1.0)        # this ball's turn: full light
        else:
            lit.append(0.45)       # lit before, glowing softly
    if k > 3 * per_ball + 1:       # together, then settling
        glow = 1.0 if k < WIN_DIGIT_LOOKS - 1 else 0.45
        lit = [glow] * 3
    return lit


def winning_animation(svg):
    w, h = 380, 120
    for k in range(1, WIN_DIGIT_LOOKS + 1):
        lit = winning_frame(k)
        out = [rect(0, 10, w, h - 20, "#05060f", rx=20, op=0.82),
               rect(0, 10, w, h - 20, "none", rx=20, stroke=GOLD, sw=2.5)]
        for i, (light, dark) in enumerate(WHEEL_COLOURS):
            cx = 70 + i * 120
            if lit[i] > 0:
                glow = svg.rad("ballglow_%d" % i, [(0, light, 0.9), (0.6, light, 0.35), (1, light, 0)])
                out.append(circle(cx, 58, 58, glow, op=lit[i]))
            out.append(circle(cx, 60, 50, "#000", op=0.4))
            out.append(circle(cx, 58, 50, svg.lin("ballrim", [(0, "#fff0a8"), (1, GOLD_DD)])))
            out.append(circle(cx, 58, 44, svg.rad("ball_%d" % i, [(0, "#ffffff"), (0.3, light), (1, dark)], 0.4, 0.3, 0.7)))
            if lit[i] == 1.0:  # a ring of sparks around the ball in its turn
                for j in range(6):
                    x, y = pt(cx, 58, 54, j * 60 + k * 20)
                    out.append(star4(x, y, 7, "#fff3b0"))
        svg.look(look_id("win_digits", k), w, h, "".join(out))


# ---- board pieces

def cell_looks(svg, kind, w, h):
    felt = svg.lin("cell_felt", [(0, "#168a4c"), (1, "#0a4f2b")])
    staked = svg.lin("cell_staked", [(0, "#1fb060"), (1, "#0c6235")])
    win = svg.lin("cell_win", [(0, "#ff5a6e"), (0.5, "#c01631"), (1, "#6a0616")])
    r = 7 if kind != "single" else 14
    for look, fill, edge, sw in ((1, felt, "#0a3a20", 1), (2, staked, GOLD, 2.2), (3, win, "#ffe27a", 3.2)):
        out = [rect(1, 2, w - 2, h - 2, "#000", rx=r, op=0.35), rect(1, 1, w - 2, h - 3, fill, rx=r, stroke=edge, sw=sw),
               rect(4, 3, w - 8, (h - 6) * 0.4, "#ffffff", rx=r - 2, op=0.1)]
        if look == 2:  # a small stack of chips shows the cell holds a stake
            cx, cy = w - 11, h - 11
            for k in range(3):
                out.append(circle(cx, cy - 3 * k, 6, "#f0b92e", stroke="#6b4a0a", sw=1))
        svg.look(look_id("cell", kind, look), w, h, "".join(out))


def selector_looks(svg):
    w, h = SELECT_W, SELECT_H
    for look, (top, bot, edge) in enumerate((("#2a2f5a", "#10132e", GOLD_D), ("#fff0a0", "#c08a18", "#fff6dc"),
                                             ("#17a35a", "#0a4a28", GOLD)), start=1):
        g = svg.lin("select_%d" % look, [(0, top), (1, bot)])
        svg.look(look_id("select", look), w, h,
                 rect(1, 2, w - 2, h - 2, "#000", rx=9, op=0.4) + rect(1, 1, w - 2, h - 3, g, rx=9, stroke=edge, sw=1.6))


def line_buttons(svg):
    g = svg.lin("linebtn", [(0, "#fff0a0"), (0.5, "#e0a82a"), (1, "#8a5a10")])
    w, h = ROW_BTN[1], CELL_H
    svg.look(look_id("row"), w, h, rect(1, 2, w - 2, h - 2, "#000", rx=8, op=0.4) + rect(1, 1, w - 2, h - 3, g, rx=8))
    w, h = CELL_W, COL_BTN[1]
    svg.look(look_id("column"), w, h, rect(1, 2, w - 2, h - 2, "#000", rx=8, op=0.4) + rect(1, 1, w - 2, h - 3, g, rx=8))


def random_buttons(svg):
    for n in sorted(set(TRIPLE_RANDOMS + DOUBLE_RANDOMS)):
        # "RANDOM" in Liberation Sans Bold is 4.5 em wide: sized to leave 8 units each side
        mw.button(svg, look_id("random", n), RAND_W, RAND_H, str(n), "purple", size=21, sub="RANDOM",
                  sub_size=(RAND_W - 16) / 4.5)


def window_panel(svg, name, title):
    w, h = BOARD[2], BOARD[3]
    felt = svg.rad("felt", [(0, "#14844a"), (0.7, "#0d6b3a"), (1, "#0a4f2b")], 0.5, 0.4, 0.75)
    out = [rect(2, 5, w - 4, h - 5, "#000", rx=16, op=0.45),
           rect(2, 2, w - 4, h - 6, svg.lin("winrim", [(0, "#fff0a8"), (0.5, GOLD), (1, GOLD_DD)]), rx=16),
           rect(7, 7, w - 14, h - 16, felt, rx=12),
           rect(12, 12, w - 24, h - 26, "none", rx=9, stroke="#fff0a8", sw=1, op=0.35)]
    if title:
        out.append(stext(w / 2, 44, title, 24, GOLD))
    svg.look(look_id("window", name), w, h, "".join(out))


def bars(svg):
    w, h = 292, 96
    for kind, pay in (("triple", "900"), ("double", "90"), ("single", "9")):
        for look in (1, 2):
            on = look == 2
            g = svg.lin("bar_%d" % look, [(0, "#3a2a9e" if not on else "#159a47"), (1, "#1c1460" if not on else "#06501f")])
            out = [rect(1, 3, w - 2, h - 3, "#000", rx=14, op=0.45),
                   rect(1, 1, w - 2, h - 4, svg.lin("barrim", [(0, "#fff0a8"), (0.5, GOLD), (1, GOLD_DD)]), rx=14),
                   rect(4, 4, w - 8, h - 10, g, rx=11),
                   stext(14, 28, kind.upper(), 19, CREAM, anchor="start"),
                   text(w - 14, 27, "PAYS x" + pay, 12, "#ffe9a8", anchor="end")]
            svg.look(look_id("bar", kind, look), w, h, "".join(out))
    # the bet and win displays, and the smaller copies inside the windows
    dw, dh = 128, 44
    # look 2 (staked, or won) is lit, yet dark enough for the cream and green figures to read
    svg.look(look_id("display", 1), dw, dh, rect(0, 0, dw, dh, "#05060f", rx=9, op=0.85)
             + rect(0, 0, dw, dh, "none", rx=9, stroke=GOLD_D, sw=1.4))
    svg.look(look_id("display", 2), dw, dh,
             rect(0, 0, dw, dh, svg.lin("disp_lit", [(0, "#6a4608"), (1, "#2a1802")]), rx=9)
             + rect(3, 3, dw - 6, dh / 2 - 3, "#ffe9a8", rx=7, op=0.12)
             + rect(1, 1, dw - 2, dh - 2, "none", rx=8, stroke="#ffd75a", sw=2.4))
    cw, ch = 200, 44
    for kind in ("triple", "double"):
        for look in (1, 2):
            g = svg.lin("copy_%d" % look, [(0, "#3a2a9e" if look == 1 else "#159a47"), (1, "#1c1460" if look == 1 else "#06501f")])
            svg.look(look_id("bar_copy", kind, look), cw, ch,
                     rect(0, 0, cw, ch, svg.lin("barrim", []), rx=10) + rect(3, 3, cw - 6, ch - 6, g, rx=8)
                     + text(12, 28, kind.upper(), 15, CREAM, anchor="start"))


def coins(svg):
    s = 92
    for v in COINS:
        svg.look(look_id("coin", v, 1), s, s, chip(svg, s / 2, s / 2 - 2, 38, v))
        svg.look(look_id("coin", v, 2), s, s, halo(svg, s / 2, s / 2 - 2, 46) + chip(svg, s / 2, s / 2 - 4, 40, v))


def action_buttons(svg):
    w, h = 200, 54
    for name, label, scheme in (("previous", "REBET", "blue"), ("clear", "CLEAR", "crimson"),
                                ("remove", "REMOVE", "amber"), ("double", "DOUBLE", "violet"),
                                ("info", "INFO", "green"), ("lobby", "LOBBY", "crimson")):
        mw.button(svg, look_id("btn", name, 1), w, h, label, "slate", size=22)
        mw.button(svg, look_id("btn", name, 2), w, h, label, scheme, size=22)


# The banner plays 24 looks and holds from the 21st. It grows in over the
# top of the wheels (above the hub), rests there a moment, then shrinks into
# the corner left of the pointer, where it leaves the wheels, the hub and the
# result in view for the spin and after it. Seven pictures serve the 24 looks.
BANNER_LOOKS, BANNER_FRAMES = 24, 7
BANNER_BOX = (226, 66, 778, 212)     # spans both of its places
BANNER_W, BANNER_H = 640, 150        # the banner itself, drawn once
BANNER_MIDDLE = (457, 126)           # its centre over the wheels, in the box: (683, 192) on the screen
BANNER_CORNER = (126, 32)            # its centre at rest: (352, 98) on the screen
BANNER_CORNER_SCALE = 0.38
# look -> picture: 1-2 grow, 3-4 overshoot, 5-12 rest over the wheels, then four steps to the corner
BANNER_PICTURES = [1, 1, 2, 2] + [3] * 8 + [4, 4, 5, 5, 6, 6] + [7] * 6


def banner_frame(look):
    return BANNER_PICTURES[look - 1]


def banner_pose(k):
    """Centre, scale and opacity of picture k."""
    if k <= 3:
        return BANNER_MIDDLE, (0.6, 1.08, 1.0)[k - 1], (0.5, 1.0, 1.0)[k - 1]
    t = (k - 3) / float(BANNER_FRAMES - 3)
    e = 1 - (1 - t) ** 2
    (mx, my), (cx, cy) = BANNER_MIDDLE, BANNER_CORNER
    return (mx + (cx - mx) * e, my + (cy - my) * e), 1.0 + (BANNER_CORNER_SCALE - 1.0) * e, 1.0


def banner(svg):
    w, h = BANNER_W, BANNER_H
    body = (rect(20, 30, w - 40, 96, "#000", rx=24, op=0.5)
            + rect(20, 24, w - 40, 96, svg.lin("bannerrim", [(0, "#fff0a8"), (0.5, GOLD), (1, GOLD_DD)]), rx=24)
            + rect(28, 32, w - 56, 80, svg.lin("bannerin", [(0, "#ff5a6e"), (0.5, "#c01631"), (1, "#6a0616")]), rx=18)
            + stext(w / 2, 88, "NO MORE PLAY", 46, CREAM, dy=3)
            + star4(58, 72, 14, "#fff3b0") + star4(w - 58, 72, 14, "#fff3b0"))
    for k in range(1, BANNER_FRAMES + 1):
        (x, y), scale, op = banner_pose(k)
        svg.look(look_id("banner", k), BANNER_BOX[2], BANNER_BOX[3],
                 '<g opacity="%s" transform="translate(%s %s) scale(%s) translate(%s %s)">%s</g>'
                 % (f(op), f(x), f(y), f(scale), f(-w / 2), f(-h / 2), body))


NETWORK_ERROR_AT = (383, 234)


def popups(svg):
    w, h = 600, 300
    base = (rect(4, 8, w - 8, h - 8, "#000", rx=20, op=0.5)
            + rect(2, 2, w - 4, h - 6, svg.lin("poprim", [(0, "#fff0a8"), (0.5, GOLD), (1, GOLD_DD)]), rx=20)
            + rect(8, 8, w - 16, h - 18, svg.lin("popin", [(0, "#23307a"), (1, "#070a22")]), rx=15))
    popup = (base
             + circle(w / 2, 86, 38, svg.rad("warn", [(0, "#ff8a9a"), (1, "#8a0a1e")]), stroke=GOLD, sw=3)
             + stext(w / 2, 104, "!", 52, CREAM)
             + stext(w / 2, 176, "NETWORK ERROR", 34, GOLD)
             + text(w / 2, 216, "The game server cannot be reached.", 19, CREAM, bold=False)
             + text(w / 2, 256, "Tap here to return to the lobby", 19, "#ffe9a8"))
    # The whole screen under it is dimmed: the board it stops must not look live.
    x, y = NETWORK_ERROR_AT
    svg.look(look_id("popup_error"), W, H, rect(0, 0, W, H, "#05060f", op=0.76)
             + '<g transform="translate(%s %s)">%s</g>' % (f(x), f(y), popup))
    w, h = WIN_POPUP[2], WIN_POPUP[3]
    base = (rect(4, 8, w - 8, h - 8, "#000", rx=20, op=0.5)
            + rect(2, 2, w - 4, h - 6, svg.lin("poprim", []), rx=20)
            + rect(8, 8, w - 16, h - 18, svg.lin("popwin", [(0, "#17a35a"), (1, "#06361d")]), rx=15))
    tx, ty, tw, th = WIN_TOTAL
    out = [base, stext(w / 2, 50, "YOU WIN", 34, svg.lin("title", [])), rect(tx, ty, tw, th, "#000", rx=14, op=0.35)]
    for i, kind in enumerate(("SINGLE", "DOUBLE", "TRIPLE")):
        x, y, bw, bh = win_part_box(i)
        out.append(text(44, y + 23, kind, 18, "#ffe9a8", anchor="start"))
        out.append(rect(x, y, bw, bh, "#000", rx=9, op=0.35))
    svg.look(look_id("popup_win"), w, h, "".join(out))


# The win popup lies over the top of the wheels, above the hub: the winning
# digits, the bonus and the result box below it stay in view.
WIN_POPUP = (473, 66, 420, 248)
WIN_TOTAL = (40, 62, 340, 58)


def win_part_box(i):
    return 190, 132 + i * 34, 190, 30


# ---- the information page: History, Rules and Payout tabs over the screen
INFO = (232, 70, 806, 624)           # the page: the board area, so that it covers whole what it lies on
INFO_PANEL = (26, 136, 754, 460)     # each tab's panel inside the page
INFO_PANE = (0, 44, 754, 330)        # the History rows' pane inside its panel
INFO_ROW_H = 41
INFO_COLS = [("S.NO", 14, 80), ("DRAW ID", 100, 280), ("PLAYED", 392, 160), ("WON", 560, 180)]  # as in info_page.cpp
RULES = [
    ("HOW TO PLAY", None),
    ("A draw every 90 seconds: three wheels stop on a number from 000 to 999.", "The hundreds wheel stops first, then the tens, then the units."),
    ("Pick a chip (1, 2, 5, 10, 50 or 100) and tap the cells you back.", "Each tap lays one chip; the balance goes down as you stake."),
    ("SINGLE backs the last digit, DOUBLE the last two, TRIPLE all three.", "Rows, columns and the random buttons fill many cells at once."),
    ("Betting closes 5 seconds before the draw; your board is sent then.", "REBET places the last board again, DOUBLE doubles every stake."),
    ("REMOVE takes back chips one at a time; CLEAR empties the board.", "Wins are paid into the balance as soon as the wheels stop."),
]
PAYOUTS = [("SINGLE", "the last digit", "9 x stake", "up to 10000 points a cell"),
           ("DOUBLE", "the last two digits", "90 x stake", "up to 1000 points a cell"),
           ("TRIPLE", "all three digits", "900 x stake", "up to 100 points a cell")]


def info_page(svg):
    w, h = INFO[2], INFO[3]
    c = [rect(4, 8, w - 8, h - 8, "#000", rx=22, op=0.55),
         rect(2, 2, w - 4, h - 6, svg.lin("poprim", []), rx=22),
         rect(8, 8, w - 16, h - 18, svg.lin("infoin", [(0, "#1b2566"), (1, "#060920")]), rx=17),
         stext(w / 2, 50, "TRIPLE  -  GAME INFORMATION", 28, GOLD)]
    svg.look(look_id("info_page"), w, h, "".join(c))
    for tab in ("history", "rules", "payout"):
        mw.button(svg, look_id("tab", tab, 1), 180, 50, tab.upper(), "amber", size=21)
        mw.button(svg, look_id("tab", tab, 2), 180, 50, tab.upper(), "slate", size=21)
    pw, ph = INFO_PANEL[2], INFO_PANEL[3]
    head = [rect(0, 0, pw, 38, "#000", rx=10, op=0.35)]
    for label, x, cw in INFO_COLS:
        head.append(text(x + cw / 2, 26, label, 17, "#ffe9a8"))
    head.append(rect(0, INFO_PANE[1] + INFO_PANE[3] + 14, pw, 52, "#000", rx=10, op=0.35))
    head.append(text(INFO_COLS[1][1] + INFO_COLS[1][2] / 2, INFO_PANE[1] + INFO_PANE[3] + 48, "TOTAL", 20, GOLD))
    svg.look(look_id("info_history"), pw, ph, "".join(head))
    row = [rect(0, 2, pw, INFO_ROW_H - 4, "#ffffff", rx=8, op=0.06)]
    svg.look(look_id("info_row"), pw, INFO_ROW_H, "".join(row))
    rules = [stext(pw / 2, 34, RULES[0][0], 24, GOLD)]
    y = 78
    for first, second in RULES[1:]:
        rules.append(circle(24, y - 6, 5, GOLD))
        rules.append(text(40, y, first, 18, CREAM, bold=False, anchor="start"))
        rules.append(text(40, y + 26, second, 18, "#cfd6ff", bold=False, anchor="start"))
        y += 72
    svg.look(look_id("info_rules"), pw, ph, "".join(rules))
    pay = [stext(pw / 2, 34, "PAYOUTS", 24, GOLD)]
    for i, (kind, wins, pays, limit) in enumerate(PAYOUTS):
        y = 64 + i * 112
        pay.append(rect(20, y, pw - 40, 96, "#000", rx=14, op=0.35))
        pay.append(rect(20, y, 12, 96, WHEEL_COLOURS[2 - i][0], rx=6))
        pay.append(stext(60, y + 40, kind, 26, CREAM, anchor="start"))
        pay.append(text(60, y + 74, "wins on " + wins, 18, "#cfd6ff", bold=False, anchor="start"))
        pay.append(stext(pw - 60, y + 44, pays, 30, "#ffcc00", anchor="end"))
        pay.append(text(pw - 60, y + 76, limit, 17, "#cfd6ff", bold=False, anchor="end"))
    pay.append(text(pw / 2, 64 + 3 * 112 + 30, "A bonus multiplier, when drawn, multiplies every win of the draw.",
                    18, "#ffe9a8", bold=False))
    svg.look(look_id("info_payout"), pw, ph, "".join(pay))


def info_page_element():
    pw, ph = INFO_PANEL[2], INFO_PANEL[3]
    pane_bottom = INFO_PANE[1] + INFO_PANE[3]
    history = pic("history_pannel", INFO_PANEL, [look_id("info_history")], z=2, children=[
        group("historyscrlpane", INFO_PANE, [group("history_mc", (0, 0, INFO_PANE[2], INFO_PANE[3]), [])]),
        txt("ttbtTxt", (INFO_COLS[2][1], pane_bottom + 20, INFO_COLS[2][2], 40), style(22, CREAM)),
        txt("ttwinTxt", (INFO_COLS[3][1], pane_bottom + 20, INFO_COLS[3][2], 40), style(22, "#8dffb0"))])
    rules = group("rules_pannel", INFO_PANEL, [
        group("rulesscrlpane", (0, 0, pw, ph), [pic("Rules_Mc", (0, 0, pw, ph), [look_id("info_rules")])])], z=2)
    payout = group("payout_pannel", INFO_PANEL, [
        group("payoutscrlpane", (0, 0, pw, ph), [pic("Payout_Mc", (0, 0, pw, ph), [look_id("info_payout")])])], z=2)
    tabs = [pic("Btn_" + name.capitalize(), (40 + i * 196, 74, 180, 50),
                [look_id("tab", name, 1), look_id("tab", name, 2)], z=3)
            for i, name in enumerate(("history", "rules", "payout"))]
    close = pic("Btn_Close", (INFO[2] - 70, 16, 52, 52), [look_id("btn", "close")], z=3)
    return pic("History_page", INFO, [look_id("info_page")], z=45, visible=False,
               children=[history, rules, payout, close] + tabs)


def clock_and_misc(svg):
    # coin tray deco under the buttons: the game's emblem
    s = 120
    out = [circle(s / 2, s / 2, 54, "none", stroke=GOLD, sw=3, op=0.6)]
    for i, (light, dark) in enumerate(WHEEL_COLOURS):
        x, y = pt(s / 2, s / 2, 26, i * 120)
        out.append(circle(x, y, 22, svg.rad("emb_%d" % i, [(0, light), (1, dark)]), stroke=GOLD, sw=2))
        out.append(stext(x, y + 8, "7", 22, CREAM))
    svg.look(look_id("emblem"), s, s, "".join(out))


def draw_svg():
    svg = Svg(P)
    background(svg)
    zoom_backdrops(svg)
    for wheel in range(3):
        wheel_disc(svg, wheel)
    rim(svg)
    pointer(svg)
    hub(svg)
    bonus_centres(svg)
    result_box(svg)
    winning_animation(svg)
    cell_looks(svg, "single", SINGLE_W, SINGLE_H)
    cell_looks(svg, "double", CELL_W, CELL_H)
    cell_looks(svg, "triple", CELL_W, CELL_H)
    selector_looks(svg)
    line_buttons(svg)
    random_buttons(svg)
    window_panel(svg, "single", "SINGLE  -  THE LAST DIGIT  -  PAYS 9 TO 1")
    window_panel(svg, "grid", "")  # the double and the triple window share their untitled panel
    bars(svg)
    coins(svg)
    action_buttons(svg)
    banner(svg)
    popups(svg)
    info_page(svg)
    clock_and_misc(svg)
    close_button(svg)
    svg.write(os.path.join(ART, "triple.svg"),
              "Triple screen looks: backdrop, three wheels, rim, hub, bonus centres, cells, selectors, bars, "
              "coins, buttons, banner, popups. Generated by generators/gen_triple.py")


# ---- the layout of the static parts

def bar(name, box, kind):
    x, y, w, h = box
    children = [pic(name.replace("Bar", "Bet"), (12, 40, 128, 44), [look_id("display", 1), look_id("display", 2)],
                    children=[txt("txt", (0, 0, 128, 44), style(22, CREAM))]),
                pic(name.replace("Bar", "Win"), (152, 40, 128, 44), [look_id("display", 1), look_id("display", 2)],
                    children=[txt("txt", (0, 0, 128, 44), style(22, "#8dffb0"))])]
    return pic(name, box, [look_id("bar", kind, 1), look_id("bar", kind, 2)], z=3, children=children)


def bar_copy(name, box, kind):
    return pic(name, box, [look_id("bar_copy", kind, 1), look_id("bar_copy", kind, 2)], z=2,
               children=[txt(name.replace("Bar_copy", "Bet"), (92, 6, 100, 32), style(19, CREAM, True, "right"))])


def window_element(name, kind, children):
    return pic(name, (-BOARD[2] - 20, BOARD[1], BOARD[2], BOARD[3]), [look_id("window", kind)], z=10,
               children=children)


def layout():
    els = [pic("tripple_bg", (0, 0, W, H), [look_id("bg")], z=0),
           pic("zoom_bg", (0, 0, W, H), [look_id("zoom_bg")], z=4, visible=False),
           pic("zoom_bg2", (0, 0, W, H), [], z=5, visible=False)]
    # the top bar
    els.append(pic("triple_backtolobby", (10, 8, 112, 46), [look_id("btn", "lobby", 2)], z=20))
    els.append(txt("tripple_balance_txt", (350, 22, 212, 32), style(22, GOLD, True, "left"), z=20))
    els.append(txt("tripple_time_txt", (630, 8, 136, 48), style(40, "#ffcc00"), z=20))
    els.append(txt("tripple_info_txt", (792, 12, 480, 38), style(22, CREAM), z=20))
    els.append(pic("close_triple", (1300, 2, 56, 56), ["triple_btn_close"], z=20))
    # coins and action buttons
    for i, v in enumerate(COINS):
        els.append(pic("tripple_fun_coin_%d" % v, (18 + (i % 2) * 104, 96 + (i // 2) * 94, 92, 92),
                       [look_id("coin", v, 1), look_id("coin", v, 2)], z=3))
    for name, kind, y in (("tripple90_previous_btn", "previous", 406), ("triple90_double_btn", "double", 406),
                          ("triple90_clear_btn", "clear", 470), ("triple90_remove_btn", "remove", 534),
                          ("triple90_info_btn", "info", 598)):
        # over the zoom backdrops (z 4, 5): REBET and INFO, live after the spin, must not look off
        els.append(pic(name, (16, y, 200, 54), [look_id("btn", kind, 1), look_id("btn", kind, 2)], z=7))
    els.append(pic("tripple_emblem", (56, 656, 120, 120 - 16), [look_id("emblem")], z=2))
    # the wheel holder: its box's centre is the zoom point (origin)
    c = HOLDER // 2

    def k(box):
        return tuple(round(v * K) for v in box)

    holder = [pic("wheel_gold", k((0, 0, HOLDER, HOLDER)), [look_id("rim")], z=1)]
    for wheel, name in enumerate(("tripple_wheel1", "tripple_wheel2", "tripple_wheel3")):
        r = WHEEL_R[wheel][0]
        e = pic(name, k((c - r, c - r, 2 * r, 2 * r)), [look_id("wheel", wheel + 1)], z=2)
        e["origin"] = [round(r * K), round(r * K)]
        holder.append(e)
    holder.append(pic("tripple_hub", k((c - 66, c - 66, 132, 132)), [look_id("hub", n) for n in range(1, 9)], z=3,
                      visible=False))
    holder.append(pic("tripleCenter", k((c - 48, c - 48, 96, 96)), [look_id("centre", n) for n in range(1, BARE_CENTRE + 1)], z=4,
                      visible=False))
    holder.append(pic("tripple_pointer", k((c - 24, -8, 48, 74)), [look_id("pointer")], z=5))
    holder.append(pic("winnerBox", (HOLDER_SIZE // 2 - 110, HOLDER_SIZE - 62, 220, 56),
                      [look_id("result_box", k) for k in range(1, RESULT_LOOKS + 1)], z=6,
                      children=[mw.group("main", (0, 0, 220, 52),
                                         [txt("main_txt", (70, 6, 140, 40), style(32, "#ffcc00"))])]))
    # the winning digits sit between the bonus centre and the result box, leaving both in sight
    holder.append(pic("tripleWinningAnimation", (HOLDER_SIZE // 2 - 190, HOLDER_SIZE // 2 + 56, 380, 120),
                      [look_id("win_digits", k) for k in range(1, WIN_DIGIT_LOOKS + 1)], z=7, visible=False,
                      children=[txt(n, (20 + i * 120, 18, 100, 80), style(56, CREAM))
                                for i, n in enumerate(("tripleNo", "doubleNo", "singleNo"))]))
    group = mw.group("zoom_holder", (HOLDER_AT[0], HOLDER_AT[1], HOLDER_SIZE, HOLDER_SIZE), holder, z=6)
    group["origin"] = [HOLDER_SIZE // 2, HOLDER_SIZE // 2]
    els.append(group)
    # the bars, totals and strip
    els.append(bar("tripleBar", (1056, 96, 292, 96), "triple"))
    els.append(bar("doubleBar", (1056, 200, 292, 96), "double"))
    els.append(bar("singleBar", (1056, 304, 292, 96), "single"))
    els.append(txt("tripple_total_bet_txt", (1052, 444, 140, 44), style(26, CREAM), z=3))
    els.append(txt("tripple_total_win_txt", (1212, 444, 140, 44), style(26, "#8dffb0"), z=3))
    for i in range(10):
        x = 1053 + i * 30
        for r, prefix in enumerate(("tripple_hst_", "double_hst_", "single_hst_")):
            els.append(txt(prefix + str(i), (x, strip_y(r) + 4, 30, 34), style(25, ROW_INK[r]), z=3))
        els.append(txt("hstb_%d" % i, (x, strip_y(3) + 8, 30, 28), style(13, GOLD), z=3))
    # the three windows, off the screen to the left; cells, rows, columns and
    # sub-windows are added by code on the grid above
    els.append(window_element("single_window", "single", [
        bar_copy("doubleBar_copy", (130, 66, 200, 44), "double"),
        bar_copy("tripleBar_copy", (480, 66, 200, 44), "triple")]))
    els.append(window_element("double_window", "grid",
                              [bar_copy("tripleBar_copy", (305, 14, 200, 44), "triple")]
                              + [pic("dbleRand_%d" % n, (RAND_X, RAND_Y + i * RAND_PITCH, RAND_W, RAND_H),
                                     [look_id("random", n)], z=3) for i, n in enumerate(DOUBLE_RANDOMS)]))
    els.append(window_element("tripple_window", "grid",
                              [pic("tripleRand_%d" % n, (RAND_X, RAND_Y + i * RAND_PITCH, RAND_W, RAND_H),
                                   [look_id("random", n)], z=3) for i, n in enumerate(TRIPLE_RANDOMS)]
                              + [pic("tripple_select_%d" % i, (SELECT_X + i * SELECT_PITCH, SELECT_Y, SELECT_W,
                                                                SELECT_H),
                                     [look_id("select", k) for k in (1, 2, 3)], z=3,
                                     children=[txt("txt", (0, 0, SELECT_W, SELECT_H), style(19, CREAM))])
                                 for i in range(10)]))
    # over everything: banner and popups
    els.append(pic("noMorePlayTriple", BANNER_BOX, [look_id("banner", banner_frame(k)) for k in range(1, BANNER_LOOKS + 1)], z=30,
                   visible=False))
    # The win popup stays up into the next draw when its clock came during the
    # spin: over the wheels, but under a bet window slid in, so that it never
    # stands between the agent and the board.
    win = pic("youWin_PopUp", WIN_POPUP, [look_id("popup_win")], z=9, visible=False, children=[
        txt("wonTxt", WIN_TOTAL, style(40, "#ffcc00"))]
        + [txt(n, win_part_box(i), style(20, CREAM)) for i, n in
           enumerate(("singleWinTxt", "doubleWinTxt", "tripleWinTxt"))])
    els.append(win)
    els.append(info_page_element())
    els.append(pic("network_error", (0, 0, W, H), [look_id("popup_error")], z=50, visible=False))
    mw.write_layout("triple", {"art": ["common", "triple"], "elements": els})


def close_button(svg):
    mw.close_button(svg, look_id("btn", "close"), 56)


if __name__ == "__main__":
    draw_svg()
    layout()
    print("ok triple.svg, triple.json")
