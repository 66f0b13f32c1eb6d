#!/usr/bin/env python3
"""Draws the Fortune and Joker screens: writes fortune.svg, joker.svg and the
layouts fortune.json, joker.json (1366 x 768 design units).

Both screens share one composition: top bar, wheel group on the left, board in
the middle, history column on the right, coin tray and buttons at the bottom.
Every look is a <g id> with a full-size background rect at the origin, so its
bounds are exactly its box. Angles are clockwise from the top.

Run: python3 assets/art/generators/gen_wheels.py [ASSETS_DIR]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import assets_dir, clip_poly  # noqa: E402

ASSETS = assets_dir()
HERE = os.path.join(ASSETS, "art")
LAYOUTS = os.path.join(ASSETS, "layouts")

W, H = 1366, 768
CREAM = "#fff6dc"
GOLD = "#f5c542"
GOLD_D = "#c8961e"
GOLD_DD = "#6b4a0a"
RED = "#cc0033"
INK = "#151515"


def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pt(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Svg:
    def __init__(self, prefix):
        self.p = prefix
        self.defs = []
        self.body = []
        self.grads = set()

    # gradients -------------------------------------------------------------
    def lin(self, name, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = "%s_g_%s" % (self.p, name)
        if gid not in self.grads:
            self.grads.add(gid)
            units = ' gradientUnits="userSpaceOnUse"' if user else ""
            s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a))
                        for o, c, a in self._stops(stops))
            self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                             % (gid, f(x1), f(y1), f(x2), f(y2), units, s))
        return "url(#%s)" % gid

    def rad(self, name, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = "%s_g_%s" % (self.p, name)
        if gid not in self.grads:
            self.grads.add(gid)
            units = ' gradientUnits="userSpaceOnUse"' if user else ""
            fxy = ""
            if fx is not None:
                fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
            s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a))
                        for o, c, a in self._stops(stops))
            self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                             % (gid, f(cx), f(cy), f(r), fxy, units, s))
        return "url(#%s)" % gid

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            if len(s) == 2:
                out.append((s[0], s[1], 1))
            else:
                out.append(s)
        return out

    def look(self, lid, w, h, content):
        self.body.append('<g id="%s"><rect x="0" y="0" width="%s" height="%s" fill="#000" fill-opacity="0.001"/>%s</g>'
                         % (lid, f(w), f(h), content))

    def write(self, path, comment):
        with open(path, "w", encoding="utf-8") as fp:
            fp.write('<?xml version="1.0" encoding="UTF-8"?>\n')
            fp.write("<!-- %s -->\n" % comment)
            fp.write('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                     'version="1.2" baseProfile="tiny" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (W, H, W, H))
            fp.write("<defs>\n" + "\n".join(self.defs) + "\n</defs>\n")
            fp.write("\n".join(self.body))
            fp.write("\n</svg>\n")


# primitives ----------------------------------------------------------------

def rect(x, y, w, h, fill, rx=0, stroke=None, sw=0, op=None, extra=""):
    s = '<rect x="%s" y="%s" width="%s" height="%s"' % (f(x), f(y), f(w), f(h))
    if rx:
        s += ' rx="%s" ry="%s"' % (f(rx), f(rx))
    s += ' fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    else:
        s += ' stroke="none"'  # keeps a sibling's stroke out of the renderer's bounds
    if op is not None:
        s += ' opacity="%s"' % f(op)
    return s + extra + "/>"


def circle(cx, cy, r, fill, stroke=None, sw=0, op=None, extra=""):
    s = '<circle cx="%s" cy="%s" r="%s" fill="%s"' % (f(cx), f(cy), f(r), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    else:
        s += ' stroke="none"'  # keeps a sibling's stroke out of the renderer's bounds
    if op is not None:
        s += ' opacity="%s"' % f(op)
    return s + extra + "/>"


def path(d, fill, stroke=None, sw=0, op=None, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    else:
        s += ' stroke="none"'  # keeps a sibling's stroke out of the renderer's bounds
    if op is not None:
        s += ' opacity="%s"' % f(op)
    return s + extra + "/>"


def line(x1, y1, x2, y2, stroke, sw, op=None, cap="round"):
    s = '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="%s"' % (
        f(x1), f(y1), f(x2), f(y2), stroke, f(sw), cap)
    if op is not None:
        s += ' opacity="%s"' % f(op)
    return s + "/>"


def text(x, y, s, size, fill, bold=True, anchor="middle", extra=""):
    return ('<text x="%s" y="%s" font-family="Arial" font-size="%s" font-weight="%s" fill="%s" '
            'text-anchor="%s"%s>%s</text>' % (f(x), f(y), f(size), "bold" if bold else "normal", fill,
                                               anchor, extra, esc(s)))


def stext(x, y, s, size, fill, shadow="#000", dy=2, sop=0.55, bold=True, anchor="middle", extra=""):
    """Text with a soft drop shadow."""
    return (text(x, y + dy, s, size, shadow, bold, anchor, ' opacity="%s"' % f(sop) + extra)
            + text(x, y, s, size, fill, bold, anchor, extra))


def wedge(cx, cy, r0, r1, a0, a1):
    large = 1 if (a1 - a0) > 180 else 0
    x0, y0 = pt(cx, cy, r1, a0)
    x1, y1 = pt(cx, cy, r1, a1)
    if r0 <= 0:
        return "M%s %s L%s %s A%s %s 0 %d 1 %s %s Z" % (f(cx), f(cy), f(x0), f(y0), f(r1), f(r1), large, f(x1), f(y1))
    x2, y2 = pt(cx, cy, r0, a1)
    x3, y3 = pt(cx, cy, r0, a0)
    return "M%s %s A%s %s 0 %d 1 %s %s L%s %s A%s %s 0 %d 0 %s %s Z" % (
        f(x0), f(y0), f(r1), f(r1), large, f(x1), f(y1), f(x2), f(y2), f(r0), f(r0), large, f(x3), f(y3))


def rrpath(x, y, w, h, r):
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z"
            % (f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
               f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
               f(x + r), f(y)))


def polygon(pts, fill, op=None):
    o = ' opacity="%s"' % f(op) if op is not None else ""
    return '<polygon points="%s" fill="%s" stroke="none"%s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), fill, o)


def star4(cx, cy, s, fill, op=1.0):
    k = s * 0.2
    d = "M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        f(cx), f(cy - s), f(cx + k), f(cy - k), f(cx + s), f(cy), f(cx + k), f(cy + k),
        f(cx), f(cy + s), f(cx - k), f(cy + k), f(cx - s), f(cy), f(cx - k), f(cy - k))
    return path(d, fill, op=op)


# suits, drawn in a 100 x 100 box centred on the origin
SUIT_PATHS = {
    "H": ["M0 44 C-14 30 -48 8 -48 -15 C-48 -35 -33 -45 -21 -45 C-10 -45 -3 -38 0 -29 "
          "C3 -38 10 -45 21 -45 C33 -45 48 -35 48 -15 C48 8 14 30 0 44 Z"],
    "D": ["M0 -48 Q15 -22 36 0 Q15 22 0 48 Q-15 22 -36 0 Q-15 -22 0 -48 Z"],
    "S": ["M0 -48 C-14 -32 -46 -12 -46 9 C-46 27 -32 35 -20 35 C-11 35 -5 30 -3 24 "
          "C-4 34 -9 42 -19 48 L19 48 C9 42 4 34 3 24 C5 30 11 35 20 35 C32 35 46 27 46 9 "
          "C46 -12 14 -32 0 -48 Z"],
    "C": ["M-5 8 C-5 30 -10 41 -19 48 L19 48 C10 41 5 30 5 8 Z"],
}
SUIT_CIRCLES = {"C": [(0, -22, 20), (-22, 8, 20), (22, 8, 20), (0, 2, 11)]}


def suit(kind, cx, cy, size, fill, op=None):
    sc = size / 100.0
    parts = [path(d, fill) for d in SUIT_PATHS[kind]]
    parts += [circle(x, y, r, fill) for x, y, r in SUIT_CIRCLES.get(kind, [])]
    o = ' opacity="%s"' % f(op) if op is not None else ""
    return '<g transform="translate(%s %s) scale(%s)"%s>%s</g>' % (f(cx), f(cy), f(sc), o, "".join(parts))


def suit_color(s):
    return RED if s in "HD" else INK


# shared pieces -------------------------------------------------------------

CHIP_COLORS = {
    1: ("#f4f4f8", "#b9bccb", "#7a7f96", "#2a2d3e", "#5b6180"),
    2: ("#ff9cc8", "#e8569a", "#a8246a", "#ffffff", "#ffffff"),
    5: ("#ff6b6b", "#d0202e", "#860c16", "#ffffff", "#ffffff"),
    10: ("#6aa0ff", "#1f56c8", "#0e2c78", "#ffffff", "#ffffff"),
    20: ("#5fe0d6", "#12938f", "#075553", "#ffffff", "#ffffff"),
    50: ("#ffc070", "#ee7a12", "#9a4606", "#ffffff", "#ffffff"),
    100: ("#55555e", "#1d1d22", "#050507", "#f5c542", GOLD),
    500: ("#c08cff", "#6f2bb8", "#3a1170", "#ffffff", "#ffffff"),
    1000: ("#fff27a", "#f2cf1d", "#a98606", "#3a2a00", "#8a5a00"),
    5000: ("#fff0a8", "#e2ac26", "#8a6414", "#5a3a00", "#fff6c8"),
}


def chip(svg, cx, cy, r, value):
    light, base, dark, txt, stripe = CHIP_COLORS[value]
    fill = svg.rad("chip_%d" % value, [(0, light), (0.55, base), (1, dark)], 0.4, 0.35, 0.75)
    inner = svg.rad("chipin_%d" % value, [(0, light), (0.7, base), (1, base)], 0.45, 0.4, 0.7)
    out = [circle(cx, cy + 2, r, "#000", op=0.35), circle(cx, cy, r, fill, stroke=dark, sw=1)]
    for k in range(8):
        a = k * 45 + 22.5
        out.append(path(wedge(cx, cy, r * 0.74, r - 1, a - 9, a + 9), stripe, op=0.92))
    out.append(circle(cx, cy, r * 0.72, "none", stroke=stripe, sw=1.4, op=0.7))
    out.append(circle(cx, cy, r * 0.64, inner, stroke=dark, sw=1))
    out.append(circle(cx, cy, r * 0.56, "none", stroke=stripe, sw=0.9, op=0.45,
                      extra=' stroke-dasharray="3 2.5"'))
    label = str(value)
    size = {1: r * 0.72, 2: r * 0.62, 3: r * 0.5}.get(len(label), r * 0.42)
    out.append(text(cx, cy + size * 0.36 + 1, label, size, "#000", extra=' opacity="0.35"'))
    out.append(text(cx, cy + size * 0.36, label, size, txt))
    out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r * 0.62), f(cy - r * 0.5), f(r * 0.8), f(r * 0.8),
                                                 f(cx + r * 0.62), f(cy - r * 0.5)),
                    "none", stroke="#fff", sw=2, op=0.25))
    return "".join(out)


def chip_off(svg, cx, cy, r, value):
    """A coin while betting is closed: the chip under a grey veil."""
    return chip(svg, cx, cy, r, value) + circle(cx, cy, r, "#1c1e2c", op=0.62)


def coin_looks(svg, game, values):
    """Per coin: 1 plain, 2 selected, 3 plain while closed, 4 selected while closed."""
    for v in values:
        svg.look("%s_coin_%d_1" % (game, v), 76, 76, chip(svg, 38, 38, 31, v))
        svg.look("%s_coin_%d_2" % (game, v), 76, 76, halo(svg, 38, 38, 38) + chip(svg, 38, 37, 31, v))
        svg.look("%s_coin_%d_3" % (game, v), 76, 76, chip_off(svg, 38, 38, 31, v))
        svg.look("%s_coin_%d_4" % (game, v), 76, 76, halo(svg, 38, 38, 38, "#9aa0b8") + chip_off(svg, 38, 37, 31, v))


def action_buttons(svg, game, schemes):
    """DOUBLE, CLEAR, PREV BET and BUY: look 1 off (grey), look 2 live."""
    for action, label, size, w, h in (("double", "DOUBLE", 21, 116, 64), ("clear", "CLEAR", 21, 116, 64),
                                      ("rebet", "PREV BET", 19, 116, 64), ("buy", "BUY", 36, 200, 84)):
        button(svg, "%s_btn_%s_1" % (game, action), w, h, label, "slate", size)
        button(svg, "%s_btn_%s_2" % (game, action), w, h, label, schemes[action], size)


def halo(svg, cx, cy, r, color="#ffe27a"):
    g = svg.rad("halo" if color == "#ffe27a" else "halo_" + color.lstrip("#"), [(0, color, 0), (0.7, color, 0), (0.8, color, 1), (0.9, color, 0.55), (1, color, 0)])
    return (circle(cx, cy, r, g) + circle(cx, cy, r * 0.87, "none", stroke=color, sw=3.5)
            + circle(cx, cy, r * 0.87, "none", stroke="#ffffff", sw=1.2))


BUTTON_SCHEMES = {
    "violet": ("#6f5cff", "#3a2a9e", "#1c1460"),
    "blue": ("#4f8dff", "#1f4fb8", "#0d2466"),
    "crimson": ("#ff5a6e", "#c01631", "#6a0616"),
    "green": ("#5ee68a", "#159a47", "#06501f"),
    "amber": ("#ffd36a", "#e0931a", "#8a4d05"),
    "purple": ("#c25cff", "#7a1fc0", "#3a0a66"),
    "ruby": ("#ff6a8a", "#b0103a", "#5a0418"),
    # a control that is off: grey, whatever its colour when live
    "slate": ("#6c7190", "#3b3f58", "#1c1e2c"),
}


def button(svg, lid, w, h, label, scheme, size=None, sub=None, sub_size=None):
    top, mid, bot = BUTTON_SCHEMES[scheme]
    fill = svg.lin("btn_" + scheme, [(0, top), (0.5, mid), (1, bot)])
    rim = svg.lin("btnrim", [(0, "#fff0a8"), (0.5, GOLD), (1, "#8a6414")])
    r = min(h / 2.4, 22)
    size = size or min(h * 0.42, 26)
    c = [rect(1, 3, w - 2, h - 3, "#000", rx=r, op=0.45),
         rect(1, 1, w - 2, h - 4, rim, rx=r),
         rect(3.5, 3.5, w - 7, h - 9, fill, rx=r - 2),
         rect(6, 5, w - 12, (h - 9) * 0.45, "#fff", rx=r - 4, op=0.16)]
    ty = h / 2 + size * 0.34 - 1 if not sub else h / 2 + size * 0.1
    c.append(stext(w / 2, ty, label, size, CREAM, dy=2))
    if sub:
        c.append(text(w / 2, ty + size * 0.85, sub, min(size * 0.55, sub_size or size), "#ffe9a8"))
    svg.look(lid, w, h, "".join(c))


def close_button(svg, lid, s):
    c = s / 2
    red = svg.rad("close", [(0, "#ff7a8a"), (0.6, "#c8102e"), (1, "#6a0616")], 0.4, 0.35, 0.7)
    rim = svg.lin("btnrim", [(0, "#fff0a8"), (0.5, GOLD), (1, "#8a6414")])
    k = s * 0.17
    svg.look(lid, s, s, circle(c, c + 1.5, c - 1.5, "#000", op=0.4) + circle(c, c, c - 2, rim)
             + circle(c, c, c - 5, red)
             + path("M%s %s A%s %s 0 0 1 %s %s" % (f(c - s * 0.3), f(c - s * 0.12), f(s * 0.33), f(s * 0.33),
                                                  f(c + s * 0.3), f(c - s * 0.12)), "none", "#fff", 2, op=0.3)
             + line(c - k, c - k, c + k, c + k, CREAM, s * 0.11) + line(c + k, c - k, c - k, c + k, CREAM, s * 0.11))


def panel(x, y, w, h, rx=10, fill="#070a22", op=0.72, stroke=GOLD_D, sw=2):
    return rect(x, y, w, h, fill, rx=rx, op=op) + rect(x, y, w, h, "none", rx=rx, stroke=stroke, sw=sw)


def caption(x, y, s, size=11, fill=GOLD, anchor="start"):
    return text(x, y, s, size, fill, extra=' letter-spacing="1"', anchor=anchor)


def bulbs_row(x0, x1, y, n, color=GOLD, r=2.2, op=0.8):
    out = []
    for i in range(n):
        x = x0 + (x1 - x0) * i / (n - 1)
        out.append(circle(x, y, r, color, op=op))
    return "".join(out)


# composition shared by both screens -----------------------------------------

GROUP = (20, 66, 460, 460)          # wheel group box (normal place)
GC = 230                             # centre inside the group
DISC = 380                           # disc size
DISC_XY = GC - DISC // 2
INFO = (14, 532, 472, 54)
# the message line's text: 20 units in from its ends, room for a long message on two lines
INFO_TEXT = (INFO[0] + 20, INFO[1] + 3, INFO[2] - 40, INFO[3] - 6)
TOT_BET = (14, 592, 232, 64)
TOT_WIN = (254, 592, 232, 64)
BOARD = (496, 66, 738, 592)
HIST = (1240, 66, 120, 592)
TRAY = (10, 670, 760, 92)
COIN_X0, COIN_STEP, COIN_Y, COIN = 122, 80, 678, 76
BTN = {"double": (782, 684, 116, 64), "clear": (906, 684, 116, 64), "rebet": (1030, 684, 116, 64),
       "buy": (1156, 674, 200, 84)}
TOP_PANELS = {"agent": (312, 6, 220, 50), "balance": (540, 6, 212, 50), "clock": (760, 4, 244, 54),
              "next": (1012, 6, 140, 50), "draw": (1160, 6, 128, 50)}
CLOSE = (1300, 2, 56, 56)


def background(svg, lid, accent, title, emblem, board_fill, captions_tot):
    """Full-screen background with top bar, stage glow, panels and slots."""
    c = []
    c.append(rect(0, 0, W, H, svg.rad("bg", [(0, "#23307a"), (0.45, "#141c4e"), (1, "#070a22")],
                                     683, 330, 900, user=True)))
    # violet side glows
    c.append(rect(0, 0, W, H, svg.rad("glow_v", [(0, "#5a2a9c", 0.45), (1, "#5a2a9c", 0)], 1180, 200, 520,
                                     user=True)))
    c.append(rect(0, 0, W, H, svg.rad("glow_b", [(0, "#2a3fa8", 0.35), (1, "#2a3fa8", 0)], 120, 720, 420,
                                     user=True)))
    # stage glow and rays behind the wheel
    gx, gy = GROUP[0] + GC, GROUP[1] + GC
    rays = []
    for k in range(24):
        pts = clip_poly([(gx, gy), pt(gx, gy, 700, k * 15), pt(gx, gy, 700, k * 15 + 6)], W, H)
        rays.append(polygon(pts, "#fff", op=0.035))
    c.append("".join(rays))
    c.append(rect(0, 0, W, H, svg.rad("stage", [(0, accent, 0.5), (0.55, accent, 0.18), (1, accent, 0)],
                                     gx, gy, 300, user=True)))
    # top bar
    c.append(rect(0, 0, W, 60, svg.lin("topbar", [(0, "#1a2160"), (1, "#080b26")])))
    c.append(rect(0, 60, W, 2.5, GOLD_D))
    c.append(rect(0, 62.5, W, 1, "#fff2b0", op=0.35))
    for key, (x, y, w, h) in TOP_PANELS.items():
        c.append(panel(x, y, w, h, rx=9, op=0.8, sw=1.5))
    labels = {"agent": "AGENT", "balance": "BALANCE", "next": "NEXT DRAW", "draw": "DRAW No."}
    for key, s in labels.items():
        x, y, w, h = TOP_PANELS[key]
        if key in ("next", "draw"):
            c.append(caption(x + w / 2, y + 15, s, anchor="middle"))
        else:
            c.append(caption(x + 10, y + 15, s))
    x, y, w, h = TOP_PANELS["clock"]
    c.append(rect(x + 3, y + 3, w - 6, h - 6, svg.lin("clockface", [(0, "#2a0d3a"), (1, "#0a0618")]), rx=7))
    c.append(bulbs_row(x + 12, x + w - 12, y + 2.5, 16, GOLD, 1.6, 0.9))
    c.append(bulbs_row(x + 12, x + w - 12, y + h - 2.5, 16, GOLD, 1.6, 0.9))
    c.append(emblem)
    c.append(text(title[0] + 1.5, 41 + 2, title[1], 27, "#000", extra=' opacity="0.5" letter-spacing="2"',
                  anchor="start"))
    c.append(text(title[0], 41, title[1], 27,
                  svg.lin("logo", [(0, "#fff6c0"), (0.5, GOLD), (1, "#b07a10")]),
                  extra=' stroke="%s" stroke-width="0.8" letter-spacing="2"' % GOLD_DD, anchor="start"))
    # info line and totals
    x, y, w, h = INFO
    c.append(panel(x, y, w, h, rx=12, op=0.85))
    c.append(bulbs_row(x + 14, x + w - 14, y + 4.5, 30, GOLD, 1.5, 0.8))
    c.append(bulbs_row(x + 14, x + w - 14, y + h - 4.5, 30, GOLD, 1.5, 0.8))
    for (x, y, w, h), cap in zip((TOT_BET, TOT_WIN), captions_tot):
        c.append(panel(x, y, w, h, rx=12, op=0.85))
        if cap:
            c.append(caption(x + 12, y + 16, cap))
    # board felt
    x, y, w, h = BOARD
    c.append(rect(x + 2, y + 5, w, h, "#000", rx=20, op=0.45))
    c.append(rect(x, y, w, h, board_fill, rx=20))
    c.append(rect(x, y, w, h, "none", rx=20, stroke=svg.lin("boardrim", [(0, "#fff0a8"), (0.5, GOLD), (1, "#8a6414")]),
                  sw=3))
    c.append(rect(x + 7, y + 7, w - 14, h - 14, "none", rx=15, stroke=GOLD, sw=1, op=0.45))
    # history column
    x, y, w, h = HIST
    c.append(panel(x, y, w, h, rx=14, op=0.8))
    c.append(rect(x + 6, y + 6, w - 12, 26, svg.lin("histhead", [(0, "#3a2a08"), (1, "#1a1204")]), rx=8))
    c.append(caption(x + w / 2, y + 24, "RESULTS", 13, GOLD, "middle"))
    # bottom bar and coin tray
    c.append(rect(0, 664, W, 104, svg.lin("botbar", [(0, "#0a0d2c"), (1, "#04051a")])))
    c.append(rect(0, 662, W, 2.5, GOLD_D))
    x, y, w, h = TRAY
    c.append(rect(x, y, w, h, svg.lin("tray", [(0, "#03040f"), (1, "#161b46")]), rx=14))
    c.append(rect(x, y, w, h, "none", rx=14, stroke=GOLD_D, sw=2))
    c.append(rect(x + 104, y + 8, 1.5, h - 16, GOLD, op=0.4))
    return "".join(c)


def wheel_frame(svg, lid, accent_dark):
    s = 460
    c = [circle(GC, GC + 3, 227, "#000", op=0.5),
         circle(GC, GC, 228, svg.rad("framering", [(0, "#3a2a08"), (0.9, "#6b4a0a"), (0.93, "#fff0a8"),
                                                   (0.965, GOLD), (1, "#6b4a0a")])),
         circle(GC, GC, 211, accent_dark, stroke="#fff0a8", sw=1.2),
         circle(GC, GC, 196, "#05060f", op=0.85)]
    for i in range(24):
        x, y = pt(GC, GC, 219.5, i * 15 + 7.5)
        c.append(circle(x, y, 5.5, "#2a1d04", stroke="#8a6414", sw=1))
        c.append(circle(x, y, 3.6, "#fff3c4", op=0.55))
    for i in range(8):
        x, y = pt(GC, GC, 203.5, i * 45 + 22.5)
        c.append(circle(x, y, 2.4, GOLD, op=0.8))
    svg.look(lid, s, s, "".join(c))


def rim_light_frames(svg, prefix, count, pattern, colors):
    """Frames of lit rim bulbs; pattern(k, i) -> brightness 0..1 for bulb i in frame k."""
    glow = [svg.rad("bulbglow_%d" % j, [(0, col, 0.95), (0.35, col, 0.6), (1, col, 0)])
            for j, col in enumerate(colors)]
    for k in range(count):
        c = []
        for i in range(24):
            b = pattern(k, i)
            if b <= 0:
                continue
            x, y = pt(GC, GC, 219.5, i * 15 + 7.5)
            c.append(circle(x, y, 6 + 9 * b, glow[i % len(glow)], op=min(1, 0.35 + 0.65 * b)))
            c.append(circle(x, y, 3.4, "#fffbe8", op=0.5 + 0.5 * b))
        yield k, c


def pointer(svg, lid, w, h, jewel):
    cx = w / 2
    gold = svg.lin("ptr", [(0, "#fff0a8"), (0.45, GOLD), (1, "#8a6414")], 0, 0, 1, 0)
    rcap = w * 0.4
    ey = rcap + 4 + rcap * 0.39
    d = "M%s %s L%s %s A%s %s 0 1 1 %s %s Z" % (f(cx), f(h - 5), f(cx - rcap * 0.92), f(ey), f(rcap), f(rcap),
                                              f(cx + rcap * 0.92), f(ey))
    jw = svg.rad("jewel_" + lid, [(0, "#ffffff"), (0.25, jewel[0]), (1, jewel[1])], 0.38, 0.35, 0.7)
    c = [path(d, "#000", op=0.45, extra=' transform="translate(1.5 3)"'), path(d, gold, stroke=GOLD_DD, sw=1.5),
         line(cx, rcap + 14, cx, h - 10, "#fff6c8", 1.5, op=0.6),
         circle(cx, rcap + 4, rcap * 0.55, jw, stroke=GOLD_DD, sw=1.2),
         circle(cx - rcap * 0.18, rcap + 4 - rcap * 0.2, rcap * 0.14, "#fff", op=0.8)]
    svg.look(lid, w, h, "".join(c))


def spin_frames(svg, prefix, tint_a, tint_b, arms):
    period = 360.0 / arms
    for k in range(10):
        c = [path(wedge(190, 190, 92, 186, 0, 359.99), "#fff", op=0.09)]
        rot = k * period / 10
        for a in range(arms):
            base = rot + a * period
            for j in range(8):
                op = 0.05 + 0.06 * j
                c.append(path(wedge(190, 190, 150, 184, base + j * 8, base + j * 8 + 8.5), tint_a, op=op))
                c.append(path(wedge(190, 190, 98, 124, base + 40 + j * 6, base + 40 + j * 6 + 6.5), tint_b,
                              op=op * 0.8))
            x, y = pt(190, 190, 167, base + 64)
            c.append(circle(x, y, 9, svg.rad("streakhead", [(0, "#fff", 0.95), (1, "#fff", 0)])))
        for j in range(0, 360, 20):
            x0, y0 = pt(190, 190, 130, j + rot * 2)
            x1, y1 = pt(190, 190, 146, j + rot * 2 + 6)
            c.append(line(x0, y0, x1, y1, "#fff", 1.2, op=0.25))
        svg.look("%s_%d" % (prefix, k + 1), DISC, DISC, "".join(c))


GEM_TIERS = [((2, 5), "#ff4d6d", "#7a0018"), ((6, 10), "#5aa8ff", "#0a2a7a"), ((11, 15), "#7dffb0", "#046a32")]


def gem_colors(n):
    for (lo, hi), a, b in GEM_TIERS:
        if lo <= n <= hi:
            return a, b
    return "#ffffff", "#888888"


def centre_plates(svg, prefix, dome_stops, label_size):
    s = 150
    c0 = s / 2
    rim = svg.rad("platerim", [(0, "#6b4a0a"), (0.86, "#8a6414"), (0.9, "#fff0a8"), (0.95, GOLD), (1, "#6b4a0a")])
    dome = svg.rad("platedome", dome_stops, 0.5, 0.38, 0.62)
    base = [circle(c0, c0 + 2.5, 72.5, "#000", op=0.5), circle(c0, c0, 73, rim), circle(c0, c0, 63, dome),
            circle(c0, c0, 57, "none", stroke=GOLD, sw=1, op=0.55),
            path("M%s %s A58 58 0 0 1 %s %s A70 50 0 0 0 %s %s Z" % (f(c0 - 50), f(c0 - 18), f(c0 + 50), f(c0 - 18),
                                                                   f(c0 - 50), f(c0 - 18)), "#fff", op=0.12)]
    for i in range(12):
        x, y = pt(c0, c0, 68, i * 30)
        base.append(circle(x, y, 1.8, "#fff6c8", op=0.7))
    svg.look("%s_1" % prefix, s, s, "".join(base))
    for n in range(2, 16):
        a, b = gem_colors(n)
        gem = svg.rad("gem_%d" % n, [(0, "#ffffff"), (0.3, a), (1, b)], 0.4, 0.35, 0.7)
        c = list(base)
        for i in range(n):
            x, y = pt(c0, c0, 68, i * 360.0 / n)
            c.append(circle(x, y, 3.6, gem, stroke=GOLD_DD, sw=0.6))
        bx, by, bw, bh = 30, 103, 90, 34
        c.append(rect(bx + 1, by + 3, bw, bh, "#000", rx=bh / 2, op=0.45))
        c.append(rect(bx, by, bw, bh, svg.lin("badgerim", [(0, "#fff0a8"), (0.5, GOLD), (1, "#8a6414")]), rx=bh / 2))
        c.append(rect(bx + 3, by + 3, bw - 6, bh - 6, svg.lin("badge_%d" % n, [(0, a), (1, b)]), rx=bh / 2 - 3))
        c.append(rect(bx + 8, by + 5, bw - 16, 9, "#fff", rx=4.5, op=0.25))
        for sx in (bx - 2, bx + bw + 2):
            c.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(sx), f(by + bh / 2 - 8), f(sx + 6), f(by + bh / 2),
                                                         f(sx), f(by + bh / 2 + 8), f(sx - 6), f(by + bh / 2)),
                          gem, stroke=GOLD_DD, sw=0.8))
        c.append(stext(c0, by + bh / 2 + label_size * 0.36, "%dx" % n, label_size, CREAM, dy=1.5))
        if n >= 11:
            c.append(star4(bx + 14, by + 4, 6, "#fff"))
            c.append(star4(bx + bw - 12, by + bh - 4, 5, "#fff"))
        svg.look("%s_%d" % (prefix, n), s, s, "".join(c))


# ============================================================================
# FORTUNE
# ============================================================================

F_ORDER = [5, 1, 6, 2, 7, 3, 8, 4, 9, 0]   # clockwise from the top, 36 degrees apart
DIGIT_COLORS = ["#12a150", "#e0283c", "#2f6fe0", "#f08a12", "#8a3ce0",
                "#e8b40c", "#10a5a5", "#d81b7a", "#5a6fd0", "#a8261e"]


def wheel_disc(svg, segments, stops_a, stops_b):
    """The turning disc of a wheel: a gold rim, segments in two alternating
    colours from the pointer's position on, gold dividers with pins."""
    c = [circle(190, 190, 190, svg.rad("discrim", [(0, "#3a2a08"), (0.93, "#8a6414"), (0.965, "#fff0a8"),
                                                   (0.985, GOLD), (1, "#8a6414")]))]
    seg_a = svg.rad("seg_a", stops_a, 190, 190, 178, user=True)
    seg_b = svg.rad("seg_b", stops_b, 190, 190, 178, user=True)
    step = 360 / segments
    for i in range(segments):
        a = i * step
        c.append(path(wedge(190, 190, 0, 178, a - step / 2, a + step / 2), seg_a if i % 2 == 0 else seg_b))
    for i in range(segments):
        a = i * step + step / 2
        x0, y0 = pt(190, 190, 84, a)
        x1, y1 = pt(190, 190, 177, a)
        c.append(line(x0, y0, x1, y1, GOLD_DD, 4))
        c.append(line(x0, y0, x1, y1, GOLD, 2))
        x, y = pt(190, 190, 170, a)
        c.append(circle(x, y, 4.2, svg.rad("pin", [(0, "#fff"), (0.4, GOLD), (1, GOLD_DD)]), stroke=GOLD_DD, sw=0.6))
    c.append(circle(190, 190, 176, "none", stroke="#fff0a8", sw=1, op=0.6))
    return c


def fortune():
    svg = Svg("fortune")
    emerald = svg.rad("felt", [(0, "#13854a"), (0.6, "#0d6b3a"), (1, "#0a4f2b")], 0.5, 0.45, 0.7)
    emblem_c = (106, 30)
    em = [circle(emblem_c[0], emblem_c[1], 17, svg.lin("embl", [(0, "#fff0a8"), (1, GOLD_D)]))]
    for i in range(10):
        em.append(path(wedge(emblem_c[0], emblem_c[1], 0, 14, i * 36, i * 36 + 36),
                       "#0d6b3a" if i % 2 == 0 else "#1d2a6b"))
    em.append(circle(emblem_c[0], emblem_c[1], 5, GOLD))
    # emblem sits right of the exit button
    em_s = "".join(em).replace("", "")
    emblem = '<g transform="translate(40 0)">%s</g>' % em_s
    bg = background(svg, "fortune_bg", "#f5c542", (168, "FORTUNE"), emblem, emerald, ("TOTAL BET", "WIN"))
    # board: title, tiles' stake slots, rule line
    bx, by, bw, bh = BOARD
    extra = [text(bx + bw / 2, by + 40, "PICK YOUR NUMBER", 22, GOLD, extra=' letter-spacing="3"'),
             line(bx + 120, by + 33, bx + 222, by + 33, GOLD, 1.5, op=0.7),
             line(bx + bw - 222, by + 33, bx + bw - 120, by + 33, GOLD, 1.5, op=0.7),
             star4(bx + 112, by + 33, 6, GOLD), star4(bx + bw - 112, by + 33, 6, GOLD)]
    for i in range(10):
        x, y, w, h = fortune_slot(i)
        extra.append(rect(x, y, w, h, "#03140a", rx=h / 2, op=0.75))
        extra.append(rect(x, y, w, h, "none", rx=h / 2, stroke=GOLD_D, sw=1.5))
        extra.append(circle(x + 14, y + h / 2, 8, svg.rad("slotchip", [(0, "#fff0a8"), (1, GOLD_D)]),
                            stroke=GOLD_DD, sw=0.8))
    extra.append(text(bx + bw / 2, by + bh - 44, "MAX 5000 PER NUMBER  \u2022  MIN TICKET 2", 15, "#bfe8cc",
                      extra=' letter-spacing="1.5"'))
    # wheel-coloured ornaments on the felt
    for i in range(10):
        x, y = bx + 60 + i * (bw - 120) / 9.0, by + bh - 78
        extra.append(circle(x, y, 5, DIGIT_COLORS[i], stroke=GOLD, sw=1, op=0.9))
    hx, hy, hw, hh = HIST
    for i in range(10):
        y = fortune_hist_row(i)
        extra.append(rect(hx + 62, y + 12, 50, 28, "#000", rx=8, op=0.45))
    # the oldest draw keeps only its multiplier: an empty socket where its ball was
    y = fortune_hist_row(9)
    extra.append(circle(hx + 34, y + 26, 21, "#000", op=0.4))
    extra.append(circle(hx + 34, y + 26, 21, "none", stroke=GOLD_D, sw=1.5, op=0.6,
                        extra=' stroke-dasharray="4 3"'))
    extra.append(text(hx + 34, y + 31, "\u2026", 16, GOLD_D))
    svg.look("fortune_bg", W, H, bg + "".join(extra))
    svg.look("fortune_zoom_bg", W, H, rect(0, 0, W, H, "#000", op=0.6))

    # wheel disc
    c = wheel_disc(svg, 10, [(0, "#052a16"), (0.55, "#0a5a30"), (1, "#18a45a")],
                   [(0, "#080c2a"), (0.55, "#1a2466"), (1, "#3346b0")])
    numfill = svg.lin("num", [(0, "#ffffff"), (0.6, CREAM), (1, "#ffe08a")])
    for i, d in enumerate(F_ORDER):
        a = i * 36
        tr = ' transform="rotate(%s 190 190)"' % f(a)
        c.append('<g%s>' % tr)
        c.append(text(190 + 1.5, 190 - 114 + 3, str(d), 60, "#000", extra=' opacity="0.5"'))
        c.append(text(190, 190 - 114, str(d), 60, numfill, extra=' stroke="%s" stroke-width="1.2"' % GOLD_DD))
        if d in (6, 9):
            c.append(line(190 - 13, 190 - 107, 190 + 13, 190 - 107, numfill, 3.5))
        c.append(circle(190, 190 - 96, 6.5, DIGIT_COLORS[d], stroke=GOLD, sw=1.2))
        c.append(circle(188, 190 - 98, 1.8, "#fff", op=0.8))
        c.append("</g>")
    c.append(circle(190, 190, 88, svg.rad("hub", [(0, "#1d2a6b"), (1, "#060818")]), stroke=GOLD, sw=3))
    c.append(circle(190, 190, 81, "none", stroke=GOLD_D, sw=1, op=0.8))
    for i in range(20):
        x, y = pt(190, 190, 84.5, i * 18)
        c.append(circle(x, y, 1.5, "#fff6c8", op=0.8))
    c.append(hub_rosette(svg, [DIGIT_COLORS[d] for d in F_ORDER]))
    svg.look("fortune_wheel", DISC, DISC, "".join(c))

    wheel_frame(svg, "fortune_wheel_frame", "#0a2a18")
    pointer(svg, "fortune_pointer", 56, 66, ("#ff4d6d", "#7a0018"))
    spin_frames(svg, "fortune_spin", "#fff3b0", "#9affc4", 3)
    for k, c in rim_light_frames(svg, "fortune_diamond", 8,
                                 lambda k, i: 0.25 if k == 0 else (1.0 if (i - k) % 6 == 0 else
                                                                   0.45 if (i - k) % 6 == 5 else 0.12),
                                 ["#ffe27a", "#ffffff"]):
        if k > 0:
            c.insert(0, winner_glow(svg, 18, 0.8 + 0.2 * math.cos(k * math.pi / 3.5)))
            for j in range(4):
                ang = k * 47 + j * 90
                x, y = pt(GC, GC, 202 + 8 * ((j + k) % 2), ang)
                sz = 8 + 3.5 * ((k + j) % 3)
                c.append(circle(x, y, sz * 1.1, svg.rad("sparkle", [(0, "#fff", 0.7), (1, "#fff", 0)])))
                c.append(star4(x, y, sz, "#ffffff"))
        svg.look("fortune_diamond_%d" % (k + 1), 460, 460, "".join(c))
    centre_plates(svg, "fortune_center",
                  [(0, "#1fb866"), (0.55, "#0d6b3a"), (1, "#052a16")], 24)

    # bet positions
    for d in range(10):
        for look in (1, 2, 3):
            svg.look("fortune_bet_%d_%d" % (d, look), 130, 130, fortune_tile(svg, d, look))
    # history balls
    for d in range(10):
        ball = svg.rad("ball_%d" % d, [(0, "#ffffff"), (0.25, DIGIT_COLORS[d]), (1, "#000000")], 0.38, 0.32, 0.8)
        c = [circle(26, 28, 24, "#000", op=0.4), circle(26, 26, 24, ball, stroke=GOLD, sw=1.5),
             circle(26, 26, 14.5, CREAM, stroke="#000", sw=0.6, op=0.95),
             text(26, 33.5, str(d), 21, "#1a1a2a"),
             path("M12 17 A16 16 0 0 1 26 8", "none", "#fff", 3, op=0.45)]
        svg.look("fortune_hist_%d" % d, 52, 52, "".join(c))
    # clock indicator: look 1 at rest, look 2 ringing (the two alternate in the last seconds of betting)
    for look in (1, 2):
        svg.look("fortune_clock_%d" % look, 36, 36, alarm_clock(svg, look == 2))
    # coins
    coin_looks(svg, "fortune", (1, 2, 5, 10, 20, 50, 100, 500))
    c5 = chip(svg, 44, 44, 40, 5000) + star4(22, 22, 7, "#fff") + star4(70, 62, 5, "#fff")
    svg.look("fortune_coin_5000", 88, 88, c5)
    # buttons
    action_buttons(svg, "fortune", {"double": "violet", "clear": "crimson", "rebet": "blue", "buy": "green"})
    button(svg, "fortune_btn_exit", 104, 56, "EXIT", "crimson", 20)
    close_button(svg, "fortune_btn_close", 56)
    svg.write(os.path.join(HERE, "fortune.svg"), "Fortune screen artwork. Generated by generators/gen_wheels.py; edit the script, not this file.")


def alarm_clock(svg, ringing):
    face = svg.rad("clkface", [(0, "#fffbe8"), (1, "#f3e0a8")])
    case = svg.lin("clkcase_%d" % ringing, [(0, "#ff8a9a" if ringing else "#fff0a8"),
                                            (1, RED if ringing else GOLD_D)])
    c = []
    if ringing:
        c.append(circle(18, 19, 18, svg.rad("clkhalo", [(0, "#ff4d6d", 0.75), (1, "#ff4d6d", 0)])))
        for x0, x1 in ((4, 1), (32, 35)):
            c.append(line(x0, 13, x1, 10, "#fff3c4", 1.6))
            c.append(line(x0, 25, x1, 28, "#fff3c4", 1.6))
    tilt = -12 if ringing else 0
    body = [line(11, 31, 8, 34, GOLD_DD, 2.5), line(25, 31, 28, 34, GOLD_DD, 2.5),
            path(wedge(9, 9, 0, 6.5, -60, 120), case, stroke=GOLD_DD, sw=0.8),
            path(wedge(27, 9, 0, 6.5, -120, 60), case, stroke=GOLD_DD, sw=0.8),
            circle(18, 20, 12, case, stroke=GOLD_DD, sw=1),
            circle(18, 20, 9.2, face),
            line(18, 20, 18, 14, INK, 1.8), line(18, 20, 22, 22, RED, 1.6), circle(18, 20, 1.5, INK)]
    c.append('<g transform="rotate(%s 18 20)">%s</g>' % (f(tilt), "".join(body)))
    return "".join(c)


def hub_rosette(svg, colors):
    """Petals in the segments' colours around a gold boss, centred on the disc."""
    n = len(colors)
    span = 360.0 / n
    shade = svg.rad("petalshade", [(0, "#000", 0.45), (0.6, "#000", 0.1), (1, "#000", 0)], 190, 190, 70, user=True)
    c = [circle(190, 190, 70, "#05060f", op=0.6)]
    for i, col in enumerate(colors):
        a = i * span
        c.append(path(wedge(190, 190, 26, 66, a - span / 2 + 2, a + span / 2 - 2), col, op=0.85))
    c.append(circle(190, 190, 66, shade))
    c.append(circle(190, 190, 67, "none", stroke=GOLD, sw=2.5))
    c.append(circle(190, 190, 26, svg.rad("boss", [(0, "#fff6c8"), (0.5, GOLD), (1, GOLD_DD)], 0.4, 0.35, 0.7),
                    stroke=GOLD_DD, sw=1.2))
    c.append(star4(190, 190, 15, "#fffbe8"))
    return "".join(c)


def winner_glow(svg, half_span, strength):
    """Light on the segment under the pointer, in wheel-group units."""
    glow = svg.rad("winglow", [(0, "#fff3a0", 0), (0.45, "#fff3a0", 0.05), (0.8, "#fff3a0", 0.6), (1, "#fff3a0", 0.1)],
                   GC, GC, 182, user=True)
    d = wedge(GC, GC, 88, 180, -half_span, half_span)
    return (path(d, glow, op=0.5 * strength) + path(d, "none", "#ffe27a", 6, op=0.45 * strength)
            + path(d, "none", "#ffffff", 2, op=strength))


def fortune_hist_row(i):
    return 100 + i * 55


def fortune_tile_box(d):
    row, col = divmod(d, 5)
    x = BOARD[0] + 20 + col * 142
    y = BOARD[1] + 80 + row * 218
    return x, y, 130, 130


def fortune_slot(d):
    x, y, w, h = fortune_tile_box(d)
    return x + 4, y + 138, w - 8, 34


def fortune_tile(svg, d, look):
    c = []
    if look == 1:
        fill = svg.lin("tile1", [(0, "#17874c"), (1, "#083f22")])
        c += [rect(4, 7, 122, 122, "#000", rx=16, op=0.45), rect(4, 4, 122, 122, fill, rx=16, stroke=GOLD_D, sw=2.5),
              rect(11, 11, 108, 108, "none", rx=11, stroke=GOLD, sw=1, op=0.35)]
        num = CREAM
    elif look == 2:
        fill = svg.lin("tile2", [(0, "#23b566"), (1, "#0b5a30")])
        c += [rect(4, 7, 122, 122, "#000", rx=16, op=0.45), rect(4, 4, 122, 122, fill, rx=16, stroke=GOLD, sw=4),
              rect(11, 11, 108, 108, "none", rx=11, stroke="#fff0a8", sw=1.5, op=0.6)]
        num = svg.lin("tilenum2", [(0, "#fffbe0"), (0.5, "#ffe27a"), (1, GOLD_D)])
    else:
        fill = svg.lin("tile3", [(0, "#4fe08e"), (0.5, "#19a55a"), (1, "#0b6b38")])
        c += [rect(1, 1, 128, 128, "none", rx=19, stroke="#fff3a0", sw=2, op=0.45),
              rect(4, 4, 122, 122, fill, rx=16, stroke="#fff06a", sw=4),
              rect(11, 11, 108, 108, "none", rx=11, stroke="#ffffff", sw=1.5, op=0.6)]
        num = "#ffffff"
    c.append(rect(14, 10, 102, 40, "#fff", rx=14, op=0.12 if look != 3 else 0.2))
    c.append(circle(24, 24, 7.5, DIGIT_COLORS[d], stroke=GOLD, sw=1.2))
    c.append(circle(22, 22, 2, "#fff", op=0.8))
    c.append(text(66.5, 98, str(d), 84, "#000", extra=' opacity="0.5"'))
    c.append(text(65, 95, str(d), 84, num, extra=' stroke="%s" stroke-width="1.5"' % GOLD_DD))
    if look == 2:
        c.append(stake_stack(svg, 104, 26))
    return "".join(c)


def stake_stack(svg, cx, cy):
    """Three gold coins, one on another: a stake lies here (its amount is in the label)."""
    face = svg.lin("stackface", [(0, "#fff0a8"), (0.5, GOLD), (1, GOLD_D)])
    c = [rect(cx - 13, cy - 4, 26, 16, "#000", rx=8, op=0.35)]
    for k in range(3):
        y = cy + 6 - k * 5
        c.append(rect(cx - 12, y - 2, 24, 7, GOLD_DD, rx=3.5))
        c.append(rect(cx - 12, y - 4, 24, 7, face, rx=3.5, stroke=GOLD_DD, sw=0.8))
    c.append(star4(cx + 7, cy - 9, 4, "#fff"))
    return "".join(c)


# ============================================================================
# JOKER
# ============================================================================

J_ORDER = ["KD", "JC", "KH", "JS", "QD", "QC", "JH", "KS", "KC", "JD", "QH", "QS"]   # 30 degrees apart
HIST_ORDER = ["JH", "QH", "KH", "JS", "QS", "KS", "JD", "QD", "KD", "JC", "QC", "KC"]
SUIT_NAMES = {"H": "hearts", "S": "spades", "D": "diamonds", "C": "clubs"}
RANK_NAMES = {"J": "jack", "Q": "queen", "K": "king"}


def card_face(svg, w, h, code, staked):
    rank, s = code[0], code[1]
    col = suit_color(s)
    c = []
    paper = svg.lin("paper", [(0, "#ffffff"), (1, "#f3e6c4")])
    if staked:
        c.append(rect(0.5, 0.5, w - 1, h - 1, "none", rx=12, stroke="#ffe27a", sw=1.5, op=0.6))
        c.append(rect(3, 5, w - 6, h - 6, "#000", rx=10, op=0.4))
        c.append(rect(3, 3, w - 6, h - 6, svg.lin("paper2", [(0, "#fffbe8"), (1, "#ffe7a8")]), rx=10,
                      stroke="#ffcf2a", sw=4))
    else:
        c.append(rect(3, 6, w - 6, h - 6, "#000", rx=10, op=0.45))
        c.append(rect(3, 3, w - 6, h - 6, paper, rx=10, stroke=GOLD_D, sw=2))
    c.append(rect(9, 9, w - 18, h - 18, "none", rx=6, stroke=col, sw=1, op=0.35))
    # corner indices
    idx = 22 if w > 60 else 16
    def corner():
        return text(9 + idx * 0.36, 9 + idx * 0.8, rank, idx, col) + suit(s, 9 + idx * 0.36, 9 + idx * 1.22, idx * 0.62, col)
    c.append(corner())
    c.append('<g transform="rotate(180 %s %s)">%s</g>' % (f(w / 2), f(h / 2), corner()))
    cx, cy = w / 2, h / 2
    if staked:
        c.append(suit(s, cx, cy - 2, 56, col, op=0.14))
        c.append(circle(cx, cy + 1.5, 27, "#000", op=0.35))
        c.append(circle(cx, cy, 27, svg.lin("stakerim", [(0, "#fff0a8"), (0.5, GOLD), (1, "#8a6414")])))
        c.append(circle(cx, cy, 23, svg.rad("stakewin", [(0, "#3a1a5a"), (1, "#12061f")])))
    else:
        crown(c, rank, cx, cy - 33, col)
        c.append(text(cx + 1.2, cy + 11.5, rank, 42, "#000", extra=' opacity="0.25"'))
        c.append(text(cx, cy + 10, rank, 42, col))
        c.append(suit(s, cx, cy + 31, 26, col))
    return "".join(c)


def crown(c, rank, cx, cy, col):
    if rank == "K":
        d = "M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            f(cx - 12), f(cy + 6), f(cx - 12), f(cy - 4), f(cx - 6), f(cy + 1), f(cx), f(cy - 7),
            f(cx + 6), f(cy + 1), f(cx + 12), f(cy - 4), f(cx + 12), f(cy + 6))
        c.append(path(d, GOLD, stroke=GOLD_DD, sw=0.8))
    elif rank == "Q":
        c.append(path("M%s %s Q%s %s %s %s Z" % (f(cx - 11), f(cy + 5), f(cx), f(cy - 9), f(cx + 11), f(cy + 5)),
                      GOLD, stroke=GOLD_DD, sw=0.8))
        c.append(circle(cx, cy - 3, 2.4, col))
    else:
        c.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(cx), f(cy - 7), f(cx + 7), f(cy), f(cx), f(cy + 7),
                                                     f(cx - 7), f(cy)), GOLD, stroke=GOLD_DD, sw=0.8))
        c.append(circle(cx - 12, cy, 2.2, GOLD))
        c.append(circle(cx + 12, cy, 2.2, GOLD))


def joker():
    svg = Svg("joker")
    felt = svg.rad("felt", [(0, "#7a1240"), (0.6, "#4a0c38"), (1, "#260628")], 0.45, 0.45, 0.75)
    ex, ey = 34, 30
    emblem = ('<g>%s%s%s</g>' % (
        circle(ex, ey, 18, svg.lin("embl", [(0, "#fff0a8"), (1, GOLD_D)])),
        circle(ex, ey, 15, "#4a0c38"),
        "".join(path("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            f(ex - 10), f(ey + 7), f(ex - 11), f(ey - 5), f(ex - 5), f(ey + 1), f(ex), f(ey - 9), f(ex + 5), f(ey + 1),
            f(ex + 11), f(ey - 5), f(ex + 10), f(ey + 7)), GOLD) for _ in range(1))))
    bg = background(svg, "joker_bg", "#e0306a", (62, "JOKER WHEEL"), emblem, felt, ("STAKES", "RESULT"))
    bx, by, bw, bh = BOARD
    extra = []
    # hourglass beside the countdown
    x, y, w, h = TOP_PANELS["clock"]
    extra.append(path("M%s %s H%s L%s %s L%s %s H%s L%s %s Z" % (f(x + 14), f(y + 13), f(x + 34), f(x + 26),
                                                              f(y + 27), f(x + 34), f(y + 41), f(x + 14), f(x + 22),
                                                              f(y + 27)), GOLD, stroke=GOLD_DD, sw=1))
    rx, ry, rw = joker_random_box(0)[0], BOARD[1] + 20, joker_random_box(0)[2]
    extra.append(text(rx + rw / 2, ry + 20, "QUICK PICK", 19, GOLD, extra=' letter-spacing="3"'))
    extra.append(text(rx + rw / 2, bh + by - 36, "MAX 10000 PER CARD", 14, "#f0c8e0", extra=' letter-spacing="1.2"'))
    extra.append(text(rx + rw / 2, bh + by - 16, "MIN TICKET 2", 14, "#f0c8e0", extra=' letter-spacing="1.2"'))
    # lines guiding rows to their suit buttons
    for r in range(4):
        x, y, w, h = joker_card_box(r, 2)
        extra.append(line(x + w + 2, y + h / 2, x + w + 14, y + h / 2, GOLD, 2, op=0.6))
    hx = HIST[0]
    for i in range(8):
        y = 100 + i * 68
        extra.append(rect(hx + 56, y + 30, 58, 24, "#000", rx=7, op=0.45))
        if i < 7:
            extra.append(line(hx + 10, y + 64, hx + 110, y + 64, GOLD_D, 1, op=0.4))
    svg.look("joker_bg", W, H, bg + "".join(extra))
    svg.look("joker_zoom_bg", W, H, rect(0, 0, W, H, "#000", op=0.6))

    # wheel disc
    c = wheel_disc(svg, 12, [(0, "#2a0410"), (0.55, "#7a0c26"), (1, "#d0203e")],
                   [(0, "#120626"), (0.55, "#3a1470"), (1, "#6a32c0")])
    paper = svg.lin("paper", [(0, "#ffffff"), (1, "#f3e6c4")])
    for i, code in enumerate(J_ORDER):
        a = i * 30
        rank, s = code[0], code[1]
        col = suit_color(s)
        cw, ch = 50, 66
        x0, y0 = 190 - cw / 2, 190 - 162
        c.append('<g transform="rotate(%s 190 190)">' % f(a))
        c.append(rect(x0 + 1.5, y0 + 3, cw, ch, "#000", rx=6, op=0.45))
        c.append(rect(x0, y0, cw, ch, paper, rx=6, stroke=GOLD, sw=1.6))
        c.append(rect(x0 + 4, y0 + 4, cw - 8, ch - 8, "none", rx=3, stroke=col, sw=0.8, op=0.4))
        c.append(text(190, y0 + 31, rank, 30, col))
        c.append(suit(s, 190, y0 + 48, 25, col))
        c.append("</g>")
    c.append(circle(190, 190, 88, svg.rad("hub", [(0, "#4a1c8c"), (1, "#12061f")]), stroke=GOLD, sw=3))
    c.append(circle(190, 190, 81, "none", stroke=GOLD_D, sw=1, op=0.8))
    for i in range(24):
        x, y = pt(190, 190, 84.5, i * 15)
        c.append(circle(x, y, 1.5, "#fff6c8", op=0.8))
    svg.look("joker_wheel", DISC, DISC, "".join(c))

    wheel_frame(svg, "joker_wheel_frame", "#2a0a2a")
    pointer(svg, "joker_pointer", 56, 66, ("#c08cff", "#3a0a66"))
    spin_frames(svg, "joker_spin", "#ffd6f0", "#e0c0ff", 4)
    pats = [lambda i: 1.0 if i % 2 == 0 else 0.0, lambda i: 1.0 if i % 2 == 1 else 0.0,
            lambda i: 1.0 if i % 4 < 2 else 0.15, lambda i: 1.0 if i % 4 >= 2 else 0.15]
    for k, c in rim_light_frames(svg, "joker_blink", 4, lambda k, i: pats[k](i), ["#ffe27a", "#ff4d8a"]):
        c.insert(0, winner_glow(svg, 15, 1.0 if k % 2 == 0 else 0.75))
        svg.look("joker_blink_%d" % (k + 1), 460, 460, "".join(c))
    centre_plates(svg, "joker_center", [(0, "#8a3ce0"), (0.55, "#4a1470"), (1, "#1a0630")], 24)

    # cards
    for code in HIST_ORDER:
        for look in (1, 2):
            svg.look("joker_card_%s_%d" % (code, look), 92, 120, card_face(svg, 92, 120, code, look == 2))
    # history mini cards
    for code in HIST_ORDER:
        rank, s = code[0], code[1]
        col = suit_color(s)
        c = [rect(2, 4, 40, 54, "#000", rx=5, op=0.45), rect(2, 2, 40, 54, paper, rx=5, stroke=GOLD, sw=1.5),
             text(22, 27, rank, 23, col), suit(s, 22, 42, 19, col)]
        svg.look("joker_hist_%s" % code, 44, 58, "".join(c))
    # line buttons
    for s in "HSDC":
        svg.look("joker_line_%s" % s, 70, 70, line_button(svg, 70, 70, suit(s, 35, 36, 34, suit_color(s))))
    for r in "JQK":
        svg.look("joker_line_%s" % r, 70, 60, line_button(svg, 70, 60, text(35, 41, r, 32, "#3a0a40")))
    for n in (2, 4, 8, 10):
        random_button(svg, "joker_random_%d" % n, 240, 72, n)
    coin_looks(svg, "joker", (1, 2, 5, 10, 50, 100, 500, 1000))
    # decorative chip stack in the tray
    medal = [circle(44, 46, 40, "#000", op=0.4),
             circle(44, 44, 40, svg.rad("medal", [(0, "#fff0a8"), (0.6, "#e2ac26"), (1, "#8a6414")], 0.4, 0.35, 0.75),
                    stroke=GOLD_DD, sw=1)]
    for k in range(12):
        a = k * 30 + 15
        medal.append(path(wedge(44, 44, 30, 39, a - 6, a + 6), "#7a0c3a", op=0.9))
    medal.append(circle(44, 44, 28, svg.rad("medalin", [(0, "#7a1fc0"), (1, "#2a0a4a")]), stroke=GOLD, sw=2))
    crown_big = "M24 54 L22 32 L33 42 L44 24 L55 42 L66 32 L64 54 Z"
    medal.append(path(crown_big, GOLD, stroke=GOLD_DD, sw=1.2))
    medal.append(rect(24, 55, 40, 6, GOLD, rx=2, stroke=GOLD_DD, sw=1))
    for x, y in ((22, 31), (44, 23), (66, 31)):
        medal.append(circle(x, y, 3.2, RED, stroke=GOLD_DD, sw=0.6))
    medal.append(star4(24, 22, 6, "#fff"))
    svg.look("joker_tray_deco", 88, 88, "".join(medal))
    action_buttons(svg, "joker", {"double": "purple", "clear": "ruby", "rebet": "blue", "buy": "amber"})
    close_button(svg, "joker_btn_close", 56)
    svg.write(os.path.join(HERE, "joker.svg"), "Joker screen artwork. Generated by generators/gen_wheels.py; edit the script, not this file.")


def line_button(svg, w, h, symbol):
    rim = svg.lin("btnrim", [(0, "#fff0a8"), (0.5, GOLD), (1, "#8a6414")])
    face = svg.rad("lineface", [(0, "#ffffff"), (1, "#f0d9a0")], 0.5, 0.4, 0.6)
    return (rect(2, 4, w - 4, h - 4, "#000", rx=14, op=0.45) + rect(2, 2, w - 4, h - 5, rim, rx=14)
            + rect(5, 5, w - 10, h - 11, face, rx=11) + rect(9, 7, w - 18, (h - 11) * 0.4, "#fff", rx=8, op=0.5)
            + symbol)


def random_button(svg, lid, w, h, n):
    top, mid, bot = BUTTON_SCHEMES["purple"]
    fill = svg.lin("btn_rand", [(0, top), (0.5, mid), (1, bot)])
    rim = svg.lin("btnrim", [(0, "#fff0a8"), (0.5, GOLD), (1, "#8a6414")])
    c = [rect(1, 4, w - 2, h - 4, "#000", rx=18, op=0.45), rect(1, 1, w - 2, h - 4, rim, rx=18),
         rect(4, 4, w - 8, h - 10, fill, rx=15), rect(8, 6, w - 16, (h - 10) * 0.42, "#fff", rx=10, op=0.15)]
    # die
    dx, dy, ds = 16, h / 2 - 20, 38
    c.append(rect(dx, dy + 2, ds, ds, "#000", rx=8, op=0.35))
    c.append(rect(dx, dy, ds, ds, svg.lin("die", [(0, "#ffffff"), (1, "#e6d9b8")]), rx=8, stroke=GOLD_DD, sw=1))
    pips = {2: [(0.28, 0.28), (0.72, 0.72)], 4: [(0.28, 0.28), (0.72, 0.28), (0.28, 0.72), (0.72, 0.72)],
            8: [(0.25, 0.25), (0.5, 0.25), (0.75, 0.25), (0.25, 0.5), (0.75, 0.5), (0.25, 0.75), (0.5, 0.75), (0.75, 0.75)],
            10: [(0.25, 0.22), (0.5, 0.22), (0.75, 0.22), (0.25, 0.5), (0.5, 0.4), (0.5, 0.6), (0.75, 0.5),
                 (0.25, 0.78), (0.5, 0.78), (0.75, 0.78)]}[n]
    for px, py in pips:
        c.append(circle(dx + px * ds, dy + py * ds, 3.4 if n <= 4 else 2.8, RED))
    c.append(stext(w / 2 + 26, h / 2 + 8, "RANDOM %d" % n, 23, CREAM, dy=2))
    svg.look(lid, w, h, "".join(c))


JOKER_ROW0 = 80
JOKER_ROW_STEP = 128


def joker_card_box(row, col):
    return 529 + col * 102, JOKER_ROW0 + row * JOKER_ROW_STEP, 92, 120


def joker_random_box(i):
    return 961, JOKER_ROW0 + i * JOKER_ROW_STEP + 36, 240, 72


# ============================================================================
# layouts
# ============================================================================

def style(size, color=CREAM, bold=True, align="center"):
    return {"family": "Arial", "size": size, "bold": bold, "color": color, "align": align}


def pic(name, box, looks, z=1, visible=True, children=None, look=1):
    """A picture; `looks` is its own list of ids, or the name of one of the
    layout's shared look lists."""
    key = "look_list" if isinstance(looks, str) else "looks"
    e = {"name": name, "kind": "picture", "x": box[0], "y": box[1], "w": box[2], "h": box[3],
         key: looks, "look": look, "visible": visible, "z": z}
    if children:
        e["children"] = children
    return e


def txt(name, box, st, z=2, visible=True):
    return {"name": name, "kind": "picture", "x": box[0], "y": box[1], "w": box[2], "h": box[3],
            "text": "", "style": st, "visible": visible, "z": z}


def group(name, box, children, z=1):
    return {"name": name, "kind": "picture", "x": box[0], "y": box[1], "w": box[2], "h": box[3],
            "visible": True, "z": z, "rotation": 0, "scale": 1, "children": children}


def top_texts(names):
    p = TOP_PANELS
    a, b, n, d = p["agent"], p["balance"], p["next"], p["draw"]
    return [txt(names["player"], (a[0] + 10, a[1] + 18, a[2] - 20, 30), style(19, CREAM, True, "left")),
            txt(names["balance"], (b[0] + 10, b[1] + 18, b[2] - 20, 30), style(21, GOLD, True, "left")),
            txt(names["next"], (n[0] + 6, n[1] + 18, n[2] - 12, 30), style(19, CREAM)),
            txt(names["draw"], (d[0] + 6, d[1] + 18, d[2] - 12, 30), style(19, CREAM))]


def write_layout(name, doc):
    with open(os.path.join(LAYOUTS, name + ".json"), "w", encoding="utf-8") as fp:
        json.dump(doc, fp, indent=1)
        fp.write("\n")


def controls(els, game, names, look_lists):
    """The coin tray, action buttons, zoom backdrop, wheel group and close
    button, laid out alike on both games under each game's own names; then
    writes the layout."""
    for i, v in enumerate(names["coins"]):
        els.append(pic(names["coin"] % v, (COIN_X0 + i * COIN_STEP, COIN_Y, COIN, COIN),
                       ["%s_coin_%d_%d" % (game, v, k) for k in (1, 2, 3, 4)]))
    for action in ("double", "clear", "rebet", "buy"):
        els.append(pic(names[action], BTN[action], ["%s_btn_%s_%d" % (game, action, k) for k in (1, 2)]))
    els.append(pic("zoom_bg", (0, 0, W, H), ["%s_zoom_bg" % game], z=50, visible=False))
    els.append(group(names["group"], GROUP, wheel_children(
        game, names["wheel"], names["pointer"], names["centre"], names["overlay"], names["deco"]), z=60))
    els.append(pic(names["close"], CLOSE, ["%s_btn_close" % game], z=70))
    write_layout(game, {"art": ["common", game], "look_lists": look_lists, "elements": els})


def fortune_layout():
    els = [pic("fortune_bg", (0, 0, W, H), ["fortune_bg"], z=0)]
    els.append(pic("fortune2_exit_btn", (10, 2, 104, 56), ["fortune_btn_exit"], z=2))
    els += top_texts({"player": "player_txt", "balance": "fortune2Balance_txt", "next": "nextDraw_time",
                      "draw": "unique_id_txt"})
    cx, cy, cw, ch = TOP_PANELS["clock"]
    els.append(pic("time_blink", (cx + 12, cy + 9, 36, 36), ["fortune_clock_1", "fortune_clock_2"], z=2))
    els.append(txt("fortune2_time_txt", (cx + 52, cy, cw - 60, ch), style(42, "#ffff99")))
    els.append(txt("fortune2_info_txt", INFO_TEXT, style(22)))
    els.append(txt("fortune2_total_bet_txt", (TOT_BET[0] + 10, TOT_BET[1] + 20, TOT_BET[2] - 20, 40),
                   style(28, CREAM)))
    els.append(txt("fortune2_total_win_txt", (TOT_WIN[0] + 10, TOT_WIN[1] + 20, TOT_WIN[2] - 20, 40),
                   style(28, "#8dffb0")))
    for d in range(10):
        els.append(pic("fortune2_bet%d" % d, fortune_tile_box(d), ["fortune_bet_%d_%d" % (d, k) for k in (1, 2, 3)]))
        x, y, w, h = fortune_slot(d)
        els.append(txt("bet_txt%d" % d, (x + 24, y, w - 30, h), style(20, "#ffe27a")))
    hx = HIST[0]
    for i in range(10):
        y = fortune_hist_row(i)
        if i < 9:
            els.append(pic("history_box_%d" % i, (hx + 8, y, 52, 52), "history"))
        els.append(txt("hstb_%d" % i, (hx + 62, y + 12, 50, 28), style(17, GOLD)))
    els.append(pic("fortune_coin_5000", (20, 672, 88, 88), ["fortune_coin_5000"]))
    controls(els, "fortune", {
        "coin": "fortune_coin_%d", "coins": (1, 2, 5, 10, 20, 50, 100, 500),
        "double": "fortune2_double_bet", "clear": "clear2_btn", "rebet": "fortune2_previous_btn", "buy": "buy2_btn",
        "group": "fortune2_wheel_group", "wheel": "fortune2_wheel", "pointer": "fortune2_pointer",
        "centre": "singleCenter", "overlay": "fortune2_spin_overlay", "deco": ("diamond", 8, "fortune_diamond_%d", True),
        "close": "close_zindo2"}, {"history": ["fortune_hist_%d" % d for d in range(10)]})


def wheel_children(p, wheel, ptr, centre, overlay, deco):
    dname, dcount, dpat, dvis = deco
    return [pic("%s_wheel_frame" % p, (0, 0, 460, 460), ["%s_wheel_frame" % p], z=0),
            pic(wheel, (DISC_XY, DISC_XY, DISC, DISC), ["%s_wheel" % p], z=1),
            pic(overlay, (DISC_XY, DISC_XY, DISC, DISC), ["%s_spin_%d" % (p, k) for k in range(1, 11)], z=2,
                visible=False),
            pic(dname, (0, 0, 460, 460), [dpat % k for k in range(1, dcount + 1)], z=3, visible=dvis),
            pic(centre, (GC - 75, GC - 75, 150, 150), ["%s_center_%d" % (p, k) for k in range(1, 16)], z=4,
                children=[txt("winTxt", (20, 12, 110, 90), style(66 if p == "fortune" else 48, CREAM))]),
            pic(ptr, (GC - 28, 4, 56, 66), ["%s_pointer" % p], z=5)]


def joker_layout():
    els = [pic("joker_bg", (0, 0, W, H), ["joker_bg"], z=0)]
    els += top_texts({"player": "joker2_player_txt", "balance": "joker2_balance_txt", "next": "joker2DrawTime",
                      "draw": "joker2_unique_id_txt"})
    cx, cy, cw, ch = TOP_PANELS["clock"]
    els.append(txt("joker2Timer_txt", (cx + 44, cy, cw - 52, ch), style(42, "#ffff99")))
    els.append(txt("joker2_info_txt", INFO_TEXT, style(22)))
    els.append(txt("joker2_total_bet_txt", (TOT_BET[0] + 10, TOT_BET[1] + 20, TOT_BET[2] - 20, 40), style(28)))
    els.append(txt("joker2_total_win_txt", (TOT_WIN[0] + 10, TOT_WIN[1] + 20, TOT_WIN[2] - 20, 40),
                   style(28, "#8dffb0")))
    for r, s in enumerate("HSDC"):
        for c, k in enumerate("JQK"):
            code = k + s
            els.append(pic("%s_%s" % (SUIT_NAMES[s], RANK_NAMES[k]), joker_card_box(r, c),
                           ["joker_card_%s_1" % code, "joker_card_%s_2" % code]))
            els[-1]["text"] = ""
            els[-1]["style"] = style(20, CREAM)
        x, y, w, h = joker_card_box(r, 2)
        els.append(pic(SUIT_NAMES[s], (x + w + 16, y + 25, 70, 70), ["joker_line_%s" % s]))
    for c, k in enumerate("JQK"):
        x, y, w, h = joker_card_box(3, c)
        els.append(pic({"J": "jacks", "Q": "queens", "K": "kings"}[k], (x + 11, y + h + 8, 70, 60),
                       ["joker_line_%s" % k]))
    for i, n in enumerate((2, 4, 8, 10)):
        els.append(pic("roker_random_%d" % n, joker_random_box(i), ["joker_random_%d" % n]))
    hx = HIST[0]
    for i in range(8):
        y = 100 + i * 68
        els.append(pic("SHst%d" % i, (hx + 8, y + 2, 44, 58), "history"))
        if i < 6:
            els.append(txt("his_tim_%d" % i, (hx + 54, y + 4, 62, 22), style(13, "#f0d8ff")))
        els.append(txt("hstb_%d" % i, (hx + 56, y + 30, 58, 24), style(17, GOLD)))
    els.append(pic("joker_tray_deco", (20, 672, 88, 88), ["joker_tray_deco"]))
    controls(els, "joker", {
        "coin": "jokerCoin_%d", "coins": (1, 2, 5, 10, 50, 100, 500, 1000),
        "double": "joker2DoubleUp", "clear": "joker2Clear", "rebet": "joker2Repeat", "buy": "joker2Buy_btn",
        "group": "joker2_wheel_group", "wheel": "joker2Wheel", "pointer": "joker2_pointer",
        "centre": "joker2Center", "overlay": "joker2_spin_overlay", "deco": ("blink_light", 4, "joker_blink_%d", True),
        "close": "close_joker2"}, {"history": ["joker_hist_%s" % c for c in HIST_ORDER]})


if __name__ == "__main__":
    fortune()
    joker()
    fortune_layout()
    joker_layout()
