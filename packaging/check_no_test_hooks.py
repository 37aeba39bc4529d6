#!/usr/bin/env python3
"""Fails when a release zip's programs carry a test hook.

    check_no_test_hooks.py --zip <zip> [--zip <zip> ...] --hooked <program> [--hooked <program> ...]

Looks for the text of every developer switch and test question (as the programs store it:
UTF-16 and plain bytes) in every .exe and .dll of each zip; the host program is inside the
helper, so it is searched with it. The --hooked programs are test builds that must carry
each text: a renamed switch cannot make this check pass by finding nothing.
"""
import argparse
import sys
import zipfile

# The helper's screenshot switch, the loopback test program's address switch, and the
# question the Windows tests ask the host.
HOOK_TEXTS = ["--show", "--loopback-port", "LancheHostPayloadQuery", "LancheHostGameSpeedQuery", "LancheHostProbeQuery"]


def forms(text):
    return [text.encode("utf-16-le"), text.encode("ascii")]


def hooks_in(data):
    return [t for t in HOOK_TEXTS if any(f in data for f in forms(t))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", action="append", default=[])
    parser.add_argument("--hooked", action="append", default=[])
    args = parser.parse_args()
    failed = False
    found_any = set()
    for program in args.hooked:
        with open(program, "rb") as f:
            found_any.update(hooks_in(f.read()))
    missing = [t for t in HOOK_TEXTS if args.hooked and t not in found_any]
    if missing:
        print(f"the test programs carry none of {missing}: the check looks for the wrong texts")
        failed = True
    for path in args.zip:
        checked = 0
        carried = False
        with zipfile.ZipFile(path) as z:
            for name in z.namelist():
                if not name.lower().endswith((".exe", ".dll")):
                    continue
                checked += 1
                found = hooks_in(z.read(name))
                if found:
                    print(f"{path}: {name} carries {found}")
                    carried = True
        if checked == 0:
            print(f"{path}: no program in the zip")
            failed = True
        elif carried:
            failed = True
        else:
            print(f"{path}: {checked} program(s), no test hook")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
