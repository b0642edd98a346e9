#!/usr/bin/env python3
"""Writes the economy screens of main.json's menu: the inventory and the daily bonus. What this
script owns is replaced on every run, the rest of the scene is kept as it is:

  MenuCanvas/MainMenu/InventoryPanel     highSchool_Inventory and shop_script_gen: weapons and items,
                                         buying, equipping, the confirmation; its CashPanel (the cash
                                         video) is kept as the scene has it, opened from the screen
  MenuCanvas/MainMenu/Characters, Profile   the menu's buttons of the two screens below
  MenuCanvas/MainMenu/PlayerSelectionPanel  PlayerSelection: browse, buy, unlock and select characters
  MenuCanvas/MainMenu/ProfilePanel          characterProfileUI: level and stats
  MenuCanvas/MainMenu/DailyBonus         dailyBonus_main: decides when the bonus screen opens
  MenuCanvas/MainMenu/DailyBonusScreen   dailyBonus_UI: six day boxes, their texts, the back button

and it links the language list's first choice to the bonus. It also writes the screens' localisation
terms into ../localisation/tables.json. Run from anywhere:
python3 assets/scenes/make_economy.py (with --check it only says whether main.json is what it writes).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_town import comp, rect  # noqa: E402
from main_gameplay_parts import LOOKS  # noqa: E402
from main_streets_parts import PAINTS  # noqa: E402

MENU = "MenuCanvas/MainMenu/"
BONUS = MENU + "DailyBonusScreen"
INV = MENU + "InventoryPanel"
SEL = MENU + "PlayerSelectionPanel"
PROFILE = MENU + "ProfilePanel"
OWNED = ("DailyBonus", "DailyBonusScreen", "Characters", "Profile", "PlayerSelectionPanel", "ProfilePanel")

CHARACTERS = [  # name, price, description; their looks are LOOKS and their cars' paints PAINTS, in this order
    ("Max", 0, "The new kid in town, quick on his feet."),
    ("Lena", 200, "Captain of the rowing team; nobody outlasts her."),
    ("Bruno", 3000, "The harbour's strongest arms."),
    ("Kai", 5000, "Knows every alley of the old town."),
]

WEAPONS = [  # name, price, (power, speed, reach), description, preview colour
    ("Boxing Gloves", 300, (4, 9, 2), "Light and quick: every punch lands.", "#c0392b"),
    ("Baseball Bat", 300, (6, 6, 6), "A solid swing with a good reach.", "#b08850"),
    ("Hockey Stick", 900, (6, 5, 8), "Keeps trouble at a distance.", "#2e86c1"),
    ("Crowbar", 1200, (8, 5, 5), "Heavy iron for heavy hits.", "#7f8c8d"),
    ("Katana", 2000, (9, 8, 7), "A sharp, fast blade.", "#d5d8dc"),
    ("Sledgehammer", 3000, (10, 2, 6), "Slow, and nothing stands after it.", "#5d4037"),
]
ITEMS = [  # name, price, kind, description, preview colour
    ("Energy Drink", 100, "multiple", "Drink in play: +50 health.", "#27ae60"),
    ("Power Drink", 200, "multiple", "Drink in play: +100 health.", "#8e44ad"),
    ("Cap", 400, "single", "A cap to wear in town.", "#e67e22"),
    ("Sunglasses", 500, "single", "Cool in the harbour sun.", "#34495e"),
]

LANGUAGES = ["English", "Deutsch", "Español", "Français"]
# The screens' words by localisation term, in LANGUAGES order. A text whose words are a term
# carries a Localize with it; the names and descriptions of the weapons and items are their own
# terms, which the inventory hands its Localize texts.
TERMS = {
    "Menu/Characters": ["CHARACTERS", "FIGUREN", "PERSONAJES", "PERSONNAGES"],
    "Menu/Profile": ["PROFILE", "PROFIL", "PERFIL", "PROFIL"],
    "Common/Back": ["BACK", "ZURÜCK", "VOLVER", "RETOUR"],
    "Common/OK": ["OK", "OK", "ACEPTAR", "OK"],
    "Shop/Cash": ["CASH", "GELD", "DINERO", "ARGENT"],
    "Shop/Weapons": ["WEAPONS", "WAFFEN", "ARMAS", "ARMES"],
    "Shop/Items": ["ITEMS", "SACHEN", "OBJETOS", "OBJETS"],
    "Shop/Buy": ["BUY", "KAUFEN", "COMPRAR", "ACHETER"],
    "Shop/WatchVideo": ["FREE: WATCH VIDEO", "GRATIS: VIDEO ANSEHEN", "GRATIS: VER VÍDEO", "GRATUIT : VOIR LA VIDÉO"],
    "Shop/Equip": ["EQUIP", "AUSRÜSTEN", "EQUIPAR", "ÉQUIPER"],
    "Shop/Equipped": ["EQUIPPED", "AUSGERÜSTET", "EQUIPADO", "ÉQUIPÉ"],
    "Shop/Power": ["POWER", "KRAFT", "POTENCIA", "PUISSANCE"],
    "Shop/Speed": ["SPEED", "TEMPO", "VELOCIDAD", "VITESSE"],
    "Shop/Reach": ["REACH", "REICHWEITE", "ALCANCE", "PORTÉE"],
    "Shop/EnergyCount": ["Energy:", "Energie:", "Energía:", "Énergie :"],
    "Shop/PowerCount": ["Power:", "Kraft:", "Poder:", "Force :"],
    "Characters/Select": ["SELECT", "WÄHLEN", "ELEGIR", "CHOISIR"],
    "Characters/Selected": ["SELECTED", "GEWÄHLT", "ELEGIDO", "CHOISI"],
    "Characters/OutOfCash": ["Not enough cash for this character.", "Nicht genug Geld für diese Figur.",
                             "No tienes dinero suficiente para este personaje.", "Pas assez d'argent pour ce personnage."],
    "Characters/Unlocked": ["Unlocked!", "Freigeschaltet!", "¡Desbloqueado!", "Débloqué !"],
    "Profile/Strength": ["STRENGTH", "STÄRKE", "FUERZA", "FORCE"],
    "Profile/Stamina": ["STAMINA", "AUSDAUER", "RESISTENCIA", "ENDURANCE"],
    "Profile/Charm": ["CHARM", "CHARME", "ENCANTO", "CHARME"],
    "Bonus/Title": ["DAILY BONUS", "TAGESBONUS", "BONO DIARIO", "BONUS DU JOUR"],
    "300 Cash": ["300 Cash", "300 Geld", "300 de dinero", "300 d'argent"],
    "Energy Drink x3": ["Energy Drink x3", "Energydrink x3", "Bebida energética x3", "Boisson énergisante x3"],
    "900 Cash": ["900 Cash", "900 Geld", "900 de dinero", "900 d'argent"],
    "Power Drink x3": ["Power Drink x3", "Kraftdrink x3", "Bebida de poder x3", "Boisson de force x3"],
    "1500 Cash": ["1500 Cash", "1500 Geld", "1500 de dinero", "1500 d'argent"],
    "New Weapon": ["New Weapon", "Neue Waffe", "Arma nueva", "Nouvelle arme"],
    "Boxing Gloves": ["Boxing Gloves", "Boxhandschuhe", "Guantes de boxeo", "Gants de boxe"],
    "Light and quick: every punch lands.": ["Light and quick: every punch lands.", "Leicht und schnell: Jeder Schlag sitzt.",
                                            "Ligeros y rápidos: cada golpe acierta.", "Légers et rapides : chaque coup porte."],
    "Baseball Bat": ["Baseball Bat", "Baseballschläger", "Bate de béisbol", "Batte de baseball"],
    "A solid swing with a good reach.": ["A solid swing with a good reach.", "Ein kräftiger Schwung mit guter Reichweite.",
                                         "Un golpe sólido con buen alcance.", "Un coup solide avec une bonne portée."],
    "Hockey Stick": ["Hockey Stick", "Hockeyschläger", "Palo de hockey", "Crosse de hockey"],
    "Keeps trouble at a distance.": ["Keeps trouble at a distance.", "Hält Ärger auf Abstand.",
                                     "Mantiene los problemas a distancia.", "Tient les ennuis à distance."],
    "Crowbar": ["Crowbar", "Brecheisen", "Palanca", "Pied-de-biche"],
    "Heavy iron for heavy hits.": ["Heavy iron for heavy hits.", "Schweres Eisen für schwere Treffer.",
                                   "Hierro pesado para golpes duros.", "Du fer lourd pour des coups lourds."],
    "Katana": ["Katana", "Katana", "Katana", "Katana"],
    "A sharp, fast blade.": ["A sharp, fast blade.", "Eine scharfe, schnelle Klinge.", "Una hoja afilada y rápida.",
                             "Une lame tranchante et rapide."],
    "Sledgehammer": ["Sledgehammer", "Vorschlaghammer", "Mazo", "Masse"],
    "Slow, and nothing stands after it.": ["Slow, and nothing stands after it.", "Langsam, doch danach steht nichts mehr.",
                                           "Lento, y nada queda en pie después.", "Lente, et rien ne tient debout après."],
    "Energy Drink": ["Energy Drink", "Energydrink", "Bebida energética", "Boisson énergisante"],
    "Drink in play: +50 health.": ["Drink in play: +50 health.", "Im Spiel trinken: +50 Gesundheit.",
                                   "Bébela en el juego: +50 de salud.", "À boire en jeu : +50 de santé."],
    "Power Drink": ["Power Drink", "Kraftdrink", "Bebida de poder", "Boisson de force"],
    "Drink in play: +100 health.": ["Drink in play: +100 health.", "Im Spiel trinken: +100 Gesundheit.",
                                    "Bébela en el juego: +100 de salud.", "À boire en jeu : +100 de santé."],
    "Cap": ["Cap", "Kappe", "Gorra", "Casquette"],
    "A cap to wear in town.": ["A cap to wear in town.", "Eine Kappe für die Stadt.", "Una gorra para llevar por la ciudad.",
                               "Une casquette à porter en ville."],
    "Sunglasses": ["Sunglasses", "Sonnenbrille", "Gafas de sol", "Lunettes de soleil"],
    "Cool in the harbour sun.": ["Cool in the harbour sun.", "Cool in der Hafensonne.", "Con estilo bajo el sol del puerto.",
                                 "Cool sous le soleil du port."],
}
for _d in range(1, 7):
    TERMS["Bonus/Day%d" % _d] = ["DAY %d" % _d, "TAG %d" % _d, "DÍA %d" % _d, "JOUR %d" % _d]
# Terms the other screens brought along already.
SHARED_TERMS = ("Menu/Inventory", "Menu/Play", "Common/Yes", "Common/No")
TABLES = os.path.join(HERE, "..", "localisation", "tables.json")


def english(term):
    if term in TERMS:
        return TERMS[term][0]
    with open(TABLES) as f:
        return json.load(f)["terms"][term]["English"]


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


def text(name, anchor, pos, size, words, font=24, color="#ffffff", localized=False):
    """A text; when `words` is a term (or `localized` is set: the game hands it its terms) it
    carries a Localize too."""
    term = words in TERMS or words in SHARED_TERMS
    components = [comp("Text", text=english(words) if term else words, fontSize=font, alignment="MiddleCenter",
                       color=color, raycastTarget=False)]
    if term:
        components.append(comp("Localize", Term=words))
    elif localized:
        components.append(comp("Localize", Term=""))
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos, components)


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
                [text("Day", (0.5, 1), (0, -20), (110, 30), "Bonus/Day%d" % (i + 1), 22),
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
                [text("Text", (0.5, 0.5), (0, 0), (220, 56), "Common/Back", 24)])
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
             [text("Heading", (0.5, 0.5), (0, 230), (700, 60), "Bonus/Title", 40, "#ffd24a"),
              shines, boxes, ring,
              text("IconName", (0.5, 0.5), (0, -100), (700, 44), "", 30),
              text("IconDetail", (0.5, 0.5), (0, -150), (760, 40), "", 22, "#d8e0ea"),
              back])
    o["active"] = False
    return o


def button(name, anchor, pos, size, color, words, clicks, back=False, active=True, font=22):
    components = [comp("Image", color=color), comp("Button", onClick=clicks)]
    if back:
        components.append(comp("BackButton"))
    o = rect(name, anchor, anchor, (0.5, 0.5), size, pos, components, [text("Text", (0.5, 0.5), (0, 0), size, words, font)])
    if not active:
        o["active"] = False
    return o


def entry_box(name, i, x, y, title, clicks):
    # Child 1 is the selection image.
    return rect(name, (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (118, 70), (x, y),
                [comp("Image", color="#34506e"), comp("Button", onClick=clicks)],
                [text("Name", (0.5, 0.5), (0, 0), (112, 60), title, 15),
                 image("Selection", (0.5, 0.5), (0, 0), (118, 70), "#ffd24a", active=False)])


def bar(name, y):
    return rect(name + "Back", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (220, 14), (60, y), [comp("Image", color="#1c2633", raycastTarget=False)],
                [rect(name, (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
                      [comp("Image", color="#ffd24a", raycastTarget=False, type="Filled", fillMethod="Horizontal")])])


def inventory_screen(cash_panel):
    inv = "highSchool_Inventory"
    boxes = []
    for i, (name, _, _, _, _) in enumerate(WEAPONS):
        boxes.append(entry_box("Weapon%d" % (i + 1), i, -330 + 132 * i, 40, name,
                               [call(INV, inv, "setCategory", 0), call(INV, inv, "function_weaponBoxes", i)]))
    for i, (name, _, _, _, _) in enumerate(ITEMS):
        boxes.append(entry_box("Item%d" % (i + 1), i, -330 + 132 * i, -40, name,
                               [call(INV, inv, "setCategory", 1), call(INV, inv, "function_itemBoxes", i)]))
    item_list = rect("ItemList", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (820, 180), (0, 150), children=[
        text("WeaponsLabel", (0.5, 0.5), (-460, 40), (110, 30), "Shop/Weapons", 16, "#ffd24a"),
        text("ItemsLabel", (0.5, 0.5), (-460, -40), (110, 30), "Shop/Items", 16, "#ffd24a"),
        rect("Boxes", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (820, 180), (0, 0), children=boxes)])
    previews = [image("Preview%d" % (i + 1), (0.5, 0.5), (-390, -120), (140, 140), c[4], active=False)
                for i, c in enumerate(WEAPONS + ITEMS)]
    buy_panel = rect("BuyPanel", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("Image", color="#000000c0")], [
        rect("Box", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (700, 260), (0, 0), [comp("Image", color="#26303c")], [
            text("Message", (0.5, 0.5), (0, 50), (660, 80), "", 24),
            button("Yes", (0.5, 0.5), (-120, -60), (200, 56), "#2e7d32", "Common/Yes",
                   [call(INV, "shop_script_gen", "buyButtonYes"), call(INV + "/Title", "GameObject", "SetActive", True),
                    call(INV + "/ItemList", "GameObject", "SetActive", True)]),
            button("No", (0.5, 0.5), (120, -60), (200, 56), "#8e3b2f", "Common/No",
                   [call(INV, "shop_script_gen", "buyButtonNo"), call(INV + "/Title", "GameObject", "SetActive", True),
                    call(INV + "/ItemList", "GameObject", "SetActive", True)], back=True)])])
    buy_panel["active"] = False
    cash_panel["active"] = False
    for c in cash_panel["children"]:
        if c["name"] == "Main":
            for b in c["children"]:
                if b["name"] == "Close":
                    for component in b["components"]:
                        if component["type"] == "Button":
                            component["fields"]["onClick"] = [call(INV + "/CashPanel", "GameObject", "SetActive", False)]
    inventory = {
        "selectionRing": "sprites/ui/ring.png",
        "arrayPricesWeapons": [w[1] for w in WEAPONS],
        "arrayPricesItems": [t[1] for t in ITEMS],
        "buttonBuy": INV + "/Actions/Buy",
        "buttonEquip": INV + "/Actions/Equip",
        "buttonEquipped": INV + "/Actions/Equipped",
        "WatchVideo": INV + "/Actions/WatchVideo",
        "buttonBuyPrice": INV + "/Actions/Buy/Price",
        "drinkQntytext1": INV + "/Drinks/Drink1",
        "drinkQntytext2": INV + "/Drinks/Drink2",
        "WeaponBoxes": INV + "/ItemList/Boxes",
        "weaponObjects": [INV + "/Previews/Preview%d" % (i + 1) for i in range(len(WEAPONS) + len(ITEMS))],
        "weaponDetails": [{"itemName": w[0], "opt1": w[2][0], "opt2": w[2][1], "opt3": w[2][2], "desc": w[3]} for w in WEAPONS],
        "itemDetails": [{"itemName": t[0], "desc": t[3]} for t in ITEMS],
        "itemsTypes": [t[2] for t in ITEMS],
        "UI_Things": {"WeaponName": INV + "/Details/Name", "WeaponDetail": INV + "/Details/Detail",
                      "opt1": INV + "/Details/PowerBack/Power", "opt2": INV + "/Details/SpeedBack/Speed",
                      "opt3": INV + "/Details/ReachBack/Reach",
                      "ItemName": INV + "/Details/Name", "ItemDetail": INV + "/Details/Detail"},
        "CASH_CANVAS": INV + "/CashPanel",
    }
    shop = {"buyPanel": INV + "/BuyPanel", "Title": INV + "/Title", "itemList": INV + "/ItemList",
            "buyMSG": INV + "/BuyPanel/Box/Message", "myCashWeapon": INV + "/Cash", "myCashPlySel": SEL + "/Cash"}
    details = rect("Details", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (520, 200), (60, -120), children=[
        text("Name", (0.5, 0.5), (0, 80), (500, 40), "", 28, localized=True),
        text("Detail", (0.5, 0.5), (0, 40), (500, 36), "", 18, "#d8e0ea", localized=True),
        text("PowerLabel", (0.5, 0.5), (-140, 0), (120, 24), "Shop/Power", 14), bar("Power", 0),
        text("SpeedLabel", (0.5, 0.5), (-140, -26), (120, 24), "Shop/Speed", 14), bar("Speed", -26),
        text("ReachLabel", (0.5, 0.5), (-140, -52), (120, 24), "Shop/Reach", 14), bar("Reach", -52)])
    actions = rect("Actions", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (300, 200), (470, -120), children=[
        rect("Buy", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (220, 56), (0, 60),
             [comp("Image", color="#2e7d32"), comp("Button", onClick=[call(INV, "highSchool_Inventory", "buttonFunc_Buy")])],
             [text("Text", (0.5, 0.5), (-40, 0), (120, 56), "Shop/Buy", 22), text("Price", (0.5, 0.5), (55, 0), (100, 56), "", 20, "#ffd24a")]),
        button("WatchVideo", (0.5, 0.5), (0, -10), (220, 56), "#1565c0", "Shop/WatchVideo",
               [call(INV, "highSchool_Inventory", "WatchVideoToUnLockWeapon")], font=16),
        button("Equip", (0.5, 0.5), (0, 60), (220, 56), "#f39c12", "Shop/Equip",
               [call(INV, "highSchool_Inventory", "buttonFunc_Equip")], active=False),
        button("Equipped", (0.5, 0.5), (0, 60), (220, 56), "#6d4c41", "Shop/Equipped",
               [call(INV, "highSchool_Inventory", "buttonFunc_Equipped")], active=False)])
    drinks = rect("Drinks", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (300, 30), (-390, -220), children=[
        text("Label1", (0.5, 0.5), (-90, 0), (120, 30), "Shop/EnergyCount", 16), text("Drink1", (0.5, 0.5), (-30, 0), (40, 30), "0", 16),
        text("Label2", (0.5, 0.5), (40, 0), (120, 30), "Shop/PowerCount", 16), text("Drink2", (0.5, 0.5), (100, 0), (40, 30), "0", 16)])
    o = rect("InventoryPanel", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
             [comp("Image", color="#101822ff"), comp("highSchool_Inventory", **inventory), comp("shop_script_gen", **shop)],
             [text("Title", (0, 1), (220, -40), (400, 60), "Menu/Inventory", 38, "#ffd24a"),
              text("CashLabel", (1, 1), (-230, -40), (100, 40), "Shop/Cash", 20, "#ffd24a"),
              text("Cash", (1, 1), (-150, -40), (120, 40), "0", 24),
              button("GetCash", (1, 1), (-60, -40), (80, 40), "#2e7d32", "+", [call(INV + "/CashPanel", "GameObject", "SetActive", True)]),
              item_list,
              rect("Previews", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), children=previews),
              details, actions, drinks,
              button("Back", (0, 0), (110, 50), (180, 56), "#8e3b2f", "Common/Back",
                     [call(INV, "highSchool_Inventory", "zbackButton_ref"), call(INV, "GameObject", "SetActive", False)], back=True),
              buy_panel, cash_panel])
    o["active"] = False
    return o


def figure(name, look):
    """The character as the menu shows it, front on, in the colours it wears in play."""
    w = look["build"]
    parts = [image("LeftLeg", (0.5, 0.5), (-14, -70), (20, 80), look["trousers"]),
             image("RightLeg", (0.5, 0.5), (14, -70), (20, 80), look["trousers"]),
             image("Body", (0.5, 0.5), (0, 6), (56 * w, 76), look["shirt"]),
             image("LeftArm", (0.5, 0.5), (-36 * w, 4), (16 * w, 70), look["shirt"]),
             image("RightArm", (0.5, 0.5), (36 * w, 4), (16 * w, 70), look["shirt"]),
             image("Head", (0.5, 0.5), (0, 72), (40, 42), look["skin"])]
    if look["hair"]:
        parts.append(image("Hair", (0.5, 0.5), (0, 90), (42, 12), look["hair"]))
    o = rect(name, (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (120, 220), (-120, 40), [], parts)
    o["active"] = False
    return o


def selection_screen():
    ps = "PlayerSelection"
    models = [figure("Player%d" % (i + 1), look) for i, look in enumerate(LOOKS)]
    rides = [image("Vehicle%d" % (i + 1), (0.5, 0.5), (60, -10), (200, 90), PAINTS[i % len(PAINTS)], active=False)
             for i in range(len(CHARACTERS))]
    out_of_cash = rect("OutOfCash", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("Image", color="#000000c0")], [
        rect("Box", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (600, 220), (0, 0), [comp("Image", color="#26303c")], [
            text("Message", (0.5, 0.5), (0, 40), (560, 60), "Characters/OutOfCash", 24),
            button("OK", (0.5, 0.5), (0, -50), (200, 56), "#8e3b2f", "Common/OK",
                   [call(SEL + "/OutOfCash", "GameObject", "SetActive", False)], back=True)])])
    out_of_cash["active"] = False
    reward = rect("Reward", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("Image", color="#000000c0")], [
        text("Message", (0.5, 0.5), (0, 40), (560, 60), "Characters/Unlocked", 30),
        button("OK", (0.5, 0.5), (0, -50), (200, 56), "#2e7d32", "Common/OK", [call(SEL, ps, "AwardPanelFalse")])])
    reward["active"] = False
    fields = {
        "count": 0,
        "player": [SEL + "/Models/Player%d" % (i + 1) for i in range(len(CHARACTERS))],
        "vehicles": [SEL + "/Models/Vehicle%d" % (i + 1) for i in range(len(CHARACTERS))],
        "playerName": [c[0] for c in CHARACTERS],
        "playerDiscription": [c[2] for c in CHARACTERS],
        "playerPrice": [c[1] for c in CHARACTERS],
        "next": SEL + "/Next", "prev": SEL + "/Prev",
        "cash": SEL + "/Cash", "playernameText": SEL + "/Name", "playerdiscripText": SEL + "/Description",
        "plypriceTxt": SEL + "/Buy/Price",
        "buyButton": SEL + "/Buy", "selectButton": SEL + "/Select", "selectedButton": SEL + "/Selected",
        "WatchVideo": SEL + "/WatchVideo", "PlayButton": SEL + "/Play",
        "OutofCashPanel": SEL + "/OutOfCash", "RewardPanel": SEL + "/Reward",
    }
    o = rect("PlayerSelectionPanel", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
             [comp("Image", color="#101822ff"), comp(ps, **fields)],
             [text("Title", (0, 1), (220, -40), (400, 60), "Menu/Characters", 38, "#ffd24a"),
              text("CashLabel", (1, 1), (-230, -40), (100, 40), "Shop/Cash", 20, "#ffd24a"),
              text("Cash", (1, 1), (-130, -40), (120, 40), "0", 24),
              rect("Models", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), children=models + rides),
              text("Name", (0.5, 0.5), (0, -110), (600, 44), "", 32),
              text("Description", (0.5, 0.5), (0, -150), (800, 36), "", 20, "#d8e0ea"),
              button("Prev", (0.5, 0.5), (-380, 40), (90, 90), "#34506e", "<", [call(SEL, ps, "Prev")], font=40),
              button("Next", (0.5, 0.5), (380, 40), (90, 90), "#34506e", ">", [call(SEL, ps, "Next")], font=40),
              rect("Buy", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (220, 56), (-120, -220),
                   [comp("Image", color="#2e7d32"), comp("Button", onClick=[call(SEL, ps, "PlayerBuy")])],
                   [text("Text", (0.5, 0.5), (-40, 0), (120, 56), "Shop/Buy", 22),
                    text("Price", (0.5, 0.5), (55, 0), (100, 56), "", 20, "#ffd24a")]),
              button("WatchVideo", (0.5, 0.5), (120, -220), (220, 56), "#1565c0", "Shop/WatchVideo",
                     [call(SEL, ps, "OnWatchVideoBtnClick")], font=16),
              button("Select", (0.5, 0.5), (-120, -220), (220, 56), "#f39c12", "Characters/Select", [call(SEL, ps, "SelectedPlayer")]),
              image("Selected", (0.5, 0.5), (-120, -220), (220, 56), "#6d4c41"),
              button("Play", (0.5, 0.5), (120, -220), (220, 56), "#2e7d32", "Menu/Play",
                     [call(SEL, "GameObject", "SetActive", False), call("MenuCanvas/MainMenu", "mainMenu", "playButton")]),
              button("Back", (0, 0), (110, 50), (180, 56), "#8e3b2f", "Common/Back",
                     [call(SEL, "GameObject", "SetActive", False)], back=True),
              out_of_cash, reward])
    selected = find(o["children"], "Selected")
    selected["children"] = [text("Text", (0.5, 0.5), (0, 0), (220, 56), "Characters/Selected", 22)]
    o["active"] = False
    return o


def profile_screen():
    rows = []
    for i, name in enumerate(("STRENGTH", "STAMINA", "CHARM")):
        y = 20 - 60 * i
        rows += [text(name.title(), (0.5, 0.5), (-220, y), (160, 40), "Profile/" + name.title(), 20),
                 rect(name.title() + "Back", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (300, 18), (20, y), [comp("Image", color="#1c2633", raycastTarget=False)],
                      [rect("Bar", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
                            [comp("Image", color="#ffd24a", raycastTarget=False, type="Filled", fillMethod="Horizontal")])]),
                 text(name.title() + "Value", (0.5, 0.5), (220, y), (80, 40), "0", 22)]
    fields = {"lev": PROFILE + "/Level", "levBar": PROFILE + "/LevelBack/Bar",
              "detBars": [PROFILE + "/%sBack/Bar" % n for n in ("Strength", "Stamina", "Charm")],
              "detNums": [PROFILE + "/%sValue" % n for n in ("Strength", "Stamina", "Charm")],
              "barLevel": 10, "barLevelCollective": 30}
    o = rect("ProfilePanel", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
             [comp("Image", color="#101822ff"), comp("characterProfileUI", **fields)],
             [text("Title", (0, 1), (220, -40), (400, 60), "Menu/Profile", 38, "#ffd24a"),
              text("Level", (0.5, 0.5), (0, 160), (300, 60), "Lv.1", 40),
              rect("LevelBack", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (500, 22), (0, 100), [comp("Image", color="#1c2633", raycastTarget=False)],
                   [rect("Bar", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
                         [comp("Image", color="#2ecc71", raycastTarget=False, type="Filled", fillMethod="Horizontal")])])]
             + rows +
             [button("Back", (0, 0), (110, 50), (180, 56), "#8e3b2f", "Common/Back",
                     [call(PROFILE, "GameObject", "SetActive", False)], back=True)])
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
    after = next(i for i, c in enumerate(children) if c["name"] == "DeleteAll") + 1
    children[after:after] = [
        button("Characters", (1, 0.5), (-130, -10), (220, 56), "#34506e", "Menu/Characters",
               [call(MENU + "PlayerSelectionPanel", "GameObject", "SetActive", True)]),
        button("Profile", (1, 0.5), (-130, -80), (220, 56), "#34506e", "Menu/Profile",
               [call(MENU + "ProfilePanel", "GameObject", "SetActive", True)])]
    at = next((i for i, c in enumerate(children) if c["name"] == "MissionList"), len(children))
    children[at:at] = [selection_screen(), profile_screen()]
    main_menu["children"] = children
    # The inventory replaces the panel at its place; only its cash panel is kept.
    panel = find(main_menu["children"], "InventoryPanel")
    cash = find(panel["children"], "CashPanel")
    main_menu["children"][main_menu["children"].index(panel)] = inventory_screen(cash)
    language = find(main_menu["children"], "LanguagePanel")
    for component in language["components"]:
        if component["type"] == "LanguageSelection":
            component["fields"]["dailyBonus_MainObj"] = MENU + "DailyBonus"
    return scene


def terms_text(current):
    tables = json.loads(current)
    assert tables["languages"] == LANGUAGES, tables["languages"]
    for term, texts in TERMS.items():
        tables["terms"][term] = dict(zip(LANGUAGES, texts))
    return json.dumps(tables, indent=1, ensure_ascii=False) + "\n"


def scene_text(current):
    return json.dumps(splice(json.loads(current)), indent=1, ensure_ascii=False) + "\n"


if __name__ == "__main__":
    # --check: write nothing; fail when main.json or the tables differ from what this script writes.
    stale = []
    for path, make in ((os.path.join(HERE, "main.json"), scene_text), (TABLES, terms_text)):
        with open(path) as f:
            current = f.read()
        text = make(current)
        if sys.argv[1:] == ["--check"]:
            if text != current:
                stale.append(os.path.relpath(path, os.path.join(HERE, "..", "..")))
        elif text != current:
            with open(path, "w") as f:
                f.write(text)
    if stale:
        print(", ".join(stale) + " differ from what assets/scenes/make_economy.py writes: run it and commit the result")
        sys.exit(1)
