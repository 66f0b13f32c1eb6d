# svg helpers for the login/lobby/common art
import math
import os
import sys

F = 'Arial'


def assets_dir():
    """The assets folder the generators write into: the first argument, or the
    repository's own assets folder."""
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    for sub in ('art', 'layouts'):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    return root


def fmt(v):
    if isinstance(v, float):
        s = '%.2f' % v
        s = s.rstrip('0').rstrip('.')
        return s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        out.append('%s="%s"' % (k, fmt(v)))
    return ' '.join(out)


def rect(x, y, w, h, **kw):
    return '<rect %s/>' % attrs(x=x, y=y, width=w, height=h, **kw)


def circle(cx, cy, r, **kw):
    return '<circle %s/>' % attrs(cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse %s/>' % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def line(x1, y1, x2, y2, **kw):
    return '<line %s/>' % attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def path(d, **kw):
    return '<path %s/>' % attrs(d=d, **kw)


def poly(pts, **kw):
    return '<polygon %s/>' % attrs(points=' '.join('%s,%s' % (fmt(float(x)), fmt(float(y))) for x, y in pts), **kw)


def text(x, y, s, size, fill='#fff6dc', bold=True, anchor='middle', **kw):
    s = s.replace('&', '&amp;').replace('<', '&lt;')
    return '<text %s>%s</text>' % (attrs(x=x, y=y, font_family=F, font_size=size,
                                          font_weight='bold' if bold else 'normal',
                                          text_anchor=anchor, fill=fill, **kw), s)


def group(id_, *items, **kw):
    return '<g %s>\n%s\n</g>' % (attrs(id=id_, **kw), '\n'.join(items))


def bgbox(w, h):
    # invisible full-size rect: the look's bounds are exactly its box
    return rect(0, 0, w, h, fill='#000', fill_opacity=0.001)


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1, user=False):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(float(o)), c, fmt(float(a)))
                for o, c, a in [(t + (1,)) if len(t) == 2 else t for t in stops])
    u = ' gradientUnits="userSpaceOnUse"' if user else ''
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
        id_, fmt(x1), fmt(y1), fmt(x2), fmt(y2), u, s)


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(float(o)), c, fmt(float(a)))
                for o, c, a in [(t + (1,)) if len(t) == 2 else t for t in stops])
    u = ' gradientUnits="userSpaceOnUse"' if user else ''
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>' % (
        id_, fmt(cx), fmt(cy), fmt(r), fmt(fx), fmt(fy), u, s)


def std_grads(p):
    """Gradients every file uses, ids prefixed with p."""
    return [
        lin(p + 'g_gold', [(0, '#fff3b0'), (0.3, '#f5c542'), (0.65, '#c8961e'), (1, '#7d5410')]),
        lin(p + 'g_gold_h', [(0, '#8a5f12'), (0.2, '#f5c542'), (0.5, '#fff3b0'), (0.8, '#f5c542'), (1, '#8a5f12')], 0, 0, 1, 0),
        lin(p + 'g_gold_lit', [(0, '#ffffff'), (0.3, '#ffe27a'), (0.7, '#f5c542'), (1, '#a8780f')]),
        lin(p + 'g_red', [(0, '#ff5577'), (0.45, '#cc0033'), (1, '#6e001b')]),
        lin(p + 'g_red_lit', [(0, '#ff8fa6'), (0.45, '#ff1f4e'), (1, '#990026')]),
        lin(p + 'g_green', [(0, '#3fd27c'), (0.45, '#0d6b3a'), (1, '#063a1f')]),
        lin(p + 'g_green_lit', [(0, '#8af0b2'), (0.45, '#17a85a'), (1, '#0a5a30')]),
        lin(p + 'g_blue', [(0, '#5f7cff'), (0.45, '#2a3a9a'), (1, '#0f1745')]),
        lin(p + 'g_blue_lit', [(0, '#a5b6ff'), (0.45, '#4b63e6'), (1, '#1b2a7a')]),
        lin(p + 'g_goldbtn', [(0, '#fff0a0'), (0.45, '#f0b92e'), (1, '#9a6a10')]),
        lin(p + 'g_goldbtn_lit', [(0, '#ffffff'), (0.45, '#ffd45a'), (1, '#c08a18')]),
        lin(p + 'g_shine', [(0, '#ffffff', 0.55), (1, '#ffffff', 0.0)]),
        lin(p + 'g_panel', [(0, '#1d2a6b', 0.55), (1, '#05081c', 0.75)]),
        lin(p + 'g_field', [(0, '#04061a'), (1, '#141c4a')]),
        rad(p + 'g_cred', [(0, '#ff6a85'), (0.6, '#cc0033'), (1, '#5e0017')], 0.5, 0.4, 0.6, 0.45, 0.3),
        rad(p + 'g_glow', [(0, '#ffd45a', 0.75), (0.5, '#f5c542', 0.25), (1, '#f5c542', 0)]),
        rad(p + 'g_felt', [(0, '#14844a'), (0.7, '#0d6b3a'), (1, '#0a4f2b')], 0.5, 0.4, 0.7),
    ]


def star4(cx, cy, r, **kw):
    k = r * 0.22
    return poly([(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k), (cx, cy + r),
                 (cx - k, cy + k), (cx - r, cy), (cx - k, cy - k)], **kw)


def star5(cx, cy, r, ri=None, **kw):
    ri = ri or r * 0.45
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, **kw)


def crown(p, cx, cy, s=1.0):
    """Crown with a star above; (cx, cy) = centre of the crown band; width ~ 120*s."""
    w = 60 * s
    out = []
    base_y = cy + 14 * s
    pts = [(cx - w, base_y), (cx - w - 6 * s, cy - 34 * s), (cx - w * 0.5, cy - 8 * s), (cx, cy - 46 * s),
           (cx + w * 0.5, cy - 8 * s), (cx + w + 6 * s, cy - 34 * s), (cx + w, base_y)]
    out.append(poly(pts, fill='url(#%sg_gold)' % p, stroke='#5a3a06', stroke_width=2 * s, stroke_linejoin='round'))
    # inner shading
    out.append(poly([(cx - w + 8 * s, base_y - 4 * s), (cx - w * 0.5, cy + 2 * s), (cx, cy - 30 * s),
                     (cx + w * 0.5, cy + 2 * s), (cx + w - 8 * s, base_y - 4 * s)], fill='#ffffff', fill_opacity=0.18))
    out.append(rect(cx - w - 4 * s, base_y, 2 * w + 8 * s, 14 * s, rx=4 * s, fill='url(#%sg_gold)' % p,
                    stroke='#5a3a06', stroke_width=2 * s))
    for dx, col in ((-0.6, '#cc0033'), (0, '#1f7ae0'), (0.6, '#cc0033')):
        out.append(circle(cx + dx * w, base_y + 7 * s, 4 * s, fill=col, stroke='#fff3b0', stroke_width=1 * s))
    for x, y in ((cx - w - 6 * s, cy - 34 * s), (cx + w + 6 * s, cy - 34 * s)):
        out.append(circle(x, y - 5 * s, 6 * s, fill='url(#%sg_gold)' % p, stroke='#5a3a06', stroke_width=1.5 * s))
    out.append(star5(cx, cy - 62 * s, 16 * s, fill='url(#%sg_gold_lit)' % p, stroke='#5a3a06', stroke_width=1.5 * s))
    return '\n'.join(out)


def wordmark(p, cx, baseline, size):
    """TAVREL wordmark: dark drop, gold face, light top edge."""
    return '\n'.join([
        text(cx, baseline + size * 0.06, 'TAVREL', size, fill='#2a1a00', fill_opacity=0.8),
        text(cx, baseline, 'TAVREL', size, fill='url(#%sg_gold)' % p, stroke='#5a3a06', stroke_width=max(1, size / 40)),
    ])


def logo(p, cx, cy, s=1.0, sub=None):
    """Crown over the wordmark; (cx, cy) is the crown band centre."""
    out = [ellipse(cx, cy + 36 * s, 190 * s, 84 * s, fill='url(#%sg_glow)' % p, opacity=0.55),
           crown(p, cx, cy - 6 * s, 0.8 * s),
           wordmark(p, cx, cy + 74 * s, 72 * s)]
    if sub:
        out.append(line(cx - 170 * s, cy + 92 * s, cx - 60 * s * len(sub) / 12 - 14 * s, cy + 92 * s, stroke='#f5c542', stroke_width=1.5 * s, stroke_opacity=0.7))
        out.append(line(cx + 60 * s * len(sub) / 12 + 14 * s, cy + 92 * s, cx + 170 * s, cy + 92 * s, stroke='#f5c542', stroke_width=1.5 * s, stroke_opacity=0.7))
        out.append(text(cx, cy + 98 * s, sub, 16 * s, fill='#fff6dc', fill_opacity=0.9))
    return '\n'.join(out)


def pill(p, w, h, col, lit=False, inset=6, r=None):
    """Button body w x h with a gold rim; col in red/green/blue/goldbtn."""
    r = (h - 2 * inset) / 2 if r is None else r
    out = [bgbox(w, h)]
    if lit:
        for i, a in ((0, 0.12), (2, 0.2), (4, 0.32)):
            rr = r + inset - i
            out.append(rect(i, i, w - 2 * i, h - 2 * i, rx=max(rr, 1), fill='#ffd45a', fill_opacity=a))
    x, y, ww, hh = inset, inset, w - 2 * inset, h - 2 * inset
    out.append(rect(x, y + 3, ww, hh, rx=r, fill='#000', fill_opacity=0.45))
    out.append(rect(x, y, ww, hh, rx=r, fill='url(#%sg_gold%s)' % (p, '_lit' if lit else '')))
    b = 3
    g = 'url(#%sg_%s%s)' % (p, col, '_lit' if lit else '')
    out.append(rect(x + b, y + b, ww - 2 * b, hh - 2 * b, rx=max(r - b, 1), fill=g))
    out.append(rect(x + b + 6, y + b + 2, ww - 2 * b - 12, (hh - 2 * b) * 0.45, rx=max(min(r - b - 2, (hh - 2 * b) * 0.22), 1),
                    fill='url(#%sg_shine)' % p, opacity=0.8 if lit else 0.6))
    return '\n'.join(out)


def close_btn(p, s, lit=False):
    """Round gold-rimmed red X in an s x s box."""
    c = s / 2
    out = [bgbox(s, s),
           circle(c, c + 2, c - 2, fill='#000', fill_opacity=0.45),
           circle(c, c, c - 3, fill='url(#%sg_gold%s)' % (p, '_lit' if lit else '')),
           circle(c, c, c - 7, fill='#5a3a06'),
           circle(c, c, c - 8.5, fill='url(#%sg_cred)' % p)]
    if lit:
        out.append(circle(c, c, c - 8.5, fill='#ffffff', fill_opacity=0.18))
    k = (c - 8) * 0.42
    for sw, col in ((s * 0.13, '#4a0010'), (s * 0.09, '#fff6dc')):
        dy = 1.5 if col == '#4a0010' else 0
        out.append(line(c - k, c - k + dy, c + k, c + k + dy, stroke=col, stroke_width=sw, stroke_linecap='round'))
        out.append(line(c + k, c - k + dy, c - k, c + k + dy, stroke=col, stroke_width=sw, stroke_linecap='round'))
    out.append(ellipse(c, c - (c - 8) * 0.5, (c - 8) * 0.62, (c - 8) * 0.3, fill='#ffffff', fill_opacity=0.22))
    return '\n'.join(out)


def panel(p, w, h, rx=16, title=None, title_size=26, header=56):
    """Dialog frame: dark translucent fill, double gold trim, optional title band."""
    out = [bgbox(w, h),
           rect(4, 7, w - 8, h - 8, rx=rx, fill='#000', fill_opacity=0.35),
           rect(3, 3, w - 6, h - 6, rx=rx, fill='url(#%sg_panel)' % p),
           rect(3, 3, w - 6, h - 6, rx=rx, fill='#000', fill_opacity=0.25),
           rect(3, 3, w - 6, h - 6, rx=rx, fill='none', stroke='url(#%sg_gold)' % p, stroke_width=2.5),
           rect(10, 10, w - 20, h - 20, rx=max(rx - 6, 2), fill='none', stroke='#f5c542', stroke_opacity=0.3, stroke_width=1)]
    if title:
        out.append(rect(10, 10, w - 20, header, rx=max(rx - 6, 2), fill='#f5c542', fill_opacity=0.08))
        out.append(rect(w * 0.12, 10 + header, w * 0.76, 1.5, fill='url(#%sg_gold_h)' % p))
        out.append(text(w / 2, 10 + header / 2 + title_size * 0.36, title, title_size, fill='url(#%sg_gold)' % p))
    for x, y in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        out.append(star4(x, y, 7, fill='#fff3b0', fill_opacity=0.9))
    return '\n'.join(out)


def field(p, x, y, w, h, icon=None):
    """Input frame; the input is drawn over it at run time."""
    out = [rect(x, y, w, h, rx=10, fill='url(#%sg_field)' % p, fill_opacity=0.95),
           rect(x + 1, y + 1, w - 2, 4, rx=2, fill='#000', fill_opacity=0.4),
           rect(x, y, w, h, rx=10, fill='none', stroke='url(#%sg_gold)' % p, stroke_width=2)]
    return '\n'.join(out)


def msgline(p, x, y, w, h):
    gid = '%sg_msg' % p
    return '\n'.join([
        rect(x, y, w, h, rx=h / 2, fill='url(#%s)' % gid),
        rect(x + w * 0.1, y, w * 0.8, 1.5, fill='url(#%sg_gold_h)' % p, opacity=0.8),
        rect(x + w * 0.1, y + h - 1.5, w * 0.8, 1.5, fill='url(#%sg_gold_h)' % p, opacity=0.8)])


def msg_grad(p):
    return lin(p + 'g_msg', [(0, '#000', 0), (0.15, '#000', 0.55), (0.85, '#000', 0.55), (1, '#000', 0)], 0, 0, 1, 0)


def clip_poly(pts, w, h):
    """Sutherland-Hodgman clip of a polygon to the box 0..w, 0..h."""
    def clip(pts, inside, inter):
        out = []
        for i in range(len(pts)):
            a, b = pts[i - 1], pts[i]
            if inside(b):
                if not inside(a):
                    out.append(inter(a, b))
                out.append(b)
            elif inside(a):
                out.append(inter(a, b))
        return out
    def ix(x0):
        return lambda a, b: (x0, a[1] + (b[1] - a[1]) * (x0 - a[0]) / (b[0] - a[0]))
    def iy(y0):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y0 - a[1]) / (b[1] - a[1]), y0)
    pts = clip(pts, lambda p: p[0] >= 0, ix(0))
    pts = clip(pts, lambda p: p[0] <= w, ix(w))
    pts = clip(pts, lambda p: p[1] >= 0, iy(0))
    pts = clip(pts, lambda p: p[1] <= h, iy(h))
    return pts


def night_bg(p, w=1366, h=768, seed=7, wheels=True, rays=True):
    """Full-screen night-blue/violet background with glows, faint rays and wheels, and sparkles; stays inside its box.

    Its first rect is opaque, so the whole look is."""
    import random
    rnd = random.Random(seed)
    out = [rect(0, 0, w, h, fill='url(#%sg_bg)' % p)]
    for gid, (cx, cy, r) in bg_glows(w, h).items():
        out.append(rect(*glow_box(cx, cy, r, w, h), fill='url(#%s%s)' % (p, gid)))
    # light rays from above the top centre
    for i in range(14 if rays else 0):
        a0 = math.radians(20 + i * 10.5)
        a1 = a0 + math.radians(4)
        L = 1500
        cx, cy = w / 2, -120
        pts = clip_poly([(cx, cy), (cx + L * math.cos(a0), cy + L * math.sin(a0)),
                         (cx + L * math.cos(a1), cy + L * math.sin(a1))], w, h)
        if len(pts) >= 3:
            out.append(poly(pts, fill='#8fa0ff', fill_opacity=0.025))
    if wheels:
        for (cx, cy, r) in ((160, 610, 140), (1210, 170, 125)):
            out.append(circle(cx, cy, r, fill='none', stroke='#f5c542', stroke_opacity=0.07, stroke_width=8))
            out.append(circle(cx, cy, r * 0.8, fill='none', stroke='#f5c542', stroke_opacity=0.05, stroke_width=3))
            for k in range(20):
                a = math.radians(k * 18)
                out.append(line(cx + r * 0.2 * math.cos(a), cy + r * 0.2 * math.sin(a),
                                cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a),
                                stroke='#f5c542', stroke_opacity=0.045, stroke_width=2))
            out.append(circle(cx, cy, r * 0.2, fill='none', stroke='#f5c542', stroke_opacity=0.07, stroke_width=4))
    for i in range(70):
        x, y = rnd.uniform(5, w - 5), rnd.uniform(5, h - 5)
        r = rnd.choice([1, 1, 1.3, 1.6, 2])
        out.append(circle(x, y, r, fill='#fff6dc', fill_opacity=rnd.uniform(0.15, 0.6)))
    for i in range(10):
        x, y = rnd.uniform(12, w - 12), rnd.uniform(12, h - 12)
        out.append(star4(x, y, rnd.uniform(5, 10), fill='#fff3b0', fill_opacity=rnd.uniform(0.35, 0.7)))
    return '\n'.join(out)


def bg_glows(w=1366, h=768):
    """Centre and radius of each radial glow over the background, by gradient id."""
    return {
        'g_bgglow': (w * 0.5, h * 0.42, w * 0.55),
        'g_bgviolet1': (w * 0.06, h * 0.97, w * 0.36),
        'g_bgviolet2': (w * 0.95, h * 0.05, w * 0.3),
    }


def glow_box(cx, cy, r, w, h):
    """x, y, width, height of the part of the w x h box a glow fading out at radius r can reach.

    Past r the glow is fully transparent, so a rect just round the circle
    looks the same as one over the whole box and fills fewer pixels."""
    x0, y0 = max(0, math.floor(cx - r)), max(0, math.floor(cy - r))
    x1, y1 = min(w, math.ceil(cx + r)), min(h, math.ceil(cy + r))
    return x0, y0, x1 - x0, y1 - y0


def bg_grads(p, w=1366, h=768):
    glows = bg_glows(w, h)
    return [
        lin(p + 'g_bg', [(0, '#0b1030'), (0.55, '#141d52'), (1, '#1d1450')], 0, 0, 0.3, 1),
        rad(p + 'g_bgglow', [(0, '#3b4cc0', 0.55), (0.6, '#1d2a6b', 0.2), (1, '#1d2a6b', 0)], *glows['g_bgglow'], user=True),
        rad(p + 'g_bgviolet1', [(0, '#7a2ea8', 0.45), (1, '#3a1466', 0)], *glows['g_bgviolet1'], user=True),
        rad(p + 'g_bgviolet2', [(0, '#7a2ea8', 0.4), (1, '#3a1466', 0)], *glows['g_bgviolet2'], user=True),
        rad(p + 'g_floor', [(0, '#ffd45a', 0.22), (0.5, '#f5c542', 0.08), (1, '#f5c542', 0)], w * 0.5, h + 60, w * 0.5, user=True),
    ]


def svgdoc(comment, defs, groups, w=1366, h=768):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" version="1.2" '
            'baseProfile="tiny" width="%d" height="%d" viewBox="0 0 %d %d">\n%s<defs>\n%s\n</defs>\n%s\n</svg>\n'
            % (w, h, w, h, ('<!--\n%s\n-->\n' % comment) if comment else '', '\n'.join(defs), '\n'.join(groups)))


# A layout element: its box, and its looks with the first shown: its own list
# of ids, or the name of one of the layout's shared look lists.
def el(name, box, looks=None, **kw):
    e = {'name': name, 'x': box[0], 'y': box[1], 'w': box[2], 'h': box[3]}
    if looks:
        e['look_list' if isinstance(looks, str) else 'looks'] = looks
        e['look'] = 1
    e.update(kw)
    return e
