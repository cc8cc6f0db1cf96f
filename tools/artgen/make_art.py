#!/usr/bin/env python3
"""Writes the game's authored 3-D content: every template under assets/Prefab/Art/ and the
preview scenes assets/Scenes/ArtPreview*.json.

    python3 tools/artgen/make_art.py          write the files
    python3 tools/artgen/make_art.py --check  exit 1 (listing them) when a committed file
                                               differs from what this script makes

Models are built from a few solid shapes into painted meshes (one colour per corner), so a
whole product, worker or storey is one mesh, drawn in one instanced batch for every copy.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "common"))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

import generated  # noqa: E402
import nodes  # noqa: E402
import products  # noqa: E402
import workers  # noqa: E402
import floors  # noqa: E402
import ship  # noqa: E402
import worlds  # noqa: E402
import portals  # noqa: E402
import preview  # noqa: E402


def outputs():
    """{relative path under assets/ (without .json): JSON text}."""
    templates = {}
    for module in (products, workers, floors, ship, worlds, portals):
        templates.update(module.build())
    files = {}
    for path, tree in sorted(templates.items()):
        files["Prefab/Art/" + path] = nodes.dumps(tree) + "\n"
    for path, scene in preview.build().items():
        files[path] = nodes.dumps(scene) + "\n"
    return files


def main(argv):
    check = "--check" in argv
    files = outputs()
    # Files under Prefab/Art/ the generator no longer makes are stale too.
    stale = generated.sync_files({os.path.join(ASSETS, rel + ".json"): text
                                  for rel, text in files.items()},
                                 check, prune=os.path.join(ASSETS, "Prefab", "Art"))
    if check:
        if stale:
            names = sorted(os.path.relpath(path, ASSETS) for path in stale)
            print("artgen: out of date (run python3 tools/artgen/make_art.py): " + ", ".join(names))
            return 1
        print(f"artgen: {len(files)} files current")
        return 0
    print(f"artgen: wrote {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
