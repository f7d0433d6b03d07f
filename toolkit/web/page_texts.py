#!/usr/bin/env python3
"""Writes the web page's table of translated texts from translation files.

Usage: page_texts.py [--site-address=URL] <program>-texts.js FILE.ts...

Each FILE.ts is a translation file named <folder>_<code>.ts (code: ja or en).
The output defines window.<program>Texts = {code: {"context\\u0004source":
translation}}: for each language, every finished translation of every file
given. A text with no translation in a language stays as written there.
With a site address (where the site is served), it also sets
window.shellSiteAddress, which a page opened from a file offers with the
links it copies.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET


def main(argv):
    site_address = ""
    if len(argv) > 1 and argv[1].startswith("--site-address="):
        site_address = argv[1][len("--site-address="):]
        argv = argv[:1] + argv[2:]
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    output, files = argv[1], argv[2:]
    if site_address and not re.fullmatch(r"https?://[^\s\"'<>\\]+", site_address):
        sys.stderr.write(f"page_texts.py: {site_address} is not an http or https address\n")
        return 2
    match = re.fullmatch(r"([a-z]+)-texts\.js", os.path.basename(output))
    if not match:
        sys.stderr.write(f"page_texts.py: {output} is not named <program>-texts.js\n")
        return 2
    program = match.group(1)
    table = {}
    for path in files:
        match = re.search(r"_([a-z]+)\.ts$", os.path.basename(path))
        if not match:
            sys.stderr.write(f"page_texts.py: {path} is not named <folder>_<code>.ts\n")
            return 2
        texts = table.setdefault(match.group(1), {})
        for context in ET.parse(path).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                translation = message.find("translation")
                if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                    continue
                source = message.findtext("source")
                if translation.text:
                    texts[name + "\u0004" + source] = translation.text
    text = ("// Made by toolkit/web/page_texts.py from the translation files: do not edit.\n"
            f"window.{program}Texts = " + json.dumps(table, ensure_ascii=False, sort_keys=True, indent=0) + ";\n")
    if site_address:
        text += f"window.shellSiteAddress = {json.dumps(site_address)};\n"
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
