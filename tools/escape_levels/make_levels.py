#!/usr/bin/env python3
"""Writes the escape game's gameplay scene (content/escape/scenes/GamePlay.json) from its level plans.

The rooms, doors and props are templates of content/escape/templates; this script only places them,
so a change to a plan is a change here and a run of `tools/escape_levels/make_levels.py` followed by
`scripts/format-content`.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENE = ROOT / "content/escape/scenes/GamePlay.json"
SPACING = 80.0  # levels sit side by side along x; only the selected one is active
EYE = 1.6  # a level's root is its start at eye height: the set-up puts the player rig there
TILE = 4.0      # floor tiles and wall panels are 4 units wide


def place(template, position, rotation=None, name=None):
    o = {"template": template, "position": [round(v, 3) for v in position]}
    if rotation:
        o["rotation"] = rotation
    if name:
        o["name"] = name
    return o


# Each plan: the corridor's tiles walked from the start along -z, the side rooms to its right (by
# tile), props along the way, the countdown, and what the level brings: "chaser" (the chasing enemy
# in a hall behind the start), "watched" (a surveillance camera over the corridor ahead, with the exit
# in the side room of exit_room), "watchers" (cameras in side rooms off the way), "walker" (the
# waypoint enemy with its marker), "lever", "gun" (the proximity grab that hands out the gun), "items"
# (grabbable dolls, bears and ammunition beside the way), "collect" (things lying on the way: walking
# over one takes it into the inventory) and "shelves" (things on a wall shelf at eye height, by side and
# z: aimed at, the grab button takes one into the inventory).
PLANS = [
    {"tiles": 4, "rooms": [], "crates": [2], "time": 60, "pickup": True},
    {"tiles": 6, "rooms": [3], "crates": [1, 4], "time": 75, "chaser": True},
    {"tiles": 5, "rooms": [1], "crates": [3], "time": 90, "watched": True, "exit_room": 1, "lever": True,
     "collect": {"Lamp1": [TILE - 0.8, -1 * TILE + 1.0]}},
    {"tiles": 8, "rooms": [2, 6], "crates": [1, 5], "time": 100, "walker": True},
    {"tiles": 8, "rooms": [3, 6], "crates": [5, 7], "time": 110, "gun": 2},
    {"tiles": 9, "rooms": [2, 4, 7], "crates": [1, 5], "time": 120, "chaser": True, "items": ["Doll", "Bear"],
     "collect": {"Lamp2": [0, -3 * TILE]}, "shelves": {"ChestBox": [-1, -6 * TILE]}},
    {"tiles": 10, "rooms": [2, 5, 8], "crates": [3, 6, 9], "time": 130, "watchers": [2, 5, 8],
     "items": ["Ammo_AK47", "Doll"], "collect": {"Lamp3": [0, -4 * TILE], "DiamondRing": [0, -7 * TILE]}},
    {"tiles": 11, "rooms": [3, 6, 9], "crates": [1, 4, 8], "time": 140, "chaser": True, "walker": True,
     "watchers": [6], "items": ["Bear", "Doll", "Ammo_AK47"],
     "collect": {"mobile": [0, -3 * TILE]}, "shelves": {"Laptop": [-1, -7 * TILE]}},
    {"tiles": 12, "rooms": [2, 5, 8, 10], "crates": [3, 6, 9, 11], "time": 150, "chaser": True,
     "watchers": [2, 8, 10], "items": ["Doll", "Bear", "Ammo_AK47", "Doll"],
     "collect": {"Cashbox": [0, -3 * TILE], "MicorWave": [0, -9 * TILE]}, "shelves": {"Lcd": [-1, -6 * TILE]}},
]

OBJECTIVES = [
    "You wake up in a locked facility. Look at the box in front of you and grab it, then walk to the green exit.",
    "Something is walking the hall behind you. Do not stand still: reach the exit before it finds you.",
    "A camera watches the corridor ahead. Slip into the side room, pull the lever and leave by its exit.",
    "A guard walks these halls. Keep an eye on its marker and make for the exit.",
    "There is a weapon in this block. Walk up to it, pick it up and find the way out.",
    "The thing from the hall is back. Collect what lies beside the way and run for the exit.",
    "Cameras watch the side rooms. Keep to the corridor, take the supplies and get out.",
    "Two of them now. Grab what you can carry, stay out of sight and reach the exit.",
    "The last block. Everything is watching. Collect the last items and escape.",
]

def solid(name, position, size, color, tag=None, layer=None, extra=None, mesh="box"):
    o = {"name": name, "position": [round(v, 3) for v in position], "scale": size,
         "components": [{"type": "MeshView", "mesh": mesh, "material": {"color": color}},
                        {"type": "BoxShape", "size": [1, 1, 1]}]}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if extra:
        o["components"] += extra
    return o


def lamp_light(position):
    """The light under a ceiling lamp; the renderer lights with the four nearest the camera."""
    return {"name": "LampLight", "position": [round(v, 3) for v in position], "components": [
        {"type": "Light", "kind": "Point", "color": [1, 0.88, 0.7, 1], "intensity": 1.3, "range": 7}]}


def corridor(n, rooms, behind, dark_rooms=()):
    """Floors, ceilings and walls of the corridor, its side rooms and (when behind > 0) a hall of that
    many tiles behind the start, with a lamp every other tile; the lamps of dark_rooms give no light."""
    geometry = []
    for i in range(-behind, n, 2):
        geometry.append(place("room_lamp", [0, 2.9, -i * TILE]))
        geometry.append(lamp_light([0, 2.6, -i * TILE]))
    for i in range(-behind, n):
        z = -i * TILE
        geometry.append(place("floor_tile", [0, 0, z]))
        geometry.append(place("ceiling_tile", [0, 3, z]))
        for side in (-1, 1):
            if i in rooms and side == 1:
                continue  # the room's opening
            geometry.append(place("wall", [side * TILE / 2, 0, z], [0, 90, 0]))
    geometry.append(place("wall", [0, 0, (behind + 0.5) * TILE]))  # the end behind the start
    geometry.append(place("doorway", [0, 0, -(n - 0.5) * TILE], name="ExitDoorway"))
    geometry.append(place("wall", [0, 0, -n * TILE + 0.2]))
    for i in sorted(rooms):
        z = -i * TILE
        x = TILE
        geometry.append(place("floor_tile", [x, 0, z]))
        geometry.append(place("ceiling_tile", [x, 3, z]))
        geometry.append(place("wall", [x + TILE / 2, 0, z], [0, 90, 0]))
        geometry.append(place("wall", [x, 0, z - TILE / 2]))
        geometry.append(place("wall", [x, 0, z + TILE / 2]))
        geometry.append(place("room_lamp", [x, 2.9, z]))
        if i not in dark_rooms:
            geometry.append(lamp_light([x, 2.6, z]))
    return geometry


def animator(states, initial, poses=None):
    a = {"type": "Animator", "controller": {
        "states": [{"name": s} for s in states],
        "transitions": [{"from": "*", "to": s, "trigger": s} for s in states],
        "initial": initial}}
    if poses:
        a["poses"] = [dict(p, duration=p.get("duration", 0.25)) for p in poses]
    return a


# The enemies' stances: a walking figure stands straight, a running one crouches, an attacking one
# rears up, a dead one lies flat.
def stances(walk, run, attack, idle, dead):
    out = [{"state": walk, "scale": [1, 1, 1]}, {"state": run, "scale": [1.08, 0.88, 1.08]},
           {"state": dead, "scale": [1.5, 0.2, 1.5]}]
    if attack:
        out.append({"state": attack, "scale": [1.25, 1.15, 1.25]})
    if idle:
        out.append({"state": idle, "scale": [0.94, 1.02, 0.94]})
    return out


def figure(color):
    """The enemies' body: legs, torso, head and glowing eyes."""
    def part(name, mesh, pos, scale, c, emission=None):
        m = {"color": c}
        if emission:
            m["emission"] = emission
        return {"name": name, "position": pos, "scale": scale,
                "components": [{"type": "MeshView", "mesh": mesh, "material": m}]}
    return {"name": "Figure", "children": [
        part("Legs", "cylinder", [0, 0.45, 0], [0.45, 0.9, 0.35], color),
        part("Torso", "cylinder", [0, 1.35, 0], [0.6, 0.9, 0.4], color),
        part("Head", "sphere:2", [0, 2.05, 0], [0.42, 0.48, 0.42], color),
        part("EyeLeft", "sphere:1", [-0.09, 2.1, -0.19], [0.07, 0.05, 0.05], [1, 0.1, 0.05, 1], [1, 0.1, 0.05]),
        part("EyeRight", "sphere:1", [0.09, 2.1, -0.19], [0.07, 0.05, 0.05], [1, 0.1, 0.05, 1], [1, 0.1, 0.05])]}


def chaser(name, z, level):
    base = "Levels/%s/%s" % (level, name)
    return {"name": name, "position": [0, 0, z], "rotation": [0, 180, 0], "components": [
        {"type": "NavAgent", "speed": 3.1, "acceleration": 20, "radius": 0.4},
        {"type": "RigidBody", "isKinematic": True, "gravityOn": False},
        {"type": "CapsuleShape", "radius": 0.4, "height": 1.9, "center": [0, 1.0, 0]},
        animator(["walk", "run", "attack", "idle", "dead"], "idle", stances("walk", "run", "attack", "idle", "dead")),
        {"type": "EnemyScript", "objectToChase": {"ref": "Player"}, "DeadCamera": {"ref": base + "/CatchView"},
         "Blood": {"ref": base + "/CatchView"}, "decisionDelay": 1}],
        "children": [figure([0.32, 0.08, 0.07, 1]),
                     {"name": "CatchView", "active": False, "position": [0, 1.8, -1.5], "rotation": [-6, 180, 0],
                      "components": [{"type": "Camera", "fieldOfView": 70, "nearPlane": 0.05, "priority": 5,
                                      "clearColor": [0.05, 0, 0, 1]},
                                     {"type": "Light", "kind": "Point", "color": [1, 0.45, 0.35, 1], "intensity": 2.2,
                                      "range": 4}]}]}


def walker(name, z, level):
    base = "Levels/%s/%s" % (level, name)
    return {"name": name, "position": [0, 0, z], "components": [
        {"type": "NavAgent", "speed": 2, "acceleration": 20, "radius": 0.4},
        {"type": "RigidBody", "isKinematic": True, "gravityOn": False},
        {"type": "CapsuleShape", "radius": 0.4, "height": 1.9, "center": [0, 1.0, 0]},
        animator(["Walk", "Run", "Die"], "Walk", stances("Walk", "Run", None, None, "Die")),
        {"type": "AudioSource", "playOnStart": False},
        {"type": "EnemeyMovement", "LookRadius": 10, "target": {"ref": "Player"}, "DeadSound": {"asset": "PlayerDead"},
         "waypoints": [{"ref": base + "Way1"}, {"ref": base + "Way2"}]},
        {"type": "EnemyDirection", "WayPointTemplate": "enemy_marker", "Player": {"ref": "Player"},
         "Cam": {"ref": "Player/Eyes"}, "MaxDist": 4}],
        "children": [figure([0.12, 0.16, 0.3, 1])]}


def door_rooms(plan):
    """The side rooms of the later levels start shut; the exit room and the lever's room stay open."""
    if not (plan.get("walker") or plan.get("chaser") or "gun" in plan) or plan.get("watched"):
        return []
    return [r for r in plan["rooms"] if r != plan.get("exit_room")][:2]


def level(index, plan):
    n = plan["tiles"]
    name = "Level%d" % (index + 1)
    rooms = set(plan["rooms"])
    # A chasing enemy's hall is long enough for its patrol to keep it out of reach for a while.
    behind = 10 if plan.get("chaser") else 6 if plan.get("walker") else 0
    # The lever's room stays dark until the lever is pulled.
    geometry = corridor(n, rooms, behind, plan["rooms"][:1] if plan.get("lever") else ())
    for c in plan["crates"]:
        geometry.append(place("crate", [-1.3 if c % 2 else 1.3, 0, -c * TILE - 1.0]))
    if (n - 1 + behind) % 2:
        geometry.append(place("room_lamp", [0, 2.9, -(n - 1) * TILE]))
        geometry.append(lamp_light([0, 2.6, -(n - 1) * TILE]))
    children = [{"name": "Rooms", "position": [0, -EYE, 0], "children": geometry}]
    floor = -EYE  # the floor's height below the level root
    if "exit_room" in plan:
        exit_pos = [TILE, 1.2 + floor, -plan["exit_room"] * TILE - 0.8]
        exit_size = [2.0, 2.4, 2.0]
    else:
        exit_pos = [0, 1.2 + floor, -(n - 1) * TILE - 0.5]
        exit_size = [TILE - 0.4, 2.4, 2.0]
    complete = [{"target": "UIManager", "op": "OnLevelCompletePannelShow"}]
    if plan.get("chaser"):
        complete = [{"target": "Levels/%s/Chaser" % name, "op": "DeactivateAll"}]
        children.append(chaser("Chaser", (behind - 0.3) * TILE, name))
        # Its patrol walks the far half of the hall first, more than 20 units from the start, then
        # comes to within 12 of it: a player who stands still is found after a while, not at once.
        children.append({"name": "WayFar", "tag": "Way", "position": [0, floor, (behind - 0.5) * TILE]})
        children.append({"name": "WayMid", "tag": "Way", "position": [-0.8, floor, (behind - 3.5) * TILE]})
        children.append({"name": "WayBack", "tag": "Way", "position": [0.8, floor, (behind - 0.5) * TILE]})
        children.append({"name": "WayNear", "tag": "Way", "position": [0, floor, 3 * TILE]})
    if plan.get("walker"):
        children.append(walker("Walker", (behind - 1) * TILE, name))
        children.append({"name": "WalkerWay1", "position": [-1, floor, (behind - 1) * TILE]})
        children.append({"name": "WalkerWay2", "position": [1, floor, (behind - 3) * TILE]})
    if plan.get("pickup"):
        children.append(solid("Pickup", [0, 0, -2.6], [0.35, 0.35, 0.35], [0.85, 0.65, 0.2, 1], "Usable", "Interactable"))
    if plan.get("watched"):
        children.append({"name": "Watcher", "position": [0, 2.6 + floor, -(n - 1) * TILE], "components": [
            {"type": "BoxShape", "isTrigger": True, "size": [TILE - 0.2, 3, (n - 2.5) * TILE],
             "center": [0, -1.1, (n - 2.5) * TILE / 2]},
            {"type": "AudioSource", "clip": {"asset": "SirenHead"}, "loop": True, "playOnStart": False, "enabled": False},
            {"type": "CCTVCameraHandling", "CameraMovingPart": {"ref": "Levels/%s/Watcher/Head" % name}}],
            "children": [camera_head()]})
    for k, room in enumerate(plan.get("watchers", [])):
        watcher_name = "Watcher%d" % (k + 1)
        children.append({"name": watcher_name, "position": [TILE + 1.6, 2.6 + floor, -room * TILE], "components": [
            {"type": "BoxShape", "isTrigger": True, "size": [2.4, 3, 3.4], "center": [-1.4, -1.1, 0]},
            {"type": "AudioSource", "clip": {"asset": "SirenHead"}, "loop": True, "playOnStart": False, "enabled": False},
            {"type": "CCTVCameraHandling", "CameraMovingPart": {"ref": "Levels/%s/%s/Head" % (name, watcher_name)}}],
            "children": [camera_head()]})
    if plan.get("lever"):
        room = plan["rooms"][0]
        children.append(solid("Lever", [TILE + 1.7, 1.2 + floor, -room * TILE + 1.0], [0.2, 0.5, 0.3],
                              [0.3, 0.3, 0.32, 1], "Interactable", "Interactable"))
        children[-1]["children"] = [{"name": "Handle", "position": [0, 0.3, 0],
                                     "components": [{"type": "MeshView", "mesh": "cylinder",
                                                     "material": {"color": [0.8, 0.1, 0.08, 1]}}]}]
        children.append({"name": "RoomLight", "active": False, "position": [TILE, 2.4 + floor, -room * TILE],
                         "components": [{"type": "Light", "kind": "Point", "color": [1, 0.85, 0.5, 1],
                                         "intensity": 2.5, "range": 7}]})
        children.append({"name": "Bulb", "position": [TILE, 2.75 + floor, -room * TILE], "scale": [0.25, 0.25, 0.25],
                         "components": [{"type": "MeshView", "mesh": "sphere:2",
                                         "material": {"color": [0.35, 0.33, 0.3, 1]}}]})
    for k, room in enumerate(door_rooms(plan)):
        y = 1.3 + floor
        children.append({"name": "Door%d" % (k + 1), "tag": "door", "layer": "Interactable",
                         "position": [TILE / 2, y, -room * TILE], "rotation": [0, 90, 0], "components": [
                             {"type": "RigidBody", "isKinematic": True, "gravityOn": False},
                             {"type": "BoxShape", "size": [3.6, 2.6, 0.12]},
                             animator(["closed", "open"], "closed",
                                      [{"state": "closed", "position": [TILE / 2, y, -room * TILE]},
                                       {"state": "open", "position": [TILE / 2, y + 2.5, -room * TILE], "duration": 1.2}])],
                         "children": [{"name": "Shutter", "scale": [3.6, 2.6, 0.12], "components": [
                             {"type": "MeshView", "mesh": "box", "material": {"color": [0.42, 0.36, 0.2, 1], "texture": "wall:11"}}]}]})
    if "gun" in plan:
        children.append({"name": "GunCase", "tag": "itemstoGrab", "position": [-1.2, 0.9 + floor, -plan["gun"] * TILE],
                         "scale": [0.6, 0.25, 0.4],
                         "components": [{"type": "MeshView", "mesh": "box", "material": {"color": [0.2, 0.3, 0.22, 1]}},
                                        {"type": "BoxShape", "isTrigger": True, "size": [2.5, 4, 3]},
                                        {"type": "GrabThingsScript"}]})
    for k, item in enumerate(plan.get("items", [])):
        side = -1.5 if k % 2 == 0 else 1.5
        extra = [{"type": "ItemToGrab"}] if item in ("Doll", "Bear") else []
        children.append(solid(item, [side, 1.0 + floor, -(k + 1.5) * TILE], [0.3, 0.5, 0.3],
                              [0.7, 0.55, 0.5, 1] if item != "Ammo_AK47" else [0.25, 0.3, 0.2, 1],
                              "Usable", "Interactable", extra))
    # Things to collect lie on the way: walking over one picks it up and enters it in the inventory.
    for item, (x, z) in plan.get("collect", {}).items():
        path = "Levels/%s/Collect%s" % (name, item)
        children.append({"name": "Collect" + item, "position": [x, 0.35 + floor, z], "children": [
            {"name": "Gem", "scale": [0.3, 0.3, 0.3], "components": [
                {"type": "MeshView", "mesh": "sphere:2",
                 "material": {"color": [0.95, 0.8, 0.3, 1], "emission": [0.3, 0.22, 0.05]}}]}], "components": [
            {"type": "BoxShape", "isTrigger": True, "size": [1.4, 2.0, 1.4]},
            {"type": "PicableScript"},
            {"type": "TriggerEvents", "tag": "Player", "onEnter": [
                {"target": "vUi/Inventory", "op": "UpdateInventory", "arg": item},
                {"target": path, "op": "PickUpDrowUp"}]}]})
    for k, (item, (side, z)) in enumerate(plan.get("shelves", {}).items()):
        children.append(shelf("Shelf%d" % (k + 1), item, [side * (TILE / 2 - 0.3), floor, z], name))
    marker_z = exit_pos[2] + (0 if "exit_room" in plan else 2.5)
    marker_x = exit_pos[0] - (2.0 if "exit_room" in plan else 0)
    children += [
        {"name": "Marker", "position": [marker_x, 1.2 + floor, marker_z], "components": [
            {"type": "BoxShape", "isTrigger": True, "size": [1.6 if "exit_room" in plan else TILE - 0.4, 2.4, 1.0]},
            {"type": "MarkerControllerScript"}]},
        {"name": "Exit", "position": exit_pos, "components": [
            {"type": "BoxShape", "isTrigger": True, "size": exit_size},
            {"type": "TriggerEvents", "tag": "Player", "onEnter": complete}]},
        {"name": "ExitSign", "position": [exit_pos[0], 2.5 + floor, exit_pos[2] - 0.9], "scale": [1.2, 0.3, 0.05],
         "components": [{"type": "MeshView", "mesh": "box",
                         "material": {"color": [0.1, 0.9, 0.35, 1], "emission": [0.1, 0.9, 0.35], "unlit": True}}]},
        {"name": "HelpPoint", "position": [exit_pos[0], 2.0 + floor, exit_pos[2] + 1.5]},
    ]
    start = [{"target": "UIManager", "op": "OnObjectivePannelShow"},
             {"target": "Fader", "op": "StartFading", "arg": 0}]
    root = {"name": name, "active": False, "position": [index * SPACING, EYE, 0],
            "components": [{"type": "NavArea", "agentRadius": 0.35}, {"type": "StartEvents", "onReady": start}],
            "children": children}
    if plan.get("pickup"):
        root["components"].append({"type": "ObjectActivator", "activate": [{"ref": "Fade/EyeLids"}]})
    return root


def shelf(shelf_name, item, position, level):
    """A board on the corridor wall with an item on it at eye height: the crosshair rests on the item
    when the player faces it, and the grab button enters it in the inventory and takes it away."""
    path = "Levels/%s/%s/Stash%s" % (level, shelf_name, item)
    return {"name": shelf_name, "position": position, "children": [
        {"name": "Board", "position": [0, 1.3, 0], "scale": [0.5, 0.06, 1.0], "components": [
            {"type": "MeshView", "mesh": "box", "material": {"color": [0.3, 0.22, 0.14, 1]}}]},
        {"name": "Stash" + item, "tag": "Usable", "layer": "Interactable", "position": [0, 1.5, 0],
         "scale": [0.34, 0.34, 0.34], "components": [
             {"type": "MeshView", "mesh": "box",
              "material": {"color": [0.95, 0.8, 0.3, 1], "emission": [0.3, 0.22, 0.05]}},
             {"type": "RigidBody", "isKinematic": True, "gravityOn": False},
             {"type": "BoxShape", "size": [1, 1, 1]},
             {"type": "PicableScript"},
             {"type": "GrabEvents", "onGrab": [
                 {"target": "vUi/Inventory", "op": "UpdateInventory", "arg": item},
                 {"target": path, "op": "PickUpDrowUp"}]}]}]}


def camera_head():
    return {"name": "Head", "children": [
        {"name": "Body", "position": [0, 0, -0.2], "scale": [0.3, 0.25, 0.5],
         "components": [{"type": "MeshView", "mesh": "box", "material": {"color": [0.15, 0.15, 0.16, 1]}}]},
        {"name": "Lens", "position": [0, 0, -0.48], "scale": [0.12, 0.12, 0.05],
         "components": [{"type": "MeshView", "mesh": "sphere:1",
                         "material": {"color": [0.9, 0.1, 0.1, 1], "emission": [0.9, 0.1, 0.1], "unlit": True}}]},
        {"name": "ViewCone", "position": [0, -0.8, -2.0], "rotation": [60, 0, 0], "scale": [2.2, 3.0, 2.2],
         "components": [{"type": "MeshView", "mesh": "cone",
                         "material": {"color": [1, 0.2, 0.15, 0.08], "unlit": True, "transparent": True}}]}]}


def text(name, rect, value, size, color="#e6e0ccff", **kw):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "Center",
         "bold": True, "blocksPresses": False}
    t.update(kw)
    return {"name": name, "rect": rect, "components": [t]}


def round_button(name, slot_pos, icon, color, op, active=True, label=None):
    button = {"name": name, "rect": {"size": [96, 96]},
              "components": [{"type": "Image", "sprite": "disc", "color": color},
                             {"type": "Button", "onPress": [{"target": t, "op": o} for t, o in op]}],
              "children": [{"name": "Icon", "rect": {"size": [52, 52]},
                            "components": [{"type": "Image", "sprite": icon, "color": "#ffffffff",
                                            "blocksPresses": False, "keepAspect": True}]}]}
    if label:
        button["children"].append(text("Label", {"size": [160, 30], "pos": [0, -66]}, label, 20))
    slot = {"name": name + "Slot", "rect": {"anchor": [1, 0], "size": [96, 96], "pos": slot_pos},
            "children": [button]}
    if not active:
        button["active"] = False
    return slot


def door_button():
    """The door button shows only while the crosshair rests on a door, and raises that door's shutter."""
    return round_button("DoorButton", [-110, 330], "icon-next", "#3b6fb3ff", [("Interaction", "OpenAimedDoor")],
                        False, "OPEN")


def hud():
    top_left = {"name": "TopLeft", "rect": {"anchor": [0, 1], "origin": [0, 1], "size": [260, 80], "pos": [20, -20]},
                "children": [{"name": "TimerSlot", "rect": {"anchor": [0, 1], "origin": [0, 1], "size": [200, 60]},
                              "components": [{"type": "Image", "sprite": "pill", "color": "#0d1110cc", "blocksPresses": False}],
                              "children": [text("TimerText", {"anchorFrom": [0, 0], "anchorTo": [1, 1], "size": [0, 0]},
                                                "00:00", 34)]}]}

    def top_button(name, pos, icon, op, color):
        return {"name": name + "Slot", "rect": {"anchor": [1, 1], "origin": [0.5, 0.5], "size": [78, 78], "pos": pos},
                "components": [{"type": "Image", "sprite": "disc", "color": color, "blocksPresses": False}],
                "children": [{"name": name, "rect": {"size": [50, 50]},
                              "components": [{"type": "Image", "sprite": icon, "color": "#ffffffff"},
                                             {"type": "Button", "onPress": [{"target": "UIManager", "op": op}]}]}]}
    top_right = {"name": "TopRight", "rect": {"anchor": [1, 1], "origin": [1, 1], "size": [460, 90], "pos": [-16, -16]},
                 "children": [top_button("PauseButton", [-46, -46], "icon-pause", "OnGamePausePannelShow", "#b3261bff"),
                              top_button("SettingsButton", [-136, -46], "icon-settings", "OnSettingButtonClick", "#2e3a34ff"),
                              top_button("MusicButton", [-226, -46], "icon-music-on", "OnMusicButtonClick", "#2e3a34ff"),
                              top_button("SoundButton", [-316, -46], "icon-sound-on", "OnSoundButtonClick", "#2e3a34ff")]}
    for slot in top_right["children"][2:]:
        slot["name"] = slot["children"][0]["name"].replace("Button", "Slot")
    stick = {"name": "MoveStick", "rect": {"anchor": [0, 0], "size": [240, 240], "pos": [190, 190]},
             "components": [{"type": "Image", "sprite": "ring", "color": "#e6e0cc55", "blocksPresses": False},
                            {"type": "ScreenStick"}],
             "children": [{"name": "Knob", "rect": {"size": [96, 96]},
                           "components": [{"type": "Image", "sprite": "disc", "color": "#e6e0cc88", "blocksPresses": False}]}]}
    crosshair = {"name": "Crosshair", "rect": {"anchor": [0.5, 0.5], "size": [18, 18]},
                 "components": [{"type": "Image", "sprite": "dot", "color": "#ffffffff", "blocksPresses": False}]}
    # Level 1's grab opens this note; it takes the grabbed box out of the way.
    shooting = {"name": "ShootingPanel", "active": False, "rect": {"anchor": [0.5, 0.5], "size": [560, 56], "pos": [0, -120]},
                "components": [{"type": "Image", "sprite": "pill", "color": "#0d1110cc", "blocksPresses": False},
                               {"type": "ObjectActivator", "deactivate": [{"ref": "Levels/Level1/Pickup"}]}],
                "children": [text("Note", {"anchorFrom": [0, 0], "anchorTo": [1, 1], "size": [0, 0]},
                                  "GOT IT. NOW FIND THE WAY OUT", 24, "#c9a227ff")]}
    entries = []
    names = ["Lamp1", "Lamp2", "Lamp3", "mobile", "Laptop", "DiamondRing", "ChestBox", "Cashbox", "Lcd", "MicorWave"]
    labels = {"Lamp1": "LAMP", "Lamp2": "LAMP", "Lamp3": "LAMP", "mobile": "PHONE", "Laptop": "LAPTOP",
              "DiamondRing": "RING", "ChestBox": "CHEST", "Cashbox": "CASH", "Lcd": "SCREEN", "MicorWave": "OVEN"}
    for k, n in enumerate(names):
        entries.append({"name": n, "active": False,
                        "rect": {"anchor": [0.5, 0.5], "size": [52, 52], "pos": [round((k - 4.5) * 60, 3), 0]},
                        "components": [{"type": "Image", "sprite": "panel", "color": "#2e3a34ff", "blocksPresses": False}],
                        "children": [{"name": "Found", "active": False, "rect": {"size": [30, 30]},
                                      "components": [{"type": "Image", "sprite": "icon-check", "color": "#c9a227ff",
                                                      "blocksPresses": False}]},
                                     text("Label", {"size": [64, 20], "pos": [0, -38]}, labels[n], 14)]})
    inventory = {"name": "Inventory", "rect": {"anchor": [0.5, 1], "origin": [0.5, 1], "size": [620, 80], "pos": [0, -110]},
                 "components": [{"type": "InventoryPannelManager", "Gdata": {"asset": "GameData"},
                                 **{n: {"ref": "vUi/Inventory/" + n} for n in names}}],
                 "children": entries}
    actions = [
        door_button(),
        round_button("GrabButton", [-110, 200], "icon-check", "#c9a227ff", [("Interaction", "OnGrabObjectButtonClick"), ("Interaction", "GrabAimedItem")], False, "GRAB"),
        round_button("InteractButton", [-230, 200], "icon-settings", "#b3261bff", [("Interaction", "OnInteractableButtonClick")], False, "USE"),
        round_button("PickButton", [-230, 330], "icon-check", "#6f9f3bff", [("Player", "GrabObjects")], False, "PICK"),
        round_button("InventoryButton", [-110, 460], "icon-menu", "#2e3a34ff", [("vUi/Inventory", "InventoryManagement")], True),
    ]
    exception = {"name": "ExceptionText", "active": False, "scale": 0,
                 "rect": {"anchor": [0.5, 0.5], "size": [900, 80], "pos": [0, 140]},
                 "components": [{"type": "Text", "text": "", "fontSize": 34, "color": "#ffd23cff", "alignment": "Center",
                                 "bold": True, "blocksPresses": False}]}
    return {"name": "vUi", "active": False, "rect": {},
            "components": [{"type": "Canvas", "drawOrder": 1, "designSize": [1280, 720], "widthHeightBlend": 0.5}],
            "children": [top_left, top_right, stick, crosshair, shooting, inventory, {"name": "Actions", "rect": {"anchorFrom": [0, 0], "anchorTo": [1, 1], "size": [0, 0]}, "children": actions}, exception]}


def player():
    gun = {"name": "Gun", "active": False, "position": [0.25, -0.25, -0.5], "children": [
        {"name": "Barrel", "position": [0, 0, -0.15], "scale": [0.05, 0.05, 0.35],
         "components": [{"type": "MeshView", "mesh": "box", "material": {"color": [0.1, 0.1, 0.11, 1]}}]},
        {"name": "Grip", "position": [0, -0.08, 0.02], "scale": [0.05, 0.14, 0.07],
         "components": [{"type": "MeshView", "mesh": "box", "material": {"color": [0.25, 0.17, 0.1, 1]}}]}]}
    return {"name": "Player", "tag": "Player", "layer": "NoRayHits", "position": [0, 1.6, 0],
            "components": [
                {"type": "FirstPersonRig", "speed": 3.2, "lookSensitivity": 2.0, "height": 1.6, "cameraPath": "Eyes"},
                {"type": "RigidBody", "isKinematic": True, "gravityOn": False},
                {"type": "CapsuleShape", "radius": 0.3, "height": 1.7, "center": [0, -0.75, 0]},
                {"type": "SphereShape", "isTrigger": True, "radius": 1.4, "center": [0, -0.6, 0]},
                {"type": "PlayerManager", "grabObj": 1, "GrabButton": {"ref": "vUi/Actions/PickButtonSlot/PickButton"},
                 "FPSGun": {"ref": "Player/Eyes/Gun"}},
                {"type": "Footsteps", "clip": {"asset": "Footsteps"}}],
            # The chasing enemy's contact switches the first two children: the hands off, the caught view on.
            "children": [
                {"name": "Hands"},
                {"name": "CaughtView", "active": False},
                {"name": "Eyes", "components": [{"type": "Camera", "fieldOfView": 65, "nearPlane": 0.05, "farPlane": 120,
                                                 "clearColor": [0.01, 0.012, 0.012, 1], "priority": 1}],
                 "children": [gun]}]}


def help_target(index, plan):
    """Where the help arrow swings to: a little above its rest point over the exit."""
    level_root = [index * SPACING, EYE, 0]
    if "exit_room" in plan:
        x, z = TILE, -plan["exit_room"] * TILE - 0.8 + 1.5
    else:
        x, z = 0, -(plan["tiles"] - 1) * TILE - 0.5 + 1.5
    return [round(level_root[0] + x, 3), round(level_root[1] + 2.0 - EYE + 0.4, 3), round(z, 3)]


def panels():
    """The shell's level panels in the facility's colours and words."""
    override = []
    for panel in ["ObjectivePanel", "SettingPanel", "PausePanel", "LevelCompletePanel", "LevelFailedPanel",
                  "WatchVideoPanel"]:
        override.append({"path": panel + "/Box", "Image": {"color": "#151b19f2"}})
    words = {"LevelCompletePanel/Box/Title": "YOU GOT OUT!",
             "LevelFailedPanel/Box/Title": "CAUGHT",
             "LevelFailedPanel/Box/Hint": "They found you. Try again!",
             "SettingPanel/Box/SensLabel": "Look sensitivity"}
    for path, value in words.items():
        override.append({"path": path, "Text": {"text": value}})
    override.append({"path": "LevelFailedPanel", "FailureReason": {
        "TimeUpReason": "Time ran out. You are still inside!", "OtherReason": "They found you. Try again!"}})
    return {"template": "level_panels", "override": override}


def scene():
    levels = [level(i, p) for i, p in enumerate(PLANS)]
    table = [{"Time": p["time"], "Planet": {"ref": "Levels/Level%d" % (i + 1)}, "EnemiesToKill": 0, "Rockets": 0}
             for i, p in enumerate(PLANS)]
    return {"layers": ["Interactable"], "objects": [
        {"name": "LevelController", "components": [{
            "type": "GamePlayHandler",
            # One table for both mode slots: the escape game plays mode 1, and a stored mode 2 finds
            # the same levels rather than nothing.
            "GameModes": [{"GameLevel": table}, {"GameLevel": table}],
            "Players": [{"ref": "Player"}],
            # The escape levels have no weapons: inert players and controls stand where the table expects them.
            "PlayerScripts": [{"ref": "Weapons/LaserPlayer"}, {"ref": "Weapons/BombPlayer"}],
            "vUi": {"ref": "vUi"}, "TimeHandler": {"ref": "TimeHandler"},
            "PlayerUI": [{"ref": "Weapons/LaserControls"}, {"ref": "Weapons/BombControls"}]}]},
        {"name": "UIManager", "components": [{
            "type": "UIManager",
            "ObjectivePannel": {"ref": "Panels/ObjectivePanel"}, "LevelCompletePannel": {"ref": "Panels/LevelCompletePanel"},
            "LevelFailedPannel": {"ref": "Panels/LevelFailedPanel"}, "SettingPanel": {"ref": "Panels/SettingPanel"},
            "PausePannel": {"ref": "Panels/PausePanel"}, "WatchVideoPannel": {"ref": "Panels/WatchVideoPanel"},
            "Gdata": {"asset": "GameData"}, "ExceptionText": {"ref": "vUi/ExceptionText"},
            "ShootingPanel": {"ref": "vUi/ShootingPanel"},
            "MusicButton": {"ref": "vUi/TopRight/MusicSlot/MusicButton"},
            "EffectsButton": {"ref": "vUi/TopRight/SoundSlot/SoundButton"},
            "MusicButtonDisable": "icon-music-off", "MusicButtonEnable": "icon-music-on",
            "EffectButtonEnable": "icon-sound-on", "EffectButtonDisable": "icon-sound-off",
            "SensSlider": {"ref": "Panels/SettingPanel/Box/SensSlider"}}]},
        {"name": "TimeHandler", "active": False,
         "components": [{"type": "TimerScript", "text": {"ref": "vUi/TopLeft/TimerSlot/TimerText"}}]},
        {"name": "Dim", "rotation": [-60, -30, 0],
         "components": [{"type": "Light", "color": [0.55, 0.6, 0.58, 1], "intensity": 0.45, "ambient": [0.08, 0.09, 0.09, 1]}]},
        {"name": "Weapons", "children": [{"name": "LaserPlayer"}, {"name": "BombPlayer"},
                                         {"name": "LaserControls"}, {"name": "BombControls"}]},
        player(),
        {"name": "Interaction", "components": [{
            "type": "ChangeDot", "camera": {"ref": "Player/Eyes"}, "rayLength": 6, "cross": {"ref": "vUi/Crosshair"},
            "GeneralDoorButton": {"ref": "vUi/Actions/DoorButtonSlot/DoorButton"},
            "GrabButton": {"ref": "vUi/Actions/GrabButtonSlot/GrabButton"},
            "InteractableButon": {"ref": "vUi/Actions/InteractButtonSlot/InteractButton"},
            "CoffageLight": {"ref": "Levels/Level3/RoomLight"}, "LightBulb": {"ref": "Levels/Level3/Bulb"},
            "Flash": {"ref": "Levels/Level3/Bulb"}, "LevelPickables": 4},
            {"type": "DoorOpener"}, {"type": "AimedGrab"}]},
        {"name": "Objectives", "components": [{
            "type": "ObjectiveHandler", "ObjectiveDescriptions": OBJECTIVES,
            "_text": {"ref": "Panels/ObjectivePanel/Box/ObjectiveText"}, "letterPause": 0.02,
            "OkButton": {"ref": "Panels/ObjectivePanel/Box/ObjectiveOkButton"}}]},
        {"name": "Help", "components": [{
            "type": "HelpManager",
            "HelpTransforms": [{"ref": "Levels/Level%d/HelpPoint" % (i + 1)} for i in range(len(PLANS))],
            "Arrow": {"ref": "HelpArrow"},
            "ArrowPostion": [help_target(i, p) for i, p in enumerate(PLANS)]}]},
        {"name": "HelpArrow", "active": False, "rotation": [180, 0, 0], "scale": [0.3, 0.5, 0.3],
         "components": [{"type": "MeshView", "mesh": "cone",
                         "material": {"color": [0.1, 0.9, 0.35, 1], "emission": [0.1, 0.9, 0.35], "unlit": True}}]},
        {"name": "Fader", "components": [{"type": "FadeIn", "FadeImage": {"ref": "Fade/Curtain"}}]},
        {"name": "Levels", "children": levels},
        hud(),
        {"name": "WorldPointCanvas", "rect": {}, "components": [{"type": "Canvas", "drawOrder": 2}]},
        panels(),
        # The fade and the eyelids lie under the HUD and the panels: the buttons and the objective stay in sight.
        {"name": "Fade", "rect": {}, "components": [{"type": "Canvas", "drawOrder": 0, "designSize": [1280, 720],
                                                      "widthHeightBlend": 0.5}], "children": [
            {"name": "Curtain", "rect": {"anchorFrom": [0, 0], "anchorTo": [1, 1], "size": [0, 0]},
             "components": [{"type": "Image", "sprite": "white", "color": "#000000ff", "blocksPresses": False}]},
            # Black all round a small opening that the eye-opening animation widens past the screen's edges.
            {"name": "EyeLids", "active": False, "rect": {"size": [3200, 2400]}, "components": [
                {"type": "Image", "sprite": "eyelids", "color": "#000000ff", "blocksPresses": False}, {"type": "eyeOpener"}]}]},
    ]}


if __name__ == "__main__":
    SCENE.write_text(json.dumps(scene()))
