#!/usr/bin/env python3
"""Keeps the English translation files (*/i18n/*_en.ts) in step with the code.

Runs lupdate over toolkit/ and each program, which adds new texts as
unfinished and keeps the translations already made; then fills in texts
written in English in the code (they stay as they are) and the English of
the Japanese texts listed below. Any text left unfinished is printed, and
the build refuses it until it has its English here.

Usage: scripts/translations.py
"""
import html
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent.parent
LUPDATE = "/usr/lib/qt6/bin/lupdate"

# The English of the programs' Japanese texts. They are plain and short, and
# name the file or value concerned.
ENGLISH = {
    "ﾌｧｲﾙ %1 は開けません": "Cannot open the file %1.",
    "ﾌｧｲﾙ %1 を作成できません": "Cannot create the file %1.",
    "文字列の大きさが ﾒﾓ の制限を越えました": "The text is larger than the notes area can hold.",
    "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です": "The bitmap image is not valid.",
    "ｽﾄﾘｰﾑからの読み込みｴﾗｰ": "Read error: the file ends before its data does.",
    "'%1' は整数ではありません": "'%1' is not a whole number.",
    "'%1' は浮動小数点数ではありません": "'%1' is not a number.",
    "ファイル %1 には %2 文字を超える行があるため、メモに読み込めません":
        "The file %1 has lines longer than %2 characters and cannot be loaded into the notes.",
    "原因不明のｴﾗｰ": "Unknown error.",
    "指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。":
        "The sound file %1 was not found. Check that the path and the file name are right.",
    "指定されたファイルは再生できません。ファイルが壊れているか、正しい形式ではありません。":
        "The sound file %1 cannot be played: it is damaged or not a PCM WAVE file.",
    "End(&C&ｼ)": "End(&C)",
    "メモは変更されています。\n%1 に保存しますか?":
        "The notes have changed.\nSave them to %1?",
    "ファイル %1 には読めない文字があります。\n読めなかった文字は \ufffd で示しています。":
        "The file %1 has characters that could not be read.\nThey are shown as \ufffd.",
    "ファイル %1 には読めない文字がありました。\n上書きすると、その文字は失われます。上書きしますか?":
        "The file %1 had characters that could not be read.\n"
        "Saving over it loses them. Save over it?",
    "すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)": "All pictures (*.bmp;*.ico;*.emf;*.wmf)",
    "ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)": "Bitmaps (*.bmp)",
    "ｱｲｺﾝ (*.ico)": "Icons (*.ico)",
    "ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)": "Enhanced metafiles (*.emf)",
    "ﾒﾀﾌｧｲﾙ (*.wmf)": "Metafiles (*.wmf)",
}

MESSAGE = re.compile(
    r'(<source>([^<]*)</source>\s*)<translation type="unfinished">([^<]*)</translation>')


def fill(path: pathlib.Path) -> list[str]:
    text = path.read_text(encoding="utf-8")
    missing = []

    def translate(m: re.Match) -> str:
        source = html.unescape(m.group(2))
        if source.isascii():
            english = source
        elif source in ENGLISH:
            english = ENGLISH[source]
        else:
            missing.append(source)
            return m.group(0)
        return f"{m.group(1)}<translation>{html.escape(english, quote=False)}</translation>"

    path.write_text(MESSAGE.sub(translate, text), encoding="utf-8")
    return missing


def main() -> int:
    missing = []
    for folder in ("toolkit", "meansim", "battlesim", "commutesim"):
        ts = HERE / folder / "i18n" / f"{folder}_en.ts"
        ts.parent.mkdir(exist_ok=True)
        subprocess.run([LUPDATE, "-silent", "-locations", "none", "-no-obsolete", "-I", str(HERE),
                        "-source-language", "ja", "-target-language", "en",
                        str(HERE / folder), "-ts", str(ts)], check=True)
        missing += [f"{ts.relative_to(HERE)}: {s!r}" for s in fill(ts)]
    for line in missing:
        print("no English yet:", line, file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
