#!/usr/bin/env python3
"""Writes the wave arena scene, arena.json, beside this script (standard library only).

Run from anywhere: python3 assets/scenes/make_arena.py. The floor itself is laid by the scene's
Environment when it starts; this script writes the objects, the enemy and effect templates and the
five rounds, which repeat too much to keep by hand.

The arena lies in the x-y plane, seen by an orthographic camera looking along +z. The defended
object (tagged "Turret") stands in the middle with four machine guns around it; enemies appear on
the border band and walk at it. The player walks (stick or keys) to the green ring, which ends the
rounds that wait for it.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def sprite(name, ppu=32):
    return {"file": f"sprites/arena/{name}.png", "pixelsPerUnit": ppu}


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def obj(name, components, position=None, children=None, **extra):
    o = {"name": name, "components": components}
    if position is not None:
        o["position"] = position
    if children:
        o["children"] = children
    o.update(extra)
    return o


def effect(name, picture, colour, seconds, scale=1.0):
    """A short-lived picture that removes itself at the end of its animation."""
    return obj(name, [
        comp("SpriteRenderer", sprite=sprite(picture), color=colour, sortingOrder=5),
        comp("Animator", controller={"states": [{"name": "Play", "length": seconds,
                                                 "events": [{"time": 1.0, "op": "ExecuteDestroy"}]}]}),
        comp("Destroy"),
    ], scale=[scale, scale, 1])


# Spawn (a short rise, then the spawn is complete), walk (a growl now and then), attack.
ENEMY_ANIMATOR = {
    "parameters": [{"name": "attacking", "type": "bool"}, {"name": "speed", "type": "float"}],
    "defaultState": "Spawn",
    "states": [
        {"name": "Spawn", "length": 0.6, "events": [{"time": 1.0, "op": "SpawnComplete"}]},
        {"name": "Walk", "length": 1.0, "loop": True, "events": [{"time": 0.5, "op": "PlaySound"}]},
        {"name": "Attack", "length": 0.8, "loop": True, "events": [{"time": 0.4, "op": "PlaySound"}]},
    ],
    "transitions": [
        {"from": "Spawn", "to": "Walk", "hasExitTime": True, "exitTime": 1},
        {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "attacking", "mode": "if"}]},
        {"from": "Attack", "to": "Walk", "conditions": [{"parameter": "attacking", "mode": "ifNot"}]},
    ],
}


def enemy(name, colour, scale, speed, health, drops, marker="RoundEnemy"):
    return obj(name, [
        comp("SpriteRenderer", sprite=sprite("blob"), color=colour, sortingOrder=2),
        comp("Rigidbody2D", bodyType="Kinematic", gravityScale=0),
        comp("CircleCollider2D", radius=0.45),
        comp("AudioSource", playOnAwake=False),
        comp(marker),
        comp("EnemyHealth", MaxHealth=health, OnDeadAnimation="@Burst", OnDeadSprites=["@Remains"],
             CollectiblesPrefabs=["@Coin"], MinCollectiblesDropped=drops[0], MaxCollectiblesDropped=drops[1],
             OnHitSounds=["hit_1", "hit_2", "hit_3"]),
        comp("EnemyAI", MoveSpeed=speed, AttackDistance=1.3 + 0.3 * (scale - 1)),
        comp("Animator", controller=ENEMY_ANIMATOR),
        comp("WalkingAnimationController"),
        comp("AnimationAudio", AudioClips=["enemy_growl_1", "enemy_growl_2"], PlayChance=0.25, VolumeScale=0.6),
    ], tag="Enemy", layer="Enemy", scale=[scale, scale, 1])


# The gun fires from its animation while its "firing" flag is set: one shot per pass of Firing,
# at the animator's speed (the gun's ShootSpeed).
GUN_ANIMATOR = {
    "parameters": [{"name": "firing", "type": "bool"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 1, "loop": True},
        {"name": "Firing", "length": 0.5, "loop": True, "events": [{"time": 0.5, "op": "Fire"}]},
    ],
    "transitions": [
        {"from": "Idle", "to": "Firing", "conditions": [{"parameter": "firing", "mode": "if"}]},
        {"from": "Firing", "to": "Idle", "conditions": [{"parameter": "firing", "mode": "ifNot"}]},
    ],
}


def gun(name, x, y):
    return obj(name, [
        comp("SpriteRenderer", sprite=sprite("turret"), sortingOrder=3),
        comp("CircleCollider2D", isTrigger=True),
        comp("Animator", controller=GUN_ANIMATOR),
        comp("MachineGun", SightRadius=4.5, TurnSpeed=8, ShootSpeed=2.5, ProjectileLauchSpeed=700,
             ProjectileDamage=2, BulletPrefab="@Bullet"),
    ], position=[x, y, 0], children=[obj("Muzzle", [], position=[0.6, 0, 0])])


def text(name, anchor, position, size, font, component, colour="#ffffff"):
    return obj(name, [
        comp("RectTransform", anchorMin=anchor, anchorMax=anchor, sizeDelta=size, anchoredPosition=position),
        comp("Text", fontSize=font, alignment="MiddleCenter", raycastTarget=False, color=colour),
        component,
    ])


def checkpoint(seconds, enemies, interval, chance=1.0, limit=None):
    c = {"CheckpointTime": seconds, "TimeBetweenEnemySpawns": interval, "EnemySpawnChance": chance,
         "RoundEnemies": [{"Prefab": f"@{name}", "Weight": weight} for name, weight in enemies]}
    if limit is not None:
        c["LimitEnemyCount"] = True
        c["MaxEnemies"] = limit
    return c


ROUNDS = [
    # 1: survive the clock; crates are placed while the player gets ready.
    {"RoundProgressType": "TimeUp", "PreperationTime": 3, "NumberOfObjectsToSpawn": 3,
     "PreperationTimeObjects": [{"Prefab": "@Crate", "Weight": 1}],
     "Checkpoints": [checkpoint(6, [("Grunt", 1)], 1.0), checkpoint(6, [("Grunt", 3), ("Runner", 1)], 0.8, 0.8)]},
    # 2: every enemy must fall, however long it takes.
    {"RoundProgressType": "EnemiesKilled", "PreperationTime": 3, "SpawnObjectsDuringPreperaionTime": False,
     "Checkpoints": [checkpoint(8, [("Grunt", 2), ("Runner", 2)], 0.7, 1.0, limit=8)]},
    # 3: no preparation; the clock must run out and the player must reach the ring.
    {"RoundProgressType": "WaitForTrigger", "HasPreperationTime": False,
     "Checkpoints": [checkpoint(8, [("Grunt", 2), ("Brute", 1)], 1.2)]},
    # 4: over as soon as the player reaches the ring again.
    {"RoundProgressType": "WhenTriggered", "PreperationTime": 2, "SpawnObjectsDuringPreperaionTime": False,
     "DestroyPreviousRoundEnemiesOnRoundStart": True,
     "Checkpoints": [checkpoint(30, [("Runner", 1), ("Brute", 1)], 1.0)]},
    # 5: the boss, after a countdown that clears the field.
    {"RoundProgressType": "TimeUp", "PreperationTime": 3, "SpawnObjectsDuringPreperaionTime": False,
     "DestroyPreviousRoundEnemiesOnRoundStart": True,
     "RoundHasBoss": True, "RoundBossPrefab": "@Boss", "BossCountdown": 3,
     "DestroyOtherEnemiesWhenBossCountdownBegins": True,
     "Checkpoints": [checkpoint(6, [("Grunt", 1), ("Runner", 1)], 1.0)]},
]

OBJECTS = [
    obj("Main Camera", [comp("Camera", orthographic=True, orthographicSize=6.5, backgroundColor="#1b1e24"),
                        comp("AudioListener")], position=[0, 0, -10], tag="MainCamera"),
    obj("Sun", [comp("Light", type="Directional", intensity=1.0, color="#ffffff"),
                comp("LightingChangeOnNewRound", Lighting=[
                    {"RoundNumber": 1, "LightingColour": "#fff4e0", "LightIntensity": 1.0},
                    {"RoundNumber": 2, "LightingColour": "#ffd2a0", "LightIntensity": 0.9},
                    {"RoundNumber": 3, "LightingColour": "#c0a0ff", "LightIntensity": 0.7},
                    {"RoundNumber": 4, "LightingColour": "#a0c0ff", "LightIntensity": 0.6},
                    {"RoundNumber": 5, "LightingColour": "#ff6060", "LightIntensity": 0.8}])]),
    obj("Music", [comp("AudioSource", playOnAwake=False, volume=0.7),
                  comp("BackgroundAudioChangeOnNewRound", Audio=[{"RoundNumber": 1, "Audio": "music_round_1"},
                                                                 {"RoundNumber": 3, "Audio": "music_round_2"},
                                                                 {"RoundNumber": 5, "Audio": "music_level"}])]),
    obj("Sounds", [comp("AudioSource", playOnAwake=False),
                   comp("AudioOnRoundStart", Audio="round_start"),
                   comp("AudioOnRoundEnd", Audio="round_end"),
                   comp("RoundCountdownAudio", Audio="countdown", SecondsLeftToBeginAudio=1)]),
    obj("Arena", [comp("Environment", FloorPrefab="@Tile", RoomSize=[-9.5, -5.5, 20, 12],
                       EnemySpawnArea={"X": 2, "Y": 2})]),
    obj("Rounds", [comp("RoundManager", ShowDebugMessages=True, Rounds=ROUNDS),
                   comp("Director", EnvironmentGenerator="Arena")]),
    obj("Enemies", [comp("EnemySpawner", Level="Arena")]),
    obj("Objects", [comp("ObjectSpawner", Level="Arena")]),
    obj("Base", [comp("SpriteRenderer", sprite=sprite("base"), sortingOrder=1)], position=[0, 0, 0], tag="Turret"),
    gun("Gun NE", 1.5, 1.5), gun("Gun NW", -1.5, 1.5), gun("Gun SW", -1.5, -1.5), gun("Gun SE", 1.5, -1.5),
    obj("Exit", [comp("SpriteRenderer", sprite=sprite("exit"), sortingOrder=1),
                 comp("BoxCollider", isTrigger=True, size=[1.2, 1.2, 2]),
                 comp("TriggerRoundEnd")], position=[5.5, 2.5, 0]),
    obj("Player", [comp("SpriteRenderer", sprite=sprite("blob"), color="#58d68d", sortingOrder=4),
                   comp("Rigidbody", isKinematic=True, useGravity=False),
                   comp("SphereCollider", radius=0.35),
                   comp("ArenaPlayer", Speed=5, Area=[-9, -5, 9, 5])],
        position=[-4, -2.5, 0], tag="Player", scale=[0.7, 0.7, 1]),
    obj("HUD", [comp("Canvas")], children=[
        text("Round Number", [0.5, 1], [0, -50], [600, 60], 40,
             comp("ShowTextOnRoundStart", PreRoundNumberText="Round", PostRoundNumberText="", ShowForSeconds=2)),
        text("Get Ready", [0.5, 0.5], [0, 120], [600, 50], 30,
             comp("PreperationCountdownText", PrePreperationTimeText="Get ready:", PostPreperationTimeText="")),
        text("Round Clock", [0, 1], [130, -40], [240, 40], 26,
             comp("RoundCountdownText", PreRoundCountText="Time", PostRoundText="")),
        text("Enemies Left", [1, 1], [-150, -40], [280, 40], 26,
             comp("EnemiesRemainingText", PreEnemiesText="Enemies:", PostEnemiesText="")),
        text("Boss Countdown", [0.5, 0.5], [0, 60], [600, 50], 34,
             comp("BossCountdownText", PreBossCountdownTimeText="Boss in", PostBossCountdownText="s"), "#ff7070"),
        text("Finished", [0.5, 0.5], [0, 0], [800, 70], 44,
             comp("RoundsFinishedText", TextToShow="All waves beaten", ShowForSeconds=5), "#7dffa0"),
    ]),
]

TEMPLATES = [
    obj("Tile", [comp("SpriteRenderer", sprite=sprite("floor"), sortingOrder=-10)]),
    enemy("Grunt", "#e05a4f", 0.8, 1.1, 4, (0, 1)),
    enemy("Runner", "#f0a040", 0.6, 2.0, 2, (0, 1)),
    enemy("Brute", "#9050c0", 1.1, 0.7, 10, (1, 2)),
    enemy("Boss", "#ff2020", 1.8, 0.5, 40, (4, 6), marker="RoundBoss"),
    obj("Bullet", [comp("SpriteRenderer", sprite=sprite("bullet"), sortingOrder=6),
                   comp("Rigidbody2D", gravityScale=0),
                   comp("CircleCollider2D", isTrigger=True, radius=0.12),
                   comp("StandardGunProjectile", MaxTimeAlive=0.8, AnimationOnImpactPrefabs=["@Spark"])]),
    effect("Spark", "bullet", "#ffffff", 0.15, 2.0),
    effect("Burst", "pickup", "#ff9040", 0.35, 2.5),
    obj("Remains", [comp("SpriteRenderer", sprite=sprite("remains"), sortingOrder=-5)]),
    obj("Coin", [comp("SpriteRenderer", sprite=sprite("pickup"), sortingOrder=0)]),
    obj("Crate", [comp("SpriteRenderer", sprite=sprite("crate"), color="#c89a60", sortingOrder=0)], scale=[0.8, 0.8, 1]),
]

if __name__ == "__main__":
    scene = {"name": "arena", "objects": OBJECTS, "templates": TEMPLATES}
    with open(os.path.join(HERE, "arena.json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("arena.json:", len(OBJECTS), "objects,", len(TEMPLATES), "templates,", len(ROUNDS), "rounds")
