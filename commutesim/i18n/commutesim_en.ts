<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>commutesim::MainWindow</name>
    <message>
        <source>Save pa&amp;ssengers chart...</source>
        <translation>Save pa&amp;ssengers chart...</translation>
    </message>
    <message>
        <source>Save pre&amp;ferences chart...</source>
        <translation>Save pre&amp;ferences chart...</translation>
    </message>
    <message>
        <source>&amp;Legend</source>
        <translation>&amp;Legend</translation>
    </message>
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
        <source>Right-click for more: run control, export, legend, capacity line, scales. F1: help.</source>
        <translation>Right-click for more: run control, export, legend, capacity line, scales. F1: help.</translation>
    </message>
</context>
</TS>
