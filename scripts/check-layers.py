#!/usr/bin/python3
"""Checks that each layer library links exactly what its folder includes.

For every library of the program (one source folder each), the project
headers its files include name the layer libraries it uses ("db/sql.h" is
ravelyn_db), and the Qt headers name the Qt modules (<QSqlQuery> is
Qt6::Sql). The libraries the target links directly, as the build wrote them
into the layer file, must be those and no more: a use that is not linked and
a link that is not used both fail.

The layer file has one line per library: name, source folder, then the
libraries it links, separated by tabs; the folder is relative to --src.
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


def read_layers(path):
    layers = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.rstrip('\n').split('\t')
            if len(parts) < 2:
                continue
            links = [p for p in parts[2:] if p and not p.startswith('$<')]
            layers[parts[0]] = (parts[1], links)
    return layers


def uses(folder, folder_to_lib, qt_headers):
    """(layer libraries, Qt module choices) the folder's files include."""
    own = os.path.basename(folder)
    libs, qt = set(), []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(('.cpp', '.h')):
            continue
        with open(os.path.join(folder, name), encoding='utf-8') as f:
            text = f.read()
        for kind, header in INCLUDE.findall(text):
            if kind == '"':
                top = header.split('/')[0] if '/' in header else own
                if top != own and top in folder_to_lib:
                    libs.add(folder_to_lib[top])
            elif header in qt_headers:
                qt.append((header, qt_headers[header]))
    return libs, qt


def check(layers, src, qt_headers):
    folder_to_lib = {os.path.basename(d): lib for lib, (d, _) in layers.items()}
    faults = []
    for lib, (folder, links) in sorted(layers.items()):
        linked = set(links)
        used_libs, qt = uses(os.path.join(src, folder), folder_to_lib, qt_headers)
        linked_libs = {l for l in linked if l in layers}
        linked_qt = {l for l in linked if l.startswith('Qt6::')}
        for l in sorted(used_libs - linked_libs):
            faults.append(f'{lib}: includes {os.path.basename(layers[l][0])}/ '
                          f'but does not link {l}')
        for l in sorted(linked_libs - used_libs):
            faults.append(f'{lib}: links {l} but includes nothing of it')
        used_qt = set()
        for header, choices in qt:
            hit = choices & linked_qt
            if hit:
                used_qt |= hit
            else:
                missing = ' or '.join(sorted(choices))
                faults.append(f'{lib}: includes <{header}> but does not link {missing}')
        for l in sorted(linked_qt - used_qt):
            faults.append(f'{lib}: links {l} but includes nothing of it')
    return sorted(set(faults))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument('--layers', required=True, help='the layer file the build wrote')
    p.add_argument('--src', required=True, help='the source folder')
    p.add_argument('--qt-include', required=True,
                   help="Qt's include folders, separated by ';'")
    a = p.parse_args()
    layers = read_layers(a.layers)
    if not layers:
        print(f'no layers in {a.layers}', file=sys.stderr)
        return 1
    qt_headers = qt_modules([d for d in a.qt_include.split(';') if d])
    if not qt_headers:
        print(f'no Qt headers under {a.qt_include}', file=sys.stderr)
        return 1
    faults = check(layers, a.src, qt_headers)
    for f in faults:
        print(f)
    if faults:
        return 1
    print(f'{len(layers)} libraries link exactly what they include')
    return 0


if __name__ == '__main__':
    sys.exit(main())
