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


# Each plan: the corridor's segments walked from the start along -z ("straight" tiles) and the
# side rooms beside it; props along the way; the countdown.
PLANS = [
    {"tiles": 4, "rooms": [], "crates": [2], "time": 60},
    {"tiles": 6, "rooms": [3], "crates": [1, 4], "time": 75},
    {"tiles": 7, "rooms": [2, 5], "crates": [3], "time": 90},
    {"tiles": 8, "rooms": [2, 6], "crates": [1, 5], "time": 100},
    {"tiles": 8, "rooms": [3, 6], "crates": [2, 5, 7], "time": 110},
    {"tiles": 9, "rooms": [2, 4, 7], "crates": [1, 5], "time": 120},
    {"tiles": 10, "rooms": [2, 5, 8], "crates": [3, 6, 9], "time": 130},
    {"tiles": 11, "rooms": [3, 6, 9], "crates": [1, 4, 8], "time": 140},
    {"tiles": 12, "rooms": [2, 5, 8, 10], "crates": [3, 6, 9, 11], "time": 150},
]


def level(index, plan):
    n = plan["tiles"]
    rooms = set(plan["rooms"])
    geometry = []
    # The corridor: tile i covers z in [-(i+1)*4 + 2, -i*4 + 2], so the start (z = 0) is inside tile 0.
    for i in range(n):
        z = -i * TILE
        geometry.append(place("floor_tile", [0, 0, z]))
        geometry.append(place("ceiling_tile", [0, 3, z]))
        for side in (-1, 1):
            if i in rooms and side == 1:
                continue  # the room's opening
            geometry.append(place("wall", [side * TILE / 2, 0, z], [0, 90, 0]))
    geometry.append(place("wall", [0, 0, TILE / 2]))  # behind the start
    geometry.append(place("doorway", [0, 0, -(n - 0.5) * TILE], name="ExitDoorway"))
    # Side rooms to the right (+x): a 4x4 floor with three walls and a lamp.
    for i in sorted(rooms):
        z = -i * TILE
        x = TILE
        geometry.append(place("floor_tile", [x, 0, z]))
        geometry.append(place("ceiling_tile", [x, 3, z]))
        geometry.append(place("wall", [x + TILE / 2, 0, z], [0, 90, 0]))
        geometry.append(place("wall", [x, 0, z - TILE / 2]))
        geometry.append(place("wall", [x, 0, z + TILE / 2]))
        geometry.append(place("room_lamp", [x, 2.9, z]))
    # The last tile past the doorway is the exit room.
    for c in plan["crates"]:
        geometry.append(place("crate", [-1.3 if c % 2 else 1.3, 0, -c * TILE - 1.0]))
    geometry.append(place("room_lamp", [0, 2.9, -(n - 1) * TILE]))
    exit_z = -(n - 1) * TILE - 0.5
    return {
        "name": "Level%d" % (index + 1),
        "active": False,
        "position": [index * SPACING, EYE, 0],
        "components": [{"type": "NavArea", "agentRadius": 0.35}],
        "children": [
            {"name": "Rooms", "position": [0, -EYE, 0], "children": geometry},
            {"name": "Exit", "position": [0, 1.2 - EYE, exit_z], "components": [
                {"type": "BoxShape", "isTrigger": True, "size": [TILE - 0.4, 2.4, 2.0]},
                {"type": "TriggerEvents", "tag": "Player",
                 "onEnter": [{"target": "UIManager", "op": "OnLevelCompletePannelShow"}]}]},
            {"name": "ExitSign", "position": [0, 2.5 - EYE, exit_z - 0.9], "scale": [1.2, 0.3, 0.05],
             "components": [{"type": "MeshView", "mesh": "box",
                             "material": {"color": [0.1, 0.9, 0.35, 1], "emission": [0.1, 0.9, 0.35], "unlit": True}}]},
        ],
    }


def text(name, rect, value, size, color="#e6e0ccff", **kw):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "Center",
         "bold": True, "blocksPresses": False}
    t.update(kw)
    return {"name": name, "rect": rect, "components": [t]}


def round_button(name, slot_pos, icon, color, op, active=True, label=None):
    button = {"name": name, "rect": {"size": [96, 96]},
              "components": [{"type": "Image", "sprite": "disc", "color": color},
                             {"type": "Button", "onPress": [{"target": op[0], "op": op[1]}]}],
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
    actions = [
        round_button("DoorButton", [-110, 330], "icon-next", "#3b6fb3ff", ("UIManager", "AddScore"), False, "OPEN"),
        round_button("GrabButton", [-110, 200], "icon-check", "#c9a227ff", ("UIManager", "AddScore"), False, "GRAB"),
        round_button("InteractButton", [-230, 200], "icon-settings", "#b3261bff", ("UIManager", "AddScore"), False, "USE"),
        round_button("PickButton", [-230, 330], "icon-check", "#6f9f3bff", ("UIManager", "AddScore"), False, "PICK"),
        round_button("InventoryButton", [-110, 460], "icon-menu", "#2e3a34ff", ("UIManager", "AddScore"), True),
    ]
    exception = {"name": "ExceptionText", "active": False, "scale": 0,
                 "rect": {"anchor": [0.5, 0.5], "size": [900, 80], "pos": [0, 140]},
                 "components": [{"type": "Text", "text": "", "fontSize": 34, "color": "#ffd23cff", "alignment": "Center",
                                 "bold": True, "blocksPresses": False}]}
    return {"name": "vUi", "active": False, "rect": {},
            "components": [{"type": "Canvas", "drawOrder": 1, "designSize": [1280, 720], "widthHeightBlend": 0.5}],
            "children": [top_left, top_right, stick, crosshair, {"name": "Actions", "rect": {"anchorFrom": [0, 0], "anchorTo": [1, 1], "size": [0, 0]}, "children": actions}, exception]}


def player():
    return {"name": "Player", "tag": "Player", "position": [0, 1.6, 0],
            "components": [
                {"type": "FirstPersonRig", "speed": 3.2, "lookSensitivity": 2.0, "height": 1.6, "cameraPath": "Eyes"},
                {"type": "RigidBody", "isKinematic": True, "gravityOn": False},
                {"type": "CapsuleShape", "radius": 0.3, "height": 1.7, "center": [0, -0.75, 0]},
                {"type": "SphereShape", "isTrigger": True, "radius": 1.4, "center": [0, -0.6, 0]}],
            "children": [
                {"name": "Hands"},
                {"name": "CaughtView", "active": False},
                {"name": "Eyes", "components": [{"type": "Camera", "fieldOfView": 65, "nearPlane": 0.05, "farPlane": 120,
                                                 "clearColor": [0.01, 0.012, 0.012, 1], "priority": 1}]}]}


def scene():
    levels = [level(i, p) for i, p in enumerate(PLANS)]
    table = [{"Time": p["time"], "Planet": {"ref": "Levels/Level%d" % (i + 1)}, "EnemiesToKill": 0, "Rockets": 0}
             for i, p in enumerate(PLANS)]
    return {"objects": [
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
            "MusicButton": {"ref": "vUi/TopRight/MusicSlot/MusicButton"},
            "EffectsButton": {"ref": "vUi/TopRight/SoundSlot/SoundButton"},
            "MusicButtonDisable": "icon-music-off", "MusicButtonEnable": "icon-music-on",
            "EffectButtonEnable": "icon-sound-on", "EffectButtonDisable": "icon-sound-off",
            "SensSlider": {"ref": "Panels/SettingPanel/Box/SensSlider"}}]},
        {"name": "TimeHandler", "active": False,
         "components": [{"type": "TimerScript", "text": {"ref": "vUi/TopLeft/TimerSlot/TimerText"}}]},
        {"name": "Dim", "rotation": [-60, -30, 0],
         "components": [{"type": "Light", "color": [0.55, 0.6, 0.58, 1], "intensity": 0.35, "ambient": [0.05, 0.06, 0.06, 1]}]},
        {"name": "Weapons", "children": [{"name": "LaserPlayer"}, {"name": "BombPlayer"},
                                         {"name": "LaserControls"}, {"name": "BombControls"}]},
        player(),
        {"name": "Levels", "children": levels},
        hud(),
        {"template": "level_panels"},
    ]}


if __name__ == "__main__":
    SCENE.write_text(json.dumps(scene()))
