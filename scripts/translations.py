#!/usr/bin/env python3
"""Keeps the translation files (*/i18n/*_en.ts and */i18n/*_ja.ts) in step with the code.

The programs' texts are written in the code in one of two languages: the
texts the programs have always shown, as they were first written (Japanese
messages, and English names such as "Start", "Round" or "&File"), and the
texts of the extras, written in English (menus, the statistics line, the
settings form, dialog titles, file filters...). Each program, and toolkit,
has two translation files:

  <folder>/i18n/<folder>_en.ts  English: the English of every Japanese text
                                (ENGLISH below); English texts stay as written.
  <folder>/i18n/<folder>_ja.ts  Japanese: the Japanese of every English text
                                (JAPANESE below), except the names that stay
                                English in both languages (AS_WRITTEN below);
                                Japanese texts stay as written.

The script runs lupdate over toolkit/ and each program (adding new texts,
dropping texts the code no longer has), then writes every translation from
the dictionaries below. A text that none of them covers is left unfinished
and printed; the build (toolkit/desktop/lrelease.cmake) refuses a file with an
unfinished text, in either language.

To add a text: write it in the code with tr() (or
QCoreApplication::translate("context", ...)), in English for an extra; run
this script; it names the texts that have no translation yet; add each to
JAPANESE (or, for a Japanese text, to ENGLISH) exactly as the code spells it,
access key and "%1" included, one line:

    "Run &with seed...": "シードを指定して実行(&W)...",

and run the script again (then build: the .qm files are made from the .ts
files). A text without letters ("100 %") stays as written by itself. The
Japanese of a menu item takes its access key as "(&X)" after the text and
before "...", Windows-style: "Sa&ve data..." -> "データを保存(&V)...". Keep the
letter the English uses; no two items of one menu may share a letter, in
either language (tests/i18n checks every menu). Letters still free in the
context menus of battlesim and commutesim, and in meansim's Run menu: W, Z
(and more; the test names a clash).

Usage: scripts/translations.py
"""
import html
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent.parent
LUPDATE = "/usr/lib/qt6/bin/lupdate"
FOLDERS = ("toolkit", "meansim", "battlesim", "commutesim")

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

# The Japanese of the extras, written in English in the code. Menus follow
# Windows' Japanese wording; names the window itself shows in English
# ("Left", "Right", "P(hit)", "SD") stay as they are inside a sentence.
JAPANESE = {
    "P1,...,P5: five probabilities of the values 0, 25, 50, 75, 100, each at least 0 and together 1":
        "P1,...,P5: 値 0, 25, 50, 75, 100 の五つの確率で、どれも 0 以上、合計 1",
    # meansim's charts in words, for a screen reader.
    "Population: values 0, 25, 50, 75, 100 with probabilities %1; mean %2, SD %3.":
        "母集団: 値 0, 25, 50, 75, 100 の確率は %1、平均 %2、SD %3。",
    "Theory for samples of %1: the sample means centre on %2 with standard error %3.":
        "大きさ %1 の標本の理論: 標本平均は %2 を中心に、標準誤差 %3 で散らばります。",
    "No samples drawn yet.": "まだ標本はありません。",
    "1 sample mean drawn: %1.": "標本平均 1 個: %1。",
    "%1 sample means drawn: mean %2, SD %3. Their histogram is highest from %4 to %5 and %6.":
        "標本平均 %1 個: 平均 %2、SD %3。ヒストグラムは %4〜%5 が最も高く、%6。",
    "roughly symmetric": "ほぼ左右対称です",
    "skewed to the right": "右に裾を引いています",
    "skewed to the left": "左に裾を引いています",
    # The speed in the title, while it is not the normal one.
    "1/4x": "1/4倍",
    "1/2x": "1/2倍",
    "2x": "2倍",
    "4x": "4倍",
    "no pauses": "待ちなし",
    "%1 (%2, paused)": "%1 (%2、一時停止中)",
    # battlesim's legend of the strength chart.
    "Left": "左",
    "Right": "右",
    "this battle": "この戦い",
    "mean of %1 battles": "%1 回の戦いの平均",
    "square law": "二乗法則",
    # Tooltips that lead to the context menu and the help.
    "Right-click for more: run control, export, theory, scales, settings. F1: help.":
        "右クリックでほかの操作: 実行の制御、エクスポート、理論、目盛り、設定。F1: ヘルプ。",
    "Right-click for more: run control, export, legend, capacity line, scales. F1: help.":
        "右クリックでほかの操作: 実行の制御、エクスポート、凡例、容量線、目盛り。F1: ヘルプ。",
    # The window's size, for a projector.
    "Si&ze": "サイズ(&Z)",
    # Run with seed.
    "Run &with seed...": "シードを指定して実行(&W)...",
    "Run with seed": "シードを指定して実行",
    "Seed of the run (a whole number from 0 to %1):": "実行のシード (0 から %1 までの整数):",
    '"%1" is not a seed. A seed is a whole number from 0 to %2.':
        "「%1」はシードではありません。シードは 0 から %2 までの整数です。",
    # toolkit: run control (meansim's Run menu; the others' context menu)
    "%1 (paused)": "%1 (一時停止中)",
    "&Pause": "一時停止(&P)",
    "S&tep": "1 ステップ進める(&T)",
    "&Stop": "中止(&S)",
    "&Faster": "速く(&F)",
    "S&lower": "遅く(&L)",
    "Spee&d": "速さ(&D)",
    "&Quarter speed (1/4)": "1/4 の速さ(&Q)",
    "&Half speed (1/2)": "1/2 の速さ(&H)",
    "&Normal speed (1)": "標準の速さ (1)(&N)",
    "&Double speed (2)": "2 倍の速さ(&D)",
    "&Four times speed (4)": "4 倍の速さ(&F)",
    "No &pauses": "待ち時間なし(&P)",
    # toolkit: repeat and export
    "&Repeat run (seed %1)": "もう一度実行 (シード %1)(&R)",
    "&Repeat last run": "もう一度実行(&R)",
    "Copy run s&eed": "シードをコピー(&E)",
    "Save p&icture...": "画像を保存(&I)...",
    "Save picture": "画像を保存",
    "C&opy picture": "画像をコピー(&O)",
    "Sa&ve data...": "データを保存(&V)...",
    "Save data": "データを保存",
    "CSV files (*.csv)": "CSV ファイル (*.csv)",
    "PNG pictures (*.png)": "PNG 画像 (*.png)",
    "Cannot write %1: %2": "%1 に書き込めません: %2",
    "Cannot encode the picture as PNG": "画像を PNG 形式にできません",
    # toolkit: help
    "&About this simulation": "このシミュレーションについて(&A)",
    "About this simulation": "このシミュレーションについて",
    "A&bout %1": "%1 のバージョン情報(&B)",
    "About %1": "%1 のバージョン情報",
    "One of three teaching simulations: meansim, battlesim and commutesim.":
        "授業用の三つのシミュレーション meansim、battlesim、commutesim の一つです。",
    "Free software under the MIT licence: use, copy, change and share it freely. "
    "It comes with no warranty.":
        "MIT ライセンスのフリーソフトウェアです。自由に使い、複製し、変更し、配布できます。"
        "保証はありません。",
    # meansim
    "&Run": "実行(&R)",
    "E&xport": "エクスポート(&E)",
    "Save po&pulation chart...": "母集団のグラフを保存(&P)...",
    "Save sa&mple chart...": "標本のグラフを保存(&M)...",
    "Save dis&tribution chart...": "分布のグラフを保存(&T)...",
    "&View": "表示(&V)",
    "&Statistics": "統計の行(&S)",
    "S&cales": "目盛り(&C)",
    "&Population": "母集団(&O)",
    "&Starting population": "最初の母集団(&S)",
    "&Uniform": "一様(&U)",
    "&Bell-shaped": "釣鐘形(&B)",
    "S&kewed to the right": "右に歪んだ形(&K)",
    "U-s&haped": "U 字形(&H)",
    "&Edit by dragging the bars": "棒をドラッグして編集(&E)",
    "Sa&mple size": "標本の大きさ(&M)",
    "&Add %1 more samples": "さらに %1 個の標本を加える(&A)",
    "&Help": "ヘルプ(&H)",
    "The central limit theorem at work, sample by sample.":
        "中心極限定理のはたらきを、標本ごとに見せます。",
    "Population: mean %1, SD %2    Standard error SD/√%3 = %4":
        "母集団: 平均 %1、SD %2    標準誤差 SD/√%3 = %4",
    "    Samples: %1": "    標本数: %1",
    "    Sample means: mean %1, SD %2": "    標本平均: 平均 %1、SD %2",
    "    Sample means: mean %1": "    標本平均: 平均 %1",
    # battlesim
    "T&heory on the chart": "グラフに理論を表示(&H)",
    "S&cales on the chart": "グラフに目盛りを表示(&C)",
    "Setti&ngs...": "設定(&N)...",
    "A two-sided shooting battle, round by round.": "二つの軍の撃ち合いを、ラウンドごとに見せます。",
    "Settings": "設定",
    "N of &Left [1-100]:": "左の兵の数 N [1-100](&L):",
    "N of &Right [1-100]:": "右の兵の数 N [1-100](&R):",
    "P(hit) of L&eft [0-1]:": "左の命中率 P(hit) [0-1](&E):",
    "P(hit) of R&ight [0-1]:": "右の命中率 P(hit) [0-1](&I):",
    "&Slow down": "スローダウン(&S)",
    "must be from %1 to %2": "%1 から %2 までの値にしてください",
    "P(hit) of Left and Right are both 0: the battle would never end.":
        "P(hit) of Left と P(hit) of Right がどちらも 0 です。これでは戦いが終わりません。",
    "%1 battles with these settings:": "この設定での %1 回の戦い:",
    "mean survivors  Left %1   Right %2": "生き残りの平均  左 %1   右 %2",
    "won  Left %1 %   Right %2 %": "勝ち  左 %1 %   右 %2 %",
    "%1 undecided after %2 rounds": "%2 ラウンドで決着しない戦い %1 回",
    # commutesim
    "Save passe&ngers chart...": "乗客数のグラフを保存(&N)...",
    "Save preferences c&hart...": "好みのグラフを保存(&H)...",
    "Le&gend": "凡例(&G)",
    "Capacit&y line": "容量線(&Y)",
    "A hundred commuters learn which of five options to take.":
        "100 人の通勤者が、五つの選択肢のどれを選ぶかを学びます。",
    "The critical level is one of 0.1, 0.2, 0.3 and 0.4.":
        "臨界水準は 0.1、0.2、0.3、0.4 のどれかです。",
    "There is no run to repeat yet: start one first.":
        "繰り返す実行がまだありません。先に実行を始めてください。",
    "The run cannot end before its last iteration.": "最後の反復の前に実行を終えることはできません。",
    "The sample size is one of 1, 2, 5, 10, 30, 50 and 100.":
        "標本の大きさは 1、2、5、10、30、50、100 のどれかです。",
    "The number of repetitions is one of 100, 500, 1000 and 2000.":
        "繰り返しの回数は 100、500、1000、2000 のどれかです。",
    "A population is five probabilities, each at least 0, that add up to 1.":
        "母集団は、どれも 0 以上で合計が 1 になる五つの確率です。",
    "The population has five bars, no other.": "母集団の棒は五本だけです。",
    "The page could not do that.": "その操作はできませんでした。",
}

# English texts that go through the translation system but stay English in
# both languages: names the programs have always shown in English, should
# one of them ever be put through tr() (today they are written without it,
# so that no translation can touch them).
AS_WRITTEN: set[str] = set()

MESSAGE = re.compile(
    r'(<source>([^<]*)</source>\s*)<translation(?: type="[a-z]+")?>([^<]*)</translation>')


JAPANESE_LETTERS = re.compile(r"[\u3000-\u9fff\uff00-\uffef]")


def written_in_japanese(source: str) -> bool:
    """Kana, kanji or full- and half-width forms: a text as first written in Japanese."""
    return JAPANESE_LETTERS.search(source) is not None


def english(source: str):
    return ENGLISH.get(source) if written_in_japanese(source) else source


def japanese(source: str):
    if written_in_japanese(source) or source in AS_WRITTEN or not re.search("[A-Za-z]", source):
        return source  # as written: Japanese already, an English name, or no words at all
    return JAPANESE.get(source)


def escape(text: str) -> str:
    """As lupdate writes a text."""
    for plain, entity in (("&", "&amp;"), ("<", "&lt;"), (">", "&gt;"), ("'", "&apos;"),
                          ('"', "&quot;")):
        text = text.replace(plain, entity)
    return text


def fill(path: pathlib.Path, translate) -> tuple[list[str], set[str]]:
    """Writes every translation of the file from `translate`; returns the
    texts it has none for (left unfinished) and all the file's texts."""
    text = path.read_text(encoding="utf-8")
    missing, sources = [], set()

    def one(m: re.Match) -> str:
        source = html.unescape(m.group(2))
        sources.add(source)
        target = translate(source)
        if target is None:
            missing.append(source)
            return f'{m.group(1)}<translation type="unfinished"></translation>'
        return f"{m.group(1)}<translation>{escape(target)}</translation>"

    path.write_text(MESSAGE.sub(one, text), encoding="utf-8")
    return missing, sources


def main() -> int:
    missing, used = [], set()
    for folder in FOLDERS:
        (HERE / folder / "i18n").mkdir(exist_ok=True)
        for language, translate in (("en", english), ("ja", japanese)):
            ts = HERE / folder / "i18n" / f"{folder}_{language}.ts"
            # The C++ only: the pages' scripts take their texts from these files.
            subprocess.run([LUPDATE, "-silent", "-locations", "none", "-no-obsolete",
                            "-extensions", "cpp,h",
                            "-I", str(HERE), "-source-language", "ja" if language == "en" else "en",
                            "-target-language", language, str(HERE / folder), "-ts", str(ts)],
                           check=True)
            left, sources = fill(ts, translate)
            used |= sources
            missing += [f"{ts.relative_to(HERE)}: {s!r}" for s in left]
    for line in missing:
        print("no translation yet:", line, file=sys.stderr)
    for source in sorted((set(ENGLISH) | set(JAPANESE) | AS_WRITTEN) - used):
        print("not in the code (any more):", repr(source), file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
