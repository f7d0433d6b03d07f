<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>commutesim</name>
    <message>
        <source>The critical level is one of 0.1, 0.2, 0.3 and 0.4.</source>
        <translation>臨界水準は 0.1、0.2、0.3、0.4 のどれかです。</translation>
    </message>
    <message>
        <source>There is no run to repeat yet: start one first.</source>
        <translation>繰り返す実行がまだありません。先に実行を始めてください。</translation>
    </message>
    <message>
        <source>The run cannot end before its last iteration.</source>
        <translation>最後の反復の前に実行を終えることはできません。</translation>
    </message>
</context>
<context>
    <name>commutesim::MainWindow</name>
    <message>
        <source>Save passe&amp;ngers chart...</source>
        <translation>乗客数のグラフを保存(&amp;N)...</translation>
    </message>
    <message>
        <source>Save preferences c&amp;hart...</source>
        <translation>好みのグラフを保存(&amp;H)...</translation>
    </message>
    <message>
        <source>Le&amp;gend</source>
        <translation>凡例(&amp;G)</translation>
    </message>
    <message>
        <source>Capacit&amp;y line</source>
        <translation>容量線(&amp;Y)</translation>
    </message>
    <message>
        <source>S&amp;cales</source>
        <translation>目盛り(&amp;C)</translation>
    </message>
    <message>
        <source>A hundred commuters learn which of five options to take.</source>
        <translation>100 人の通勤者が、五つの選択肢のどれを選ぶかを学びます。</translation>
    </message>
    <message>
        <source>Right-click for more: run control, export, legend, capacity line, scales. F1: help.</source>
        <translation>右クリックでほかの操作: 実行の制御、エクスポート、凡例、容量線、目盛り。F1: ヘルプ。</translation>
    </message>
</context>
</TS>
