#!/usr/bin/env python3
"""Writes the economy screens of main.json's menu: the daily bonus. What this script owns is
replaced on every run, the rest of the scene is kept as it is:

  MenuCanvas/MainMenu/DailyBonus         dailyBonus_main: decides when the bonus screen opens
  MenuCanvas/MainMenu/DailyBonusScreen   dailyBonus_UI: six day boxes, their texts, the back button

and it links the language list's first choice to the bonus. Run from anywhere:
python3 assets/scenes/make_economy.py (with --check it only says whether main.json is what it writes).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_town import comp, rect  # noqa: E402

MENU = "MenuCanvas/MainMenu/"
BONUS = MENU + "DailyBonusScreen"
OWNED = ("DailyBonus", "DailyBonusScreen")

DAYS = [
    ("300 Cash", "Day 1: 300 cash for coming back."),
    ("Energy Drink x3", "Day 2: three energy drinks to heal in play."),
    ("900 Cash", "Day 3: 900 cash."),
    ("Power Drink x3", "Day 4: three power drinks to heal in play."),
    ("1500 Cash", "Day 5: 1500 cash."),
    ("New Weapon", "Day 6: a new weapon for your inventory."),
]


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def text(name, anchor, pos, size, words, font=24, color="#ffffff"):
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos,
                [comp("Text", text=words, fontSize=font, alignment="MiddleCenter", color=color, raycastTarget=False)])


def image(name, anchor, pos, size, color, sprite=None, active=True):
    fields = {"color": color, "raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
    o = rect(name, anchor, anchor, (0.5, 0.5), size, pos, [comp("Image", **fields)])
    if not active:
        o["active"] = False
    return o


def day_box(i, title):
    x = -330 + 132 * i
    # Children in the order the screen reads them: 2 is the status image, 3 the highlight.
    return rect("Day%d" % (i + 1), (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (120, 150), (x, 40),
                [comp("Image", color="#34506e"),
                 comp("Button", onClick=[call(BONUS, "dailyBonus_UI", "functionSelectMainBox", i)])],
                [text("Day", (0.5, 1), (0, -20), (110, 30), "DAY %d" % (i + 1), 22),
                 text("Prize", (0.5, 0.5), (0, 0), (110, 50), title, 16, "#ffe9a0"),
                 image("Status", (0.5, 0), (0, 26), (36, 36), "#ffffff", "sprites/ui/lock.png", active=False),
                 image("Highlight", (0.5, 0.5), (0, 0), (120, 150), "#ffd24a55", active=False)])


def bonus_screen():
    boxes = rect("Boxes", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (800, 160), (0, 0),
                 children=[day_box(i, t) for i, (t, _) in enumerate(DAYS)])
    # Boxes are laid out in the screen's space; the group only holds them in day order.
    for b in boxes["children"]:
        b["components"][0]["fields"]["anchoredPosition"][1] = 40
    shines = rect("Shines", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (800, 160), (0, 0),
                  children=[image("Shine%d" % (i + 1), (0.5, 0.5), (-330 + 132 * i, 40), (132, 162), "#fff6c040",
                                  active=False) for i in range(6)])
    back = rect("Back", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (220, 56), (0, -230),
                [comp("Image", color="#8e3b2f"),
                 comp("Button", onClick=[call(BONUS, "dailyBonus_UI", "zbackButton_ref"),
                                         call(BONUS, "GameObject", "SetActive", False)]),
                 comp("BackButton")],
                [text("Text", (0.5, 0.5), (0, 0), (220, 56), "BACK", 24)])
    ring = image("SelectedRing", (0.5, 0.5), (0, 40), (130, 160), "#ffffff", "sprites/ui/ring.png", active=False)
    fields = {
        "boxesRects": BONUS + "/Boxes",
        "shineBox": BONUS + "/Shines",
        "iconName": BONUS + "/IconName",
        "iconDetail": BONUS + "/IconDetail",
        "dlArray": [{"title": t, "desc": d} for t, d in DAYS],
        "tick": "sprites/ui/tick.png",
        "tickLess": "sprites/ui/lock.png",
        "selectedRing": BONUS + "/SelectedRing",
    }
    o = rect("DailyBonusScreen", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
             [comp("Image", color="#000000c8"), comp("dailyBonus_UI", **fields)],
             [text("Heading", (0.5, 0.5), (0, 230), (700, 60), "DAILY BONUS", 40, "#ffd24a"),
              shines, boxes, ring,
              text("IconName", (0.5, 0.5), (0, -100), (700, 44), "", 30),
              text("IconDetail", (0.5, 0.5), (0, -150), (760, 40), "", 22, "#d8e0ea"),
              back])
    o["active"] = False
    return o


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise SystemExit("main.json has no object " + name)


def splice(scene):
    main_menu = find(find(scene["objects"], "MenuCanvas")["children"], "MainMenu")
    children = [c for c in main_menu["children"] if c["name"] not in OWNED]
    # Just before the mission list, which make_main.py always writes last: each script then keeps
    # the other's order.
    at = next((i for i, c in enumerate(children) if c["name"] == "MissionList"), len(children))
    children[at:at] = [rect("DailyBonus", (0, 0), (0, 0), (0.5, 0.5), (0, 0), (0, 0),
                            [comp("dailyBonus_main", dailyBonusGO=BONUS)]),
                       bonus_screen()]
    main_menu["children"] = children
    language = find(main_menu["children"], "LanguagePanel")
    for component in language["components"]:
        if component["type"] == "LanguageSelection":
            component["fields"]["dailyBonus_MainObj"] = MENU + "DailyBonus"
    return scene


if __name__ == "__main__":
    # --check: write nothing; fail when main.json differs from what this script would write.
    path = os.path.join(HERE, "main.json")
    with open(path) as f:
        current = f.read()
    text = json.dumps(splice(json.loads(current)), indent=1, ensure_ascii=False) + "\n"
    if sys.argv[1:] == ["--check"]:
        if text != current:
            print("assets/scenes/main.json differs from what assets/scenes/make_economy.py writes: run it and commit the result")
            sys.exit(1)
    else:
        with open(path, "w") as f:
            f.write(text)
