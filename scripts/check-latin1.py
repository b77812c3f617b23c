#!/usr/bin/python3
"""Fails on a non-ASCII character inside a Latin-1 literal under the given folder.

QLatin1String("夜班") and its kin read the UTF-8 bytes of the source as Latin-1
characters, so the text never equals the Chinese text it shows: a comparison
with it is always false. Such text belongs in QStringLiteral or u"" literals.
"""
import argparse
import os
import re
import sys

# QLatin1String("..."), QLatin1StringView("..."), QLatin1Char('.'),
# QString::fromLatin1("..."), QByteArray::fromLatin1-free "..."_L1 / '.'_L1.
LITERAL = re.compile(
    r'''(?:\bQLatin1(?:String(?:View)?|Char)\s*\(\s*|\bfromLatin1\s*\(\s*)("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')'''
    r'''|("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')_L1\b''')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('folders', nargs='+')
    args = ap.parse_args()
    faults = []
    for folder in args.folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding='utf-8') as f:
                    text = f.read()
                for m in LITERAL.finditer(text):
                    literal = m.group(1) or m.group(2)
                    if any(ord(c) > 127 for c in literal):
                        line = text.count('\n', 0, m.start()) + 1
                        faults.append(f'{path}:{line}: non-ASCII text in a Latin-1 literal: {literal}')
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
