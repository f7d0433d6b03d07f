<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>battlesim</name>
    <message>
        <source>P(hit) of Left and Right are both 0: the battle would never end.</source>
        <translation>P(hit) of Left と P(hit) of Right がどちらも 0 です。これでは戦いが終わりません。</translation>
    </message>
    <message>
        <source>指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。</source>
        <translation>指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。</translation>
    </message>
    <message>
        <source>指定されたファイルは再生できません。ファイルが壊れているか、正しい形式ではありません。</source>
        <translation>指定されたファイルは再生できません。ファイルが壊れているか、正しい形式ではありません。</translation>
    </message>
    <message>
        <source>%1 battles with these settings:</source>
        <translation>この設定での %1 回の戦い:</translation>
    </message>
    <message>
        <source>mean survivors  Left %1   Right %2</source>
        <translation>生き残りの平均  左 %1   右 %2</translation>
    </message>
    <message>
        <source>won  Left %1 %   Right %2 %</source>
        <translation>勝ち  左 %1 %   右 %2 %</translation>
    </message>
    <message>
        <source>%1 undecided after %2 rounds</source>
        <translation>%2 ラウンドで決着しない戦い %1 回</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>this battle</source>
        <translation>この戦い</translation>
    </message>
    <message>
        <source>mean of %1 battles</source>
        <translation>%1 回の戦いの平均</translation>
    </message>
    <message>
        <source>square law</source>
        <translation>二乗法則</translation>
    </message>
</context>
<context>
    <name>battlesim::MainWindow</name>
    <message>
        <source>T&amp;heory on the chart</source>
        <translation>グラフに理論を表示(&amp;H)</translation>
    </message>
    <message>
        <source>S&amp;cales on the chart</source>
        <translation>グラフに目盛りを表示(&amp;C)</translation>
    </message>
    <message>
        <source>Setti&amp;ngs...</source>
        <translation>設定(&amp;N)...</translation>
    </message>
    <message>
        <source>A two-sided shooting battle, round by round.</source>
        <translation>二つの軍の撃ち合いを、ラウンドごとに見せます。</translation>
    </message>
    <message>
        <source>End(&amp;C&amp;ｼ)</source>
        <translation>End(&amp;C&amp;ｼ)</translation>
    </message>
    <message>
        <source>Right-click for more: run control, export, theory, scales, settings. F1: help.</source>
        <translation>右クリックでほかの操作: 実行の制御、エクスポート、理論、目盛り、設定。F1: ヘルプ。</translation>
    </message>
</context>
<context>
    <name>battlesim::SettingsDialog</name>
    <message>
        <source>must be from %1 to %2</source>
        <translation>%1 から %2 までの値にしてください</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>N of &amp;Left [1-100]:</source>
        <translation>左の兵の数 N [1-100](&amp;L):</translation>
    </message>
    <message>
        <source>N of &amp;Right [1-100]:</source>
        <translation>右の兵の数 N [1-100](&amp;R):</translation>
    </message>
    <message>
        <source>P(hit) of L&amp;eft [0-1]:</source>
        <translation>左の命中率 P(hit) [0-1](&amp;E):</translation>
    </message>
    <message>
        <source>P(hit) of R&amp;ight [0-1]:</source>
        <translation>右の命中率 P(hit) [0-1](&amp;I):</translation>
    </message>
    <message>
        <source>&amp;Slow down</source>
        <translation>スローダウン(&amp;S)</translation>
    </message>
</context>
</TS>
