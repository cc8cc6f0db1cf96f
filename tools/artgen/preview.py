"""Preview scenes: `harborworks --scene ArtPreview...` shows the models in the art frame
(+X right, +Y up, the camera looking along +Z)."""

from nodes import node, prim_node

SYSTEMS = node("Systems", components=[{"type": "EngineSystems"}])


def camera(pos, rot, fov=35, top="#4FB3FF", bottom="#D8F1FF", far=260):
    return node("Camera", pos=pos, rot=rot, components=[
        {"type": "Camera", "main": True, "fieldOfView": fov, "near": 0.3, "far": far, "clearFlags": "Sky",
         "skyTop": top, "skyBottom": bottom}])


def sun(rot=(50, 35, 0)):
    return node("Sun", rot=rot, components=[
        {"type": "Light", "shadows": "Soft", "shadowStrength": 0.55, "shadowDistance": 120,
         "color": "#FFF4E0", "intensity": 1.0, "ambientSky": "#B9D4F0", "ambientGround": "#8C7F73"}])


def inc(path, name, pos=(0, 0, 0), rot=None, scale=None):
    return node(name, pos=pos, rot=rot, scale=scale, template="Prefab/Art/" + path)


def scene(name, objects):
    return {"name": name, "objects": [SYSTEMS] + objects}


def products_scene():
    objs = []
    for row, kind in enumerate(("Fish", "Cow", "Sheep")):
        for i in range(1, 11):
            x = (i - 5.5) * 1.75
            objs.append(inc(f"Product/{kind}_{i}", f"{kind}_{i}", pos=(x, 4.2 - row * 1.9, 0), rot=(0, -25, 0)))
    objs.append(inc("Ship/Box", "Box", pos=(-3, -2.2, 0)))
    objs.append(inc("Fx/Coin", "Coin", pos=(-0.5, -1.6, 0)))
    objs.append(inc("Fx/Coin", "Coin2", pos=(0.6, -1.6, 0.2), rot=(0, 40, 0)))
    return scene("ArtPreview_Products", [camera((0, 4, -19), (12, 0, 0), fov=40), sun()] + objs)


def workers_scene():
    objs = []
    for i in range(1, 11):
        row, col = divmod(i - 1, 5)
        objs.append(inc(f"Worker/{i}", f"Worker_{i}", pos=((col - 2) * 1.6, 2.6 - row * 2.6, row * 0.5)))
    return scene("ArtPreview_Workers", [camera((0, 2.6, -11), (8, 0, 0), fov=40), sun()] + objs)


def tower(kind, x, steps=(1, 5, 10, 15, 25), looks=(1, 2, 3, 4, 5), product=1):
    objs = []
    for k, step in enumerate(steps):
        y = 4 + 6 * k
        kids = [node("Level", template=f"Prefab/Art/Floor/{kind}/Level{step}"),
                node("Water", template=f"Prefab/Art/Floor/{kind}/Water{step}"),
                node("Worker", pos=(-3, 0, -0.5), template=f"Prefab/Art/Worker/{looks[k % len(looks)]}"),
                node("Product", pos=(-1.5, 1.7, -2.2), template=f"Prefab/Art/Product/{kind}_{product + k}")]
        objs.append(node(f"{kind}Floor{k + 1}", pos=(x, y, 0), children=kids))
    objs.append(node(f"{kind}Roof", pos=(x, 4 + 6 * len(steps) - 0.6, 0), template="Prefab/Art/Floor/Roof"))
    return objs


def floors_scene():
    objs = tower("Fish", -11) + tower("Cow", 0, looks=(6, 7, 8, 9, 10)) + tower("Sheep", 11, looks=(3, 5, 7, 9, 1))
    return scene("ArtPreview_Floors", [camera((0, 19, -66), (3, 0, 0), fov=34), sun()] + objs)


SHIP_Z = -9


def harbour(world, kind="Fish", steps=(1, 5, 10, 25), boxes=4, carrier=True, portal=False, coins=True):
    """A factory as the game lays it out: the world, a tower, the ship with its cargo, the chute
    and belt, and the carrier."""
    objs = [inc(f"World/{world}", "World")]
    looks = (1, 2, 3, 4, 5, 6, 7, 8, 9, 10) * 2
    for k, step in enumerate(steps):
        y = 4 + 6 * k
        kids = [node("Level", template=f"Prefab/Art/Floor/{kind}/Level{step}"),
                node("Water", template=f"Prefab/Art/Floor/{kind}/Water{step}"),
                node("Worker", pos=(-3, 0, -0.5), template=f"Prefab/Art/Worker/{looks[k]}"),
                node("Product", pos=(-1.5, 1.7, -2.2), template=f"Prefab/Art/Product/{kind}_{(k * 3) % 10 + 1}")]
        objs.append(node(f"Floor{k + 1}", pos=(0, y, 0), children=kids))
    top = 4 + 6 * len(steps) - 0.6
    if portal:
        objs.append(inc(f"Portal/{world}", "Portal", pos=(0, top, 0)))
    else:
        objs.append(inc("Floor/Roof", "Roof", pos=(0, top, 0)))
    for k in range(int((top - 3.5) // 6) + 1):
        objs.append(inc("Conveyor/Chute", f"Chute{k}", pos=(5.5, 3.5 + 6 * k, -2)))
    for k in range(6):
        objs.append(inc("Conveyor/Belt", f"Belt{k}", pos=(5.5, 3.5 - k * 0.3, -2.5 - k), rot=(-17, 0, 0)))
    objs.append(inc("Ship/Hull", "Hull", pos=(0, 0, SHIP_Z)))
    objs.append(inc("Ship/Hatch", "Hatch", pos=(4.5, 1.6, SHIP_Z)))
    spots = [(-4.9, 0), (-3.7, 0), (-2.5, 0), (-4.9, 1.2), (-3.7, 1.2), (-2.5, 1.2)]
    for i in range(boxes):
        x, z = spots[i]
        objs.append(inc("Ship/Box", f"Box{i}", pos=(x, 1.6, SHIP_Z - 0.6 + z)))
    if carrier:
        objs.append(inc("Ship/Carrier", "Carrier", pos=(-2, 9, SHIP_Z)))
    for i, (x, y) in enumerate(((1.0, 7.0), (2.2, 8.4), (3.0, 6.4)) if coins else ()):
        objs.append(inc("Fx/Coin", f"Coin{i}", pos=(x, y, SHIP_Z - 1), rot=(0, 20 * i, 10)))
    return objs


def game_camera(world, y=19, pitch=16, z=-58):
    from worlds import SKIES
    return camera((0, y, z), (pitch, 0, 0), fov=35, top=SKIES[world][0], bottom=SKIES[world][2], far=260)


def harbour_scene(name, world, kind, cam=None, **kw):
    return scene(name, [game_camera(world, **(cam or {})), sun()] + harbour(world, kind, **kw))


def portals_scene():
    objs = [inc(f"Portal/{w}", f"Portal_{w}", pos=((i - 2) * 10, 0, 0)) for i, w in enumerate(range(101, 106))]
    objs.append(prim_node("Ground", "Plane", "#9FD9F5", scale=(8, 1, 3), pos=(0, -0.01, 5)))
    return scene("ArtPreview_Portals", [camera((0, 8, -42), (6, 0, 0), fov=40), sun()] + objs)


def build():
    return {"Scenes/ArtPreview_Products": products_scene(), "Scenes/ArtPreview_Workers": workers_scene(),
            "Scenes/ArtPreview_Floors": floors_scene(),
            "Scenes/ArtPreview": harbour_scene("ArtPreview", 101, "Fish"),
            "Scenes/ArtPreview_102": harbour_scene("ArtPreview_102", 102, "Cow", steps=(1, 10, 15, 25), portal=True),
            "Scenes/ArtPreview_103": harbour_scene("ArtPreview_103", 103, "Sheep", steps=(5, 10, 25), boxes=6),
            "Scenes/ArtPreview_104": harbour_scene("ArtPreview_104", 104, "Fish", steps=(1, 15, 25), portal=True),
            "Scenes/ArtPreview_105": harbour_scene("ArtPreview_105", 105, "Cow", steps=(5, 25), boxes=2),
            "Scenes/ArtPreview_Portals": portals_scene(),
            "Scenes/ArtPreview_Close": harbour_scene("ArtPreview_Close", 101, "Cow", cam={"y": 9.5, "pitch": 12, "z": -16},
                                                     steps=(15, 25), boxes=3, carrier=False, coins=False),
            "Scenes/ArtPreview_Top": harbour_scene("ArtPreview_Top", 101, "Sheep", cam={"y": 60, "pitch": 14},
                                                   steps=(1, 1, 5, 5, 10, 10, 15, 15, 25, 25), boxes=6)}
