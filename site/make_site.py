#!/usr/bin/env python3
"""Makes the site whole once its pages are built: each page's web app
manifest (<program>.webmanifest, with its icons from icons/: PNGs, which
browsers install an app with; an SVG there is taken over them and refused) and the service
worker (sw.js) that keeps every file of the site for use with no network.

Usage: make_site.py SITE_DIR SERVICE_WORKER_TEMPLATE PROGRAM...

A program whose page is not in SITE_DIR is left out. sw.js names a version
made from the contents of every file, so that any change to the site makes
a new one (and the browser's cache is replaced).
"""
import hashlib
import json
import os
import re
import sys


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def manifest(site, program):
    with open(os.path.join(site, f"{program}.html"), encoding="utf-8") as f:
        title = re.search(r"<title>(.*?)</title>", f.read(), re.S).group(1).strip()
    return json.dumps({
        "name": title,
        "short_name": program,
        "start_url": f"{program}.html",
        "scope": "./",
        "display": "standalone",
        "background_color": "#808080",
        "theme_color": "#000080",
        "icons": [
            {"src": f"icons/{program}-192.png", "sizes": "192x192", "type": "image/png"},
            {"src": f"icons/{program}-512.png", "sizes": "512x512", "type": "image/png"},
        ],
    }, indent=2, ensure_ascii=False) + "\n"


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    site, template = argv[1], argv[2]
    for program in argv[3:]:
        if os.path.exists(os.path.join(site, f"{program}.html")):
            write_if_changed(os.path.join(site, f"{program}.webmanifest"), manifest(site, program))
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != "sw.js":
                files.append(path)
    files.sort()
    version = hashlib.sha256()
    for path in files:
        version.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            version.update(f.read())
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", version.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(files))
    write_if_changed(os.path.join(site, "sw.js"), worker)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
