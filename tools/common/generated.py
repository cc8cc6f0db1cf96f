"""Helpers shared by the generators that write the game's JSON templates (tools/artgen,
tools/scenegen, tools/ui): tidy numbers, node parts, and writing or checking the output files.

The generated files are committed and tests check that they are current, so everything here
must write exactly the same text for the same input.
"""

import os


def tidy_number(v, digits):
    """`v` rounded to `digits` decimals; whole values as ints and no negative zero, so the
    JSON reads 2 rather than 2.0 or -0.0."""
    v = round(float(v), digits)
    if v == 0:
        v = 0.0
    return int(v) if v == int(v) else v


def add_parts(n, components=None, children=None):
    """Adds the components and children lists to node `n` when they are not empty."""
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sync_files(files, check, prune=None):
    """Writes every {absolute path: text} whose file differs (check: only lists it). With
    `prune`, a folder, files below it that are not in `files` are removed (check: listed).
    Returns the stale paths in the order met."""
    stale = []
    for path, text in files.items():
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if prune is not None:
        made = {os.path.normpath(path) for path in files}
        for folder, _, names in os.walk(prune):
            for name in names:
                path = os.path.normpath(os.path.join(folder, name))
                if path in made:
                    continue
                if check:
                    stale.append(path)
                else:
                    os.remove(path)
    return stale
