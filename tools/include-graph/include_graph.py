#!/usr/bin/env python3
"""The include graph of src/: which folder includes which, the includes that run against the
layer order, and include cycles between folders and between files.

The layer order is read from the top CMakeLists.txt: each `swish_module(NAME DIR DEPS...)` line
makes DIR a folder that may include its own files and those of every module it links, directly
or through the modules it links (src/app, the program, may include them all). An include of a
folder the module does not link runs up (the other folder links this one: it sits above) or
sideways (neither links the other).

Third-party libraries stay inside platform/: a game header (any folder but platform/) reaches
none but glm, directly or through the headers it includes; a game source file may use glm and
nlohmann-json (the run report's sections are JSON); core/ uses glm only.

Usage: include_graph.py [--root DIR] [--check] [--verbose]
  --root DIR   the source tree (default: the tree this script lives in)
  --check      exit with status 1 when an include runs against the order or a cycle exists
  --verbose    list every include that runs against the order, not only the first per arrow
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
MODULE_LINE = re.compile(r"^\s*swish_module\(\s*(\S+)\s+(\S+)((?:\s+[^)\s]+)*)\s*\)", re.M)
# Include prefixes of the libraries under the engine, by library.
LIBRARIES = [
    ("glm", ("glm/",)),
    ("nlohmann-json", ("nlohmann/",)),
    ("stb", ("stb/", "stb_")),
    ("SDL", ("SDL2/", "SDL.h", "SDL_")),
    ("GL", ("GL/", "GLES", "EGL/")),
    ("Bullet", ("btBullet", "BulletCollision/", "BulletDynamics/", "BulletSoftBody/", "LinearMath/")),
    ("OpenAL", ("AL/",)),
    ("sndfile", ("sndfile",)),
    ("SQLite", ("sqlite3",)),
    ("curl", ("curl/",)),
    ("httplib", ("httplib",)),
]
ALLOWED_LIBRARIES = {"header": {"glm"}, "source": {"glm", "nlohmann-json"}, "core": {"glm"}}
INCLUDE_LINE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)


def read_modules(cmake_file):
    """Module name -> (folder relative to src/, [linked module names])."""
    with open(cmake_file, encoding="utf-8") as f:
        text = f.read()
    modules = {}
    for name, folder, deps in MODULE_LINE.findall(text):
        folder = folder.strip().rstrip("/")
        if not folder.startswith("src/"):
            continue
        modules[name] = (folder[len("src/"):], deps.split())
    for name, (folder, deps) in modules.items():
        modules[name] = (folder, [d for d in deps if d in modules])
    return modules


def closure(modules):
    """Module name -> every module it reaches through its links (itself excluded)."""
    reach = {}

    def visit(name, seen):
        for dep in modules[name][1]:
            if dep not in seen:
                seen.add(dep)
                visit(dep, seen)
        return seen

    for name in modules:
        reach[name] = visit(name, set())
    return reach


class Tree:
    def __init__(self, root):
        self.root = root
        self.src = os.path.join(root, "src")
        self.modules = read_modules(os.path.join(root, "CMakeLists.txt"))
        reach = closure(self.modules)
        folder_of_module = {name: folder for name, (folder, _) in self.modules.items()}
        # Folder -> the folders it may include.
        self.allowed = {folder_of_module[n]: {folder_of_module[d] for d in reach[n]} for n in self.modules}
        # The program sits on top of everything.
        self.allowed["app"] = set(folder_of_module.values())
        self.folders = sorted(self.allowed, key=lambda f: (-len(f), f))
        self.files = {}  # path relative to src -> [(line, included path relative to src or None, text)]
        self._scan()

    def folder_of(self, rel):
        for folder in self.folders:
            if rel == folder or rel.startswith(folder + "/"):
                return folder
        return None

    def _scan(self):
        for dirpath, _, names in os.walk(self.src):
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, self.src).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                includes = []
                for m in INCLUDE_LINE.finditer(text):
                    line = text.count("\n", 0, m.start()) + 1
                    includes.append((line, self._resolve(rel, m.group(1), m.group(2)), m.group(2)))
                self.files[rel] = includes

    def _resolve(self, rel, kind, target):
        candidates = [target]
        if kind == '"':
            candidates.append(os.path.normpath(os.path.join(os.path.dirname(rel), target)).replace(os.sep, "/"))
        for c in candidates:
            if os.path.isfile(os.path.join(self.src, c)):
                return c
        return None

    def own_includes(self):
        """(file, line, included file) for every include of a file of src/."""
        for rel, includes in sorted(self.files.items()):
            for line, target, _ in includes:
                if target is not None:
                    yield rel, line, target


def library_of(include):
    for name, prefixes in LIBRARIES:
        if include.startswith(prefixes):
            return name
    return None


def library_reach(tree):
    """File -> {library: chain of includes from the file to the library's header}."""
    reach = {}

    def visit(rel, active):
        if rel in reach:
            return reach[rel]
        found = {}
        active.add(rel)
        for _, target, text in tree.files.get(rel, ()):
            if target is None:
                lib = library_of(text)
                if lib and lib not in found:
                    found[lib] = [rel, "<" + text + ">"]
            elif target not in active:
                for lib, chain in visit(target, active).items():
                    if lib not in found:
                        found[lib] = [rel] + chain
        active.discard(rel)
        reach[rel] = found
        return found

    for rel in sorted(tree.files):
        visit(rel, set())
    return reach


def library_misuse(tree):
    """(file, library, chain) for every library a file outside platform/ should not reach."""
    reach = library_reach(tree)
    misuse = []
    for rel in sorted(tree.files):
        folder = tree.folder_of(rel)
        if folder is None or folder == "platform" or folder.startswith("platform/"):
            continue
        kind = "core" if folder == "core" else ("source" if rel.endswith((".cpp", ".cc")) else "header")
        for lib, chain in sorted(reach[rel].items()):
            if lib not in ALLOWED_LIBRARIES[kind]:
                misuse.append((rel, lib, chain))
    return misuse


def strongly_connected(nodes, edges):
    """Tarjan's components of more than one node, or of one node including itself."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1 or v in edges.get(v, ()):
                result.append(sorted(component))

    sys.setrecursionlimit(max(10000, 4 * len(nodes)))
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return result


def one_cycle(component, edges):
    """A shortest closed path through the component's first node, as a list of nodes."""
    members = set(component)
    start = component[0]
    previous = {start: None}
    queue = [start]
    while queue:
        v = queue.pop(0)
        for w in sorted(edges.get(v, ())):
            if w not in members:
                continue
            if w == start:
                path = [v]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if w not in previous:
                previous[w] = v
                queue.append(w)
    return component


def measure(tree):
    folder_edges = {}  # folder -> {folder: [(file, line, target)]}
    file_edges = {}
    for rel, line, target in tree.own_includes():
        file_edges.setdefault(rel, set()).add(target)
        a, b = tree.folder_of(rel), tree.folder_of(target)
        if a is None or b is None or a == b:
            continue
        folder_edges.setdefault(a, {}).setdefault(b, []).append((rel, line, target))

    against = []  # (a, b, kind, includes)
    for a in sorted(folder_edges):
        for b in sorted(folder_edges[a]):
            if b in tree.allowed.get(a, set()):
                continue
            kind = "up" if a in tree.allowed.get(b, set()) else "sideways"
            against.append((a, b, kind, folder_edges[a][b]))

    folder_graph = {a: set(bs) for a, bs in folder_edges.items()}
    # The order itself must be one: modules that link each other have no order between them.
    link_graph = {name: set(deps) for name, (_, deps) in tree.modules.items()}
    used_folders = {tree.folder_of(f) for f in tree.files} - {None}
    return {
        "folders": sorted(used_folders),
        "arrows": sum(len(bs) for bs in folder_edges.values()),
        "against": against,
        "linkCycles": [(c, one_cycle(c, link_graph)) for c in strongly_connected(set(link_graph), link_graph)],
        "folderCycles": [(c, one_cycle(c, folder_graph)) for c in strongly_connected(used_folders, folder_graph)],
        "fileCycles": [(c, one_cycle(c, file_edges)) for c in strongly_connected(set(tree.files), file_edges)],
        "unplaced": sorted(f for f in tree.files if tree.folder_of(f) is None),
        "libraries": library_misuse(tree),
    }


def report(result, verbose, out):
    print(f"folders: {len(result['folders'])}", file=out)
    print("  " + " ".join(result["folders"]), file=out)
    print(f"arrows between folders: {result['arrows']}", file=out)
    up = [a for a in result["against"] if a[2] == "up"]
    side = [a for a in result["against"] if a[2] == "sideways"]
    print(f"arrows that run up: {len(up)}; sideways: {len(side)}", file=out)
    for a, b, kind, includes in result["against"]:
        print(f"  {a} -> {b} ({kind}, {len(includes)} include{'s' if len(includes) != 1 else ''})", file=out)
        for rel, line, target in includes if verbose else includes[:1]:
            print(f"      src/{rel}:{line} includes {target}", file=out)
    # A cycle is reported as the set of nodes that reach each other, with one loop through them.
    titles = (("link cycles between modules", "linkCycles"), ("folder cycles", "folderCycles"), ("file cycles", "fileCycles"))
    for title, key in titles:
        print(f"{title}: {len(result[key])}", file=out)
        for members, loop in result[key]:
            print(f"  {{{', '.join(members)}}}", file=out)
            print(f"      for example {' -> '.join(loop)}", file=out)
    print(f"third-party libraries reached outside platform/: {len(result['libraries'])}", file=out)
    for rel, lib, chain in result["libraries"]:
        print(f"  src/{rel}: {lib}, through {' -> '.join(chain)}", file=out)
    if result["unplaced"]:
        print(f"files in no module's folder: {len(result['unplaced'])}", file=out)
        for f in result["unplaced"]:
            print(f"  src/{f}", file=out)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.root, "CMakeLists.txt")) or not os.path.isdir(os.path.join(args.root, "src")):
        print(f"include_graph: {args.root} has no CMakeLists.txt and src/", file=sys.stderr)
        return 2
    tree = Tree(args.root)
    if not tree.modules:
        print("include_graph: no swish_module lines in CMakeLists.txt", file=sys.stderr)
        return 2
    result = measure(tree)
    report(result, args.verbose, sys.stdout)
    broken = any(result[k] for k in ("against", "linkCycles", "folderCycles", "fileCycles", "unplaced", "libraries"))
    return 1 if args.check and broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
