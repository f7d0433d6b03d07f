<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>commutesim</name>
    <message>
        <source>The critical level is one of 0.1, 0.2, 0.3 and 0.4.</source>
        <translation>The critical level is one of 0.1, 0.2, 0.3 and 0.4.</translation>
    </message>
    <message>
        <source>There is no run to repeat yet: start one first.</source>
        <translation>There is no run to repeat yet: start one first.</translation>
    </message>
    <message>
        <source>The run cannot end before its last iteration.</source>
        <translation>The run cannot end before its last iteration.</translation>
    </message>
</context>
<context>
    <name>commutesim::MainWindow</name>
    <message>
        <source>Capacit&amp;y line</source>
        <translation>Capacit&amp;y line</translation>
    </message>
    <message>
        <source>S&amp;cales</source>
        <translation>S&amp;cales</translation>
    </message>
    <message>
        <source>A hundred commuters learn which of five options to take.</source>
        <translation>A hundred commuters learn which of five options to take.</translation>
    </message>
    <message>
        <source>Save passe&amp;ngers chart...</source>
        <translation>Save passe&amp;ngers chart...</translation>
    </message>
    <message>
        <source>Save preferences c&amp;hart...</source>
        <translation>Save preferences c&amp;hart...</translation>
    </message>
    <message>
        <source>Le&amp;gend</source>
        <translation>Le&amp;gend</translation>
    </message>
    <message>
        <source>Right-click for more: run control, export, legend, capacity line, scales. F1: help.</source>
        <translation>Right-click for more: run control, export, legend, capacity line, scales. F1: help.</translation>
    </message>
</context>
</TS>
