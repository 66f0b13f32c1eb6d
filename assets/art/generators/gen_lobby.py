import math, sys, json
import os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *
ASSETS = assets_dir()

P = 'lobby_'
W, H = 1366, 768

STAGE = (232, 244, 666, 356)
DESK = (926, 244, 404, 356)
ERR = (232, 616, 666, 44)
AGENT = (440, 16, 370, 60)
BAL = (826, 16, 430, 60)
CLOSE = (1288, 14, 64, 64)
BANNER = (0, 100, 1366, 60)
CHPWD = (DESK[0] + 42, DESK[1] + DESK[3] - 96, 320, 64)
# dialog (inside the full-screen changePwd_bg)
DLG = (383, 96, 600, 560)
FW = 520
FX = DLG[0] + 40
FIELDS = [('crntpassword', 'Current password', DLG[1] + 120),
          ('newpassword', 'New password', DLG[1] + 220),
          ('confirmpassword', 'Confirm password', DLG[1] + 320)]
PMSG = (FX, DLG[1] + 392, FW, 40)
BTN_Y = DLG[1] + 454


def lock_glyph(cx, cy):
    return '\n'.join([path('M%s,%s v-6 a7,7 0 0,1 14,0 v6' % (fmt(float(cx - 7)), fmt(float(cy - 2))), fill='none',
                           stroke='#f5c542', stroke_width=3),
                      rect(cx - 11, cy - 3, 22, 17, rx=3, fill='#f5c542'),
                      circle(cx, cy + 4, 2.5, fill='#0b1030'),
                      rect(cx - 1, cy + 5, 2, 5, fill='#0b1030')])


def capsule(x, y, w, h, label, lw):
    return '\n'.join([
        rect(x, y + 3, w, h, rx=h / 2, fill='#000', fill_opacity=0.45),
        rect(x, y, w, h, rx=h / 2, fill='url(#%sg_gold)' % P),
        rect(x + 2.5, y + 2.5, w - 5, h - 5, rx=h / 2 - 2.5, fill='#070b24'),
        path('M%s,%s H%s V%s H%s A%s,%s 0 0,1 %s,%s Z' % tuple(fmt(float(v)) for v in (
            x + h / 2, y + 2.5, x + lw + 2, y + h - 2.5, x + h / 2, h / 2 - 2.5, h / 2 - 2.5, x + h / 2, y + 2.5)),
             fill='url(#%sg_blue)' % P),
        rect(x + lw + 2, y + 8, 1.5, h - 16, fill='#f5c542', fill_opacity=0.7),
        text(x + 2.5 + lw / 2 + 4, y + h / 2 + 6, label, 16, fill='#fff6dc')])


def lobby_bg():
    out = [night_bg(P, seed=31, wheels=False)]
    # top bar
    out.append(rect(0, 0, W, 92, fill='url(#%sg_bar)' % P))
    out.append(rect(0, 90, W, 2.5, fill='url(#%sg_gold_h)' % P))
    out.append(crown(P, 64, 56, 0.36))
    out.append(text(112, 64, 'TAVREL', 38, fill='#2a1a00', anchor='start', transform='translate(0,2)'))
    out.append(text(112, 64, 'TAVREL', 38, fill='url(#%sg_gold)' % P, anchor='start', stroke='#5a3a06', stroke_width=1))
    out.append(capsule(*AGENT, 'AGENT', 92))
    out.append(capsule(*BAL, 'BALANCE', 112))
    # stage with the game icons
    x, y, w, h = STAGE
    out.append(rect(x + 3, y + 8, w, h, rx=18, fill='#000', fill_opacity=0.45))
    out.append(rect(x, y, w, h, rx=18, fill='url(#%sg_gold)' % P))
    out.append(rect(x + 4, y + 4, w - 8, h - 8, rx=15, fill='url(#%sg_stage)' % P))
    out.append(rect(x + 12, y + 12, w - 24, h - 24, rx=10, fill='none', stroke='#f5c542', stroke_opacity=0.35, stroke_width=1.5))
    # ribbon title
    rx0, rw = x + w / 2 - 170, 340
    out.append(poly([(rx0 - 24, y + 26), (rx0 + 8, y + 26), (rx0 + 8, y + 62), (rx0 - 24, y + 62), (rx0 - 12, y + 44)], fill='#8a001f'))
    out.append(poly([(rx0 + rw + 24, y + 26), (rx0 + rw - 8, y + 26), (rx0 + rw - 8, y + 62), (rx0 + rw + 24, y + 62), (rx0 + rw + 12, y + 44)], fill='#8a001f'))
    out.append(rect(rx0, y + 20, rw, 40, rx=6, fill='url(#%sg_red)' % P, stroke='url(#%sg_gold)' % P, stroke_width=2))
    out.append(text(x + w / 2, y + 48, 'CHOOSE YOUR GAME', 22, fill='#fff6dc'))
    # icon plinths under the three slots
    for sx in (260, 470, 680):
        out.append(ellipse(sx + 95, 566, 90, 12, fill='#000', fill_opacity=0.35))
    # desk panel
    x, y, w, h = DESK
    out.append('<g transform="translate(%d,%d)">%s</g>' % (x, y, panel(P, w, h, rx=16, title='AGENT DESK', title_size=22, header=50)))
    tips = [('Tap a game to open it.',),
            ('Betting closes 10 s before a wheel draw', 'and 5 s before a Triple draw.'),
            ('Tickets are final once accepted.',), ('Play responsibly.',)]
    ty = y + 100
    for lines in tips:
        out.append(star5(x + 36, ty - 6, 8, fill='#f5c542'))
        for line in lines:
            out.append(text(x + 54, ty, line, 18, fill='#fff6dc', anchor='start', bold=False))
            ty += 26
        ty += 12
    # message line and footer
    out.append(msgline(P, *ERR))
    out.append(rect(0, 700, W, 68, fill='#000', fill_opacity=0.3))
    out.append(rect(W * 0.1, 700, W * 0.8, 1.5, fill='url(#%sg_gold_h)' % P, opacity=0.7))
    out.append(text(W / 2, 740, 'TRIPLE  \u2022  FORTUNE  \u2022  JOKER', 18, fill='#f5c542', fill_opacity=0.85))
    out.append(text(W / 2, 760, 'Licensed agents only  \u2022  Play responsibly', 14, fill='#fff6dc', fill_opacity=0.5, bold=False))
    return group(P + 'bg', *out)


def banner():
    w, h = BANNER[2], BANNER[3]
    out = [bgbox(w, h),
           rect(0, 4, w, h - 8, fill='url(#%sg_banner)' % P),
           rect(0, 4, w, 2, fill='url(#%sg_gold_h)' % P),
           rect(0, h - 6, w, 2, fill='url(#%sg_gold_h)' % P),
           rect(0, 6, w, (h - 12) * 0.45, fill='url(#%sg_shine)' % P, opacity=0.15)]
    for cx, flip in ((40, 1), (w - 40, -1)):
        out.append(circle(cx, h / 2, 20, fill='url(#%sg_gold)' % P))
        out.append(circle(cx, h / 2, 17, fill='#8a001f'))
        out.append(star5(cx, h / 2 + 1, 11, fill='#fff3b0'))
        for k in range(3):
            out.append(circle(cx + flip * (34 + k * 12), h / 2, 3 - k * 0.6, fill='#f5c542', fill_opacity=0.9 - k * 0.25))
    return group(P + 'banner', *out)


def dialog():
    out = [rect(0, 0, W, H, fill='#02030c', fill_opacity=0.68)]
    x, y, w, h = DLG
    inner = panel(P, w, h, rx=18, title='CHANGE PASSWORD', title_size=28, header=60)
    out.append(rect(x + 3, y + 3, w - 6, h - 6, rx=18, fill='#0b1030'))
    out.append('<g transform="translate(%d,%d)">%s</g>' % (x, y, inner.replace(bgbox(w, h), '')))
    for name, label, fy in FIELDS:
        out.append(text(FX + 4, fy - 10, label, 18, fill='#fff6dc', anchor='start'))
        out.append(field(P, FX, fy, FW, 56))
        out.append(lock_glyph(FX + 28, fy + 28))
        out.append(line(FX + 52, fy + 12, FX + 52, fy + 44, stroke='#f5c542', stroke_opacity=0.4))
    out.append(msgline(P, *PMSG))
    return group(P + 'pwd_dialog', *out)


defs = std_grads(P) + bg_grads(P) + [msg_grad(P),
    lin(P + 'g_bar', [(0, '#1d2a6b'), (0.6, '#0f1645'), (1, '#070b24')]),
    lin(P + 'g_banner', [(0, '#3a0a3e'), (0.5, '#7a0a2e'), (1, '#3a0a3e')], 0, 0, 1, 0),
    rad(P + 'g_stage', [(0, '#14844a'), (0.7, '#0d6b3a'), (1, '#0a4f2b')], 0.5, 0.45, 0.75)]
groups = [lobby_bg(), banner(), dialog()]
svg = svgdoc('Lobby looks: lobby_bg (top bar, game stage, agent desk, message line), lobby_banner, lobby_pwd_dialog (full-screen shade + dialog frame and fields)', defs, groups)
open(os.path.join(ASSETS, 'art/lobby.svg'), 'w').write(svg)


PWD = {'family': 'Arial', 'size': 22, 'bold': False, 'color': '#fff6dc', 'align': 'left'}
BTN = {'family': 'Arial', 'size': 24, 'bold': True, 'color': '#fff6dc', 'align': 'center'}
ICON = (260, 330, 190, 230)
dlg_children = [el(n, (FX + 62, fy + 4, FW - 74, 48), kind='password', text='', style=PWD) for n, _, fy in FIELDS]
dlg_children += [
    el('passwordmessage', PMSG, text='', style={'family': 'Arial', 'size': 18, 'bold': True, 'color': '#ffd966', 'align': 'center'}),
    el('changepassword_btn', (FX + 10, BTN_Y, 240, 72), ['common_btn_green_1', 'common_btn_green_2'], text='CHANGE', style=BTN),
    el('cancelpassword_btn', (FX + FW - 250, BTN_Y, 240, 72), ['common_btn_red_1', 'common_btn_red_2'], text='CANCEL', style=BTN),
    el('passwordClose', (DLG[0] + DLG[2] - 66, DLG[1] + 12, 54, 54), 'close'),
]
els = [
    el('lobby_bg', (0, 0, W, H), ['lobby_bg']),
    el('user_name_txt', (AGENT[0] + 108, AGENT[1] + 4, AGENT[2] - 128, AGENT[3] - 8), text='',
       style={'family': 'Arial', 'size': 26, 'bold': True, 'color': '#fff6dc', 'align': 'left'}),
    el('balance_txt', (BAL[0] + 128, BAL[1] + 2, BAL[2] - 150, BAL[3] - 4), text='',
       style={'family': 'Arial', 'size': 38, 'bold': True, 'color': '#f5c542', 'align': 'left'}),
    el('mainmarkup', BANNER, ['lobby_banner'], children=[
        el('markup', (96, 0, BANNER[2] - 192, BANNER[3]), children=[
            el('admin_message_txt', (0, 0, BANNER[2] - 192, BANNER[3]), text='',
               style={'family': 'Arial', 'size': 24, 'bold': True, 'color': '#fff6dc', 'align': 'center'})])]),
    el('Tavrel_Zindo2', ICON, ['common_icon_fortune']),
    el('Tavrel_Mirabo2', ICON, ['common_icon_joker']),
    el('Tavrel_Hollin', ICON, ['common_icon_triple']),
    el('error_txt', ERR, text='', style={'family': 'Arial', 'size': 20, 'bold': True, 'color': '#ffd966', 'align': 'center'}),
    el('changePwd', CHPWD, ['common_btn_blue_wide_1', 'common_btn_blue_wide_2'], text='CHANGE PASSWORD',
       style={'family': 'Arial', 'size': 22, 'bold': True, 'color': '#fff6dc', 'align': 'center'}),
    el('changePwd_bg', (0, 0, W, H), ['lobby_pwd_dialog'], visible=False, children=dlg_children),
    el('closeLobby', CLOSE, 'close'),
]
for i, e in enumerate(els):
    e['z'] = i
json.dump({'art': ['common', 'lobby'], 'look_lists': {'close': ['common_close_1', 'common_close_2']}, 'elements': els},
          open(os.path.join(ASSETS, 'layouts/lobby.json'), 'w'), indent=2)
print('ok')
