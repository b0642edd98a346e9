#!/usr/bin/env python3
"""Writes town.json: the open-world packages' showcase, a patch of town with a few buildings, the
player, one enemy behind the town hall, the HUD with the minimap, the on-screen stick and buttons.

Run from anywhere: python3 assets/scenes/make_town.py. The characters repeat (body, head, arms,
legs, weapon), which is why this is a script and not hand-written data.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PLAYER_LAYER, ENEMY_LAYER, GROUND_LAYER = 8, 10, 11


def obj(name, position=(0, 0, 0), components=(), children=(), rotation=(0, 0, 0), **extra):
    o = {"name": name, "position": list(position), "components": list(components)}
    if any(rotation):
        o["rotation"] = list(rotation)
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def mesh(shape, size, color, center=(0, 0, 0)):
    return comp("MeshRenderer", shape=shape, size=list(size), center=list(center), color=color)


def building(name, at, size, color, roof):
    w, h, d = size
    return obj(name, at, [
        comp("BoxCollider", size=[w, h, d], center=[0, h / 2, 0]),
        mesh("Cube", size, color, (0, h / 2, 0)),
        comp("MapItem", iconColor="#8a8f99", size=[w, d], sizeInWorld=True),
    ], [obj("Roof", (0, h, 0), [mesh("Cube", (w + 0.4, 0.3, d + 0.4), roof, (0, 0.15, 0))])], layer=GROUND_LAYER)


def limb(name, at, size, color):
    # Pivots at its joint (shoulder or hip); the mesh hangs below it.
    return obj(name, at, [mesh("Cube", size, color, (0, -size[1] / 2, 0))])


def character(name, tag, layer, at, yaw, skin, shirt, trousers, extra, melee, weapon, map_color):
    p = name + "/"
    model = obj("Model", (0, 0, 0), [], [
        obj("Body", (0, 0.72, 0), [mesh("Cube", (0.5, 0.68, 0.3), shirt, (0, 0.34, 0))]),
        obj("Head", (0, 1.42, 0), [mesh("Sphere", (0.34, 0.36, 0.34), skin, (0, 0.18, 0))]),
        limb("LeftArm", (-0.32, 1.36, 0), (0.14, 0.62, 0.14), shirt),
        obj("RightArm", (0.32, 1.36, 0), [mesh("Cube", (0.14, 0.62, 0.14), shirt, (0, -0.31, 0))],
            [obj("Blade", (0, -0.62, 0.05), [mesh("Cube", (0.06, 0.06, 0.9), "#d7d7de", (0, 0, 0.45))])]),
        limb("LeftLeg", (-0.13, 0.74, 0), (0.18, 0.74, 0.18), trousers),
        limb("RightLeg", (0.13, 0.74, 0), (0.18, 0.74, 0.18), trousers),
    ])
    components = [
        comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("Animator", controller="character"),
        comp("ThirdPersonController"),
        comp("HealthController", **extra.pop("health", {})),
        comp("MeleeManager", weapon=p + "Weapon", **melee),
        comp("CharacterLooks", model=p + "Model", body=p + "Model/Body", head=p + "Model/Head",
             leftArm=p + "Model/LeftArm", rightArm=p + "Model/RightArm",
             leftLeg=p + "Model/LeftLeg", rightLeg=p + "Model/RightLeg"),
        comp("MapItem", iconColor=map_color, size=[16, 16], rotateWithObject=True),
    ] + extra.pop("components", [])
    return obj(name, at, components, [
        model,
        obj("Weapon", (0, 1.0, 0.75), [comp("MeleeWeapon", **weapon)]),
    ], rotation=(0, yaw, 0), tag=tag, layer=layer)


def rect(name, anchor_min, anchor_max, pivot, size, pos, components=(), children=(), **extra):
    rt = comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
              sizeDelta=list(size), anchoredPosition=list(pos))
    return obj(name, (0, 0, 0), [rt] + list(components), children, **extra)


def label(text, size=22, color="#ffffff"):
    return rect("Label", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
                [comp("Text", text=text, fontSize=size, alignment="MiddleCenter", color=color, raycastTarget=False)])


def button(name, anchor, pos, size, color, text, on_click):
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos,
                [comp("Image", color=color), comp("Button", onClick=on_click)], [label(text)])


def hud():
    # The map camera's picture under the icons (the MiniMap hands both the same render texture).
    minimap = rect("Minimap", (1, 1), (1, 1), (1, 1), (230, 230), (-18, -18),
                   [comp("RawImage", color="#ffffff", raycastTarget=False)],
                   [rect("Icons", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))])
    compass = rect("Compass", (1, 1), (1, 1), (0.5, 0.5), (44, 44), (-133, -272),
                   [comp("Image", color="#1c1c1ccc", raycastTarget=False)],
                   [rect("Needle", (0.5, 0.5), (0.5, 0.5), (0.5, 0.1), (6, 20), (0, 0),
                         [comp("Image", color="#e04040", raycastTarget=False)])])
    health = rect("Health", (0, 1), (0, 1), (0, 1), (300, 26), (18, -18),
                  [comp("Image", color="#202020cc", raycastTarget=False)],
                  [rect("Fill", (0, 0), (1, 1), (0, 0.5), (-6, -6), (3, 0),
                        [comp("Image", color="#c8372d", type="Filled", fillMethod="Horizontal", fillOrigin=0,
                              raycastTarget=False)]),
                   rect("Text", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
                        [comp("Text", text="", fontSize=18, alignment="MiddleCenter", color="#ffffff",
                              raycastTarget=False)])])
    return obj("HUD", (0, 0, 0), [
        comp("Canvas"),
        comp("MiniMap", target="Player", mapPanel="HUD/Minimap", iconLayer="HUD/Minimap/Icons",
             mapCamera="Map Camera", mapImage="HUD/Minimap", textureHeight=256,
             smallViewSize=50, fullViewSize=90, rotateWithTarget=True),
        comp("MiniMapCompass", target="Player", needle="HUD/Compass/Needle"),
        comp("HealthBar", health="Player", fill="HUD/Health/Fill", label="HUD/Health/Text"),
    ], [minimap, compass, health,
        button("Map", (1, 1), (-133, -320), (120, 44), "#3a5a8c", "Map",
               [{"target": "HUD", "component": "MiniMap", "op": "ToggleSize"}]),
        button("Drink", (1, 0), (-300, 70), (110, 70), "#3f8f4f", "Drink",
               [{"target": "Player", "component": "ItemManager", "op": "UseItem", "arg": 1}]),
        ])


def touch_button(name, pos, size, color, text, virtual):
    return rect(name, (1, 0), (1, 0), (0.5, 0.5), size, pos,
                [comp("Image", color=color), comp("TouchButton", buttonName=virtual)], [label(text, 20)])


def controls():
    # The left half steers (a stick that comes to the thumb), the right half looks round; the
    # action buttons sit over the look pad, bottom right.
    knob = rect("Knob", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (70, 70), (0, 0),
                [comp("Image", color="#ffffffcc", raycastTarget=False)])
    ring = rect("Ring", (0, 0), (0, 0), (0.5, 0.5), (180, 180), (190, 170),
                [comp("Image", color="#ffffff40", raycastTarget=False)], [knob])
    stick = rect("Stick", (0, 0), (0.5, 0.75), (0.5, 0.5), (0, 0), (0, 0),
                 [comp("Image", color="#00000000"),
                  comp("Joystick", stickBase="Controls/Stick/Ring", stick="Controls/Stick/Ring/Knob",
                       movementRange=70, dynamic=True)], [ring])
    look = rect("Look", (0.5, 0), (1, 0.75), (0.5, 0.5), (0, 0), (0, 0),
                [comp("Image", color="#00000000"), comp("TouchPad", sensitivity=0.15)])
    return obj("Controls", (0, 0, 0), [comp("Canvas", sortingOrder=-1),
                                       comp("KeyboardControls",
                                            axes=[{"axis": "Horizontal", "negative": "A", "positive": "D",
                                                   "negativeAlt": "LeftArrow", "positiveAlt": "RightArrow"},
                                                  {"axis": "Vertical", "negative": "S", "positive": "W",
                                                   "negativeAlt": "DownArrow", "positiveAlt": "UpArrow"}],
                                            buttons=[{"button": "zAttack1", "key": "Mouse0"},
                                                     {"button": "zAttack2", "key": "F"},
                                                     {"button": "zBlock", "key": "Q"},
                                                     {"button": "zJump", "key": "Space"},
                                                     {"button": "zSprint", "key": "LeftShift"},
                                                     {"button": "zLock", "key": "Tab"},
                                                     {"button": "zAction", "key": "E"}]),
                                       # A gamepad in the window (its B and Back are the back key).
                                       comp("GamepadControls",
                                            axes=[{"axis": "Horizontal", "pad": "LeftX"},
                                                  {"axis": "Vertical", "pad": "LeftY"},
                                                  {"axis": "zMouseX", "pad": "RightX", "scale": 40, "delta": True},
                                                  {"axis": "zMouseY", "pad": "RightY", "scale": 25, "delta": True}],
                                            buttons=[{"button": "zAttack1", "pad": "X"},
                                                     {"button": "zAttack2", "pad": "Y"},
                                                     {"button": "zBlock", "pad": "LeftShoulder"},
                                                     {"button": "zJump", "pad": "A"},
                                                     {"button": "zSprint", "pad": "LeftStick"},
                                                     {"button": "zLock", "pad": "RightStick"},
                                                     {"button": "zAction", "pad": "RightShoulder"}])],
               [stick, look,
                touch_button("Attack", (-110, 110), (130, 130), "#b03a2e", "Attack", "zAttack1"),
                touch_button("Strong", (-250, 190), (90, 90), "#8e2a22", "Heavy", "zAttack2"),
                touch_button("Block", (-110, 260), (90, 90), "#3a5f8e", "Block", "zBlock"),
                touch_button("Jump", (-215, 330), (80, 80), "#5a7a3a", "Jump", "zJump"),
                touch_button("Sprint", (-300, 300), (80, 80), "#7a6a3a", "Run", "zSprint"),
                touch_button("Lock", (-390, 300), (80, 60), "#555555", "Lock", "zLock")])


def scene():
    objects = [
        obj("Main Camera", (0, 3, -10), [comp("Camera", fieldOfView=55),
                                         comp("ThirdPersonCamera", target="Player", distance=5.5, height=1.7, pitch=16,
                                              collisionLayers=1 << GROUND_LAYER)], tag="MainCamera"),
        # Kept above the player by the HUD's MiniMap, looking down; draws into the map's texture.
        obj("Map Camera", (0, 60, -4), [comp("Camera", orthographic=True, orthographicSize=25, depth=-1,
                                             backgroundColor="#2e4a2a", farClipPlane=200)],
            rotation=(90, 0, 0)),
        obj("Sun", (0, 20, 0), [comp("Light", type="Directional", intensity=1.1)], rotation=(50, -30, 0)),
        obj("Ground", (0, 0, 0), [comp("BoxCollider", size=[80, 1, 80], center=[0, -0.5, 0]),
                                  mesh("Plane", (8, 1, 8), "#5d7f4c")], layer=GROUND_LAYER),
        obj("Road", (0, 0.01, 0), [mesh("Plane", (0.8, 1, 8), "#6f6f6f")]),
        obj("Town", (0, 0, 0), [], [
            building("Hall", (0, 0, 8), (10, 6, 6), "#c9b38b", "#8e3b2f"),
            building("Shop", (-11, 0, -2), (6, 4, 8), "#a9c2d6", "#3d5a7a"),
            building("HouseEast", (12, 0, -6), (5, 3.5, 5), "#d8cfc4", "#6b4a2f"),
            building("HouseNorth", (-9, 0, 18), (7, 4, 5), "#e0d4b0", "#5a3b2b"),
            obj("Crate", (4, 0, -1), [comp("BoxCollider", size=[1, 1, 1], center=[0, 0.5, 0]),
                                      mesh("Cube", (1, 1, 1), "#8b6a3e", (0, 0.5, 0))], layer=GROUND_LAYER),
            obj("Step", (-3, 0, -1), [comp("BoxCollider", size=[2, 0.25, 2], center=[0, 0.125, 0]),
                                      mesh("Cube", (2, 0.25, 2), "#9a9a9a", (0, 0.125, 0))], layer=GROUND_LAYER),
        ]),
        character("Player", "Player", PLAYER_LAYER, (0, 0, -4), 0, "#f1c27d", "#2f6fb5", "#2b2b3a",
                  {"health": {"maxHealth": 200},
                   "components": [
                       comp("ThirdPersonInput", cameraRig="Main Camera", lookXInput="zMouseX", lookYInput="zMouseY",
                            weakAttackInput="zAttack1", strongAttackInput="zAttack2", blockInput="zBlock",
                            actionInput="zAction", jumpInput="zJump", lockOnInput="zLock", sprintInput="zSprint"),
                       comp("ItemManager",
                            itemList=[{"id": 1, "name": "Energy drink", "type": "Consumable", "health": 50,
                                       "stamina": 40, "maxStack": 5}],
                            startItems=[{"id": 1, "amount": 2}]),
                   ]},
                  {"hitTags": ["Enemy"], "hitLayers": 1 << ENEMY_LAYER},
                  {"id": 3, "damage": 15, "staminaCost": 12, "defenceRate": 80, "defenceRange": 90, "range": 0.7},
                  "#ffffff"),
        character("Enemy", "Enemy", ENEMY_LAYER, (6, 0, 16), 180, "#c68642", "#8c2d2d", "#3a2b2b",
                  {"health": {"maxHealth": 100, "hitRecoveryTime": 0.15},
                   "components": [
                       comp("NavMeshAgent", speed=3.2, stoppingDistance=0.5),
                       comp("MeleeAI", sightRange=14, fieldOfView=150, loseSightRange=30, attackRange=1.5,
                            attackInterval=0.9, sightLayers=(1 << GROUND_LAYER) | (1 << PLAYER_LAYER)),
                   ]},
                  {"hitTags": ["Player"], "hitLayers": 1 << PLAYER_LAYER},
                  {"id": 4, "damage": 14, "staminaCost": 10, "range": 0.7},
                  "#e03030"),
        controls(),
        hud(),
    ]
    return {"name": "town", "objects": objects}


if __name__ == "__main__":
    with open(os.path.join(HERE, "town.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
