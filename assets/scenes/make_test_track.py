#!/usr/bin/env python3
"""Writes test_track.json: the vehicle package's showcase, a flat test track with a loop road, the
player's car with its chase camera and on-screen controls, and two AI cars lapping the loop (the
faster one catches up with the slower one and brakes behind it).

Run from anywhere: python3 assets/scenes/make_test_track.py. The cars repeat (body, cabin, four
wheels, the door path), which is why this is a script and not hand-written data.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CAR_LAYER, GROUND_LAYER = 9, 11
# The loop's corners, anticlockwise seen from above: a 120 x 80 m rounded rectangle.
LOOP = [(0, -40), (45, -40), (60, -25), (60, 25), (45, 40), (-45, 40), (-60, 25), (-60, -25), (-45, -40)]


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


def wheel(name, x, z):
    # The wheel object turns with the wheel; the tyre inside lies on its side (axle along x).
    return obj(name, (x, -0.55, z), [], [obj("Tyre", (0, 0, 0), [mesh("Cylinder", (0.68, 0.26, 0.68), "#1f1f1f")],
                                              rotation=(0, 0, 90))])


# The driver's seat: where the seated driver's own origin goes (its feet when standing). Sitting
# lowers the hips to the cushion, so the head stays under the roof, which is glass enough to see
# the driver through.
SEAT = (-0.4, -0.6, -0.35)


def car(name, at, yaw, paint, fields, extra=(), parent=""):
    """A 1200 kg car. Its children keep the order the game relies on: the door is child
    7 -> 0 -> 0 -> 1, with the place to stand beside it as the door's first child; "Seat" after
    them is where the driver sits."""
    path = parent + name
    controller = dict(frontLeftWheel=path + "/WheelFL", frontRightWheel=path + "/WheelFR",
                      rearLeftWheel=path + "/WheelRL", rearRightWheel=path + "/WheelRR")
    controller.update(fields)
    door = obj("Door", (0, 0, 0), [mesh("Cube", (0.06, 0.6, 1.1), paint, (0, 0, -0.55)), comp("CarDoor", openAngle=70)],
               [obj("Stand", (-0.6, -0.55, -0.6), [])])
    doors = obj("Doors", (0, 0, 0), [], [
        obj("Left", (0, 0, 0), [], [obj("Hinge", (-0.93, 0.1, 0.6), [], [
            obj("Mirror", (-0.05, 0.35, 0.05), [mesh("Cube", (0.12, 0.1, 0.18), "#222222")]),
            door])])])
    return obj(name, at, [
        comp("BoxCollider", size=[1.8, 0.9, 4.2]),
        comp("Rigidbody", mass=1200, angularDrag=0.1),
        comp("CarController", **controller),
    ] + list(extra), [
        obj("Body", (0, 0, 0), [mesh("Cube", (1.8, 0.6, 4.2), paint, (0, -0.05, 0))]),
        wheel("WheelFL", -0.8, 1.35), wheel("WheelFR", 0.8, 1.35),
        wheel("WheelRL", -0.8, -1.35), wheel("WheelRR", 0.8, -1.35),
        obj("Cabin", (0, 0.55, -0.25), [mesh("Cube", (1.6, 0.55, 2.1), "#26344299")]),
        obj("Lights", (0, 0.05, 2.11), [mesh("Cube", (1.5, 0.12, 0.02), "#fff3c4")]),
        doors,
        obj("Seat", SEAT, []),
    ], rotation=(0, yaw, 0), layer=CAR_LAYER)


def road():
    # A strip of asphalt along each side of the loop, with its waypoints.
    strips = []
    for i, (a, b) in enumerate(zip(LOOP, LOOP[1:] + LOOP[:1])):
        mx, mz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        length = math.hypot(b[0] - a[0], b[1] - a[1]) + 9
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        strips.append(obj("Strip%d" % i, (mx, 0.01, mz), [mesh("Plane", (0.9, 1, length / 10), "#4a4a4f")],
                          rotation=(0, yaw, 0)))
    points = [obj("W%d" % i, (x, 0, z), []) for i, (x, z) in enumerate(LOOP)]
    return obj("Track", (0, 0, 0), [], [obj("Asphalt", (0, 0, 0), [], strips), obj("Waypoints", (0, 0, 0), [], points)])


def rect(name, anchor_min, anchor_max, pivot, size, pos, components=(), children=(), **extra):
    rt = comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
              sizeDelta=list(size), anchoredPosition=list(pos))
    return obj(name, (0, 0, 0), [rt] + list(components), children, **extra)


def label(text, size=22, color="#ffffff"):
    return rect("Label", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
                [comp("Text", text=text, fontSize=size, alignment="MiddleCenter", color=color, raycastTarget=False)])


def touch_button(name, anchor, pos, size, color, text, virtual):
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos,
                [comp("Image", color=color), comp("TouchButton", buttonName=virtual)], [label(text, 20)])


def controls():
    left, right, top_right = (0, 0), (1, 0), (1, 1)
    panel = rect("Panel", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [], [
        touch_button("Left", left, (110, 120), (130, 130), "#3a5f8ecc", "<", "carLeft"),
        touch_button("Right", left, (260, 120), (130, 130), "#3a5f8ecc", ">", "carRight"),
        touch_button("Gas", right, (-110, 140), (140, 170), "#3f8e3acc", "Gas", "carGas"),
        touch_button("Brake", right, (-260, 110), (130, 110), "#b03a2ecc", "Brake", "carBrake"),
        touch_button("Handbrake", right, (-260, 250), (130, 80), "#7a6a3acc", "Handbrake", "carHandbrake"),
        touch_button("Exit", top_right, (-90, -70), (130, 70), "#555555cc", "Exit", "carExit"),
    ])
    keys = [("carGas", "W"), ("carGas", "UpArrow"), ("carBrake", "S"), ("carBrake", "DownArrow"),
            ("carLeft", "A"), ("carLeft", "LeftArrow"), ("carRight", "D"), ("carRight", "RightArrow"),
            ("carHandbrake", "Space"), ("carExit", "F")]
    pad = [("carGas", "RightTrigger"), ("carBrake", "LeftTrigger"), ("carLeft", "DPadLeft"),
           ("carRight", "DPadRight"), ("carHandbrake", "A"), ("carExit", "Y")]
    return obj("Vehicle Controls", (0, 0, 0), [
        comp("Canvas", sortingOrder=-1),
        comp("CarMobileControls", panel="Vehicle Controls/Panel"),
        # Keys and a gamepad in the window press the same virtual buttons as the fingers.
        comp("KeyboardControls", buttons=[{"button": b, "key": k} for b, k in keys]),
        comp("GamepadControls", buttons=[{"button": b, "pad": p} for b, p in pad]),
    ], [panel])


def scene():
    waypoints = ["Track/Waypoints/W%d" % i for i in range(len(LOOP))]
    objects = [
        obj("Settings", (0, 0, 0), [comp("CarInputMode", mode="Mobile")]),
        # The chase rig; the camera is its child 0 -> child 0, as the game expects.
        obj("Vehicle Camera", (0, 3, -48), [comp("CarCamera", target="PlayerCar", collisionLayers=1 << GROUND_LAYER)], [
            obj("Pivot", (0, 0, 0), [], [obj("Camera", (0, 0, 0), [comp("Camera", fieldOfView=60, farClipPlane=400)],
                                             tag="MainCamera")])]),
        obj("Sun", (0, 30, 0), [comp("Light", type="Directional", intensity=1.1)], rotation=(50, -30, 0)),
        obj("Ground", (0, 0, 0), [comp("BoxCollider", size=[400, 1, 400], center=[0, -0.5, 0]),
                                  mesh("Plane", (40, 1, 40), "#5d7f4c")], layer=GROUND_LAYER),
        road(),
        obj("Scenery", (0, 0, 0), [], [
            obj("Hall", (0, 0, 0), [comp("BoxCollider", size=[30, 8, 20], center=[0, 4, 0]),
                                    mesh("Cube", (30, 8, 20), "#c9b38b", (0, 4, 0))], layer=GROUND_LAYER),
            obj("Tower", (-25, 0, 70), [comp("BoxCollider", size=[8, 20, 8], center=[0, 10, 0]),
                                        mesh("Cube", (8, 20, 8), "#a9c2d6", (0, 10, 0))], layer=GROUND_LAYER),
        ]),
        # The exit button opens the driver's door (the game gets the player out at that call).
        car("PlayerCar", (-20, 1.0, -44), 90, "#c0392b",
            {"canControl": True,
             "onExit": [{"target": "PlayerCar/Doors/Left/Hinge/Door", "component": "CarDoor", "op": "Open"}]}),
        obj("Traffic", (0, 0, 0), [], [
            car("Slow", (20, 1.0, -40), 90, "#2e86c1", {},
                [comp("CarAIDriver", waypoints=waypoints, targetSpeed=28, obstacleLayers=1 << CAR_LAYER)], "Traffic/"),
            car("Fast", (-5, 1.0, -40), 90, "#f1c40f", {},
                [comp("CarAIDriver", waypoints=waypoints, targetSpeed=55, obstacleLayers=1 << CAR_LAYER)], "Traffic/"),
        ]),
        controls(),
    ]
    return {"name": "test_track", "objects": objects}


if __name__ == "__main__":
    with open(os.path.join(HERE, "test_track.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
