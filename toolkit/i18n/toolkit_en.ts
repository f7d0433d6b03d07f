<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>toolkit</name>
    <message>
        <source>ﾌｧｲﾙ %1 は開けません</source>
        <translation>Cannot open the file %1.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 を作成できません</source>
        <translation>Cannot create the file %1.</translation>
    </message>
    <message>
        <source>文字列の大きさが ﾒﾓ の制限を越えました</source>
        <translation>The text is larger than the notes area can hold.</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です</source>
        <translation>The bitmap image is not valid.</translation>
    </message>
    <message>
        <source>ｽﾄﾘｰﾑからの読み込みｴﾗｰ</source>
        <translation>Read error: the file ends before its data does.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not a whole number.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は浮動小数点数ではありません</source>
        <translation>&apos;%1&apos; is not a number.</translation>
    </message>
    <message>
        <source>ファイル %1 には %2 文字を超える行があるため、メモに読み込めません</source>
        <translation>The file %1 has lines longer than %2 characters and cannot be loaded into the notes.</translation>
    </message>
    <message>
        <source>原因不明のｴﾗｰ</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>&amp;About this simulation</source>
        <translation>&amp;About this simulation</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Cannot encode the picture as PNG</source>
        <translation>Cannot encode the picture as PNG</translation>
    </message>
    <message>
        <source>About this simulation</source>
        <translation>About this simulation</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>One of three teaching simulations: meansim, battlesim and commutesim.</source>
        <translation>One of three teaching simulations: meansim, battlesim and commutesim.</translation>
    </message>
    <message>
        <source>Free software under the MIT licence: use, copy, change and share it freely. It comes with no warranty.</source>
        <translation>Free software under the MIT licence: use, copy, change and share it freely. It comes with no warranty.</translation>
    </message>
    <message>
        <source>A&amp;bout %1</source>
        <translation>A&amp;bout %1</translation>
    </message>
    <message>
        <source>The page could not do that.</source>
        <translation>The page could not do that.</translation>
    </message>
</context>
<context>
    <name>toolkit::RunControls</name>
    <message>
        <source>%1 (paused)</source>
        <translation>%1 (paused)</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>S&amp;tep</source>
        <translation>S&amp;tep</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>&amp;Faster</source>
        <translation>&amp;Faster</translation>
    </message>
    <message>
        <source>S&amp;lower</source>
        <translation>S&amp;lower</translation>
    </message>
    <message>
        <source>&amp;Quarter speed (1/4)</source>
        <translation>&amp;Quarter speed (1/4)</translation>
    </message>
    <message>
        <source>&amp;Half speed (1/2)</source>
        <translation>&amp;Half speed (1/2)</translation>
    </message>
    <message>
        <source>&amp;Normal speed (1)</source>
        <translation>&amp;Normal speed (1)</translation>
    </message>
    <message>
        <source>&amp;Double speed (2)</source>
        <translation>&amp;Double speed (2)</translation>
    </message>
    <message>
        <source>&amp;Four times speed (4)</source>
        <translation>&amp;Four times speed (4)</translation>
    </message>
    <message>
        <source>No &amp;pauses</source>
        <translation>No &amp;pauses</translation>
    </message>
    <message>
        <source>Spee&amp;d</source>
        <translation>Spee&amp;d</translation>
    </message>
    <message>
        <source>1/4x</source>
        <translation>1/4x</translation>
    </message>
    <message>
        <source>1/2x</source>
        <translation>1/2x</translation>
    </message>
    <message>
        <source>2x</source>
        <translation>2x</translation>
    </message>
    <message>
        <source>4x</source>
        <translation>4x</translation>
    </message>
    <message>
        <source>no pauses</source>
        <translation>no pauses</translation>
    </message>
    <message>
        <source>%1 (%2, paused)</source>
        <translation>%1 (%2, paused)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>toolkit::RunExport</name>
    <message>
        <source>&amp;Repeat run (seed %1)</source>
        <translation>&amp;Repeat run (seed %1)</translation>
    </message>
    <message>
        <source>&amp;Repeat last run</source>
        <translation>&amp;Repeat last run</translation>
    </message>
    <message>
        <source>Copy run s&amp;eed</source>
        <translation>Copy run s&amp;eed</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Save data</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Save p&amp;icture...</source>
        <translation>Save p&amp;icture...</translation>
    </message>
    <message>
        <source>C&amp;opy picture</source>
        <translation>C&amp;opy picture</translation>
    </message>
    <message>
        <source>Sa&amp;ve data...</source>
        <translation>Sa&amp;ve data...</translation>
    </message>
</context>
<context>
    <name>toolkit::RunWithSeed</name>
    <message>
        <source>Run &amp;with seed...</source>
        <translation>Run &amp;with seed...</translation>
    </message>
    <message>
        <source>Seed of the run (a whole number from 0 to %1):</source>
        <translation>Seed of the run (a whole number from 0 to %1):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a seed. A seed is a whole number from 0 to %2.</source>
        <translation>&quot;%1&quot; is not a seed. A seed is a whole number from 0 to %2.</translation>
    </message>
    <message>
        <source>Run with seed</source>
        <translation>Run with seed</translation>
    </message>
</context>
<context>
    <name>toolkit::WindowSize</name>
    <message>
        <source>Si&amp;ze</source>
        <translation>Si&amp;ze</translation>
    </message>
    <message>
        <source>&amp;100 %</source>
        <translation>&amp;100 %</translation>
    </message>
    <message>
        <source>1&amp;25 %</source>
        <translation>1&amp;25 %</translation>
    </message>
    <message>
        <source>1&amp;50 %</source>
        <translation>1&amp;50 %</translation>
    </message>
    <message>
        <source>20&amp;0 %</source>
        <translation>20&amp;0 %</translation>
    </message>
</context>
</TS>
