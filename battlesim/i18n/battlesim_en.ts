<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>battlesim</name>
    <message>
        <source>指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。</source>
        <translation>The sound file %1 was not found. Check that the path and the file name are right.</translation>
    </message>
    <message>
        <source>指定されたファイルは再生できません。ファイルが壊れているか、正しい形式ではありません。</source>
        <translation>The sound file %1 cannot be played: it is damaged or not a PCM WAVE file.</translation>
    </message>
</context>
<context>
    <name>battlesim::MainWindow</name>
    <message>
        <source>&amp;Theory on the chart</source>
        <translation>&amp;Theory on the chart</translation>
    </message>
    <message>
        <source>S&amp;cales on the chart</source>
        <translation>S&amp;cales on the chart</translation>
    </message>
    <message>
        <source>Se&amp;ttings...</source>
        <translation>Se&amp;ttings...</translation>
    </message>
    <message>
        <source>A two-sided shooting battle, round by round.</source>
        <translation>A two-sided shooting battle, round by round.</translation>
    </message>
    <message>
        <source>End(&amp;C&amp;ｼ)</source>
        <translation>End(&amp;C)</translation>
    </message>
    <message>
        <source>Right-click for more: run control, export, theory, scales, settings. F1: help.</source>
        <translation>Right-click for more: run control, export, theory, scales, settings. F1: help.</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>this battle</source>
        <translation>this battle</translation>
    </message>
    <message>
        <source>mean of %1 battles</source>
        <translation>mean of %1 battles</translation>
    </message>
    <message>
        <source>square law</source>
        <translation>square law</translation>
    </message>
</context>
</TS>
