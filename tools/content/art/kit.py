"""The interface kit: buttons in their normal, pressed and grey states, panels, frames,
bars, badges, tabs, stars and arrows. Stretchable ones carry 9-slice borders (left,
bottom, right, top, in pixels): corners stay, edges and centre stretch."""

import symbols as S
from draw import Canvas, star_points
from style import OUTLINE, QUALITY, UI, shade


def _button(col, dark, pressed=False):
    def f(c):
        off = 0.06 if pressed else 0.0
        c.rrect(0.03, 0.06 + off, 0.97, 0.94, 0.3, dark)
        c.rrect(0.03, 0.04 + off, 0.97, 0.82 + off * 0.5, 0.3, col)
        c.band(0.12, 0.12 + off, 0.88, 0.34 + off, 0.15, col)
    return f


def _panel(col, edge):
    def f(c):
        c.rrect(0.02, 0.02, 0.98, 0.98, 0.16, edge)
        c.rrect(0.08, 0.08, 0.92, 0.92, 0.12, col, outline=False)
    return f


def _flat(col, r=0.25, outline=True):
    def f(c):
        c.rrect(0.03, 0.03, 0.97, 0.97, r, col, outline=outline)
    return f


def _bar(col):
    def f(c):
        c.rrect(0.02, 0.06, 0.98, 0.94, 0.45, col)
        c.band(0.1, 0.16, 0.9, 0.4, 0.2, col)
    return f


def _frame(c):
    c.rrect(0.04, 0.04, 0.96, 0.96, 0.2, UI["panel_edge"])
    c.rrect(0.14, 0.14, 0.86, 0.86, 0.14, shade(UI["panel"], 0.9), outline=False)


def _badge(c):
    c.ellipse(0.5, 0.5, 0.42, 0.42, UI["badge"])
    c.ellipse(0.42, 0.38, 0.12, 0.1, (255, 200, 190), outline=False)


def _close(c):
    c.ellipse(0.5, 0.5, 0.44, 0.44, (214, 80, 64))
    c.stroke([(0.32, 0.32), (0.68, 0.68)], color=(255, 255, 255), width=c.line * 2)
    c.stroke([(0.68, 0.32), (0.32, 0.68)], color=(255, 255, 255), width=c.line * 2)


def _arrow(direction):
    pts = {"right": [(0.25, 0.15), (0.85, 0.5), (0.25, 0.85)], "left": [(0.75, 0.15), (0.15, 0.5), (0.75, 0.85)],
           "up": [(0.15, 0.75), (0.5, 0.15), (0.85, 0.75)], "down": [(0.15, 0.25), (0.5, 0.85), (0.85, 0.25)]}[direction]

    def f(c):
        c.poly(pts, UI["button"])
    return f


def _star(col):
    def f(c):
        c.poly(star_points(0.5, 0.53, 0.45), col)
    return f


def _tab(col):
    def f(c):
        c.rrect(0.03, 0.06, 0.97, 1.2, 0.3, col)
        c.band(0.12, 0.16, 0.88, 0.36, 0.15, col)
    return f


def _dot(c):
    c.ellipse(0.5, 0.5, 0.46, 0.46, (255, 255, 255), outline=False)


def _white(c):
    c.d.rectangle([0, 0, c.w * 4, c.h * 4], fill=(255, 255, 255, 255))


def _shade_strip(c):
    c.rrect(0.0, 0.0, 1.0, 1.0, 0.3, (40, 30, 26, 215), outline=False)


def _tip(c):
    c.rrect(0.03, 0.03, 0.97, 0.97, 0.3, (48, 36, 30, 235))
    c.rrect(0.1, 0.1, 0.9, 0.4, 0.2, (80, 62, 52, 255), outline=False)


def _lock(c):
    c.rrect(0.0, 0.0, 1.0, 1.0, 0.25, (30, 24, 20, 150), outline=False)
    S.lock(c, 0.5, 0.55, 0.3, UI["grey"])


def _knob(c):
    c.ellipse(0.5, 0.5, 0.42, 0.42, UI["button"])


# name -> (width, height, drawing, border or None)
def _ring(col):
    def f(c):
        c.rrect(0.03, 0.03, 0.97, 0.97, 0.2, col)
        c.rrect(0.16, 0.16, 0.84, 0.84, 0.14, (0, 0, 0, 0), outline=False)
    return f


def _mark(kind):
    def f(c):
        if kind == "check":
            S.check(c, 0.5, 0.5, 0.44)
        else:
            S.lock(c, 0.5, 0.55, 0.36, UI["grey"])
    return f


KIT = {
    "UI/button": (96, 48, _button(UI["button"], UI["button_dark"]), (18, 18, 18, 18)),
    "UI/button_pressed": (96, 48, _button(shade(UI["button"], 0.85), shade(UI["button_dark"], 0.85), True),
                          (18, 18, 18, 18)),
    "UI/button_grey": (96, 48, _button(UI["grey"], UI["grey_dark"]), (18, 18, 18, 18)),
    "UI/button_green": (96, 48, _button(UI["green"], UI["green_dark"]), (18, 18, 18, 18)),
    "UI/button_green_pressed": (96, 48, _button(shade(UI["green"], 0.85), shade(UI["green_dark"], 0.85), True),
                                (18, 18, 18, 18)),
    "UI/button_blue": (96, 48, _button(UI["blue"], UI["blue_dark"]), (18, 18, 18, 18)),
    "UI/button_blue_pressed": (96, 48, _button(shade(UI["blue"], 0.85), shade(UI["blue_dark"], 0.85), True),
                               (18, 18, 18, 18)),
    # The boost packs' fixed price buttons: plain green, their cell writes the price on them.
    **{"Gift/button_$ " + price: (96, 48, _button(UI["green"], UI["green_dark"]), (18, 18, 18, 18))
       for price in ("19.9", "9.49", "7.99")},
    # The buttons the code names by colour: claim orange, go green, other blue.
    "Common/button_chengse": (96, 48, _button(UI["button"], UI["button_dark"]), (18, 18, 18, 18)),
    "Common/button_lvse_2": (96, 48, _button(UI["green"], UI["green_dark"]), (18, 18, 18, 18)),
    "Common/button_lanse_2": (96, 48, _button(UI["blue"], UI["blue_dark"]), (18, 18, 18, 18)),
    "UI/panel": (96, 96, _panel(UI["panel"], UI["panel_edge"]), (30, 30, 30, 30)),
    "UI/panel_dark": (64, 64, _shade_strip, (20, 20, 20, 20)),
    "UI/frame": (64, 64, _frame, (20, 20, 20, 20)),
    "UI/tip": (64, 64, _tip, (22, 22, 22, 22)),
    "UI/bar_back": (64, 24, _bar(UI["track"]), (12, 10, 12, 10)),
    "UI/bar_fill": (64, 24, _bar(UI["fill"]), (12, 10, 12, 10)),
    "UI/bar_fill_orange": (64, 24, _bar(UI["button"]), (12, 10, 12, 10)),
    "UI/badge": (24, 24, _badge, None),
    "UI/tab_on": (80, 40, _tab(UI["tab_on"]), (16, 8, 16, 16)),
    "UI/tab_off": (80, 40, _tab(UI["tab_off"]), (16, 8, 16, 16)),
    "UI/close": (40, 40, _close, None),
    "UI/arrow_left": (32, 32, _arrow("left"), None),
    "UI/arrow_right": (32, 32, _arrow("right"), None),
    "UI/arrow_up": (32, 32, _arrow("up"), None),
    "UI/arrow_down": (32, 32, _arrow("down"), None),
    "UI/star_on": (32, 32, _star(UI["star"]), None),
    "UI/star_off": (32, 32, _star(UI["star_off"]), None),
    "UI/lock": (48, 48, _lock, (14, 14, 14, 14)),
    "UI/dot": (16, 16, _dot, None),
    "UI/white": (8, 8, _white, (3, 3, 3, 3)),
    "UI/knob": (32, 32, _knob, None),
    # The collection book's card faces, one per hero quality.
    "Illustrated/di_tujian_lanse_1": (64, 64, _panel(shade(QUALITY["Rare"], 0.55), QUALITY["Rare"]), (20, 20, 20, 20)),
    "Illustrated/di_tujian_zise_1": (64, 64, _panel(shade(QUALITY["Epic"], 0.55), QUALITY["Epic"]), (20, 20, 20, 20)),
    "Illustrated/di_tujian_chengse_1": (64, 64, _panel(shade(QUALITY["Legend"], 0.55), QUALITY["Legend"]),
                                        (20, 20, 20, 20)),
    "Sprites/jindutiao_difang": (64, 12, _bar((220, 70, 60)), (6, 5, 6, 5)),
    "Sprites/jindutiao_wofang": (64, 12, _bar((110, 200, 80)), (6, 5, 6, 5)),
    # The sign-in calendar: day cards by rarity, the week bars reached and not, the
    # selection ring and the claimed check.
    "SignIn/button_pu": (96, 96, _panel((150, 196, 240), (60, 100, 150)), (24, 24, 24, 24)),
    "SignIn/button_xiyou": (96, 96, _panel((196, 160, 240), (110, 70, 160)), (24, 24, 24, 24)),
    "SignIn/button_zhangui": (96, 96, _panel((250, 196, 120), (180, 110, 40)), (24, 24, 24, 24)),
    "SignIn/button_day7": (96, 96, _panel((255, 220, 110), (200, 140, 30)), (24, 24, 24, 24)),
    "SignIn/kuang_dangqianriqi": (96, 96, _panel((252, 232, 196), (200, 130, 60)), (30, 30, 30, 30)),
    "SignIn/kuang_weidaoriqi": (96, 96, _panel((214, 208, 200), (130, 124, 118)), (30, 30, 30, 30)),
    "SignIn/kuang_xuanzhong": (64, 64, _ring((255, 236, 90)), (20, 20, 20, 20)),
    "SignIn/icon_gou": (48, 48, _mark("check"), None),
    # The passes: a step's reward frame, claimable or not, its lock and its claimed check.
    "Numerical/kuang_daojudi_2": (150, 150, _panel(UI["panel"], UI["panel_edge"]), None),
    "Numerical/kuang_daojudi_2_kelingqu": (150, 150, _panel((236, 250, 200), UI["green"]), None),
    "Numerical/icon_suotou": (56, 56, _mark("lock"), None),
    "Numerical/gou_renwuwancheng": (56, 56, _mark("check"), None),
}


def draw(name):
    w, h, f, border = KIT[name]
    c = Canvas(w, h)
    f(c)
    return c.result(), border
