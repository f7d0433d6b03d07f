#!/usr/bin/env python3
"""Makes a program's page in one file: <program>.html with its style sheets,
its scripts (the shell's, the texts', the page's) and its help pages inside
it, and the module whose wasm is inside its script.

Usage: inline_page.py SITE/<program>.html SINGLE_FILE_MODULE.js OUTPUT.html

The site's files the page names are read from its folder; the module's
script replaces the site's <program>.js.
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
    program = os.path.splitext(os.path.basename(page))[0]

    def read(path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    html = read(page)
    module_inlined = False

    def stylesheet(match):
        return "<style>\n" + read(os.path.join(site, match.group(1))) + "\n</style>"

    def external(match):
        nonlocal module_inlined
        name = match.group(1)
        if name == f"{program}.js":
            module_inlined = True
            return script(read(module))
        return script(read(os.path.join(site, name)))

    # The site's manifest and its app icons are the site's, not the file's.
    html = re.sub(r'<link rel="manifest" href="[^"]+">\n?', "", html)
    html = re.sub(r'<link rel="stylesheet" href="([^"]+)">', stylesheet, html)
    html = re.sub(r'<script src="([^"]+)"></script>', external, html)
    left = re.findall(r'<link rel="stylesheet"[^>]*>|<script [^>]*src=[^>]*>', html)
    if not module_inlined or left:
        sys.stderr.write(f"inline_page.py: {page} must name {program}.js, and every style sheet and script "
                         f"as <link rel=\"stylesheet\" href=\"...\"> or <script src=\"...\"></script>; "
                         f"left: {left}\n")
        return 1
    # The help pages, for the help box to show with no file beside the page.
    templates = ""
    for code in ("en", "ja"):
        help_page = read(os.path.join(site, "help", f"{program}-page.{code}.html"))
        templates += f'<script type="text/html" id="help-{code}">' + help_page.replace("</script", "<\\/script") + "</script>\n"
    html = html.replace("</body>", templates + "</body>", 1)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(html)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
