import math, sys
import os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *
ASSETS = assets_dir()

P = 'common_'
OUT = os.path.join(ASSETS, 'art/common.svg')


def heart(cx, cy, s, **kw):
    return path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
        cx, cy + s * 0.5, cx - s * 1.0, cy - s * 0.1, cx - s * 0.45, cy - s * 0.8, cx, cy - s * 0.28,
        cx + s * 0.45, cy - s * 0.8, cx + s * 1.0, cy - s * 0.1, cx, cy + s * 0.5)), **kw)


def spade(cx, cy, s, **kw):
    d = 'M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
        cx, cy - s * 0.55, cx - s * 1.0, cy + s * 0.05, cx - s * 0.45, cy + s * 0.7, cx, cy + s * 0.22,
        cx + s * 0.45, cy + s * 0.7, cx + s * 1.0, cy + s * 0.05, cx, cy - s * 0.55))
    return path(d, **kw) + poly([(cx, cy + s * 0.1), (cx - s * 0.25, cy + s * 0.65), (cx + s * 0.25, cy + s * 0.65)], **kw)


def icon_frame(bgid, title):
    w, h = 190, 230
    return [bgbox(w, h),
            rect(5, 8, w - 8, h - 8, rx=16, fill='#000', fill_opacity=0.45),
            rect(3, 3, w - 6, h - 6, rx=16, fill='url(#%sg_gold)' % P),
            rect(7, 7, w - 14, h - 14, rx=13, fill='url(#%s)' % bgid),
            rect(7, 7, w - 14, 70, rx=13, fill='url(#%sg_shine)' % P, opacity=0.18),
            rect(10, 10, w - 20, h - 20, rx=11, fill='none', stroke='#fff3b0', stroke_opacity=0.35, stroke_width=1)]


def icon_title(title):
    w = 190
    return [rect(14, 176, w - 28, 40, rx=10, fill='#000', fill_opacity=0.55),
            rect(14, 176, w - 28, 40, rx=10, fill='none', stroke='url(#%sg_gold)' % P, stroke_width=2),
            text(w / 2, 205, title, 25, fill='#2a1a00', fill_opacity=0.9, transform='translate(0,1.5)'),
            text(w / 2, 205, title, 25, fill='url(#%sg_gold)' % P)]


def wheel(cx, cy, r, n, cols, labels=None, label_size=16, rim=5, hub=0.24, label_fill='#fff6dc'):
    out = [circle(cx, cy + 3, r + rim, fill='#000', fill_opacity=0.45),
           circle(cx, cy, r + rim, fill='url(#%sg_gold)' % P),
           circle(cx, cy, r + 1, fill='#3a2606')]
    for i in range(n):
        a0 = math.radians(-90 - 180 / n + i * 360 / n)
        a1 = a0 + math.radians(360 / n)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        out.append(path('M%s,%s L%s,%s A%s,%s 0 0,1 %s,%s Z' % tuple(fmt(float(v)) for v in (cx, cy, x0, y0, r, r, x1, y1)),
                        fill=cols[i % len(cols)], stroke='#f5c542', stroke_width=max(0.8, r / 60)))
    # gloss
    out.append(ellipse(cx, cy - r * 0.45, r * 0.8, r * 0.45, fill='#ffffff', fill_opacity=0.12))
    if labels:
        for i, lab in enumerate(labels):
            a = -90 + i * 360 / n
            rr = r * 0.74
            x, y = cx + rr * math.cos(math.radians(a)), cy + rr * math.sin(math.radians(a))
            out.append(text(x, y + label_size * 0.36, lab, label_size, fill=label_fill))
    # pegs on the rim
    for i in range(n):
        a = math.radians(-90 - 180 / n + i * 360 / n)
        out.append(circle(cx + (r + rim / 2) * math.cos(a), cy + (r + rim / 2) * math.sin(a), max(1.2, rim * 0.32), fill='#fff3b0'))
    out.append(circle(cx, cy, r * hub, fill='url(#%sg_gold)' % P, stroke='#5a3a06', stroke_width=1.2))
    out.append(circle(cx, cy, r * hub * 0.6, fill='url(#%sg_cred)' % P))
    return out


def icon_fortune():
    out = icon_frame(P + 'g_ic_fortune', 'FORTUNE')
    out.append(ellipse(95, 98, 88, 80, fill='url(#%sg_glow)' % P, opacity=0.6))
    out += wheel(95, 100, 64, 10, ['#cc0033', '#16206a'], [str(i) for i in range(10)], 17)
    out.append(star5(95, 100, 9, fill='#fff3b0'))
    # pointer
    out.append(poly([(83, 20), (107, 20), (95, 44)], fill='url(#%sg_gold_lit)' % P, stroke='#5a3a06', stroke_width=1.5))
    out.append(circle(95, 22, 5, fill='#cc0033', stroke='#fff3b0', stroke_width=1))
    out += icon_title('FORTUNE')
    return group(P + 'icon_fortune', *out)


def card(cx, cy, w, h, letter, suit, red, angle, pivot):
    col = '#cc0033' if red else '#141414'
    x, y = cx - w / 2, cy - h / 2
    s = suit(cx, cy + 12, 13, fill=col)
    small = suit(x + 11, y + 31, 5, fill=col)
    small2 = suit(x + w - 11, y + h - 31, 5, fill=col, transform='rotate(180,%s,%s)' % (fmt(float(x + w - 11)), fmt(float(y + h - 31))))
    items = [rect(x + 2, y + 3, w, h, rx=7, fill='#000', fill_opacity=0.4),
             rect(x, y, w, h, rx=7, fill='#fffaf0', stroke='url(#%sg_gold)' % P, stroke_width=2.5),
             rect(x + 5, y + 5, w - 10, h - 10, rx=4, fill='none', stroke=col, stroke_opacity=0.35, stroke_width=1),
             text(x + 11, y + 21, letter, 16, fill=col),
             small, small2,
             text(cx, cy - 4, letter, 34, fill=col),
             s]
    return '<g transform="rotate(%s,%s,%s)">%s</g>' % (fmt(float(angle)), fmt(float(pivot[0])), fmt(float(pivot[1])), ''.join(items))


def icon_joker():
    out = icon_frame(P + 'g_ic_joker', 'JOKER')
    out.append(ellipse(95, 98, 88, 80, fill='url(#%sg_glow)' % P, opacity=0.55))
    # ring of card pips behind the fan
    for i in range(12):
        a = math.radians(-90 + i * 30)
        x, y = 95 + 70 * math.cos(a), 100 + 70 * math.sin(a)
        out.append(rect(x - 6, y - 8, 12, 16, rx=2, fill='#fffaf0' if i % 2 == 0 else '#cc0033', fill_opacity=0.85,
                        stroke='#f5c542', stroke_width=1, transform='rotate(%d,%s,%s)' % (i * 30, fmt(float(x)), fmt(float(y)))))
    out.append(circle(95, 100, 70, fill='none', stroke='#f5c542', stroke_opacity=0.5, stroke_width=1.5))
    piv = (95, 190)
    out.append(card(95, 100, 60, 86, 'J', spade, False, -24, piv))
    out.append(card(95, 100, 60, 86, 'K', spade, False, 24, piv))
    out.append(card(95, 98, 60, 86, 'Q', heart, True, 0, piv))
    out += icon_title('JOKER')
    return group(P + 'icon_joker', *out)


def icon_triple():
    out = icon_frame(P + 'g_ic_triple', 'TRIPLE')
    out.append(ellipse(95, 92, 92, 70, fill='url(#%sg_glow)' % P, opacity=0.5))
    for cx, dig in ((43, '7'), (95, '4'), (147, '2')):
        cy = 80 if cx == 95 else 90
        out += wheel(cx, cy, 23, 10, ['#0d6b3a', '#0a1a12'], None, rim=3.5, hub=0.55)
        out.append(circle(cx, cy, 12, fill='#fffaf0', stroke='#5a3a06', stroke_width=1))
        out.append(text(cx, cy + 6.5, dig, 18, fill='#cc0033'))
    # plaque
    out.append(rect(36, 128, 118, 36, rx=8, fill='#000', fill_opacity=0.5))
    out.append(rect(36, 128, 118, 36, rx=8, fill='none', stroke='#f5c542', stroke_width=1.5, stroke_opacity=0.8))
    out.append(text(95, 153, '000-999', 22, fill='#fff6dc'))
    out += icon_title('TRIPLE')
    return group(P + 'icon_triple', *out)


def check(lit):
    s = 56
    out = [bgbox(s, s),
           rect(4, 6, 48, 48, rx=10, fill='#000', fill_opacity=0.45),
           rect(4, 4, 48, 48, rx=10, fill='url(#%sg_gold)' % P),
           rect(8, 8, 40, 40, rx=7, fill='url(#%sg_%s)' % (P, 'green_lit' if lit else 'field'))]
    if lit:
        out.append(path('M16,29 L24,37 L41,18', fill='none', stroke='#1a1000', stroke_opacity=0.5, stroke_width=7,
                        stroke_linecap='round', stroke_linejoin='round', transform='translate(0,1.5)'))
        out.append(path('M16,29 L24,37 L41,18', fill='none', stroke='#fff6dc', stroke_width=6,
                        stroke_linecap='round', stroke_linejoin='round'))
    return '\n'.join(out)


groups = []
for col in ('gold', 'red', 'green', 'blue'):
    g = 'goldbtn' if col == 'gold' else col
    for lit in (0, 1):
        groups.append(group('%sbtn_%s_%d' % (P, col, lit + 1), pill(P, 240, 72, g, bool(lit))))
        groups.append(group('%sbtn_%s_wide_%d' % (P, col, lit + 1), pill(P, 360, 72, g, bool(lit))))
groups.append(group(P + 'close_1', close_btn(P, 64)))
groups.append(group(P + 'close_2', close_btn(P, 64, True)))
groups.append(group(P + 'check_1', check(False)))
groups.append(group(P + 'check_2', check(True)))
groups.append(group(P + 'panel', panel(P, 600, 420)))
groups.append(group(P + 'panel_titled', panel(P, 600, 420, title=' ')))
groups.append(group(P + 'field', bgbox(400, 56), field(P, 1, 1, 398, 54)))
groups.append(group(P + 'msgline', bgbox(800, 44), msgline(P, 0, 0, 800, 44)))
groups.append(group(P + 'shade', rect(0, 0, 1366, 768, fill='#02030c', fill_opacity=0.66)))
groups.append(group(P + 'logo', bgbox(420, 200), logo(P, 210, 78, 1.0)))
groups.append(icon_fortune())
groups.append(icon_joker())
groups.append(icon_triple())

defs = std_grads(P) + [msg_grad(P),
    rad(P + 'g_ic_fortune', [(0, '#3b3aa8'), (0.65, '#1d2a6b'), (1, '#0b1030')], 0.5, 0.42, 0.65),
    rad(P + 'g_ic_joker', [(0, '#b0103f'), (0.6, '#6e0a2a'), (1, '#2a0414')], 0.5, 0.42, 0.65),
    rad(P + 'g_ic_triple', [(0, '#17985a'), (0.6, '#0d6b3a'), (1, '#06361d')], 0.5, 0.42, 0.65)]

comment = '''Shared looks (every look is a <g> whose first rect spans its box):
  common_btn_{gold,red,green,blue}_{1,2}        pill button 240x72, 1 normal, 2 lit; no label (use the element text)
  common_btn_{gold,red,green,blue}_wide_{1,2}   same, 360x72
  common_close_1, common_close_2                 round gold-rimmed red X, 64x64
  common_check_1, common_check_2                 toggle box off / on, 56x56
  common_panel, common_panel_titled              dialog frame 600x420 (titled: header band, put the title in a text element)
  common_field                                   text-input frame 400x56
  common_msgline                                 message-line background 800x44
  common_shade                                   full-screen dim 1366x768
  common_logo                                    crown + TAVREL wordmark 420x200
  common_icon_fortune, common_icon_joker, common_icon_triple   game icons 190x230
Text on gold buttons reads best in #2a1a00, on red/green/blue in #fff6dc; all text Arial bold.'''

open(OUT, 'w').write(svgdoc(comment, defs, groups))
print('ok', OUT)
