"""The main town's streets and what moves on them, for make_main.py: the roads with the waypoint
loops of the traffic, the traffic and pedestrian spawner that follows the player, the car templates
and pedestrians it copies, a parked car for each player character (the vehicle test track's car,
with its door at child 7 -> 0 -> 0 -> 1 and the place to stand beside it as the door's first
child), the car's chase camera and on-screen controls, and the driving mission's data.

The town is 100 x 80 m (x -50..50, z -50..30; the quay edge at z 30). Traffic keeps to the right
on two-lane roads; the loops use one lane of most of them, so a player driving the other way meets
no car head-on:

  MainStreet   x = 0:    north at x +1.6, south at x -1.6 (both driven)
  CrossStreet  z = 0:    one-way west at z -1.6 (the boatyard stands over its north half)
  HarbourRoad  z = 23:   east at z 21.8 (driven), west at z 24.2 (the quay's crates just north of it)
  EastRoad     x = 42:   south at x 40.4 (driven), north at x 43.6
  WestRoad     x = -42:  north at x -40.4 (driven), south at x -43.6
  SouthRoad    z = -38:  west at z -36.4 (driven), east at z -39.6

Three loops: "East" round the east half (up the main street), "West" round the west half (down
the main street) and "North" along the cross street, which both others cross at the main
crossing, so cars there give way to each other.

Along both sides of every road runs a pavement 2.5 m wide, broken where another road crosses it,
and each road has two painted crossings between its junctions (none at a junction, where the
cars meet each other). Pavements and crossings are marked on the navigation mesh as the pavement
area: the walkers keep to it; everyone else walks anywhere.
"""
from make_town import obj, comp, mesh
import make_test_track as test_track

PLAYER_LAYER, CAR_LAYER, ENEMY_LAYER, GROUND_LAYER, TRIGGER_LAYER, TRAFFIC_LAYER = 8, 9, 10, 11, 12, 13
G = "Gameplay/"
ROUTES = "Environment/Streets/Routes/"
VEHICLES = G + "Vehicles/"
CAR_CAMERA = G + "VehicleCamera"
CAR_CONTROLS = G + "VehicleControls"
TRAFFIC = G + "Traffic"
# What traffic cars brake for: the player, cars, enemies and pedestrians.
OBSTACLES = (1 << PLAYER_LAYER) | (1 << CAR_LAYER) | (1 << ENEMY_LAYER) | (1 << TRAFFIC_LAYER)
CAR_HEIGHT = 1.0  # a car's origin above the road: the chassis above its wheels
PAINTS = ["#c0392b", "#2e86c1", "#27ae60", "#8e44ad"]
CHARACTERS = 4  # the selectable player characters, each with its car
# The navigation mesh's area the pavements are marked with (0 is plain ground, 1 not walkable).
PAVEMENT_AREA = 3
PAVEMENT_WIDTH = 2.5

# Each loop's corners in driving order (x, z), where the lane centres meet; the waypoints are these
# corners rounded off and the straights between them cut into legs of about 12 m.
LOOPS = {
    "East": [(1.6, -36.4), (1.6, 21.8), (40.4, 21.8), (40.4, -36.4)],
    "West": [(-1.6, 21.8), (-1.6, -36.4), (-40.4, -36.4), (-40.4, 21.8)],
    "North": [(40.4, -1.6), (-40.4, -1.6), (-40.4, 21.8), (40.4, 21.8)],
}

# The driving mission: take the car from beside the south road, drive round to the east road
# past the boatyard, and get out on the grass by the quay.
DRIVING_MISSION = dict(
    title="Harbour drive", description="Take your car by the south road, drive it up the east road and park it by the quay.",
    reward=650, marker=(-14, 0, -30), start=(-14, 0, -27, 180),
    goals=[("zeeCar", (-19.4, 0, -42.2), "DriveVehicle", (2.6, 2.5, 2.2)),
           ("zeeEastRoad", (42, 0, 12), "trigger", (9, 4, 3)),
           ("zeeParking", (31, 0, 17.5), "VehicleOut", (7, 3, 6))],
    # Where the mission puts the selected character's car: its left door toward the road.
    points=[("CarPoint", (-20, CAR_HEIGHT, -44.5), 90)],
    chunks=[dict(enum_v="trigger", Trigger="zeeCar", vehiclePoint="CarPoint"),
            dict(enum_v="trigger", Trigger="zeeEastRoad"),
            dict(enum_v="trigger", Trigger="zeeParking")])

TERMS = {
    "Harbour drive": ["Harbour drive", "Hafenfahrt", "Paseo por el puerto", "Virée au port"],
    "Take your car by the south road, drive it up the east road and park it by the quay.": [
        "Take your car by the south road, drive it up the east road and park it by the quay.",
        "Hol dein Auto an der Südstraße, fahr die Oststraße hinauf und park es am Kai.",
        "Recoge tu coche junto a la calle sur, sube por la calle este y aparca junto al muelle.",
        "Prends ta voiture près de la route sud, remonte la route est et gare-la près du quai."],
}


# --- the streets --------------------------------------------------------------------------------

def road(name, at, size, color="#5f5f63"):
    # Paint only: the ground slab under it carries the cars and the walkers.
    return obj(name, at, [mesh("Cube", size, color)])


def rounded(points, cut=7.0, leg=12.0):
    """The loop with each turn replaced by three points round it, so a car turns early and gently
    instead of running wide past the corner, and the straights cut into legs of about `leg` m."""
    turns = []
    n = len(points)
    for i, (x, z) in enumerate(points):
        (px, pz), (nx, nz) = points[i - 1], points[(i + 1) % n]
        a, b = (x - px, z - pz), (nx - x, nz - z)
        la, lb = (a[0] ** 2 + a[1] ** 2) ** 0.5, (b[0] ** 2 + b[1] ** 2) ** 0.5
        a, b = (a[0] / la, a[1] / la), (b[0] / lb, b[1] / lb)
        if abs(a[0] * b[1] - a[1] * b[0]) < 0.5:
            turns.append((x, z))
            continue
        c = min(cut, la / 2.5, lb / 2.5)
        turns += [(x - a[0] * c, z - a[1] * c), (x + (b[0] - a[0]) * c * 0.3, z + (b[1] - a[1]) * c * 0.3),
                  (x + b[0] * c, z + b[1] * c)]
    out = []
    for i, (x, z) in enumerate(turns):
        nx, nz = turns[(i + 1) % len(turns)]
        pieces = max(1, round(((nx - x) ** 2 + (nz - z) ** 2) ** 0.5 / leg))
        out += [(round(x + (nx - x) * k / pieces, 2), round(z + (nz - z) * k / pieces, 2)) for k in range(pieces)]
    return out


# Every road of the town as (name, centre x, centre z, size x, size z): the main and cross streets
# of the town itself and the ones below.
ROADS = [
    ("MainStreet", 0, -10, 7, 80),
    ("CrossStreet", 0, 0, 100, 6),
    ("HarbourRoad", 0, 23, 92, 5),
    ("EastRoad", 42, -7.5, 6, 66),
    ("WestRoad", -42, -7.5, 6, 66),
    ("SouthRoad", 0, -38, 90, 6),
]
# Each road's crossings: where along it they lie (x for a road along x, z for one along z).
CROSSINGS = {
    "MainStreet": (-19, 12), "CrossStreet": (-21, 21), "HarbourRoad": (-21, 21),
    "EastRoad": (-20, 10), "WestRoad": (-20, 10), "SouthRoad": (-8, 21),
}
CROSSING_WIDTH = 3.0


def box(x, z, sx, sz):
    return (x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2)


def pavement_volume(name, x0, x1, z0, z1):
    # From a little below the ground to a step above it: not up to the roofs.
    return obj(name, ((x0 + x1) / 2, 0.25, (z0 + z1) / 2),
               [comp("NavMeshModifierVolume", size=[round(x1 - x0, 3), 1.5, round(z1 - z0, 3)], area=PAVEMENT_AREA)])


def pavements():
    """A pavement volume along each long side of each road, in pieces between the other roads that
    cross it, and the painted crossings, reaching half a metre onto the pavements either side."""
    roads = {name: box(x, z, sx, sz) for name, x, z, sx, sz in ROADS}
    out, paint = [], []
    for name, x, z, sx, sz in ROADS:
        along_x = sx > sz
        x0, x1, z0, z1 = roads[name]
        offset = (sz if along_x else sx) / 2 + PAVEMENT_WIDTH / 2
        for side, sign in (("North" if along_x else "East", 1), ("South" if along_x else "West", -1)):
            across = (z if along_x else x) + sign * offset
            lo, hi = across - PAVEMENT_WIDTH / 2, across + PAVEMENT_WIDTH / 2
            # The stretches of the side not covered by another road.
            pieces = [(x0, x1) if along_x else (z0, z1)]
            for other, (ox0, ox1, oz0, oz1) in roads.items():
                if other == name:
                    continue
                a0, a1, b0, b1 = (ox0, ox1, oz0, oz1) if along_x else (oz0, oz1, ox0, ox1)
                if b1 <= lo or b0 >= hi:
                    continue
                pieces = [q for p0, p1 in pieces for q in ((p0, min(p1, a0)), (max(p0, a1), p1)) if q[1] - q[0] > 0.5]
            for i, (p0, p1) in enumerate(pieces):
                rect = (p0, p1, lo, hi) if along_x else (lo, hi, p0, p1)
                out.append(pavement_volume("%s%s%d" % (name, side, i), *rect))
        for i, at in enumerate(CROSSINGS[name]):
            reach = (sz if along_x else sx) + 1.0
            rect = box(at, z, CROSSING_WIDTH, reach) if along_x else box(x, at, reach, CROSSING_WIDTH)
            out.append(pavement_volume("%sCrossing%d" % (name, i), *rect))
            paint_size = (CROSSING_WIDTH, 0.02, sz) if along_x else (sx, 0.02, CROSSING_WIDTH)
            paint.append(obj("%sCrossing%d" % (name, i), (at, 0.016, z) if along_x else (x, 0.016, at),
                             [mesh("Cube", paint_size, "#d9d9d2")]))
    return obj("Pavements", (0, 0, 0), [], out), obj("Crossings", (0, 0, 0), [], paint)


def streets():
    """Under the town's Environment: the roads the town lacked, the pavements along every road and
    their crossings, and the loops' waypoints."""
    roads = [
        road("HarbourRoad", (0, 0.011, 23), (92, 0.02, 5)),
        road("EastRoad", (42, 0.011, -7.5), (6, 0.02, 66)),
        road("WestRoad", (-42, 0.011, -7.5), (6, 0.02, 66)),
        road("SouthRoad", (0, 0.011, -38), (90, 0.02, 6)),
        road("CarPark", (-20, 0.011, -44.5), (14, 0.02, 6), "#707076"),
    ]
    routes = [obj(name, (0, 0, 0), [], [obj("W%d" % i, (x, 0, z)) for i, (x, z) in enumerate(rounded(points))])
              for name, points in LOOPS.items()]
    walks, crossings = pavements()
    return obj("Streets", (0, 0, 0), [], [obj("Roads", (0, 0, 0), [], roads + [crossings]), walks,
                                          obj("Routes", (0, 0, 0), [], routes)])


# --- cars -------------------------------------------------------------------------------------

def car(name, path, at, yaw, paint, controller=None, extra=(), kinematic=False):
    """The vehicle test track's 1200 kg car at `path` (how scene data names it, ending in `name`),
    its door at child 7 -> 0 -> 0 -> 1 with the place to stand as the door's first child."""
    assert path.endswith(name), (name, path)
    made = test_track.car(name, at, yaw, paint, controller or {}, extra, parent=path[:-len(name)])
    if kinematic:
        for component in made["components"]:
            if component["type"] == "Rigidbody":
                component["fields"]["isKinematic"] = True
    return made


def player_cars(count=CHARACTERS):
    """One car per player character (gameController.vehicle, indexed like its players), each in its
    bay of the car park by the south road. They wait there inactive, kinematic and not under the
    player's control: the game shows the selected character's car, frees its body and gives the
    player its wheel when the player gets in."""
    cars = []
    for i in range(count):
        # VehicleTriggers: reaching a "VehicleOut" volume while driving gets the player out.
        c = car("Car%d" % i, VEHICLES + "Car%d" % i, (-26 + 4 * i, CAR_HEIGHT, -44.5), 0, PAINTS[i % len(PAINTS)],
                extra=[comp("VehicleTriggers")], kinematic=True)
        c["active"] = False
        cars.append(c)
    return obj("Vehicles", (0, 0, 0), [], cars)


def car_paths(count=CHARACTERS):
    return [VEHICLES + "Car%d" % i for i in range(count)]


# --- traffic ----------------------------------------------------------------------------------

TRAFFIC_CARS = [("Hatchback", "#f1c40f", 30), ("Van", "#ecf0f1", 26), ("Taxi", "#f39c12", 34)]


def walker(name, shirt):
    body = [obj("Body", (0, 0.72, 0), [mesh("Cube", (0.46, 0.66, 0.28), shirt, (0, 0.33, 0))]),
            obj("Head", (0, 1.42, 0), [mesh("Sphere", (0.32, 0.34, 0.32), "#e0ac69", (0, 0.17, 0))]),
            obj("Legs", (0, 0.72, 0), [mesh("Cube", (0.4, 0.72, 0.22), "#34495e", (0, -0.36, 0))])]
    return obj(name, (0, 0, 0), [
        comp("CapsuleCollider", radius=0.3, height=1.75, center=[0, 0.875, 0]),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("NavMeshAgent", speed=1.3, radius=0.35, stoppingDistance=0.3, areaMask=1 << PAVEMENT_AREA),
    ], body, layer=TRAFFIC_LAYER)


def templates():
    """What the spawner copies: three traffic cars, each driving at its own speed, and walkers."""
    cars = [car(name, "@" + name, (0, CAR_HEIGHT, 0), 0, paint, extra=[
        comp("CarAIDriver", targetSpeed=speed, obstacleLayers=OBSTACLES, reachRadius=4)]) for name, paint, speed in TRAFFIC_CARS]
    walkers = [walker("Walker%d" % i, shirt) for i, shirt in enumerate(["#16a085", "#c0392b", "#d35400"])]
    return cars + walkers


def traffic():
    """The spawner; it stays on the current player (exp_playerFollow), who rides in the car while
    driving, and the gameplay controller parents it to whichever body is in control."""
    return obj("Traffic", (0, 0, -34), [
        comp("TrafficSpawner", routes=[ROUTES + name for name in LOOPS],
             carTemplates=["@" + name for name, _, _ in TRAFFIC_CARS], maxCars=6, spawnRadius=55, despawnRadius=70,
             minSpawnDistance=22, carClearance=10,
             pedestrianTemplates=["@Walker0", "@Walker1", "@Walker2"], maxPedestrians=10, pedestrianRadius=35,
             pedestrianDespawnRadius=50, pedestrianMinSpawnDistance=12, walkRange=20, pedestrianLaneClearance=3.5),
        comp("exp_playerFollow"),
    ])


# --- driving: camera, controls, input mode ------------------------------------------------------

def car_camera(target):
    # The chase rig; the camera is its child 0 -> child 0, which the minimap follows while driving.
    return obj("VehicleCamera", (0, 3, -40), [
        comp("CarCamera", target=target, collisionLayers=1 << GROUND_LAYER),
    ], [obj("Pivot", (0, 0, 0), [], [obj("Camera", (0, 0, 0), [comp("Camera", fieldOfView=60, farClipPlane=400, depth=1),
                                                               comp("AudioListener")], tag="MainCamera")])],
        active=False)


def rect(name, anchor_min, anchor_max, pivot, size, pos, components=(), children=(), **extra):
    rt = comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
              sizeDelta=list(size), anchoredPosition=list(pos))
    return obj(name, (0, 0, 0), [rt] + list(components), children, **extra)


def touch_button(name, anchor, pos, size, color, text, virtual):
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos,
                [comp("Image", color=color), comp("TouchButton", buttonName=virtual)],
                [rect("Label", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0),
                      [comp("Text", text=text, fontSize=20, alignment="MiddleCenter", color="#ffffff", raycastTarget=False)])])


def car_controls():
    """The car's on-screen controls, shown by the game while the player drives. Keys and a gamepad
    press the same virtual buttons as the fingers. No Exit here: the player gets out where the
    mission's drop-off (tagged VehicleOut) says, since a car left anywhere else could not be
    entered again."""
    left, right = (0, 0), (1, 0)
    panel = rect("Panel", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [], [
        touch_button("Left", left, (110, 120), (130, 130), "#3a5f8ecc", "<", "carLeft"),
        touch_button("Right", left, (260, 120), (130, 130), "#3a5f8ecc", ">", "carRight"),
        touch_button("Gas", right, (-110, 140), (140, 170), "#3f8e3acc", "Gas", "carGas"),
        touch_button("Brake", right, (-260, 110), (130, 110), "#b03a2ecc", "Brake", "carBrake"),
        touch_button("Handbrake", right, (-260, 250), (130, 80), "#7a6a3acc", "Handbrake", "carHandbrake"),
    ])
    keys = [("carGas", "W"), ("carGas", "UpArrow"), ("carBrake", "S"), ("carBrake", "DownArrow"),
            ("carLeft", "A"), ("carLeft", "LeftArrow"), ("carRight", "D"), ("carRight", "RightArrow"),
            ("carHandbrake", "Space")]
    pad = [("carGas", "RightTrigger"), ("carBrake", "LeftTrigger"), ("carLeft", "DPadLeft"),
           ("carRight", "DPadRight"), ("carHandbrake", "A")]
    return obj("VehicleControls", (0, 0, 0), [
        comp("Canvas", sortingOrder=4),
        comp("CarMobileControls", panel=CAR_CONTROLS + "/Panel"),
        comp("KeyboardControls", buttons=[{"button": b, "key": k} for b, k in keys]),
        comp("GamepadControls", buttons=[{"button": b, "pad": p} for b, p in pad]),
    ], [panel], active=False)


def gameplay_objects():
    """Under Gameplay: the characters' cars, the spawner, the car's camera and controls."""
    return [
        obj("VehicleSettings", (0, 0, 0), [comp("CarInputMode", mode="Mobile")]),
        player_cars(),
        traffic(),
        car_camera(car_paths()[0]),
        car_controls(),
    ]


def controller_fields():
    """gameController's vehicle side: the cars indexed like its players, their camera and
    controls, the spawner, and the direction line's start while driving (the car)."""
    cars = car_paths()
    return dict(vehicle=cars, vehicleCamera=CAR_CAMERA, vehicleControls=CAR_CONTROLS, trafficSpawner=TRAFFIC,
                vehicleDirectionPoint=cars)
