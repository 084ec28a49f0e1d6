#!/usr/bin/env python3
"""Checks that the includes inside the runtime's sources run one way.

A file and its header are one room. No room may reach itself through its
includes, and a room in a folder may include only its own folder and the
folders below it (LAYERS, bottom first). Prints every fault and fails.

    include_graph.py SRC_DIR       check a source tree
    include_graph.py --self-test   check the checker on small trees of its own
"""

import os
import re
import sys
import tempfile

# The folders of platform/src, bottom first: each may include only itself and
# what is listed before it. Files at the top of SRC_DIR are the lowest.
LAYERS = ["base", "box", "controls", "access", "window", "layout", "form", "runtime"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_tree(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    files[os.path.relpath(path, root).replace(os.sep, "/")] = f.read()
    return files


def room(path):
    return os.path.splitext(path)[0]


def folder_of(path):
    return path.rsplit("/", 1)[0] if "/" in path else ""


def edges_of(files):
    """The includes between rooms, each with the file and line that makes it."""
    edges = {}
    for path, text in files.items():
        for m in INCLUDE.finditer(text):
            name = m.group(1)
            beside = os.path.normpath(os.path.join(folder_of(path), name)).replace(os.sep, "/")
            target = beside if beside in files else name if name in files else None
            if target is None or room(target) == room(path):
                continue
            edges.setdefault((room(path), room(target)), f"{path}: #include \"{name}\"")
    return edges


def loops(rooms, edges):
    """The strongly connected components of more than one room (Tarjan)."""
    succ = {r: [] for r in rooms}
    for a, b in edges:
        succ[a].append(b)
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in succ[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                found.append(sorted(comp))

    sys.setrecursionlimit(max(1000, 4 * len(rooms)))
    for r in sorted(rooms):
        if r not in index:
            visit(r)
    return found


def rank(folder, layers):
    return -1 if folder == "" else layers.index(folder) if folder in layers else None


def faults(files, layers):
    rooms = {room(p) for p in files}
    edges = edges_of(files)
    out = []
    for comp in loops(rooms, edges):
        members = set(comp)
        out.append("include loop: " + ", ".join(comp))
        out += ["  " + where for (a, b), where in sorted(edges.items())
                if a in members and b in members]
    for r in sorted({folder_of(p) for p in files}):
        if rank(r, layers) is None:
            out.append(f"folder {r}/ is not among the layers")
    for (a, b), where in sorted(edges.items()):
        ra, rb = rank(folder_of(a), layers), rank(folder_of(b), layers)
        if ra is not None and rb is not None and rb > ra:
            out.append(f"include runs up from {folder_of(a) or '.'}/ to {folder_of(b)}/: {where}")
    return out


def self_test():
    cases = [
        # (what, files, layers, faults expected)
        ("a clean tree", {"low/a.h": "", "low/a.cpp": '#include "a.h"\n',
                          "high/b.cpp": '#include "low/a.h"\n'}, ["low", "high"], 0),
        ("a loop through a header and the other's source",
         {"a.h": "", "a.cpp": '#include "b.h"\n', "b.h": "", "b.cpp": '#include "a.h"\n'},
         [], 1),
        ("an include that runs up", {"low/a.cpp": '#include "high/b.h"\n', "high/b.h": ""},
         ["low", "high"], 1),
        ("a folder the layers do not name", {"stray/a.h": ""}, [], 1),
    ]
    failed = 0
    for what, tree, layers, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in tree.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            found = [f for f in faults(read_tree(root), layers) if not f.startswith("  ")]
        if len(found) != expected:
            failed += 1
            print(f"self-test {what}: {len(found)} faults, expected {expected}: {found}")
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = faults(read_tree(argv[1]), LAYERS)
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
