#!/usr/bin/env python3
"""Fails when folders or top-level files of Molecules/ include each other in a cycle, or when a folder of
host/render/ includes one of a layer above its own.

A unit is a folder directly under Molecules/ or a top-level file stem (its header and source together).
Quoted includes resolve as the compiler finds them: beside the including file, then from Molecules/ and
from the project root. For each cycle it prints the ties between its units, one include line each, and
fails; without cycles it prints the units by layer, lowest first. The folders of host/render/ are layers in
the order of RENDER_LAYERS: each include reaching a later one is printed, and fails.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MOLECULES = ROOT / "Molecules"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_SUFFIXES = {".h", ".hpp", ".inl", ".cpp", ".cc"}
RENDER = ROOT / "host" / "render"
# Files and paths, then image files, then the scene file, then the run of the command.
RENDER_LAYERS = ["files", "image", "scene", "run"]


def unit_of(path):
    rel = path.relative_to(MOLECULES)
    return rel.parts[0] + "/" if len(rel.parts) > 1 else rel.stem


def resolve(including, written):
    for base in (including.parent, MOLECULES, ROOT):
        candidate = (base / written).resolve()
        if candidate.is_file():
            return candidate
    return None


def include_edges():
    """(from unit, to unit) -> one example 'file: include' line."""
    edges = {}
    for path in sorted(MOLECULES.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        source = unit_of(path)
        for written in INCLUDE.findall(path.read_text(errors="replace")):
            target = resolve(path, written)
            if target is None or MOLECULES not in target.parents:
                continue
            dest = unit_of(target)
            if dest != source:
                edges.setdefault((source, dest), f"{path.relative_to(ROOT)}: {written}")
    return edges


def strongly_connected(nodes, edges):
    """Tarjan's algorithm; returns the components with more than one unit."""
    succ = {n: sorted(d for s, d in edges if s == n) for n in nodes}
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(n):
        index[n] = low[n] = len(index)
        stack.append(n)
        on_stack.add(n)
        for m in succ[n]:
            if m not in index:
                visit(m)
                low[n] = min(low[n], low[m])
            elif m in on_stack:
                low[n] = min(low[n], index[m])
        if low[n] == index[n]:
            component = []
            while True:
                m = stack.pop()
                on_stack.discard(m)
                component.append(m)
                if m == n:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for n in nodes:
        if n not in index:
            visit(n)
    return found


def layers(nodes, edges):
    """Longest include chain below each unit: 0 for units that include no other unit."""
    depth = {}

    def level(n):
        if n not in depth:
            depth[n] = 1 + max((level(d) for s, d in edges if s == n), default=-1)
        return depth[n]

    return {n: level(n) for n in nodes}


def render_layer_breaches():
    """'file: include' lines of host/render/ that reach a folder of a later layer than the including file's."""
    breaches = []
    for path in sorted(RENDER.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        own = RENDER_LAYERS.index(path.relative_to(RENDER).parts[0])
        for written in INCLUDE.findall(path.read_text(errors="replace")):
            for base in (path.parent, ROOT / "host"):
                target = (base / written).resolve()
                if target.is_file():
                    break
            else:
                continue
            if RENDER in target.parents and RENDER_LAYERS.index(target.relative_to(RENDER).parts[0]) > own:
                breaches.append(f"{path.relative_to(ROOT)}: {written}")
    return breaches


def main():
    breaches = render_layer_breaches()
    for line in breaches:
        print("host/render/ layer reached from below: " + line)
    edges = include_edges()
    nodes = sorted({n for edge in edges for n in edge})
    cycles = strongly_connected(nodes, edges)
    for component in cycles:
        print("cycle between " + ", ".join(component) + ":")
        for (source, dest), line in sorted(edges.items()):
            if source in component and dest in component:
                print(f"  {source} -> {dest}   ({line})")
    if cycles or breaches:
        return 1
    by_layer = {}
    for unit, depth in layers(nodes, edges).items():
        by_layer.setdefault(depth, []).append(unit)
    for depth in sorted(by_layer):
        print(f"{depth}: " + " ".join(sorted(by_layer[depth])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
