#!/usr/bin/env python3
"""The player's side of the main scene's gameplay mode, as scene objects for a generator to place:

  gameplay_hud()        the gameplay HUD canvas: on-screen controls (stick, look pad, buttons writing
                        "zAttack1" ... "zSprint"), pause and map buttons, minimap, countdown, the
                        pause panel, the outcome panels, the objective panel
  character_manager()   the character bridge with the player character(s), their weapons and the
                        first starting place
  player_character()    one player character: body, fighting, items, the player's triggers
  third_person_camera() the on-foot camera rig that follows the player
  effects()             goal particles, the minimap target marker, hit sounds, the direction line

Enemies that should sound their hits carry hit_sounds() among their components, as the player does.

Every function returns plain objects in the form make_town.py writes. References inside are
paths from the scene root, so each function takes the root names it links to. Run as a script it
writes player_parts.json, a small quay with these parts and the volumes the player's triggers
know, which the tests of these components load.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_town import obj, comp, mesh, rect, label, limb  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PLAYER_LAYER, ENEMY_LAYER, GROUND_LAYER, TRIGGER_LAYER = 8, 10, 11, 12

# Virtual input names the character bridge's input reads.
ATTACK1, ATTACK2, BLOCK, ACTION, JUMP, LOCK, SPRINT = "zAttack1", "zAttack2", "zBlock", "zAction", "zJump", "zLock", "zSprint"


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def hit_sounds():
    """The health hook that plays the hit sound at once and the hurt sound 0.4 s after each blow."""
    return comp("healthHitSounds")


def ui_button(name, anchor, pos, size, color, text, on_click, inactive=False, text_size=22):
    extra = {"active": False} if inactive else {}
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos,
                [comp("Image", color=color), comp("Button", onClick=on_click)], [label(text, text_size)], **extra)


def touch(name, anchor, pos, size, color, text, virtual, **fields):
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos,
                [comp("Image", color=color), comp("TouchButton", buttonName=virtual, **fields)], [label(text, 20)])


def text(name, anchor, pos, size, value, font=26, color="#ffffff", **extra):
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos,
                [comp("Text", text=value, fontSize=font, alignment="MiddleCenter", color=color, raycastTarget=False)],
                **extra)


def panel(name, color, children, inactive=True):
    extra = {"active": False} if inactive else {}
    return rect(name, (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("Image", color=color)], children, **extra)


def drink_button(name, pos, color, number, controller):
    """An energy drink button: the game controller drinks item `number` through the player's
    inventory; child 1 is the count the inventory writes. Shown only while one is owned."""
    return rect(name, (0, 1), (0, 1), (0.5, 0.5), (90, 56), pos,
                [comp("Image", color=color),
                 comp("Button", onClick=[call(controller, "gameController", "EnergyDrinks", number)])],
                [label("Drink %d" % number, 16),
                 text("Count", (1, 0), (-6, 6), (60, 26), "", 18, "#ffd34a")], active=False)


def on_foot_controls(root, player, controller="GameController", players=None):
    """GP_things entry 1: what the player steers and fights with on foot; the run button tells
    every one of `players` (default: `player`), as only the active one runs."""
    knob = rect("Knob", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (70, 70), (0, 0),
                [comp("Image", color="#ffffffcc", raycastTarget=False)])
    ring = rect("Ring", (0, 0), (0, 0), (0.5, 0.5), (180, 180), (190, 170),
                [comp("Image", color="#ffffff40", raycastTarget=False)], [knob])
    p = root + "/OnFoot/"
    stick = rect("Stick", (0, 0), (0.5, 0.75), (0.5, 0.5), (0, 0), (0, 0),
                 [comp("Image", color="#00000000"),
                  comp("Joystick", stickBase=p + "Stick/Ring", stick=p + "Stick/Ring/Knob", movementRange=70,
                       dynamic=True)], [ring])
    look = rect("Look", (0.5, 0), (1, 0.75), (0.5, 0.5), (0, 0), (0, 0),
                [comp("Image", color="#00000000"),
                 comp("TouchPad", horizontalAxis="zMouseX", verticalAxis="zMouseY", sensitivity=0.3)])
    players = players or [player]
    sprint_events = dict(onDown=[call(q, "inputManagerZ_CN", "zButton_sprintDown") for q in players],
                         onUp=[call(q, "inputManagerZ_CN", "zButton_sprintUp") for q in players])
    autofire = rect("AutoFire", (1, 0), (1, 0), (0.5, 0.5), (80, 60), (-390, 380),
                    [comp("Image", color="#444444"),
                     comp("Button", onClick=[call(root, "gameUIController", "autoFireFunction")])],
                    [rect("On", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
                          [comp("Image", color="#d08a2a", raycastTarget=False)], [label("Auto", 18)], active=False),
                     rect("Off", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
                          [comp("Image", color="#555555", raycastTarget=False)], [label("Manual", 18)])])
    # Exactly the screen: the controls are placed from its corners.
    return obj("OnFoot", (0, 0, 0), [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])], [
        stick, look,
        touch("Attack", (1, 0), (-110, 110), (130, 130), "#b03a2e", "Attack", ATTACK1),
        touch("Strong", (1, 0), (-250, 190), (90, 90), "#8e2a22", "Heavy", ATTACK2),
        touch("Block", (1, 0), (-110, 260), (90, 90), "#3a5f8e", "Block", BLOCK),
        touch("Jump", (1, 0), (-215, 330), (80, 80), "#5a7a3a", "Jump", JUMP),
        touch("Sprint", (1, 0), (-300, 300), (80, 80), "#7a6a3a", "Run", SPRINT, **sprint_events),
        touch("Lock", (1, 0), (-390, 300), (80, 60), "#555555", "Lock", LOCK),
        touch("Fire", (1, 0), (-300, 110), (90, 90), "#a05020", "Fire", "Shoot"),
        autofire,
        drink_button("Drink1", (60, -140), "#2a8a5a", 1, controller),
        drink_button("Drink2", (160, -140), "#2a5a8a", 2, controller),
    ])


def keyboard_controls():
    return comp("KeyboardControls",
                axes=[{"axis": "Horizontal", "negative": "A", "positive": "D",
                       "negativeAlt": "LeftArrow", "positiveAlt": "RightArrow"},
                      {"axis": "Vertical", "negative": "S", "positive": "W",
                       "negativeAlt": "DownArrow", "positiveAlt": "UpArrow"}],
                buttons=[{"button": ATTACK1, "key": "Mouse0"}, {"button": ATTACK2, "key": "F"},
                         {"button": BLOCK, "key": "Q"}, {"button": JUMP, "key": "Space"},
                         {"button": SPRINT, "key": "LeftShift"}, {"button": LOCK, "key": "Tab"},
                         {"button": ACTION, "key": "E"}])


# A gamepad in the window writes the same names (its B and Back are the back key): the left stick
# walks, the right stick looks, the face buttons and shoulders fight.
def gamepad_controls():
    return comp("GamepadControls",
                axes=[{"axis": "Horizontal", "pad": "LeftX"}, {"axis": "Vertical", "pad": "LeftY"},
                      {"axis": "zMouseX", "pad": "RightX", "scale": 40, "delta": True},
                      {"axis": "zMouseY", "pad": "RightY", "scale": 25, "delta": True}],
                buttons=[{"button": ATTACK1, "pad": "X"}, {"button": ATTACK2, "pad": "Y"},
                         {"button": BLOCK, "pad": "LeftShoulder"}, {"button": JUMP, "pad": "A"},
                         {"button": SPRINT, "pad": "LeftStick"}, {"button": LOCK, "pad": "RightStick"},
                         {"button": ACTION, "pad": "RightShoulder"}])


def pause_panel(root):
    p = root + "/PausePanel"
    pages = rect("Pages", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (520, 260), (0, -60), [], [
        panel("Inventory", "#2a2a2aee", [text("Title", (0.5, 1), (0, -30), (400, 40), "Inventory", 26)]),
    ], active=False)
    return rect("PausePanel", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
        comp("Image", color="#000000aa"),
        comp("ui_new_pause", Panels=p + "/Pages", bg=p + "/Bg", myCash=p + "/Cash", fingerObject=p + "/Finger"),
    ], [
        rect("Bg", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("Image", color="#000000")], active=False),
        text("Title", (0.5, 1), (0, -80), (500, 60), "PAUSED", 44),
        text("Cash", (0.5, 1), (0, -140), (400, 40), "0", 28, "#ffd34a"),
        ui_button("Resume", (0.5, 0.5), (0, 170), (300, 60), "#3f8f4f", "Resume",
                  [call(root, "gameUIController", "resumeButtonPausePanel")]),
        ui_button("Restart", (0.5, 0.5), (0, 100), (300, 60), "#3a5a8c", "Restart",
                  [call(root, "gameUIController", "restartButton")]),
        ui_button("InventoryTab", (0.5, 0.5), (-200, 30), (180, 50), "#6a4a8c", "Inventory",
                  [call(p, "ui_new_pause", "inventoryButton"), call(p, "ui_new_pause", "panelShow", 0)]),
        rect("Finger", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (40, 40), (-110, 30),
             [comp("Image", color="#ffe066", raycastTarget=False), comp("scaleEffect", scl=1.2, time=0.5)], active=False),
        ui_button("MainMenu", (0.5, 0.5), (200, 30), (180, 50), "#8c3a3a", "Menu",
                  [call(p, "ui_new_pause", "MainMenuButton")]),
        pages,
    ], active=False)


def outcome_panels(root):
    """Children of `panels`: 0 the full map's frame, 1 win, 2 failure, 3 the menu confirmation."""
    p = root + "/Panels/"
    return obj("Panels", (0, 0, 0), [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1])], [
        rect("MapFrame", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [], active=False),
        panel("WinPanel", "#0b3d1bdd", [
            text("Title", (0.5, 0.5), (0, 200), (700, 70), "MISSION COMPLETE", 48, "#9cf09c"),
            text("MissionEnd", (0.5, 0.5), (0, 120), (700, 50), "", 30),
            text("Reward", (0.5, 0.5), (0, 50), (500, 60), "", 40, "#ffd34a"),
            ui_button("Continue", (0.5, 0.5), (0, -60), (320, 70), "#3f8f4f", "Continue",
                      [call(root, "gameUIController", "openWorld_missionComplete")]),
            ui_button("Next", (0.5, 0.5), (0, -150), (320, 60), "#3a5a8c", "Next level",
                      [call(root, "gameUIController", "nextLevelButton")]),
        ]),
        panel("FailPanel", "#3d0b0bdd", [
            text("Title", (0.5, 0.5), (0, 200), (700, 70), "FAILED", 48, "#f09c9c"),
            text("TextFailedMessage", (0.5, 0.5), (0, 110), (700, 60), "", 34),
            ui_button("Restart", (0.5, 0.5), (0, -20), (320, 70), "#3a5a8c", "Restart",
                      [call(root, "gameUIController", "restartButton")]),
            ui_button("Menu", (0.5, 0.5), (0, -110), (320, 60), "#8c3a3a", "Main menu",
                      [call(root, "gameUIController", "mainMenuButton")]),
        ]),
        panel("Confirm", "#000000cc", [
            text("Question", (0.5, 0.5), (0, 80), (700, 60), "Leave to the main menu?", 34),
            ui_button("Yes", (0.5, 0.5), (-120, -20), (200, 64), "#8c3a3a", "Yes",
                      [call(root, "gameUIController", "confirmationToMain_yes")]),
            ui_button("No", (0.5, 0.5), (120, -20), (200, 64), "#3f8f4f", "No",
                      [call(root, "gameUIController", "confirmationToMain_no")]),
        ]),
    ])


def gameplay_hud(root="GameplayHUD", player="Player", controller="GameController", players=None):
    """The gameplay HUD canvas, its root named `root`; `player` is the path of the player character
    the minimap, compass and health bar follow, `controller` the game controller the drink buttons
    call, `players` every player character the run button tells (default: `player`)."""
    p = root + "/"
    minimap = rect("Minimap", (1, 1), (1, 1), (1, 1), (230, 230), (-18, -18),
                   [comp("Image", color="#2e4a2a", raycastTarget=False)],
                   [rect("Icons", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))])
    health = rect("Health", (0, 1), (0, 1), (0, 1), (300, 26), (18, -18),
                  [comp("Image", color="#202020cc", raycastTarget=False)],
                  [rect("Fill", (0, 0), (1, 1), (0, 0.5), (-6, -6), (3, 0),
                        [comp("Image", color="#c8372d", type="Filled", fillMethod="Horizontal", fillOrigin=0,
                              raycastTarget=False)]),
                   text("Text", (0.5, 0.5), (0, 0), (300, 26), "", 18)])
    timer = rect("Timer", (0.5, 1), (0.5, 1), (0.5, 1), (160, 56), (0, -18),
                 [comp("Image", color="#202020cc", raycastTarget=False)],
                 [text("Time", (0.5, 0.5), (0, 0), (160, 56), "100", 34, "#ffd34a")], active=False)
    objective = panel("Objective", "#000000bb", [
        text("Text", (0.5, 0.5), (0, 60), (800, 120), "", 30),
        ui_button("OK", (0.5, 0.5), (0, -80), (220, 64), "#3f8f4f", "OK", [call(root, "gameUIController", "OK")]),
    ])
    hud_fields = dict(
        GP_things=[p + "Health", p + "OnFoot", p + "MapBtn"],
        PauseMenu_things=[p + "MapClose"],
        panels=p + "Panels", orderPause=0, orderPass=1,
        objectivePanel=p + "Objective", objectiveText=p + "Objective/Text", startFromObjective=False,
        miniMap=p + "Minimap", pauseBtn=p + "PauseBtn", PausePanel=p + "PausePanel", nextBtn=p + "Panels/WinPanel/Next",
        fireButton=p + "OnFoot/Fire", autoFireButton=p + "OnFoot/AutoFire",
        autoFire1=p + "OnFoot/AutoFire/On", autoFire2=p + "OnFoot/AutoFire/Off",
        miniScript=root, timeText=p + "Timer/Time",
        TextFailMessage=p + "Panels/FailPanel/TextFailedMessage",
        RewardText=p + "Panels/WinPanel/Reward", MissionEndText=p + "Panels/WinPanel/MissionEnd",
        actionButton=p + "ActionButton")
    return obj(root, (0, 0, 0), [
        comp("Canvas"),
        comp("gameUIController", **hud_fields),
        comp("timeController", timerUI=p + "Timer"),
        comp("MiniMap", target=player, mapPanel=p + "Minimap", iconLayer=p + "Minimap/Icons",
             smallViewSize=50, fullViewSize=160, rotateWithTarget=True),
        comp("HealthBar", health=player, fill=p + "Health/Fill", label=p + "Health/Text"),
        keyboard_controls(),
        gamepad_controls(),
    ], [
        minimap, health, on_foot_controls(root, player, controller, players), timer,
        dict(touch("ActionButton", (1, 0), (-450, 200), (100, 70), "#2a7a7a", "Use", ACTION), active=False),
        ui_button("PauseBtn", (0, 1), (60, -80), (90, 50), "#333333", "II", [call(root, "gameUIController", "pauseButton")]),
        ui_button("MapBtn", (1, 1), (-133, -270), (120, 44), "#3a5a8c", "Map", [call(root, "gameUIController", "MapButton")]),
        ui_button("MapClose", (1, 1), (-90, -40), (140, 56), "#8c3a3a", "Close map",
                  [call(root, "gameUIController", "resumeButton")], inactive=True),
        objective,
        pause_panel(root),
        outcome_panels(root),
    ], layer=5)


def weapon_holder():
    """Models of the inventory weapons 2 ... 6, one shown at a time by currentWeapon. The holder
    sits in the right hand and swings with the arm; the melee weapon it shows keeps its reach out
    in front of the chest, where the blows land."""
    # The inventory's preview colours of weapons 2 ... 6 (make_economy.py): bat, hockey stick,
    # crowbar, katana, sledgehammer.
    colors = ["#b08850", "#2e86c1", "#7f8c8d", "#d5d8dc", "#5d4037"]
    return obj("Holder", (0, 0, 0.03), [comp("currentWeapon")],
               [obj("Weapon%d" % (i + 2), (0, 0, 0), [mesh("Cube", (0.07, 0.07, 0.9 + 0.1 * i), c, (0, 0, 0.45))], active=False)
                for i, c in enumerate(colors)])


# The four characters of the character selection, in its order: how each looks in play and in the
# menu (make_economy.py draws the same colours). `build` widens the body and arms.
LOOKS = [
    dict(shirt="#2f6fb5", trousers="#2b2b3a", skin="#f1c27d", hair="#5a3a1e", build=1.0),   # Max
    dict(shirt="#d94f8a", trousers="#3b2b4a", skin="#f5d0b0", hair="#e8c15a", build=0.9),   # Lena
    dict(shirt="#8a6a3d", trousers="#2b3a2b", skin="#c68642", hair="#1a1a1a", build=1.25),  # Bruno
    dict(shirt="#2bb5a0", trousers="#1e2a3a", skin="#e0ac69", hair="#c0392b", build=1.0),   # Kai
]


def player_character(name="Player", path=None, at=(0, 0, 0), yaw=0, shirt="#2f6fb5", on_dead=None, hud="GameplayHUD",
                     look=None):
    """The player character; `path` is its path from the scene root (its name at the root), `hud`
    the path of the gameplay HUD whose drink buttons it shows, `look` one of LOOKS (else the
    first one's skin and trousers with `shirt`, and no hair)."""
    path = path or name
    p = path + "/"
    look = look or dict(shirt=shirt, trousers="#2b2b3a", skin="#f1c27d", hair=None, build=1.0)
    shirt, trousers, skin, w = look["shirt"], look["trousers"], look["skin"], look["build"]
    model = obj("Model", (0, 0, 0), [], [
        obj("Body", (0, 0.72, 0), [mesh("Cube", (0.5 * w, 0.68, 0.3 * w), shirt, (0, 0.34, 0))]),
        obj("Head", (0, 1.42, 0), [mesh("Sphere", (0.34, 0.36, 0.34), skin, (0, 0.18, 0))]),
        limb("LeftArm", (-0.25 - 0.07 * w, 1.36, 0), (0.14 * w, 0.62, 0.14 * w), shirt),
        limb("RightArm", (0.25 + 0.07 * w, 1.36, 0), (0.14 * w, 0.62, 0.14 * w), shirt),
        limb("LeftLeg", (-0.13, 0.74, 0), (0.18, 0.74, 0.18), trousers),
        limb("RightLeg", (0.13, 0.74, 0), (0.18, 0.74, 0.18), trousers),
    ])
    # What the shop puts on the character, hidden until bought and worn: the cap and sunglasses
    # (items 3 and 4) on the head, the boxing gloves (weapon 1) on the hands.
    parts_of = {c["name"]: c for c in model["children"]}
    parts_of["Head"]["children"] = [
        obj("Cap", (0, 0.34, 0), [mesh("Cube", (0.38, 0.1, 0.38), "#e67e22")], active=False),
        obj("Sunglasses", (0, 0.2, 0.17), [mesh("Cube", (0.3, 0.07, 0.04), "#111111")], active=False)]
    if look["hair"]:
        parts_of["Head"]["children"].insert(0, obj("Hair", (0, 0.3, -0.02), [mesh("Cube", (0.36, 0.1, 0.36), look["hair"])]))
    for arm in ("LeftArm", "RightArm"):
        parts_of[arm]["children"] = [obj("Glove", (0, -0.62, 0), [mesh("Sphere", (0.2, 0.2, 0.2), "#c0392b")], active=False)]
    parts_of["RightArm"]["children"].append(obj("Hand", (0, -0.62, 0), [], [weapon_holder()]))
    health = {"maxHealth": 200}
    if on_dead:
        health["onDead"] = on_dead
    components = [
        comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("Animator", controller="character"),
        comp("ThirdPersonController", collisionLayers=(1 << GROUND_LAYER) | (1 << ENEMY_LAYER) | 1),
        comp("HealthController", **health),
        comp("MeleeManager", weapon=p + "Weapon", hitTags=["Enemy"], hitLayers=1 << ENEMY_LAYER),
        comp("CharacterLooks", model=p + "Model", body=p + "Model/Body", head=p + "Model/Head",
             leftArm=p + "Model/LeftArm", rightArm=p + "Model/RightArm",
             leftLeg=p + "Model/LeftLeg", rightLeg=p + "Model/RightLeg", rightHand=p + "Model/RightArm/Hand"),
        comp("MapItem", iconColor="#ffffff", size=[16, 16], rotateWithObject=True),
        # The package reads the same virtual names for the keyboard mode; in the mobile mode the
        # bridge's input hands it look, attacks, jump and lock-on.
        comp("ThirdPersonInput", lookXInput="zMouseX", lookYInput="zMouseY", weakAttackInput=ATTACK1,
             strongAttackInput=ATTACK2, blockInput=BLOCK, actionInput=ACTION, jumpInput=JUMP, lockOnInput=LOCK,
             sprintInput=SPRINT),
        comp("ItemManager",
             itemList=[{"id": 1, "name": "Energy drink", "type": "Consumable", "health": 50, "stamina": 40,
                        "maxStack": 5},
                       {"id": 3, "name": "Sword", "type": "MeleeWeapon", "maxStack": 1}],
             startItems=[{"id": 1, "amount": 2}]),
        comp("inputManagerZ_CN", setThisInput="mobile"),
        comp("playerInventoryThings", drink1=hud + "/OnFoot/Drink1", drink2=hud + "/OnFoot/Drink2",
             ItemsArray=[None, None, p + "Model/Head/Cap", p + "Model/Head/Sunglasses"],
             pGLove1=p + "Model/LeftArm/Glove", pGLove2=p + "Model/RightArm/Glove"),
        comp("playerTriggers"),
        comp("portalsPlayer"),
        comp("player_triggers1"),
        hit_sounds(),
    ]
    return obj(name, at, components, [
        model,
        obj("Weapon", (0, 1.0, 0.75), [comp("MeleeWeapon", id=3, damage=18, staminaCost=15, defenceRate=80,
                                            defenceRange=90, range=0.7)]),
    ], rotation=(0, yaw, 0), tag="Player", layer=PLAYER_LAYER)


def character_manager(root="CharacterManager", first_place=(0, 0, 0), first_yaw=0, players=("Player",), map_layers=(),
                      hud="GameplayHUD", looks=None):
    """The character bridge with the player characters under it (the first one active; `looks`
    their LOOKS, when given) and the first mission's starting place. `map_layers` are paths of the map icon layers shown once the
    first mission is behind the player (the first two become miniMapIcons and miniMap2)."""
    p = root + "/"
    fields = dict(transLocations=p + "StartPlaces", currentPlayer=p + players[0],
                  weaponList=[{"id": 3, "amount": 1, "autoEquip": True}])
    if len(map_layers) > 0:
        fields["miniMapIcons"] = map_layers[0]
    if len(map_layers) > 1:
        fields["miniMap2"] = map_layers[1]
    children = [obj("StartPlaces", (0, 0, 0), [], [obj("First", first_place, [], rotation=(0, first_yaw, 0))])]
    shirts = ["#2f6fb5", "#b5572f", "#2fb57a"]
    for i, name in enumerate(players):
        c = player_character(name, p + name, first_place, first_yaw, shirts[i % len(shirts)], hud=hud,
                             look=looks[i] if looks else None)
        if i > 0:
            c["active"] = False
        children.append(c)
    return obj(root, (0, 0, 0), [comp("characterGameManager", **fields)], children)


def third_person_camera(name="PlayerCamera", target="Player"):
    return obj(name, (0, 3, -10), [
        comp("Camera", fieldOfView=55),
        comp("ThirdPersonCamera", target=target, distance=5.5, height=1.7, pitch=16, collisionLayers=1 << GROUND_LAYER),
    ], tag="MainCamera")


def effects(root="Effects", start="Player", hud="GameplayHUD"):
    """Goal particles, the minimap target marker, the hit sounds and the direction line from
    `start` (a path) to the goal. The marker shows on the minimap of `hud`."""
    p = root + "/"
    return obj(root, (0, 0, 0), [
        comp("particlesManager", tParticles=p + "TriggerParticles", missionParticles=p + "MissionParticles",
             miniMarkerIcon1=p + "TargetMarker"),
        comp("soundFxHits", AS_HIT=p + "Hit", AS_HURT=p + "Hurt", AS_ALARM_FX=p + "Alarm",
             clipsHit=["hit_1", "hit_2", "hit_3"], clipsHurt=["hurt_1", "hurt_2"]),
    ], [
        obj("TriggerParticles", (0, 0, 0), [comp("ParticleSystem", startColor="#ffd34a", radius=1.2),
                                            mesh("Cylinder", (1.6, 0.05, 1.6), "#ffd34a")], active=False),
        obj("MissionParticles", (0, 0, 0), [comp("ParticleSystem", startColor="#4ad3ff", radius=1.5),
                                            mesh("Cylinder", (2.0, 0.05, 2.0), "#4ad3ff")],
            [obj("Beacon", (0, 1.5, 0), [mesh("Cube", (0.3, 3, 0.3), "#4ad3ff"), comp("scaleEffect")])], active=False),
        obj("TargetMarker", (0, 0, 0), [comp("MapItem", iconColor="#ffd34a", size=[22, 22], clampToBorder=True)],
            active=False),
        obj("Hit", (0, 0, 0), [comp("AudioSource", playOnAwake=False)]),
        obj("Hurt", (0, 0, 0), [comp("AudioSource", playOnAwake=False)]),
        obj("Alarm", (0, 0, 0), [comp("AudioSource", clip="alarm", loop=True, playOnAwake=False)]),
        obj("DirectionLine", (0, 0, 0), [comp("LineRenderer", width=0.25, color="#ffd34a"),
                                         comp("LineController"),
                                         comp("LineDrawer", line=p + "DirectionLine")], active=False),
    ])


def fixture():
    """A quay with the player's parts, a water basin past its north edge (z 15), a sword pick-up
    and a mission side of two missions: mission 1 reaches the gate "zeeGate" (straight north of its
    start point, past the pick-up and "Decoy", a trigger no stage waits for), mission 2 (its marker north of its start point) starts a 20 s
    countdown and reaches "Gate2"."""
    player = "CharacterManager/Player"
    hud = "GameplayHUD"

    def volume(name, tag, at, size, **extra):
        return obj(name, at, [comp("BoxCollider", isTrigger=True, size=list(size), center=[0, size[1] / 2, 0])],
                   tag=tag, layer=TRIGGER_LAYER, **extra)

    def words(name, value=""):
        return text(name, (0.5, 0.5), (0, 0), (400, 50), value)

    offer_canvas = rect("OfferCanvas", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("Canvas", sortingOrder=5)], [
        words("Title"), words("Reward"),
        ui_button("Yes", (0.5, 0.5), (-120, -100), (200, 64), "#3f8f4f", "Yes", [call("Offer", "missionSelect", "missionYesButton")]),
        ui_button("No", (0.5, 0.5), (120, -100), (200, 64), "#8c3a3a", "No", [call("Offer", "missionSelect", "missionNoButton")]),
    ], active=False)
    failed_canvas = rect("FailedCanvas", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("Canvas", sortingOrder=5)], [
        ui_button("Continue", (0.5, 0.5), (0, 0), (300, 70), "#3a5a8c", "Try again",
                  [call(hud, "gameUIController", "openWorld_missionFailed")]),
    ], active=False)
    missions = obj("Missions", (0, 0, 0), [comp("level_completer_multi")], [
        obj("Mission1", (0, 0, 0), [comp("levelTransitions", levelC={"levelChunks": [
            {"enum_v": "trigger", "Trigger": "Goals/zeeGate"}]})]),
        obj("Mission2", (0, 0, 0), [comp("levelTransitions", levelC={"levelChunks": [
            {"enum_v": "trigger", "Trigger": "Goals/Gate2",
             "starters": [call(hud, "timeController", "startTimerLevel", 20)]}]})]),
    ])
    objects = [
        third_person_camera("PlayerCamera", player),
        obj("Sun", (0, 20, 0), [comp("Light", type="Directional", intensity=1.1)], rotation=(50, -30, 0)),
        obj("SceneFlow", (0, 0, 0), [comp("mainSceneFlow")],
            [rect("LoadingPanel", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("Canvas", sortingOrder=50),
                                                                            comp("Image", color="#000000")])]),
        obj("Quay", (0, 0, 0), [comp("BoxCollider", size=[40, 1, 30], center=[0, -0.5, 0]),
                                mesh("Cube", (40, 1, 30), "#8a8f99", (0, -0.5, 0))], layer=GROUND_LAYER),
        obj("Basin", (0, -3, 25), [comp("BoxCollider", size=[40, 1, 20], center=[0, -0.5, 0])], layer=GROUND_LAYER),
        dict(volume("Water", "water", (0, -3, 25), (40, 2.5, 20)),
             components=[comp("BoxCollider", isTrigger=True, size=[40, 2.5, 20], center=[0, 1.25, 0]), comp("waterCheck")]),
        obj("Dummy", (-6, 0, -6), [comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
                                   comp("HealthController", maxHealth=100)], tag="Enemy", layer=ENEMY_LAYER),
        obj("Starts", (0, 0, 0), [], [obj("S1", (0, 0, -5)), obj("S2", (-8, 0, -4))]),
        volume("Decoy", "trigger", (0, 0, 1), (2, 2, 1)),
        obj("SwordPickup", (0, 0, -2.5), [comp("BoxCollider", isTrigger=True, size=[1, 2, 1], center=[0, 1, 0]),
                                          comp("getSword", sword=True)], layer=TRIGGER_LAYER),
        obj("Goals", (0, 0, 0), [], [volume("zeeGate", "trigger", (0, 0, 8), (3, 2, 3), active=False),
                                     volume("Gate2", "trigger", (8, 0, 8), (3, 2, 3), active=False)]),
        obj("Offer", (0, 0, 0), [comp("missionSelect", missionCanvas="OfferCanvas", missionDetail="OfferCanvas/Title",
                                      missionReward="OfferCanvas/Reward", missionFailedCanvas="FailedCanvas",
                                      pausebtn=hud + "/PauseBtn", miniMap=hud + "/Minimap",
                                      markerUGMAP="Effects/TargetMarker")],
            [volume("Marker1", "mission", (8, 0, -8), (3, 2, 3)), volume("Marker2", "mission", (-8, 0, 0), (3, 2, 3))]),
        obj("Descriptions", (0, 0, 0), [comp("missionDescriptions", missions_descriptions=[
            {"index1": 1, "reward": 500, "title": "Harbour run", "description": "Reach the gate"},
            {"index1": 2, "reward": 300, "title": "Against the clock", "description": "Reach the second gate in time"}])]),
        missions,
        obj("GameController", (0, 0, 0), [comp("gameController", players=[player], levelsTransforms="Starts",
                                               playerDirectionPoint=[player], lineDrawer="Effects/DirectionLine",
                                               lineRenderer="Effects/DirectionLine", failedPanel=hud + "/Panels/FailPanel",
                                               pauseBtn=hud + "/PauseBtn", miniMap=hud + "/Minimap",
                                               thirdPersonCamera="PlayerCamera", characterManagerObject="CharacterManager")]),
        character_manager("CharacterManager", (0, 0, 2), 0),
        effects("Effects", player, hud),
        gameplay_hud(hud, player),
        offer_canvas,
        failed_canvas,
    ]
    return {"name": "player_parts", "objects": objects}


if __name__ == "__main__":
    with open(os.path.join(HERE, "player_parts.json"), "w") as f:
        json.dump(fixture(), f, indent=1)
        f.write("\n")
