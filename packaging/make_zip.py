"""Zips one folder: names in UTF-8 with the UTF-8 flag (bit 11), which Windows' own
unpacking and the common unzip tools honour; entries in name order so the zip is the same
for the same files.

usage: make_zip.py <zip> <base directory> <folder inside it>
"""
import os
import sys
import zipfile


def main():
    zip_path, base, folder = sys.argv[1:4]
    paths = []
    for root, dirs, files in os.walk(os.path.join(base, folder)):
        dirs.sort()
        paths.append(root)
        paths.extend(os.path.join(root, f) for f in sorted(files))
    with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for path in paths:
            name = os.path.relpath(path, base).replace(os.sep, "/")
            z.write(path, name + "/" if os.path.isdir(path) else name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
