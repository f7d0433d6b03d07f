#!/usr/bin/env python3
"""Makes the one-file page: meansim.html with its style sheet, scripts and
help pages inside it, and the module whose wasm is inside its script.

Usage: inline_page.py SITE/meansim.html SINGLE_FILE_MODULE.js OUTPUT.html

The site's files beside meansim.html are read from its folder; the module's
script replaces the site's meansim.js.
"""
import os
import re
import sys


def script(text):
    # Inside <script>, "</script" would end the element early.
    return "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>"


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    page, module, output = argv[1:]
    site = os.path.dirname(page)

    def read(path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    html = read(page)
    replaced = 0

    def stylesheet(match):
        nonlocal replaced
        replaced += 1
        return "<style>\n" + read(os.path.join(site, match.group(1))) + "\n</style>"

    def external(match):
        nonlocal replaced
        replaced += 1
        name = match.group(1)
        return script(read(module if name == "meansim.js" else os.path.join(site, name)))

    html = re.sub(r'<link rel="stylesheet" href="([^"]+)">', stylesheet, html)
    html = re.sub(r'<script src="([^"]+)"></script>', external, html)
    if replaced != 4:
        sys.stderr.write(f"inline_page.py: expected a style sheet and three scripts in {page}, found {replaced}\n")
        return 1
    # The help pages, for the help box to show with no file beside the page.
    templates = ""
    for code in ("en", "ja"):
        help_page = read(os.path.join(site, "help", f"meansim-about.{code}.html"))
        templates += f'<script type="text/html" id="help-{code}">' + help_page.replace("</script", "<\\/script") + "</script>\n"
    html = html.replace("</body>", templates + "</body>", 1)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(html)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
