#!/usr/bin/env python3
"""Writes the gameplay side of main.json: a small harbour town (streets, buildings, a quay with
water to fall into; its traffic, the characters' cars and the driving mission's places come from
main_streets_parts.py), the player's parts (main_gameplay_parts.py), the missions with their marker
volumes, stage triggers, enemies, start points, offer and failure canvases, and the mission list
of the main menu. The menu side of main.json is kept as it is; what this script owns is replaced
on every run:

  Environment            the town (the menu's top-down camera shows it too)
  GameController         gameController and missionDescriptions, live in both modes, so the start
                         routine has put the player at its level's start before play is pressed
  Gameplay               the player, camera, HUD, effects and missions (gameplay mode only)
  MenuCanvas/MainMenu/MissionList   the mission list behind the menu's Missions button

It also writes the missions' localisation terms into ../localisation/tables.json.
Run from anywhere: python3 assets/scenes/make_main.py (with --check it only says whether the files
are up to date; a test runs that).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_town import obj, comp, mesh, rect, label, building, character  # noqa: E402
import main_gameplay_parts as parts  # noqa: E402
import main_streets_parts as streets  # noqa: E402

PLAYER_LAYER, ENEMY_LAYER, GROUND_LAYER, TRIGGER_LAYER = 8, 10, 11, 12
G = "Gameplay/"
HUD = G + "GameplayHUD"
PLAYER = G + "CharacterManager/Player"
# The four characters of the character selection, by index; the first one is PLAYER.
PLAYER_NAMES = ("Player", "Player2", "Player3", "Player4")
PLAYERS = [G + "CharacterManager/" + n for n in PLAYER_NAMES]
MISSIONS = G + "Missions/"
STAGES = MISSIONS + "Stages"
GOALS = MISSIONS + "Goals"
CANVAS = G + "MissionCanvas"
LANGUAGES = ["English", "Deutsch", "Español", "Français"]


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def volume(name, tag, at, size=(3, 2.5, 3), color=None, active=True):
    components = [comp("BoxCollider", isTrigger=True, size=list(size), center=[0, size[1] / 2, 0])]
    if color:
        components.append(mesh("Cube", size, color, (0, size[1] / 2, 0)))
    o = obj(name, at, components, tag=tag, layer=TRIGGER_LAYER)
    if not active:
        o["active"] = False
    return o


# --- the town ---------------------------------------------------------------------------------

def slab(name, at, size, color, collider=True):
    w, h, d = size
    components = [mesh("Cube", size, color, (0, -h / 2, 0))]
    if collider:
        components.insert(0, comp("BoxCollider", size=[w, h, d], center=[0, -h / 2, 0]))
    return obj(name, at, components, layer=GROUND_LAYER)


def town():
    """The ground ends at the quay (z = 30); north of it the harbour basin, a pier with the
    lighthouse, and water to fall into. Invisible walls keep the player in town on the land side."""
    blocks = [
        building("MarketHall", (-14, 0, 10), (12, 6, 8), "#c9b38b", "#8e3b2f"),
        building("HarbourOffice", (14, 0, 14), (10, 7, 8), "#a9c2d6", "#3d5a7a"),
        building("Warehouse", (-30, 0, 15), (14, 8, 10), "#9a8a70", "#5a4a3a"),
        building("HouseSouthWest", (-14, 0, -14), (8, 5, 10), "#d8cfc4", "#6b4a2f"),
        building("HouseSouthEast", (14, 0, -14), (10, 5, 10), "#e0d4b0", "#5a3b2b"),
        building("Chapel", (-32, 0, -22), (8, 9, 10), "#e8e2d0", "#4a4a5a"),
        building("Inn", (30, 0, -20), (9, 5, 9), "#d0a080", "#6b2f2f"),
        building("Boatyard", (32, 0, 6), (10, 5, 10), "#b0b8a0", "#3a4a3a"),
        building("Tower", (0, 0, -44), (6, 10, 6), "#bbb3a3", "#5a3b2b"),
    ]
    props = [
        obj("Crate%d" % i, at, [comp("BoxCollider", size=[1, 1, 1], center=[0, 0.5, 0]),
                                mesh("Cube", (1, 1, 1), "#8b6a3e", (0, 0.5, 0))], layer=GROUND_LAYER)
        for i, at in enumerate([(-22, 0, 26), (-21, 0, 27.2), (6, 0, 26), (24, 0, 27)])
    ]
    walls = [
        obj("WallWest", (-51, 0, -10), [comp("BoxCollider", size=[2, 6, 82], center=[0, 3, 0])], layer=GROUND_LAYER),
        obj("WallEast", (51, 0, -10), [comp("BoxCollider", size=[2, 6, 82], center=[0, 3, 0])], layer=GROUND_LAYER),
        obj("WallSouth", (0, 0, -51), [comp("BoxCollider", size=[104, 6, 2], center=[0, 3, 0])], layer=GROUND_LAYER),
    ]
    ground = [
        slab("Ground", (0, 0, -10), (100, 1, 80), "#5d7f4c"),
        obj("MainStreet", (0, 0.01, -10), [mesh("Cube", (7, 0.02, 80), "#6f6f6f")]),
        obj("CrossStreet", (0, 0.012, 0), [mesh("Cube", (100, 0.02, 6), "#6f6f6f")]),
        obj("QuayStones", (0, 0.014, 27), [mesh("Cube", (100, 0.02, 6), "#8a8f99")]),
        slab("Pier", (12, 0, 40), (4, 1, 20), "#7a6a55"),
        obj("Lighthouse", (12, 0, 48), [comp("BoxCollider", size=[2.4, 12, 2.4], center=[0, 6, 0]),
                                         mesh("Cylinder", (2.4, 12, 2.4), "#e8e8e8", (0, 6, 0))],
            [obj("Lamp", (0, 12.5, 0), [mesh("Sphere", (1.4, 1.4, 1.4), "#ffe066"),
                                        comp("Light", type="Point", color="#ffe066", intensity=2, range=18)])],
            layer=GROUND_LAYER),
        obj("SeaBed", (0, -3, 50), [comp("BoxCollider", size=[100, 1, 40], center=[0, -0.5, 0])], layer=GROUND_LAYER),
        obj("Sea", (0, -1.2, 50), [mesh("Cube", (100, 0.05, 40), "#2a5d8a")]),
        # Anything that goes in below the quay's edge is in the water.
        volume("Water", "water", (0, -3, 50), (100, 2.4, 40)),
    ]
    return obj("Environment", (0, 0, 0), [], ground + blocks + props + walls + [streets.streets()])


# --- the missions -----------------------------------------------------------------------------

def enemy(name, path, at, yaw, mission_path, rule_target="levelTransitions"):
    e = character(name, "Enemy", ENEMY_LAYER, at, yaw, "#c68642", "#8c2d2d", "#3a2b2b",
                  {"health": {"maxHealth": 60, "hitRecoveryTime": 0.15,
                              "onDead": [call(mission_path, rule_target, "oneEnemyDown")]},
                   "components": [
                       comp("NavMeshAgent", speed=3.0, stoppingDistance=0.5),
                       comp("MeleeAI", sightRange=12, fieldOfView=160, loseSightRange=30, attackRange=1.5,
                            attackInterval=1.1, sightLayers=(1 << GROUND_LAYER) | (1 << PLAYER_LAYER)),
                   ]},
                  {"hitTags": ["Player"], "hitLayers": 1 << PLAYER_LAYER},
                  {"id": 4, "damage": 8, "staminaCost": 10, "range": 0.7},
                  "#e03030")
    # The character helper names its parts from the scene root; these live deeper.
    return retarget(e, name + "/", path + "/")


def retarget(tree, old, new):
    text = json.dumps(tree)
    text = text.replace('"' + old, '"' + new)
    return json.loads(text)


def timer_start(seconds):
    return call(HUD, "timeController", "startTimerLevel", seconds)


TIMER_CLOSE = call(HUD, "timeController", "closeTimerLevel")

# Each mission: its marker, the start point of its level, its description, its chunks and what
# its mission object holds. Chunk triggers live under Goals and are named "zee..." for their
# particles and map marker.
MISSIONS_DATA = [
    dict(title="Harbour welcome", description="Walk to the market, then deal with the two thugs who wait there.",
         reward=200, marker=(0, 0, -30), start=(0, 0, -34, 0),
         goals=[("zeeMarket", (-4, 0, 4))],
         chunks=[dict(enum_v="trigger", Trigger="zeeMarket"), dict(enum_v="enemyCount")],
         enemies=[("Thug1", (-6, 0, 18), 180), ("Thug2", (-2, 0, 19), 180)]),
    dict(title="Beat the clock", description="Ring the bell at the crossroads, run to the lighthouse and back to the harbour office before the time is over.",
         reward=300, marker=(6, 0, -6), start=(6, 0, -10, 0),
         goals=[("zeeBell", (0, 0, 0)), ("zeeLighthouse", (12, 0, 44)), ("zeeOffice", (14, 0, 21)),
                ("zeeDesk", (17, 0, 21))],
         # The clock runs from the bell to the office (a chunk's starters run when it begins).
         chunks=[dict(enum_v="trigger", Trigger="zeeBell"),
                 dict(enum_v="trigger", Trigger="zeeLighthouse", starters=[timer_start(45)]),
                 dict(enum_v="trigger", Trigger="zeeOffice"),
                 dict(enum_v="trigger", Trigger="zeeDesk", starters=[TIMER_CLOSE])]),
    dict(title="Warehouse gang", description="Go round the warehouse and beat the gang on the quay behind it.",
         reward=400, marker=(-20, 0, 2), start=(-20, 0, -2, 0),
         goals=[("zeeWarehouse", (-20, 0, 22))],
         chunks=[dict(enum_v="trigger", Trigger="zeeWarehouse"), dict(enum_v="enemyCountInTransformOpt", enemyParent="Gang")],
         gang=[("Gang", [("Docker1", (-30, 0, 24), 90), ("Docker2", (-34, 0, 25), 90), ("Docker3", (-27, 0, 27), 90)])]),
    dict(title="Trouble at the inn", description="Three drunkards wreck the inn's yard. Stop them.",
         reward=450, marker=(22, 0, -4), start=(22, 0, -8, 0),
         chunks=[dict(enum_v="enemyCount")],
         enemies=[("Drunkard1", (24, 0, -28), 0), ("Drunkard2", (28, 0, -29), 0), ("Drunkard3", (34, 0, -28), 0)]),
    dict(title="Night watch", description="Check the chapel, drive off the smugglers there, and report at the boatyard.",
         reward=500, marker=(-24, 0, -4), start=(-24, 0, -8, 0),
         goals=[("zeeChapel", (-32, 0, -12)), ("zeeBoatyard", (26, 0, 6))],
         chunks=[dict(enum_v="trigger", Trigger="zeeChapel"),
                 dict(enum_v="enemyCountInTransformOpt", enemyParent="Smugglers"),
                 dict(enum_v="trigger", Trigger="zeeBoatyard")],
         gang=[("Smugglers", [("Smuggler1", (-38, 0, -14), 90), ("Smuggler2", (-36, 0, -9), 120)])]),
    streets.DRIVING_MISSION,
    dict(title="The lost cargo", description="Gather the crates that fell from the ship before the tide comes in.",
         reward=600, marker=(8, 0, 24), start=(8, 0, 20, 0),
         chunks=[dict(enum_v="itemCollect", starters=[timer_start(60)])]),
    dict(title="The fisherman's escort", description="Take the old fisherman safely to the tower before nightfall.",
         reward=700, marker=(30, 0, 24), start=(30, 0, 20, 180),
         chunks=[dict(enum_v="none", starters=[timer_start(60)])]),
]

TERMS = {
    "Harbour welcome": ["Harbour welcome", "Willkommen im Hafen", "Bienvenida al puerto", "Bienvenue au port"],
    "Walk to the market, then deal with the two thugs who wait there.": [
        "Walk to the market, then deal with the two thugs who wait there.",
        "Geh zum Markt und kümmere dich um die zwei Schläger, die dort warten.",
        "Ve al mercado y encárgate de los dos matones que esperan allí.",
        "Va au marché et occupe-toi des deux voyous qui t'y attendent."],
    "Beat the clock": ["Beat the clock", "Gegen die Uhr", "Contra el reloj", "Contre la montre"],
    "Ring the bell at the crossroads, run to the lighthouse and back to the harbour office before the time is over.": [
        "Ring the bell at the crossroads, run to the lighthouse and back to the harbour office before the time is over.",
        "Läute die Glocke an der Kreuzung, lauf zum Leuchtturm und zurück zum Hafenamt, bevor die Zeit um ist.",
        "Toca la campana del cruce, corre al faro y vuelve a la capitanía antes de que se acabe el tiempo.",
        "Sonne la cloche au carrefour, cours au phare et reviens à la capitainerie avant la fin du temps."],
    "Warehouse gang": ["Warehouse gang", "Die Lagerhausbande", "La banda del almacén", "La bande de l'entrepôt"],
    "Go round the warehouse and beat the gang on the quay behind it.": [
        "Go round the warehouse and beat the gang on the quay behind it.",
        "Geh um das Lagerhaus herum und besiege die Bande am Kai dahinter.",
        "Rodea el almacén y vence a la banda del muelle de detrás.",
        "Contourne l'entrepôt et bats la bande sur le quai derrière."],
    "Trouble at the inn": ["Trouble at the inn", "Ärger im Gasthaus", "Problemas en la posada", "Grabuge à l'auberge"],
    "Three drunkards wreck the inn's yard. Stop them.": [
        "Three drunkards wreck the inn's yard. Stop them.",
        "Drei Betrunkene verwüsten den Hof des Gasthauses. Halte sie auf.",
        "Tres borrachos destrozan el patio de la posada. Detenlos.",
        "Trois ivrognes saccagent la cour de l'auberge. Arrête-les."],
    "Night watch": ["Night watch", "Nachtwache", "Guardia nocturna", "Garde de nuit"],
    "Check the chapel, drive off the smugglers there, and report at the boatyard.": [
        "Check the chapel, drive off the smugglers there, and report at the boatyard.",
        "Sieh bei der Kapelle nach, vertreibe die Schmuggler dort und melde dich an der Werft.",
        "Revisa la capilla, echa a los contrabandistas y preséntate en el astillero.",
        "Inspecte la chapelle, chasse les contrebandiers et fais ton rapport au chantier naval."],
    "The lost cargo": ["The lost cargo", "Die verlorene Fracht", "La carga perdida", "La cargaison perdue"],
    "Gather the crates that fell from the ship before the tide comes in.": [
        "Gather the crates that fell from the ship before the tide comes in.",
        "Sammle die Kisten ein, die vom Schiff gefallen sind, bevor die Flut kommt.",
        "Recoge las cajas que cayeron del barco antes de que suba la marea.",
        "Ramasse les caisses tombées du navire avant la marée."],
    "The fisherman's escort": ["The fisherman's escort", "Geleit für den Fischer", "Escolta al pescador", "L'escorte du pêcheur"],
    "Take the old fisherman safely to the tower before nightfall.": [
        "Take the old fisherman safely to the tower before nightfall.",
        "Bring den alten Fischer vor Einbruch der Nacht sicher zum Turm.",
        "Lleva al viejo pescador sano y salvo a la torre antes del anochecer.",
        "Conduis le vieux pêcheur en sécurité jusqu'à la tour avant la nuit."],
    **streets.TERMS,
    "Mission/Offer": ["NEW MISSION", "NEUE MISSION", "NUEVA MISIÓN", "NOUVELLE MISSION"],
    "Mission/Reward": ["Reward", "Belohnung", "Recompensa", "Récompense"],
    "Mission/Accept": ["ACCEPT", "ANNEHMEN", "ACEPTAR", "ACCEPTER"],
    "Mission/Decline": ["NOT NOW", "SPÄTER", "AHORA NO", "PLUS TARD"],
    "Mission/Failed": ["MISSION FAILED", "MISSION GESCHEITERT", "MISIÓN FALLIDA", "MISSION ÉCHOUÉE"],
    "Mission/TryAgain": ["TRY AGAIN", "NOCHMAL", "REINTENTAR", "RÉESSAYER"],
    "Mission/ToMenu": ["MAIN MENU", "HAUPTMENÜ", "MENÚ PRINCIPAL", "MENU PRINCIPAL"],
    "Mission/List": ["MISSIONS", "MISSIONEN", "MISIONES", "MISSIONS"],
    "Mission/Play": ["PLAY THIS MISSION", "DIESE MISSION SPIELEN", "JUGAR ESTA MISIÓN", "JOUER CETTE MISSION"],
    "Mission/Close": ["CLOSE", "SCHLIESSEN", "CERRAR", "FERMER"],
    "Mission/RateUs": ["Enjoying the harbour? Rate us!", "Gefällt dir der Hafen? Bewerte uns!",
                       "¿Te gusta el puerto? ¡Valóranos!", "Le port vous plaît ? Notez-nous !"],
}


def localized(name, anchor, pos, size, term, font=26, color="#ffffff"):
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos,
                [comp("Text", text=term, fontSize=font, alignment="MiddleCenter", color=color, raycastTarget=False),
                 comp("Localize", Term=term)])


def button(name, anchor, pos, size, color, term, on_click, back=False):
    components = [comp("Image", color=color), comp("Button", onClick=on_click)]
    if back:
        components.append(comp("BackButton"))
    return rect(name, anchor, anchor, (0.5, 0.5), size, pos, components,
                [localized("Text", (0.5, 0.5), (0, 0), size, term, 24)])


def missions():
    p = MISSIONS
    markers, starts, goals, stages = [], [], [], []
    for i, m in enumerate(MISSIONS_DATA):
        n = i + 1
        markers.append(volume("Marker%d" % n, "mission", m["marker"], (3, 2.5, 3), "#4ad3ff"))
        x, y, z, yaw = m["start"]
        starts.append(obj("Level%d" % n, (x, y, z), [], rotation=(0, yaw, 0)))
        for name, at, *kind in m.get("goals", []):
            tag, size = kind or ("trigger", (3, 2.5, 3))
            goals.append(volume(name, tag, at, size, "#ffd34a", active=False))
        goals += [obj(name, at, [], rotation=(0, yaw, 0)) for name, at, yaw in m.get("points", [])]
        mission_path = STAGES + "/Mission%d" % n
        chunks = []
        for c in m["chunks"]:
            chunk = {"enum_v": c["enum_v"]}
            if "Trigger" in c:
                chunk["Trigger"] = GOALS + "/" + c["Trigger"]
            if "vehiclePoint" in c:
                chunk["vehiclePoint"] = GOALS + "/" + c["vehiclePoint"]
            if "enemyParent" in c:
                chunk["enemyParent"] = mission_path + "/" + c["enemyParent"]
            if "starters" in c:
                chunk["starters"] = c["starters"]
            chunks.append(chunk)
        children = [enemy(name, mission_path + "/" + name, at, yaw, mission_path) for name, at, yaw in m.get("enemies", [])]
        for parent, members in m.get("gang", []):
            gp = mission_path + "/" + parent
            children.append(obj(parent, (0, 0, 0), [], [enemy(name, gp + "/" + name, at, yaw, mission_path)
                                                        for name, at, yaw in members]))
        stage = obj("Mission%d" % n, (0, 0, 0), [comp("levelTransitions", levelC={"levelChunks": chunks})], children)
        stage["active"] = False
        stages.append(stage)
    return obj("Missions", (0, 0, 0), [], [
        obj("Offer", (0, 0, 0), [comp("missionSelect", markerUGMAP=p + "MapMarker", missionCanvas=CANVAS + "/Offer",
                                      missionDetail=CANVAS + "/Offer/Title", missionReward=CANVAS + "/Offer/Reward",
                                      missionFailedCanvas=CANVAS + "/Failed", pausebtn=HUD + "/PauseBtn",
                                      miniMap=HUD + "/Minimap")], markers),
        obj("MapMarker", (0, 0, 0), [comp("MapItem", iconColor="#4ad3ff", size=[24, 24], clampToBorder=True)]),
        obj("StartPoints", (0, 0, 0), [], starts),
        obj("Goals", (0, 0, 0), [], goals),
        obj("Stages", (0, 0, 0), [comp("level_completer_multi")], stages),
    ])


def mission_canvas():
    c = CANVAS
    offer = rect("Offer", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (640, 380), (0, 40),
                 [comp("Image", color="#10283ce8")], [
                     localized("Heading", (0.5, 1), (0, -40), (600, 50), "Mission/Offer", 30, "#4ad3ff"),
                     # Title and reward are written by the offer; the title is also its term.
                     rect("Title", (0.5, 1), (0.5, 1), (0.5, 0.5), (600, 60), (0, -110),
                          [comp("Text", text="", fontSize=38, alignment="MiddleCenter", color="#ffffff", raycastTarget=False),
                           comp("Localize", Term="")]),
                     localized("RewardLabel", (0.5, 0.5), (-90, 0), (200, 50), "Mission/Reward", 28, "#ffd34a"),
                     rect("Reward", (0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (200, 50), (90, 0),
                          [comp("Text", text="", fontSize=34, alignment="MiddleCenter", color="#ffd34a", raycastTarget=False)]),
                     button("Yes", (0.5, 0), (-140, 70), (240, 70), "#3f8f4f", "Mission/Accept",
                            [call(MISSIONS + "Offer", "missionSelect", "missionYesButton")]),
                     button("No", (0.5, 0), (140, 70), (240, 70), "#8c3a3a", "Mission/Decline",
                            [call(MISSIONS + "Offer", "missionSelect", "missionNoButton"),
                             call(c + "/Offer", "GameObject", "SetActive", False)], back=True),
                 ], active=False)
    failed = rect("Failed", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [comp("Image", color="#3d0b0bdd")], [
        localized("Title", (0.5, 0.5), (0, 160), (700, 70), "Mission/Failed", 48, "#f09c9c"),
        button("TryAgain", (0.5, 0.5), (0, 20), (320, 70), "#3f8f4f", "Mission/TryAgain",
               [call(HUD, "gameUIController", "openWorld_missionFailed"), call(c + "/Failed", "GameObject", "SetActive", False)]),
        button("Menu", (0.5, 0.5), (0, -80), (320, 60), "#8c3a3a", "Mission/ToMenu",
               [call(HUD, "gameUIController", "openWorld_missionFailed_andToMain")]),
    ], active=False)
    rate = rect("RateUs", (0.5, 0), (0.5, 0), (0.5, 0), (560, 90), (0, 140), [comp("Image", color="#202020dd")], [
        localized("Text", (0.5, 0.5), (-60, 0), (420, 80), "Mission/RateUs", 24),
        button("Close", (1, 0.5), (-60, 0), (100, 60), "#555555", "Mission/Close",
               [call(c + "/RateUs", "GameObject", "SetActive", False)]),
    ], active=False)
    return obj("MissionCanvas", (0, 0, 0), [comp("Canvas", sortingOrder=20)], [offer, failed, rate])


def controller():
    player = PLAYER
    fields = dict(
        players=PLAYERS,
        thirdPersonCamera=G + "PlayerCamera",
        characterManagerObject=G + "CharacterManager",
        minimap=HUD,
        miniMap=HUD + "/Minimap",
        playerDirectionPoint=PLAYERS,
        lineDrawer=G + "Effects/DirectionLine",
        lineRenderer=G + "Effects/DirectionLine",
        bgSound="Gameplay",
        finalSoundAS="GameController/Jingle",
        soundsList=["jingle_fail", "jingle_win"],
        buttonSound="GameController/Click",
        soundVol=0.7,
        failedPanel=HUD + "/Panels/FailPanel",
        pauseBtn=HUD + "/PauseBtn",
        RateUS=CANVAS + "/RateUs",
        levelsTransforms=MISSIONS + "StartPoints",
        **streets.controller_fields(),
    )
    descriptions = [dict(index1=i + 1, reward=m["reward"], title=m["title"], description=m["description"])
                    for i, m in enumerate(MISSIONS_DATA)]
    return obj("GameController", (0, 0, 0), [
        comp("gameController", **fields),
        comp("missionDescriptions", missions_descriptions=descriptions),
    ], [
        obj("Jingle", (0, 0, 0), [comp("AudioSource", playOnAwake=False, outputAudioMixerGroup="FX")]),
        obj("Click", (0, 0, 0), [comp("AudioSource", clip="click", playOnAwake=False, outputAudioMixerGroup="FX")]),
    ])


def rooted(tree, name):
    # The parts name their root by its path, which is where they live; the object keeps its name.
    tree["name"] = name
    return tree


def player_parts():
    manager = rooted(parts.character_manager(G + "CharacterManager", first_place=(0, 0, -34), first_yaw=0,
                                             players=PLAYER_NAMES, map_layers=(), hud=HUD, looks=parts.LOOKS),
                     "CharacterManager")
    # The player's death fails the level with its reason. All four wait inactive: the game
    # controller activates the selected one.
    # The look pad turns the one camera whichever of them is in play.
    for c in manager["children"]:
        if c["name"] in PLAYER_NAMES:
            c["active"] = False
            for component in c["components"]:
                if component["type"] == "HealthController":
                    component["fields"]["onDead"] = [call("GameController", "gameController", "LevelFailed", 2)]
                if component["type"] == "ThirdPersonInput":
                    component["fields"]["cameraRig"] = G + "PlayerCamera"
    camera = parts.third_person_camera("PlayerCamera", PLAYER)
    camera["components"][0]["fields"]["depth"] = 1
    camera["components"].append(comp("AudioListener"))
    hud = rooted(parts.gameplay_hud(HUD, PLAYER, players=PLAYERS), "GameplayHUD")
    # The back key pauses the game, and from the pause panel or the leave-to-menu question goes back.
    for path in (["PauseBtn"], ["PausePanel", "Resume"], ["Panels", "Confirm", "No"]):
        node = hud
        for name in path:
            node = find(node["children"], name)
        if not any(c["type"] == "BackButton" for c in node["components"]):
            node["components"].append(comp("BackButton"))
    effects = rooted(parts.effects(G + "Effects", PLAYER, HUD), "Effects")
    return manager, camera, hud, effects


def gameplay(music):
    manager, camera, hud, effects = player_parts()
    # The camera, the minimap and the health bar name the first character; the selected one is
    # theirs once gameplay begins.
    followers = comp("selectedPlayerSpawn", cameras=[G + "PlayerCamera"], maps=[HUD], healthBars=[HUD])
    return obj("Gameplay", (0, 0, 0), [music, followers],
               [camera, manager, effects, missions(), mission_canvas(), hud] + streets.gameplay_objects(),
               active=False)


def mission_list():
    m = "MenuCanvas/MainMenu/MissionList"
    entries = []
    for i, data in enumerate(MISSIONS_DATA):
        entries.append(rect("Entry%d" % (i + 1), (0, 1), (0, 1), (0, 1), (360, 52), (20, -20 - 60 * i),
                            [comp("Image", color="#2f4f6f"),
                             comp("Button", onClick=[call(m, "missionSelection_UI", "selectionMissions", i)])],
                            [rect("Text", (0, 0), (1, 1), (0.5, 0.5), (-16, 0), (0, 0),
                                  [comp("Text", text="", fontSize=22, alignment="MiddleLeft", color="#ffffff",
                                        raycastTarget=False)])]))
    return rect("MissionList", (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), [
        comp("Image", color="#0c1a26f2"),
        comp("missionSelection_UI", contentLevels=m + "/Content", missionTitle=m + "/Title",
             missionDetail=m + "/Detail", myCash=m + "/Cash"),
    ], [
        localized("Heading", (0.5, 1), (0, -50), (600, 60), "Mission/List", 40, "#4ad3ff"),
        rect("Cash", (1, 1), (1, 1), (1, 1), (260, 50), (-30, -30),
             [comp("Text", text="0", fontSize=30, alignment="MiddleRight", color="#ffd34a", raycastTarget=False)]),
        rect("Content", (0, 0), (0.45, 1), (0, 1), (0, -120), (40, -100), [], entries),
        rect("Title", (0.72, 0.7), (0.72, 0.7), (0.5, 0.5), (600, 60),
             (0, 0), [comp("Text", text="", fontSize=34, alignment="MiddleCenter", color="#ffffff", raycastTarget=False),
                      comp("Localize", Term="")]),
        rect("Detail", (0.72, 0.5), (0.72, 0.5), (0.5, 0.5), (600, 160), (0, 0),
             [comp("Text", text="", fontSize=24, alignment="MiddleCenter", color="#d0d8e0", raycastTarget=False),
              comp("Localize", Term="")]),
        button("TryAgain", (0.72, 0.25), (0, 0), (360, 70), "#3f8f4f", "Mission/Play",
               [call(m, "missionSelection_UI", "TryAgainButton")]),
        button("Close", (1, 0), (-120, 60), (200, 60), "#555555", "Mission/Close",
               [call(m, "GameObject", "SetActive", False)], back=True),
    ], active=False)


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise SystemExit("main.json has no object " + name)


def splice(scene):
    objects = scene["objects"]
    old_gameplay = find(objects, "Gameplay")
    music = old_gameplay["components"][0]
    index = {o["name"]: i for i, o in enumerate(objects)}
    objects[index["Environment"]] = town()
    objects[index["Gameplay"]] = gameplay(music)
    objects = [o for o in objects if o["name"] != "GameController"]
    objects.insert([o["name"] for o in objects].index("Gameplay"), controller())
    # The menu's Missions button opens the list as well as its interstitial.
    main_menu = find(find(objects, "MenuCanvas")["children"], "MainMenu")
    main_menu["children"] = [c for c in main_menu["children"] if c["name"] != "MissionList"]
    main_menu["children"].append(mission_list())
    missions_button = find(main_menu["children"], "Missions")
    for component in missions_button["components"]:
        if component["type"] == "Button":
            clicks = [c for c in component["fields"]["onClick"] if c.get("op") != "SetActive"]
            clicks.append(call("MenuCanvas/MainMenu/MissionList", "GameObject", "SetActive", True))
            component["fields"]["onClick"] = clicks
    # In gameplay the player's camera draws the world; the menu's top-down one rests.
    flow = find(objects, "SceneFlow")["components"][0]["fields"]
    if "Main Camera" not in flow["S_MAINMENU"]["arrayThings"]:
        flow["S_MAINMENU"]["arrayThings"].append("Main Camera")
    scene["objects"] = objects
    scene["templates"] = streets.templates()
    return scene


def terms_text():
    path = os.path.join(HERE, "..", "localisation", "tables.json")
    with open(path) as f:
        tables = json.load(f)
    assert tables["languages"] == LANGUAGES, tables["languages"]
    for term, texts in TERMS.items():
        tables["terms"][term] = dict(zip(LANGUAGES, texts))
    return path, json.dumps(tables, indent=1, ensure_ascii=False) + "\n"


def scene_text():
    path = os.path.join(HERE, "main.json")
    with open(path) as f:
        scene = json.load(f)
    return path, json.dumps(splice(scene), indent=1, ensure_ascii=False) + "\n"


if __name__ == "__main__":
    # --check: write nothing; fail when the files differ from what this script (and the player's
    # parts it imports) would write.
    check = sys.argv[1:] == ["--check"]
    stale = []
    for path, text in (scene_text(), terms_text()):
        with open(path) as f:
            same = f.read() == text
        if check and not same:
            stale.append(os.path.relpath(path, os.path.join(HERE, "..", "..")))
        elif not check:
            with open(path, "w") as f:
                f.write(text)
    if stale:
        print(", ".join(stale) + " differ from what assets/scenes/make_main.py writes: run it and commit the result")
        sys.exit(1)
