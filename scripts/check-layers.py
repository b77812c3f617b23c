#!/usr/bin/python3
"""Checks that each library and test links what its files include.

The build writes one line per checked target into the layer file: its kind
(lib or exe), its name, its source files (separated by ';') and the
libraries it links directly (separated by tabs). A project header belongs to
the library whose sources list it; a program's own helper headers (under tests/,
listed by no library) count as its own files.

- A library links exactly the libraries whose headers it includes and the Qt
  modules of the Qt headers it includes (<QSqlQuery> is Qt6::Sql): a use
  that is not linked and a link that is not used both fail.
- A program (a test, a tool) links only libraries whose headers it includes, and every library
  whose headers it includes is linked, directly or through a library it links.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def qt_modules(include_dirs):
    """Header name -> set of Qt6:: targets, from the Qt module folders."""
    roots = set()
    for d in include_dirs:
        d = d.rstrip('/')
        if os.path.basename(d).startswith('Qt'):
            d = os.path.dirname(d)
        roots.add(d)
    headers = {}
    for root in roots:
        if not os.path.isdir(root):
            continue
        for module in os.listdir(root):
            folder = os.path.join(root, module)
            if not module.startswith('Qt') or not os.path.isdir(folder):
                continue
            target = 'Qt6::' + module[2:]
            for name in os.listdir(folder):
                headers.setdefault(name, set()).add(target)
                headers.setdefault(module + '/' + name, set()).add(target)
    return headers


class Target:
    def __init__(self, kind, name, files, links):
        self.kind, self.name = kind, name
        self.files = [os.path.normpath(f) for f in files
                      if f.endswith(('.cpp', '.h')) and os.path.isfile(f)]
        self.links = [l for l in links if l and not l.startswith('$<')]


def read_targets(path):
    targets = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.rstrip('\n').split('\t')
            if len(parts) >= 3 and parts[0] in ('lib', 'exe'):
                targets[parts[1]] = Target(parts[0], parts[1], parts[2].split(';'), parts[3:])
    return targets


def includes(path):
    with open(path, encoding='utf-8') as f:
        return INCLUDE.findall(f.read())


def resolve(header, including, roots):
    """The project file a quoted include names, or None."""
    for base in [os.path.dirname(including)] + roots:
        candidate = os.path.normpath(os.path.join(base, header))
        if os.path.isfile(candidate):
            return candidate
    return None


def uses(target, owner, roots, qt_headers, tests_dir):
    """(libraries, Qt header choices) the target's files include."""
    libs, qt = set(), []
    todo, seen = list(target.files), set()
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        for kind, header in includes(path):
            if kind == '<':
                if header in qt_headers:
                    qt.append((header, qt_headers[header]))
                continue
            found = resolve(header, path, roots)
            if found is None:
                continue
            lib = owner.get(found)
            if lib is None and target.kind == 'exe' and found.startswith(tests_dir + os.sep):
                todo.append(found)
            elif lib is not None and lib != target.name:
                libs.add(lib)
    return libs, qt


def reach(name, targets, memo):
    """The libraries a library brings with it, itself included."""
    if name not in memo:
        memo[name] = {name}
        for l in targets[name].links:
            if l in targets:
                memo[name] |= reach(l, targets, memo)
    return memo[name]


def check(targets, source_dir, qt_headers):
    roots = [os.path.join(source_dir, 'src'), os.path.join(source_dir, 'tests')]
    tests_dir = os.path.normpath(os.path.join(source_dir, 'tests'))
    owner = {}
    for t in targets.values():
        if t.kind == 'lib':
            for f in t.files:
                owner[f] = t.name
    faults, memo = [], {}
    for t in sorted(targets.values(), key=lambda t: t.name):
        used, qt = uses(t, owner, roots, qt_headers, tests_dir)
        linked = {l for l in t.links if l in targets}
        for l in sorted(linked - used):
            faults.append(f'{t.name}: links {l} but includes nothing of it')
        brought = set().union(*[reach(l, targets, memo) for l in linked]) if linked else set()
        missing = used - (linked if t.kind == 'lib' else brought)
        for l in sorted(missing):
            faults.append(f'{t.name}: includes headers of {l} but does not link it')
        if t.kind != 'lib':
            continue
        linked_qt = {l for l in t.links if l.startswith('Qt6::')}
        used_qt = set()
        for header, choices in qt:
            hit = choices & linked_qt
            if hit:
                used_qt |= hit
            else:
                faults.append(f'{t.name}: includes <{header}> but does not link '
                              + ' or '.join(sorted(choices)))
        for l in sorted(linked_qt - used_qt):
            faults.append(f'{t.name}: links {l} but includes nothing of it')
    return sorted(set(faults))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument('--layers', required=True, help='the layer file the build wrote')
    p.add_argument('--src', required=True, help='the source tree')
    p.add_argument('--qt-include', required=True,
                   help="Qt's include folders, separated by ';'")
    a = p.parse_args()
    targets = read_targets(a.layers)
    if not any(t.kind == 'lib' for t in targets.values()):
        print(f'no libraries in {a.layers}', file=sys.stderr)
        return 1
    qt_headers = qt_modules([d for d in a.qt_include.split(';') if d])
    if not qt_headers:
        print(f'no Qt headers under {a.qt_include}', file=sys.stderr)
        return 1
    faults = check(targets, os.path.abspath(a.src), qt_headers)
    for f in faults:
        print(f)
    if faults:
        return 1
    libs = sum(1 for t in targets.values() if t.kind == 'lib')
    print(f'{libs} libraries and {len(targets) - libs} programs link what they include')
    return 0


if __name__ == '__main__':
    sys.exit(main())
