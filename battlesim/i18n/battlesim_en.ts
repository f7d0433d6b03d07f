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
    <message>
        <source>P(hit) of Left and Right are both 0: the battle would never end.</source>
        <translation>P(hit) of Left and Right are both 0: the battle would never end.</translation>
    </message>
    <message>
        <source>%1 battles with these settings:</source>
        <translation>%1 battles with these settings:</translation>
    </message>
    <message>
        <source>mean survivors  Left %1   Right %2</source>
        <translation>mean survivors  Left %1   Right %2</translation>
    </message>
    <message>
        <source>won  Left %1 %   Right %2 %</source>
        <translation>won  Left %1 %   Right %2 %</translation>
    </message>
    <message>
        <source>%1 undecided after %2 rounds</source>
        <translation>%1 undecided after %2 rounds</translation>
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
<context>
    <name>battlesim::MainWindow</name>
    <message>
        <source>S&amp;cales on the chart</source>
        <translation>S&amp;cales on the chart</translation>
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
        <source>T&amp;heory on the chart</source>
        <translation>T&amp;heory on the chart</translation>
    </message>
    <message>
        <source>Setti&amp;ngs...</source>
        <translation>Setti&amp;ngs...</translation>
    </message>
    <message>
        <source>Right-click for more: run control, export, theory, scales, settings. F1: help.</source>
        <translation>Right-click for more: run control, export, theory, scales, settings. F1: help.</translation>
    </message>
</context>
<context>
    <name>battlesim::SettingsDialog</name>
    <message>
        <source>must be from %1 to %2</source>
        <translation>must be from %1 to %2</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>N of &amp;Left [1-100]:</source>
        <translation>N of &amp;Left [1-100]:</translation>
    </message>
    <message>
        <source>N of &amp;Right [1-100]:</source>
        <translation>N of &amp;Right [1-100]:</translation>
    </message>
    <message>
        <source>P(hit) of L&amp;eft [0-1]:</source>
        <translation>P(hit) of L&amp;eft [0-1]:</translation>
    </message>
    <message>
        <source>P(hit) of R&amp;ight [0-1]:</source>
        <translation>P(hit) of R&amp;ight [0-1]:</translation>
    </message>
    <message>
        <source>&amp;Slow down</source>
        <translation>&amp;Slow down</translation>
    </message>
</context>
</TS>
