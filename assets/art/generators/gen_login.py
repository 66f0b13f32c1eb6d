import math, sys, json, random
import os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *
ASSETS = assets_dir()

P = 'login_'
W, H = 1366, 768

# ---- boxes (absolute) ----
FORM = (433, 90, 500, 568)
FX, FY = FORM[0], FORM[1]
UF = (40, 212, 420, 56)     # user field frame, relative to the form
PF = (40, 314, 420, 56)
REM = (FX + 40, FY + 390, 260, 56)
SUB = (FX + 40, FY + 470, 420, 72)
ERR = (333, 668, 700, 40)
VER = (288, 266, 790, 198)   # covers the two fields and their labels whole, none cut through
PLAY = (463, 520, 440, 130)
NOTES = (253, 84, 860, 490)
AGREE = (528, 590, 310, 84)
CLOSE = (1288, 16, 64, 64)


def user_glyph(cx, cy):
    return '\n'.join([circle(cx, cy - 7, 7, fill='#f5c542'),
                      path('M%s,%s a13,11 0 0,1 26,0 Z' % (fmt(float(cx - 13)), fmt(float(cy + 13))), fill='#f5c542')])


def lock_glyph(cx, cy):
    return '\n'.join([path('M%s,%s v-6 a7,7 0 0,1 14,0 v6' % (fmt(float(cx - 7)), fmt(float(cy - 2))), fill='none',
                           stroke='#f5c542', stroke_width=3),
                      rect(cx - 11, cy - 3, 22, 17, rx=3, fill='#f5c542'),
                      circle(cx, cy + 4, 2.5, fill='#0b1030'),
                      rect(cx - 1, cy + 5, 2, 5, fill='#0b1030')])


def login_bg():
    out = [night_bg(P, seed=11)]
    # soft floor glow and gold sweep lines
    out.append(rect(*glow_box(W * 0.5, H + 60, W * 0.5, W, H), fill='url(#%sg_floor)' % P))
    for i, (a, op) in enumerate(((0.0, 0.45), (12, 0.25))):
        out.append(path('M0,%s Q683,%s 1366,%s' % (fmt(float(728 + a)), fmt(float(690 + a)), fmt(float(728 + a))), fill='none',
                        stroke='url(#%sg_gold_h)' % P, stroke_width=2, stroke_opacity=op))
    # message-line background under the form
    out.append(msgline(P, ERR[0], ERR[1], ERR[2], ERR[3]))
    out.append(text(W / 2, 752, 'Licensed agents only  \u2022  Play responsibly', 16, fill='#fff6dc', fill_opacity=0.55, bold=False))
    return group(P + 'bg', *out)


def login_form():
    w, h = FORM[2], FORM[3]
    out = [panel(P, w, h, rx=18)]
    out.append(crown(P, w / 2, 64, 0.5))
    out.append(wordmark(P, w / 2, 140, 54))
    out.append(rect(60, 160, 120, 1.5, fill='url(#%sg_gold_h)' % P))
    out.append(rect(w - 180, 160, 120, 1.5, fill='url(#%sg_gold_h)' % P))
    out.append(text(w / 2, 167, 'AGENT LOGIN', 18, fill='#fff6dc'))
    out.append(text(UF[0] + 4, UF[1] - 10, 'User name', 18, fill='#fff6dc', anchor='start'))
    out.append(field(P, *UF))
    out.append(user_glyph(UF[0] + 28, UF[1] + UF[3] / 2))
    out.append(line(UF[0] + 52, UF[1] + 12, UF[0] + 52, UF[1] + UF[3] - 12, stroke='#f5c542', stroke_opacity=0.4))
    out.append(text(PF[0] + 4, PF[1] - 10, 'Password', 18, fill='#fff6dc', anchor='start'))
    out.append(field(P, *PF))
    out.append(lock_glyph(PF[0] + 28, PF[1] + PF[3] / 2))
    out.append(line(PF[0] + 52, PF[1] + 12, PF[0] + 52, PF[1] + PF[3] - 12, stroke='#f5c542', stroke_opacity=0.4))
    return group(P + 'form', *out)


def remember(lit):
    w, h = REM[2], REM[3]
    out = [bgbox(w, h),
           rect(4, 6, 48, 48, rx=10, fill='#000', fill_opacity=0.45),
           rect(4, 4, 48, 48, rx=10, fill='url(#%sg_gold)' % P),
           rect(8, 8, 40, 40, rx=7, fill='url(#%sg_%s)' % (P, 'green_lit' if lit else 'field'))]
    if lit:
        out.append(path('M16,29 L24,37 L41,18', fill='none', stroke='#fff6dc', stroke_width=6,
                        stroke_linecap='round', stroke_linejoin='round'))
    out.append(text(66, 35, 'Remember me', 20, fill='#fff6dc' if lit else '#d8d0b8', anchor='start'))
    return group(P + 'remember_%d' % (2 if lit else 1), *out)


def cover():
    # No rays: the spotlight cones light this screen, and the rays' fourteen
    # full-height shapes take nearly as long to draw as all the rest of it.
    out = [night_bg(P, seed=23, wheels=False, rays=False)]
    # spotlight cones
    for cx, a in ((260, 0.05), (1106, 0.05), (683, 0.07)):
        out.append(poly([(cx - 30, 0), (cx + 30, 0), (cx + 260, H), (cx - 260, H)], fill='#b9c4ff', fill_opacity=a))
    out.append(ellipse(683, 250, 520, 250, fill='url(#%sg_glow)' % P, opacity=0.45))
    # big wheel rings behind the logo
    for r, op, sw in ((238, 0.18, 3), (216, 0.1, 10), (186, 0.14, 2)):
        out.append(circle(683, 250, r, fill='none', stroke='#f5c542', stroke_opacity=op, stroke_width=sw))
    for k in range(36):
        a = math.radians(k * 10)
        out.append(circle(683 + 228 * math.cos(a), 250 + 228 * math.sin(a), 3.2, fill='#fff3b0', fill_opacity=0.55 if k % 2 else 0.25))
    out.append(crown(P, 683, 150, 1.35))
    out.append(wordmark(P, 683, 330, 150))
    out.append(rect(393, 366, 170, 2, fill='url(#%sg_gold_h)' % P))
    out.append(rect(803, 366, 170, 2, fill='url(#%sg_gold_h)' % P))
    out.append(text(683, 374, 'AGENT TERMINAL', 22, fill='#fff6dc'))
    # game names
    out.append(text(683, 448, 'TRIPLE', 30, fill='url(#%sg_gold)' % P, transform='translate(-210,0)'))
    out.append(text(683, 448, 'FORTUNE', 30, fill='url(#%sg_gold)' % P))
    out.append(text(683, 448, 'JOKER', 30, fill='url(#%sg_gold)' % P, transform='translate(210,0)'))
    out.append(star5(568, 438, 9, fill='#cc0033', stroke='#f5c542', stroke_width=1))
    out.append(star5(798, 438, 9, fill='#cc0033', stroke='#f5c542', stroke_width=1))
    # chip stacks in the lower corners
    rnd = random.Random(5)
    for bx, cols in ((150, ('#cc0033', '#1f3fbf', '#0d6b3a')), (1216, ('#0d6b3a', '#cc0033', '#f5c542'))):
        for si, col in enumerate(cols):
            x = bx + (si - 1) * 70
            n = 5 + si % 2 * 2
            for k in range(n):
                y = 690 - k * 11
                out.append(ellipse(x, y + 6, 30, 10, fill='#000', fill_opacity=0.4))
                out.append(ellipse(x, y + 4, 30, 10, fill=col, stroke='#1a1000', stroke_opacity=0.5))
                out.append(ellipse(x, y, 30, 10, fill=col, stroke='#fff6dc', stroke_opacity=0.3))
            y = 690 - (n - 1) * 11
            for k in range(6):
                a = math.radians(k * 60 + 15)
                out.append(ellipse(x + 24 * math.cos(a), y + 8 * math.sin(a), 4, 1.8, fill='#fff6dc', fill_opacity=0.85))
            out.append(ellipse(x, y, 17, 5.6, fill='none', stroke='#fff6dc', stroke_opacity=0.7, stroke_width=1.2))
    out.append(text(683, 752, 'For licensed agents only', 16, fill='#fff6dc', fill_opacity=0.55, bold=False))
    return group(P + 'cover', *out)


def play_now():
    w, h = PLAY[2], PLAY[3]
    out = [bgbox(w, h)]
    # halo
    for i, a in ((0, 0.06), (4, 0.1), (8, 0.14), (12, 0.2)):
        out.append(rect(i, i, w - 2 * i, h - 2 * i, rx=(h - 2 * i) / 2, fill='#ffd45a', fill_opacity=a))
    ins = 18
    ww, hh = w - 2 * ins, h - 2 * ins
    r = hh / 2
    out.append(rect(ins, ins + 4, ww, hh, rx=r, fill='#000', fill_opacity=0.5))
    out.append(rect(ins, ins, ww, hh, rx=r, fill='url(#%sg_gold_lit)' % P))
    out.append(rect(ins + 4, ins + 4, ww - 8, hh - 8, rx=r - 4, fill='url(#%sg_red_lit)' % P))
    out.append(rect(ins + 14, ins + 7, ww - 28, hh * 0.42, rx=hh * 0.2, fill='url(#%sg_shine)' % P, opacity=0.7))
    out.append(poly([(ins + 34, h / 2 - 15), (ins + 34, h / 2 + 15), (ins + 58, h / 2)], fill='#fff6dc'))
    out.append(poly([(w - ins - 34, h / 2 - 15), (w - ins - 34, h / 2 + 15), (w - ins - 58, h / 2)], fill='#fff6dc'))
    out.append(text(w / 2, h / 2 + 16, 'PLAY NOW', 46, fill='#4a0010', fill_opacity=0.7, transform='translate(0,3)'))
    out.append(text(w / 2, h / 2 + 16, 'PLAY NOW', 46, fill='#fff6dc'))
    for x, y, r in ((ins + 30, ins + 6, 9), (w - ins - 60, h - ins - 4, 7), (w - ins - 20, ins + 14, 6)):
        out.append(star4(x, y, r, fill='#ffffff', fill_opacity=0.9))
    return group(P + 'playnow_1', *out)


NOTE_LINES = [
    'This terminal is for licensed agents of the operator only.',
    'All stakes, wins and balances are counted in points.',
    'A ticket is final once the server has accepted it.',
    'Check each ticket before you hand it to the customer.',
    'Keep your password private: every sale is on your account.',
    'Play responsibly. No sales to minors, no play on credit.',
]


def notes():
    w, h = NOTES[2], NOTES[3]
    out = [bgbox(w, h),
           rect(4, 8, w - 8, h - 8, rx=18, fill='#000', fill_opacity=0.5),
           rect(3, 3, w - 6, h - 6, rx=18, fill='#0b1030'),
           rect(3, 3, w - 6, h - 6, rx=18, fill='url(#%sg_panel)' % P),
           rect(3, 3, w - 6, h - 6, rx=18, fill='none', stroke='url(#%sg_gold)' % P, stroke_width=3),
           rect(11, 11, w - 22, h - 22, rx=12, fill='none', stroke='#f5c542', stroke_opacity=0.3)]
    out.append(rect(11, 11, w - 22, 70, rx=12, fill='#f5c542', fill_opacity=0.08))
    out.append(crown(P, 86, 56, 0.3))
    out.append(crown(P, w - 86, 56, 0.3))
    out.append(text(w / 2, 58, 'BEFORE YOU START', 32, fill='url(#%sg_gold)' % P))
    out.append(rect(w * 0.15, 81, w * 0.7, 1.5, fill='url(#%sg_gold_h)' % P))
    y = 132
    for s in NOTE_LINES:
        out.append(star5(62, y - 7, 9, fill='#f5c542'))
        out.append(text(84, y, s, 22, fill='#fff6dc', anchor='start', bold=False))
        y += 54
    out.append(text(w / 2, h - 30, 'Tap I AGREE to accept these terms and continue.', 18, fill='#f5c542', bold=False))
    return group(P + 'notes', *out)


def agree_btn(lit):
    return group(P + 'agree_%d' % (2 if lit else 1), pill(P, AGREE[2], AGREE[3], 'green', lit, inset=8))


def submit(lit):
    return group(P + 'submit_%d' % (2 if lit else 1), pill(P, SUB[2], SUB[3], 'goldbtn', lit))


def version():
    w, h = VER[2], VER[3]
    out = [bgbox(w, h),
           rect(4, 10, w - 8, h - 10, rx=18, fill='#000', fill_opacity=0.55),
           rect(3, 3, w - 6, h - 6, rx=18, fill='url(#%sg_gold_lit)' % P),
           rect(8, 8, w - 16, h - 16, rx=14, fill='url(#%sg_ver)' % P),
           rect(8, 8, w - 16, (h - 16) * 0.45, rx=14, fill='url(#%sg_shine)' % P, opacity=0.25)]
    cx, cy = 92, h / 2
    out.append(circle(cx, cy, 54, fill='url(#%sg_gold)' % P))
    out.append(circle(cx, cy, 47, fill='url(#%sg_green)' % P))
    out.append(rect(cx - 9, cy - 30, 18, 30, fill='#fff6dc'))
    out.append(poly([(cx - 24, cy - 2), (cx + 24, cy - 2), (cx, cy + 24)], fill='#fff6dc'))
    out.append(rect(cx - 26, cy + 28, 52, 6, rx=3, fill='#fff6dc'))
    out.append(text(172, h / 2 - 11, 'A NEW VERSION IS AVAILABLE', 31, fill='url(#%sg_gold)' % P, anchor='start'))
    out.append(text(172, h / 2 + 35, 'Tap here to download and install it.', 24, fill='#fff6dc', anchor='start', bold=False))
    out.append(poly([(w - 56, h / 2 - 20), (w - 56, h / 2 + 20), (w - 28, h / 2)], fill='#f5c542'))
    return group(P + 'version', *out)


defs = std_grads(P) + bg_grads(P) + [msg_grad(P),
    lin(P + 'g_ver', [(0, '#6a0a2c'), (0.5, '#3a0a3e'), (1, '#1d1450')], 0, 0, 1, 1)]
groups = [login_bg(), login_form(), remember(False), remember(True), submit(False), submit(True),
          version(), cover(), play_now(), notes(), agree_btn(False), agree_btn(True)]
open(os.path.join(ASSETS, 'art/login.svg'), 'w').write(svgdoc('Login screen looks: login_bg, login_form, login_remember_1/2, login_submit_1/2, login_version, login_cover, login_playnow_1, login_notes, login_agree_1/2', defs, groups))


# ---- layout ----
INPUT = {'family': 'Arial', 'size': 22, 'bold': False, 'color': '#fff6dc', 'align': 'left'}
els = [
    el('login_bg', (0, 0, W, H), ['login_bg']),
    el('login_form', FORM, ['login_form']),
    el('username_txt', (FX + UF[0] + 62, FY + UF[1] + 4, UF[2] - 74, UF[3] - 8), kind='input', text='', style=INPUT),
    el('password_txt', (FX + PF[0] + 62, FY + PF[1] + 4, PF[2] - 74, PF[3] - 8), kind='password', text='', style=INPUT),
    el('remember_btn', REM, ['login_remember_1', 'login_remember_2']),
    el('submit_btn', SUB, ['login_submit_1', 'login_submit_2'], text='LOGIN',
       style={'family': 'Arial', 'size': 30, 'bold': True, 'color': '#2a1a00', 'align': 'center'}),
    el('error_txt', ERR, text='', style={'family': 'Arial', 'size': 18, 'bold': True, 'color': '#ffd966', 'align': 'center'}),
    el('version_available', VER, ['login_version'], visible=False),
    el('login_baground', (0, 0, W, H), ['login_cover']),
    el('play_now_btn', PLAY, ['login_playnow_1']),
    el('agree_notes', NOTES, ['login_notes'], visible=False),
    el('agree_btn', AGREE, ['login_agree_1', 'login_agree_2'], visible=False, text='I AGREE',
       style={'family': 'Arial', 'size': 30, 'bold': True, 'color': '#fff6dc', 'align': 'center'}),
    el('closeLogin', CLOSE, ['common_close_1', 'common_close_2']),
]
for i, e in enumerate(els):
    e['z'] = i
json.dump({'art': ['common', 'login'], 'elements': els}, open(os.path.join(ASSETS, 'layouts/login.json'), 'w'), indent=2)
print('ok')
