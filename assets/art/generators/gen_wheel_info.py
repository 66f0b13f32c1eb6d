# Art and layouts of the wheel games' information popup: the popup with its
# four pages, the bet-details window and the game-screen controls that go
# with them (info button, claim box, print toggle). One design for both
# games; each game's names and colours are data.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *
ASSETS = assets_dir()

P = 'wi_'
W, H = 1366, 768

# Wide enough for Game History's columns whole: a 20-digit ticket id, two date-times
# and a "Cancelled" claim, with the scroll bar shown (history_page.cpp's shares).
# Its right edge stays left of the results strip (x 1240).
POPUP = (113, 66, 1124, 598)
PAGE = (20, 146, 1084, 388)
MSG = (20, 544, 1084, 38)
TAB = (230, 50)
TABS_Y = 82
BTN_H = 48
DETAILS = (463, 120, 440, 500)

GAMES = {
    'fortune': dict(title='FORTUNE', accent='green', tint='#0d6b3a',
                    popup='fortune2_info_page', info='fortune2_info_btn', claim_txt='claim_txt',
                    claim_btn='claim_btn', toggle='fortune2_print_enable_btn',
                    details='fortune2_betdetails_window'),
    'joker': dict(title='JOKER WHEEL', accent='violet', tint='#5a1f86',
                  popup='joker2_info_page', info='joker2_info_btn', claim_txt='joker2Claim_txt',
                  claim_btn='joker2Claim_btn', toggle='joker2_print_enable_btn',
                  details='joker2_betdetails_window'),
}


def grads():
    return std_grads(P) + [
        lin(P + 'g_violet', [(0, '#b77cff'), (0.45, '#6a2aa8'), (1, '#2e0f52')]),
        lin(P + 'g_violet_lit', [(0, '#dcbcff'), (0.45, '#8f45e0'), (1, '#4a1a80')]),
        lin(P + 'g_tab_off', [(0, '#2a3a8a'), (1, '#0d1440')]),
        lin(P + 'g_paper', [(0, '#fffaf0'), (1, '#f1e4c4')]),
        lin(P + 'g_dim', [(0, '#5b5f78'), (1, '#2b2e40')]),
        rad(P + 'g_ok', [(0, '#8af0b2'), (0.6, '#17a85a'), (1, '#0a5a30')]),
        msg_grad(P),
        lin(P + 'g_body', [(0, '#141d52'), (0.6, '#0b1030'), (1, '#1d1450')]),
    ]


def button(w, h, col, lit=False):
    return pill(P, w, h, col, lit=lit, inset=4, r=12)


def round_button(s, face, glyph):
    c = s / 2
    return '\n'.join([bgbox(s, s),
                      circle(c, c + 2, c - 2, fill='#000', fill_opacity=0.45),
                      circle(c, c, c - 3, fill='url(#%sg_gold)' % P),
                      circle(c, c, c - 7, fill='#3a2606'),
                      circle(c, c, c - 8.5, fill=face),
                      ellipse(c, c - (c - 8) * 0.5, (c - 8) * 0.62, (c - 8) * 0.3, fill='#ffffff', fill_opacity=0.2),
                      glyph])


def info_glyph(s):
    c = s / 2
    return '\n'.join([circle(c, c - s * 0.2, s * 0.065, fill='#fff6dc'),
                      rect(c - s * 0.055, c - s * 0.08, s * 0.11, s * 0.33, rx=s * 0.03, fill='#fff6dc')])


def printer_glyph(s, on):
    c = s / 2
    ink = '#fff6dc' if on else '#9aa0b8'
    out = [rect(c - s * 0.16, c - s * 0.26, s * 0.32, s * 0.16, fill=ink),
           rect(c - s * 0.27, c - s * 0.1, s * 0.54, s * 0.24, rx=s * 0.04, fill=ink),
           rect(c - s * 0.16, c + s * 0.06, s * 0.32, s * 0.2, fill='#ffffff' if on else '#c8ccd8',
                stroke='#3a2606', stroke_width=1.2),
           line(c - s * 0.1, c + s * 0.13, c + s * 0.1, c + s * 0.13, stroke='#3a2606', stroke_width=1.2),
           line(c - s * 0.1, c + s * 0.19, c + s * 0.06, c + s * 0.19, stroke='#3a2606', stroke_width=1.2)]
    if not on:
        out.append(line(c - s * 0.3, c + s * 0.3, c + s * 0.3, c - s * 0.3, stroke='#ff4d6d', stroke_width=s * 0.07,
                        stroke_linecap='round'))
    else:
        out.append(circle(c + s * 0.19, c - s * 0.03, s * 0.035, fill='#3fd27c'))
    return '\n'.join(out)


def calendar_glyph(w, h):
    cx, cy = w / 2, h / 2
    out = [rect(cx - 13, cy - 11, 26, 24, rx=3, fill='#fff6dc'),
           rect(cx - 13, cy - 11, 26, 7, rx=3, fill='#cc0033'),
           rect(cx - 8, cy - 15, 3, 7, rx=1.5, fill='#3a2606'), rect(cx + 5, cy - 15, 3, 7, rx=1.5, fill='#3a2606')]
    for r in range(3):
        for k in range(4):
            out.append(rect(cx - 10 + k * 5.6, cy - 1 + r * 4.4, 3.4, 3, fill='#3a2606', fill_opacity=0.75))
    return '\n'.join(out)


def date_field(w, h):
    return '\n'.join([bgbox(w, h), field(P, 1, 1, w - 2, h - 2)])


def tab(lit):
    w, h = TAB
    if lit:
        return button(w, h, 'goldbtn', lit=True)
    return '\n'.join([bgbox(w, h),
                      rect(4, 6, w - 8, h - 8, rx=12, fill='#000', fill_opacity=0.4),
                      rect(4, 4, w - 8, h - 8, rx=12, fill='url(#%sg_tab_off)' % P,
                           stroke='#f5c542', stroke_opacity=0.55, stroke_width=1.5)])


def solid_panel(w, h, title, title_size, header, rx=18):
    # An opaque body under the shared frame: the game behind does not show through.
    return '\n'.join([rect(4, 7, w - 8, h - 8, rx=rx, fill='#000', fill_opacity=0.5),
                      rect(3, 3, w - 6, h - 6, rx=rx, fill='url(#%sg_body)' % P),
                      panel(P, w, h, rx=rx, title=title, title_size=title_size, header=header)])


def popup_panel(g):
    w, h = POPUP[2], POPUP[3]
    out = [solid_panel(w, h, '%s  \u00b7  INFORMATION' % g['title'], 26, 56)]
    x, y, pw, ph = PAGE
    out.append(rect(x - 14, y - 12, pw + 28, ph + 20, rx=12, fill='#000', fill_opacity=0.3))
    out.append(rect(x - 14, y - 12, pw + 28, ph + 20, rx=12, fill='none', stroke='#f5c542', stroke_opacity=0.25))
    out.append(msgline(P, *MSG))
    return '\n'.join(out)


def details_panel():
    return solid_panel(DETAILS[2], DETAILS[3], 'BET DETAILS', 24, 52, rx=16)


def rules_page(title, lines):
    w, h = PAGE[2], PAGE[3]
    out = [bgbox(w, h), rect(0, 0, w, h, rx=12, fill='url(#%sg_paper)' % P, fill_opacity=0.96),
           rect(6, 6, w - 12, h - 12, rx=9, fill='none', stroke='#c8961e', stroke_width=2),
           text(w / 2, 48, title, 28, fill='#5a3a06')]
    out.append(rect(w * 0.3, 62, w * 0.4, 2, fill='url(#%sg_gold_h)' % P))
    y = 104
    for ln in lines:
        out.append(star5(60, y - 7, 8, fill='#c8961e'))
        out.append(text(82, y, ln, 19, fill='#2a1a00', bold=False, anchor='start'))
        y += 40
    return '\n'.join(out)


FORTUNE_RULES = [
    'A draw every 120 seconds: the wheel stops on one number from 0 to 9.',
    'Lay coins on any of the ten numbers while betting is open.',
    'Betting closes 10 seconds before the draw; a ticket needs 2 points or more.',
    'A winning number pays its stake times the game\'s payout.',
    'A multiplier from 2x to 15x, announced with the result, multiplies the win.',
    'Wins are claimed from Game History or with the ticket id in the claim box.',
    'Game History shows the unclaimed wins; Show All shows every ticket of the day.',
]
JOKER_RULES = [
    'A draw every 120 seconds: the wheel stops on one of twelve court cards.',
    'Stake on single cards, whole suits (rows) or ranks (columns), or pick at random.',
    'Betting closes 10 seconds before the draw; a ticket needs 2 points or more.',
    'A winning card pays its stake times the game\'s payout.',
    'A multiplier from 2x to 15x, announced with the result, multiplies the win.',
    'Wins are claimed from Game History or with the ticket id in the claim box.',
    'Game History shows the unclaimed wins; Show All shows every ticket of the day.',
]
GENERAL_RULES = [
    'Results lists every draw of a chosen day with its result.',
    'Game History lists your unclaimed wins; Show All lists every ticket of the day.',
    'Reprint, cancel or claim the ticket selected in Game History.',
    'Report totals your sales, wins and commission over a range of days.',
    'Every figure shown comes from the operator\'s server.',
]


def looks():
    g = []
    for col in ('blue', 'green', 'red', 'goldbtn', 'violet'):
        g.append(group(P + 'btn_%s_136' % col, button(136, BTN_H, col)))
    g.append(group(P + 'btn_goldbtn_220', button(220, 46, 'goldbtn')))
    g.append(group(P + 'btn_goldbtn_150', button(150, 46, 'goldbtn')))
    g.append(group(P + 'btn_blue_150', button(150, 46, 'blue')))
    g.append(group(P + 'btn_green_132', button(132, 44, 'green')))
    g.append(group(P + 'btn_cal', '\n'.join([button(56, 46, 'blue'), calendar_glyph(56, 46)])))
    g.append(group(P + 'field_220', date_field(220, 46)))
    g.append(group(P + 'field_200', date_field(200, 46)))
    g.append(group(P + 'field_236', date_field(236, 44)))
    g.append(group(P + 'tab_on', tab(True)))
    g.append(group(P + 'tab_off', tab(False)))
    g.append(group(P + 'close', close_btn(P, 52)))
    g.append(group(P + 'info_btn', round_button(60, 'url(#%sg_blue)' % P, info_glyph(60))))
    g.append(group(P + 'print_off', round_button(60, 'url(#%sg_dim)' % P, printer_glyph(60, False))))
    g.append(group(P + 'print_on', round_button(60, 'url(#%sg_ok)' % P, printer_glyph(60, True))))
    for name, gdef in GAMES.items():
        g.append(group(P + 'popup_' + name, popup_panel(gdef)))
    g.append(group(P + 'details_panel', details_panel()))
    g.append(group(P + 'rules_general', rules_page('HOW THE INFORMATION PAGES WORK', GENERAL_RULES)))
    g.append(group(P + 'rules_fortune', rules_page('FORTUNE  \u00b7  RULES', FORTUNE_RULES)))
    g.append(group(P + 'rules_joker', rules_page('JOKER WHEEL  \u00b7  RULES', JOKER_RULES)))
    return g


BTN = {'family': 'Arial', 'size': 17, 'bold': True, 'color': '#fff6dc', 'align': 'center'}
DARK_BTN = dict(BTN, color='#2a1a00')
# "LOAD VALUES", the longest, keeps 14 units each side inside the rim of its 136-unit button
HISTORY_BTN = dict(BTN, size=15)
FIELD = {'family': 'Arial', 'size': 20, 'bold': True, 'color': '#fff6dc', 'align': 'center'}
CAPTION = {'family': 'Arial', 'size': 17, 'bold': True, 'color': '#f5c542', 'align': 'right'}
MESSAGE = {'family': 'Arial', 'size': 19, 'bold': True, 'color': '#ffd966', 'align': 'center'}


def results_page():
    x0 = (PAGE[2] - 520) // 2
    return el('info_result', (PAGE[0], PAGE[1], PAGE[2], PAGE[3]), visible=False, children=[
        el('select_date', (x0, 0, 220, 46), [P + 'field_220'], text='', style=FIELD),
        el('clander1', (x0 + 230, 0, 56, 46), [P + 'btn_cal']),
        el('view_result', (x0 + 300, 0, 220, 46), [P + 'btn_goldbtn_220'], text='VIEW RESULT', style=DARK_BTN),
        el('result_grid', (200, 62, 600, 326)),
        el('result_picker', (x0, 50, 0, 0), z=10),
    ])


HISTORY_BUTTONS = [('loadvalues_btn', 'LOAD VALUES', 'blue'), ('showAll_btn', 'SHOW ALL', 'blue'),
                   ('details_btn', 'DETAILS', 'blue'), ('reprint', 'REPRINT', 'violet'),
                   ('claim', 'CLAIM', 'green'), ('claimAll_btn', 'CLAIM ALL', 'green'), ('cancel', 'CANCEL', 'red')]


def history_page():
    children = [el('history_grid', (0, 0, PAGE[2], 326))]
    for i, (name, label, col) in enumerate(HISTORY_BUTTONS):
        step = (PAGE[2] - 136) // (len(HISTORY_BUTTONS) - 1)
        children.append(el(name, (i * step, 338, 136, BTN_H), [P + 'btn_%s_136' % col], text=label,
                           style=HISTORY_BTN))
    return el('info_gamehistory', (PAGE[0], PAGE[1], PAGE[2], PAGE[3]), visible=True, children=children)


def rules_page_el(game):
    return el('info_rules', (PAGE[0], PAGE[1], PAGE[2], PAGE[3]),
              [P + 'rules_general', P + 'rules_fortune', P + 'rules_general', P + 'rules_joker'],
              visible=False)


def report_page():
    return el('info_report', (PAGE[0], PAGE[1], PAGE[2], PAGE[3]), visible=False, children=[
        el('from_caption', (0, 0, 64, 46), text='FROM', style=CAPTION),
        el('fromDate', (72, 0, 200, 46), [P + 'field_200'], text='', style=FIELD),
        el('calend1', (280, 0, 56, 46), [P + 'btn_cal']),
        el('to_caption', (350, 0, 40, 46), text='TO', style=CAPTION),
        el('toDate', (398, 0, 200, 46), [P + 'field_200'], text='', style=FIELD),
        el('calend2', (606, 0, 56, 46), [P + 'btn_cal']),
        el('view_result', (690, 0, 150, 46), [P + 'btn_goldbtn_150'], text='VIEW REPORT', style=DARK_BTN),
        el('reportPrint', (850, 0, 150, 46), [P + 'btn_blue_150'], text='PRINT', style=BTN),
        el('report_grid', (0, 66, PAGE[2], 100)),
        el('report_note', (0, 190, PAGE[2], 30), text='Totals of this game over the chosen days, as the operator books them.',
           style={'family': 'Arial', 'size': 16, 'bold': False, 'color': '#c9cde8', 'align': 'center'}),
        el('from_picker', (72, 50, 0, 0), z=10),
        el('to_picker', (398, 50, 0, 0), z=10),
    ])


def popup(name, g):
    tabs = []
    for i, (tname, label) in enumerate([('result_btn', 'RESULTS'), ('history_btn', 'GAME HISTORY'),
                                         ('rules_btn', 'RULES'), ('report_btn', 'REPORT')]):
        x = (POPUP[2] - (4 * TAB[0] + 3 * 12)) // 2 + i * (TAB[0] + 12)
        tabs.append(el(tname, (x, TABS_Y, TAB[0], TAB[1]), [P + 'tab_on', P + 'tab_off'], text=label,
                       style=dict(BTN, size=18)))
    tabs[1]['look'] = 1
    for t in (tabs[0], tabs[2], tabs[3]):
        t['look'] = 2
    return el(g['popup'], POPUP, [P + 'popup_' + name], visible=False, z=75, children=tabs + [
        results_page(), history_page(), rules_page_el(name), report_page(),
        el('info_txt', MSG, text='', style=MESSAGE),
        el('close_btn', (POPUP[2] - 66, 14, 52, 52), [P + 'close']),
    ])


def details_window(g):
    w, h = DETAILS[2], DETAILS[3]
    return el(g['details'], DETAILS, [P + 'details_panel'], visible=False, z=76, children=[
        el('ticket_txt', (28, 66, w - 56, 30), text='', style=dict(FIELD, size=17, color='#f5c542')),
        el('result_grid', (28, 100, w - 56, h - 128)),
        el('close_btn', (w - 64, 12, 52, 52), [P + 'close']),
    ])


def layout(name):
    g = GAMES[name]
    els = [
        el(g['info'], (22, 70, 60, 60), [P + 'info_btn'], z=65),
        el(g['toggle'], (418, 70, 60, 60), [P + 'print_off', P + 'print_on'], z=65),
        # a 20-digit ticket id shows whole
        el('claim_frame', (22, 478, 236, 44), [P + 'field_236'], z=65),
        el(g['claim_txt'], (28, 480, 224, 40), kind='input', text='',
           style={'family': 'Arial', 'size': 18, 'bold': True, 'color': '#fff6dc', 'align': 'center'}, z=66),
        el(g['claim_btn'], (346, 478, 132, 44), [P + 'btn_green_132'], text='CLAIM', style=BTN, z=65),
        popup(name, g),
        details_window(g),
    ]
    return {'art': ['wheel_info'], 'elements': els}


comment = 'made by assets/art/generators/gen_wheel_info.py; do not edit'
open(os.path.join(ASSETS, 'art/wheel_info.svg'), 'w').write(svgdoc(comment, grads(), looks()))
for name in GAMES:
    json.dump(layout(name), open(os.path.join(ASSETS, 'layouts/wheel_info_%s.json' % name), 'w'), indent=1)
